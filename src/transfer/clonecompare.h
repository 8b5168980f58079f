#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// A clone file against the values an axis reports now (a drift check). The
// template a clone is made of tells what each of its command lines sets: the
// set command after the value ("% snv", "2 % setncalvel"). Lines are paired by
// that set command, the n-th of the template with the n-th of the file, so a
// file made with an older template is still compared where it can be.

struct CloneValueDifference {
    QString command;  // the set command, "% snv"; a whole file line no template line sets
    int fileLine = 0; // from 1; 0 when the file has no line for it
    std::optional<QString> fileValue; // nothing: the file sets no such value
    std::optional<QString> liveValue; // nothing: the axis did not report it, or is not asked
};

struct CloneComparison {
    int compared = 0; // the values the template reads
    QList<CloneValueDifference> differences;
};

// templateBody and liveBody run side by side: live line i was made of template
// line i. Section titles and template comment lines (the source axis) are not
// compared; neither are the file's comments and header.
CloneComparison CompareCloneValues(const QStringList &fileLines, const QStringList &templateBody,
                                   const QStringList &liveBody);

// Values agree word by word: numbers by their value ("10" and "10.000000"),
// other words by their text.
bool SameCloneValue(const QString &a, const QString &b);
