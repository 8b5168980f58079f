#pragma once

#include <QString>
#include <functional>

// Message boxes go through here so that the logic can tell the operator
// something without depending on widgets, and tests can see what was said.
enum class MessageKind { Error, Warning, Information, Question };

// The buttons a question offers; the first one of each pair is the yes.
enum class Answers {
    YesNo,
    OkCancel,
    StopAndCloseCancel, // "Stop the axes and close", "Cancel"
};

struct MessageSink {
    std::function<void(MessageKind, const QString &caption, const QString &text)> show;
    std::function<bool(MessageKind, Answers, const QString &caption, const QString &text)> ask;
};

void SetMessageSink(MessageSink sink);
void ShowMessage(MessageKind kind, const QString &caption, const QString &text);
// A question with the kind's icon; true for Yes or OK.
bool Ask(MessageKind kind, Answers answers, const QString &caption, const QString &text);

// Texts may break their lines with a carriage return, as the controllers' own
// tools do; a message box breaks only at a line feed.
QString ShownMessageText(QString text);
