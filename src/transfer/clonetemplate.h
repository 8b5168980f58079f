#pragma once

#include <QString>
#include <QStringList>

// The clone template ("makeclone.txt") of a controller folder: a title part that
// ends with the second row of "#####", then the body, one section title
// ("### ") or parameter line per line.
struct CloneTemplate {
    QStringList body;
    // From the last "Clone-Config-Version:" line, those words included.
    QString versionText;
};

// A leading "# " loses its blanks: "#   text" and "# text" both become "#text".
QString NormaliseTemplateLine(const QString &line);

// Empty lines (blanks only) do not count. The first non-empty line never opens the
// body, so a template whose only "#####" row is its first line has no body.
CloneTemplate ParseCloneTemplate(const QStringList &lines);

// The template a clone of one axis is made with, or why there is none.
struct AxisCloneTemplate {
    enum class Missing { No, NoFolder, Unreadable };
    Missing missing = Missing::No;
    QString path;      // the file read or tried; empty for NoFolder
    QString readError; // with Unreadable: what the system said
    QStringList lines; // as read
    CloneTemplate parsed;
};
// identifyReply: what the axis answers to "nidentify"; read only where the
// type keeps one template per axis type (ControllerTraits::clonesPerAxisType),
// any other link keeping one for its controller.
AxisCloneTemplate ReadAxisCloneTemplate(const QString &identifyReply);
