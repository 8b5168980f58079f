#pragma once

#include <QString>
#include <functional>

// Message boxes go through here so that the logic can tell the operator
// something without depending on widgets, and tests can see what was said.
enum class MessageKind { Error, Warning, Information };

struct MessageSink {
    std::function<void(MessageKind, const QString &caption, const QString &text)> show;
    std::function<bool(const QString &caption, const QString &text)> askYesNo;
};

void SetMessageSink(MessageSink sink);
void ShowMessage(MessageKind kind, const QString &caption, const QString &text);
// An error-type question with Yes and No; true for Yes.
bool AskYesNo(const QString &caption, const QString &text);
