#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// Why tarvexctl cannot go on: the exit code and the words that name what failed.
struct CtlFailure {
    int exitCode;
    QString message;
};

// Where tarvexctl's words go. Results go to standard output as text lines, or
// with --json into the one document written at the end; messages go to standard
// error; progress shows as one line that rewrites itself, and only on a terminal,
// so that cron mails and logs hold results and errors alone.
class CtlReport {
public:
    explicit CtlReport(bool json);
    CtlReport(const CtlReport &) = delete;
    CtlReport &operator=(const CtlReport &) = delete;

    bool json() const { return asJson; }
    // A result line (text mode only).
    void line(const QString &text);
    // A message on standard error, prefixed with the program's name.
    void message(const QString &text);
    void progress(const QString &text);
    // The document --json writes; commands fill it as they go.
    QJsonObject &document() { return doc; }
    // With --json: one object on a line of its own, written now, for a stream of
    // records that a monitor reads as they come (watch). The document at the end
    // then goes on one line too, so that every line of the output parses.
    void record(const QJsonObject &object);
    // The output is such a stream, also when it ends before its first record.
    void streamRecords() { streamed = true; }

    // An error that ends the command: said on standard error and kept in the
    // document. Returns exitCode.
    int fail(int exitCode, const QString &text);
    int fail(const CtlFailure &failure) { return fail(failure.exitCode, failure.message); }
    // Ends the output; the document (with "exitCode") goes out now. Returns exitCode.
    int finish(int exitCode);

private:
    void clearProgress();

    bool asJson;
    bool progressShown = false;
    bool progressOnTerminal;
    bool streamed = false;
    QJsonObject doc;
};
