#pragma once

#include <QString>
#include <QStringList>

struct CloneBodyLine;

// Walks the body of a clone template on one axis, one line per step: sends the
// line's query, checks the axis for errors and fills the set command with the
// wanted word of the reply. Errors never stop it; they mark their line and count.
class CloneCreation {
public:
    // checkPauseMs: each error check waits this long before each of its queries.
    CloneCreation(QStringList body, int axis, int checkPauseMs);

    bool finished() const { return next >= body.size(); }
    int done() const { return int(next); }
    int size() const { return int(body.size()); }
    int errors() const { return errorCount; }
    // The line step() returned last carries an error mark or stands without a value.
    bool lastLineFailed() const { return lineFailed; }

    // The clone line of the next body line.
    QString step();

private:
    QString fromParameterLine(const CloneBodyLine &parsed);
    QString valueOf(const QString &selector);
    void checkForErrors(const QString &reply);

    QStringList body;
    qsizetype next = 0;
    int axis;
    int checkPauseMs;
    int errorCount = 0;
    QString errorMark;
    bool lineFailed = false;
};
