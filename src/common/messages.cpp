/*
 * Routes message boxes and questions to one replaceable sink. With no show function set, a message
 * is dropped; with no ask function set, every question answers false.
 */
#include "common/messages.h"

namespace {
MessageSink current;
}

void SetMessageSink(MessageSink sink) {
    current = std::move(sink);
}

void ShowMessage(MessageKind kind, const QString &caption, const QString &text) {
    if (current.show)
        current.show(kind, caption, text);
}

bool Ask(MessageKind kind, Answers answers, const QString &caption, const QString &text) {
    return current.ask && current.ask(kind, answers, caption, text);
}

QString ShownMessageText(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace('\r', '\n');
    return text;
}
