/*
 * Connects the message layer to modal Qt message boxes. One callback shows a text with an Ok
 * button. The other asks a question with the buttons its Answers value names and reports whether
 * the affirmative button was clicked. Both callbacks pass the text through ShownMessageText and
 * give f_main as parent.
 */
#include "app/u_messageboxes.h"

#include "common/messages.h"
#include "mainwin/u_main.h"

#include <QAbstractButton>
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
        // Information, and any value outside the listed cases, falls through to the Information
        // icon.
        break;
    }
    return QMessageBox::Information;
}

// The buttons of the question; returns its yes.
const QAbstractButton *addAnswers(QMessageBox &box, Answers answers) {
    switch (answers) {
    case Answers::YesNo:
        box.addButton(QMessageBox::No);
        return box.addButton(QMessageBox::Yes);
    case Answers::OkCancel:
        box.addButton(QMessageBox::Cancel);
        return box.addButton(QMessageBox::Ok);
    case Answers::StopAndCloseCancel:
        box.addButton(QMessageBox::Cancel);
        // This custom button is the affirmative answer, and Cancel is the way out.
        return box.addButton("Stop the axes and close", QMessageBox::AcceptRole);
    }
    return nullptr;
}
} // namespace

void InstallMessageBoxes() {
    SetMessageSink({
        [](MessageKind kind, const QString &caption, const QString &text) {
            QMessageBox box(iconOf(kind), caption, ShownMessageText(text), QMessageBox::Ok, f_main);
            box.exec();
        },
        [](MessageKind kind, Answers answers, const QString &caption, const QString &text) {
            QMessageBox box(iconOf(kind), caption, ShownMessageText(text), QMessageBox::NoButton,
                            f_main);
            const QAbstractButton *yes = addAnswers(box, answers);
            box.exec();
            // Comparing with the returned button means that No, Cancel or closing the box all give
            // false.
            return box.clickedButton() == yes;
        },
    });
}
