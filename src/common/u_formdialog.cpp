/*
 * Runs each dialog's opening only on a show the program caused, either at once or queued until the
 * window's loop runs, and sends every close through FormCloseQuery and then FormClose.
 */
#include "common/u_formdialog.h"

#include <QShowEvent>

TFormDialog::TFormDialog(QWidget *parent, Qt::WindowFlags flags, Opening openingTime)
    : QDialog(parent, flags), opening(openingTime) {}

void TFormDialog::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    if (opening == Opening::OnShow) {
        FormShow();
        return;
    }
    // The flag stays set from here until the queued call runs, so openingPending reports true in
    // between.
    pending = true;
    QMetaObject::invokeMethod(this, &TFormDialog::openOnceShown, Qt::QueuedConnection);
}

// A window closed before its loop came up does not open.
void TFormDialog::openOnceShown() {
    pending = false;
    if (isVisible())
        FormShow();
}

void TFormDialog::done(int result) {
    if (!FormCloseQuery())
        return;
    FormClose();
    QDialog::done(result);
}
