/*
 * Builds the modal dialog in which the operator picks a controller type for a controller the list
 * does not know. Each FormShow rebuilds one radio button per name from
 * ControllerTypeNames(Link.ControllerList), clears the previous choice and disables OK until a
 * button is checked. OK stores the checked caption in chosen; Cancel leaves chosen empty, as
 * FormShow cleared it. selectType picks an entry as a click would, which also enables OK.
 */
#include "link/u_unknown_ctrl.h"

#include "common/widgetnames.h"
#include "link/controllerlist.h"
#include "link/linkstate.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

WindowOnDemand<Tf_unknown_ctrl> f_unknown_ctrl(&MadeUnderMainWindow<Tf_unknown_ctrl>);

Tf_unknown_ctrl::Tf_unknown_ctrl(QWidget *parent) : TFormDialog(parent) {
    setObjectName("f_unknown_ctrl");
    setWindowTitle("Unknown-Controller");
    setModal(true);

    rg_use_ctrl = Named(new QGroupBox("Use Control Files From Directory"), "rg_use_ctrl");
    // The group box owns this layout; FormShow adds the radio buttons through
    // rg_use_ctrl->layout().
    new QVBoxLayout(rg_use_ctrl);
    // A QButtonGroup is exclusive by default, so at most one type is checked.
    choices = new QButtonGroup(this);
    auto *memo = Named(new QPlainTextEdit, "mm_unknown");
    memo->setReadOnly(true);
    memo->setPlainText(
        "You can take this unknown controller to the list in the file \"controller.txt\".\n"
        "You also can define your own controllertype in a subdirectory.\n"
        "\n"
        "If it is a problem of a buggy comport, you also can enable a workaround in \n"
        "menu 'Port'.");
    btn_ok = Named(new QPushButton("&Ok"), "btn_ok");
    btn_cancel = Named(new QPushButton("&Cancel"), "btn_cancel");

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btn_ok);
    buttons->addWidget(btn_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(rg_use_ctrl);
    layout->addWidget(memo);
    layout->addLayout(buttons);

    connect(choices, &QButtonGroup::buttonClicked, this, &Tf_unknown_ctrl::rg_use_ctrlClick);
    connect(btn_ok, &QPushButton::clicked, this, &Tf_unknown_ctrl::btn_okClick);
    connect(btn_cancel, &QPushButton::clicked, this, &Tf_unknown_ctrl::btn_cancelClick);
}

void Tf_unknown_ctrl::FormShow() {
    chosen.clear();
    // Buttons from the previous showing are taken out of the group and deleted, which also takes
    // them out of the layout, so the list is rebuilt rather than extended.
    for (QAbstractButton *old : choices->buttons()) {
        choices->removeButton(old);
        delete old;
    }
    for (const QString &name : ControllerTypeNames(Link.ControllerList)) {
        auto *choice = new QRadioButton(name, rg_use_ctrl);
        choices->addButton(choice);
        rg_use_ctrl->layout()->addWidget(choice);
    }
    // Focus goes to Cancel because OK starts disabled.
    btn_cancel->setFocus();
    btn_ok->setEnabled(false);
}

void Tf_unknown_ctrl::rg_use_ctrlClick() {
    // OK is enabled only once some type is checked.
    btn_ok->setEnabled(choices->checkedButton() != nullptr);
}

bool Tf_unknown_ctrl::selectType(const QString &name) {
    for (QAbstractButton *choice : choices->buttons()) {
        if (choice->text() == name) {
            // click() checks the button and emits buttonClicked, so rg_use_ctrlClick runs and
            // enables OK; only the first matching caption is selected.
            choice->click();
            return true;
        }
    }
    return false;
}

void Tf_unknown_ctrl::btn_okClick() {
    const QAbstractButton *checked = choices->checkedButton();
    // With nothing checked chosen becomes empty, though OK is normally disabled in that state.
    chosen = checked ? checked->text() : QString();
    accept();
}

void Tf_unknown_ctrl::btn_cancelClick() {
    reject();
}
