#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The header of a clone file: two rows of 64 "#" around "# "-led lines, each
// padded to 62 characters and closed by " #", so the download never sends them.

QString CloneBanner();
// "# text" padded to 62 characters, then " #"; a longer text keeps its length.
QString CloneHeaderLine(const QString &text);
QString CloneCommentLine(const QString &comment);

inline const QString SerialLinePrefix = QStringLiteral("# Serialnumber of the SMC-Controller: ");
inline const QString TypeLinePrefix = QStringLiteral("# Type of the SMC-Controller: ");
inline const QString ScaleFactorPrefix = QStringLiteral("# Scale factor: ");

struct CloneHeaderFacts {
    QString createTime; // "YYYY-MM-DD hh:mm:ss"
    QString programVersion;
    QString templateVersion;
    QString comment;               // no line when empty
    std::optional<QString> serial; // no line for types without "getserialno"
    QString type;
    std::optional<QString> options; // no line for types without "getnoptions"
    double scaleFactor = 1;
    // The queries that got no answer; their lines read empty.
    QStringList unanswered;
};

QStringList CloneHeaderLines(const CloneHeaderFacts &facts);

// Asks the axis for the header's serial number, type and options, 30 ms apart.
CloneHeaderFacts QueryCloneHeaderFacts(int axis, const QString &templateVersion,
                                       const QString &comment);
