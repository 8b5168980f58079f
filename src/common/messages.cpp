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

bool AskYesNo(const QString &caption, const QString &text) {
    return current.askYesNo && current.askYesNo(caption, text);
}
