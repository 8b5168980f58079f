#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The command-language help: one node per line of "sc2-help.txt", each leading
// space or tab one level deeper, siblings in alphabetical order.
struct HelpNode {
    QString text;
    QList<HelpNode> children;
};

struct HelpTree {
    QList<HelpNode> roots;
    // Set when a line went more than one level deeper than the line before it;
    // the nodes above that line are kept.
    QString error;
};

// Deeper trees are taken for a broken file rather than followed.
constexpr int MaxHelpDepth = 64;

QString HelpFilePath(const QString &baseDir, const QString &controllerDir);

// Blank lines carry no node and are skipped.
HelpTree ParseHelpTree(const QStringList &lines);
