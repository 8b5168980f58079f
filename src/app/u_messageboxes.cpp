#include "app/u_messageboxes.h"

#include "common/messages.h"
#include "mainwin/u_main.h"

#include <QMessageBox>

namespace {
QMessageBox::Icon iconOf(MessageKind kind) {
    switch (kind) {
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Question:
        return QMessageBox::Question;
    case MessageKind::Information:
        break;
    }
    return QMessageBox::Information;
}
} // namespace

void InstallMessageBoxes() {
    SetMessageSink({
        [](MessageKind kind, const QString &caption, const QString &text) {
            QMessageBox box(iconOf(kind), caption, ShownMessageText(text), QMessageBox::Ok, f_main);
            box.exec();
        },
        [](MessageKind kind, Answers answers, const QString &caption, const QString &text) {
            const auto [yes, no] = answers == Answers::YesNo
                                       ? std::pair{QMessageBox::Yes, QMessageBox::No}
                                       : std::pair{QMessageBox::Ok, QMessageBox::Cancel};
            QMessageBox box(iconOf(kind), caption, ShownMessageText(text), yes | no, f_main);
            return box.exec() == yes;
        },
    });
}
