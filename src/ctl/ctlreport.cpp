/*
 * Sends tarvexctl's output where it belongs: text result lines go to standard output, except with
 * --json; JSON records go there only with --json; messages go to standard error. Progress is drawn
 * on standard error only when it is a terminal. Each write first erases a progress line on show,
 * so the two never mix on one line. finish writes the JSON document last.
 */
#include "ctl/ctlreport.h"

#include <QJsonDocument>
#include <cstdio>
#include <unistd.h>

// Whether standard error is a terminal is decided once, here.
CtlReport::CtlReport(bool json) : asJson(json), progressOnTerminal(::isatty(STDERR_FILENO) == 1) {}

void CtlReport::line(const QString &text) {
    if (asJson)
        return;
    clearProgress();
    std::fputs((text + '\n').toUtf8().constData(), stdout);
    std::fflush(stdout);
}

void CtlReport::record(const QJsonObject &object) {
    if (!asJson)
        return;
    streamed = true;
    clearProgress();
    std::fputs(QJsonDocument(object).toJson(QJsonDocument::Compact).append('\n').constData(),
               stdout);
    std::fflush(stdout);
}

void CtlReport::message(const QString &text) {
    clearProgress();
    std::fputs(("tarvexctl: " + text + '\n').toUtf8().constData(), stderr);
}

void CtlReport::progress(const QString &text) {
    if (!progressOnTerminal)
        return;
    // A carriage return and an erase to the end of the line put each new progress text over the
    // last one; no newline is written.
    std::fputs(("\r\033[K" + text).toUtf8().constData(), stderr);
    std::fflush(stderr);
    progressShown = true;
}

void CtlReport::clearProgress() {
    if (!progressShown)
        return;
    std::fputs("\r\033[K", stderr);
    progressShown = false;
}

int CtlReport::fail(int exitCode, const QString &text) {
    message(text);
    doc["error"] = text;
    return exitCode;
}

int CtlReport::finish(int exitCode) {
    clearProgress();
    if (asJson) {
        doc["exitCode"] = exitCode;
        // Once records were streamed, the document goes on one compact line so that every line of
        // output parses; otherwise it is indented.
        const QByteArray text = streamed ? QJsonDocument(doc).toJson(QJsonDocument::Compact) + '\n'
                                         : QJsonDocument(doc).toJson(QJsonDocument::Indented);
        std::fputs(text.constData(), stdout);
    }
    std::fflush(stdout);
    return exitCode;
}
