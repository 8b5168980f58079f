#include "app/u_messageboxes.h"

#include "common/messages.h"
#include "mainwin/u_main.h"

#include <QMessageBox>

void InstallMessageBoxes() {
    SetMessageSink({
        [](MessageKind kind, const QString &caption, const QString &text) {
            const auto icon = kind == MessageKind::Error     ? QMessageBox::Critical
                              : kind == MessageKind::Warning ? QMessageBox::Warning
                                                             : QMessageBox::Information;
            QMessageBox box(icon, caption, text, QMessageBox::Ok, f_main);
            box.exec();
        },
        [](const QString &caption, const QString &text) {
            QMessageBox box(QMessageBox::Critical, caption, text,
                            QMessageBox::Yes | QMessageBox::No, f_main);
            return box.exec() == QMessageBox::Yes;
        },
    });
}
