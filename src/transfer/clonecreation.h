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
    // The lines whose value or check got no answer from the controller; each is
    // marked in error, so the download never sends it.
    int unanswered() const { return unansweredCount; }
    // The line step() returned last carries an error mark or stands without a value.
    bool lastLineFailed() const { return lineFailed; }

    // The clone line of the next body line.
    QString step();

private:
    QString fromParameterLine(const CloneBodyLine &parsed);
    QString valueOf(const QString &selector);
    void checkForErrors(bool answered, const QString &reply);

    QStringList body;
    qsizetype next = 0;
    int axis;
    int checkPauseMs;
    int errorCount = 0;
    int unansweredCount = 0;
    QString errorMark;
    // The reply the line's value is taken from: the last query's, trimmed; empty
    // while that query went unanswered.
    QString reply;
    // The last query and both questions of its check were answered.
    bool allAnswered = false;
    // A query was sent; a line without one before it has nowhere to take its value from.
    bool asked = false;
    bool lineFailed = false;
};

// What a finished creation says before the clone can be saved: the errors, the
// lines without an answer and the header queries without one; empty when all went well.
QString CloneCreationSummary(int errors, int unansweredLines, const QStringList &headerUnanswered);
