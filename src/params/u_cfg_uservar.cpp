#include "params/u_cfg_uservar.h"

#include "units/u_dialogparts.h"

#include <QGridLayout>
#include <QLineEdit>

Tf_uservar *f_uservar = nullptr;

Tf_uservar::Tf_uservar(QWidget *parent)
    : TParamDialog(parent, "f_uservar", "User-Variables", QuickPacing, SetList::Shown) {
    auto *grid = new QGridLayout;
    for (int n = 0; n < Variables; ++n) {
        ed_var[n] = new QLineEdit;
        ed_var[n]->setObjectName(QString("ed_var%1").arg(n));
        // Even numbers down the left column, odd ones down the right.
        grid->addWidget(LabelAbove(QString("Variable %1").arg(n), ed_var[n]), n / 2, n % 2);
    }
    addFields(grid);
}

std::vector<TParamDialog::EditField> Tf_uservar::fields() const {
    std::vector<EditField> all;
    for (int n = 0; n < Variables; ++n) {
        const QString number = QString::number(n);
        all.push_back({ed_var[n],
                       {.readCommand = "getuv",
                        .readParams = number,
                        .setCommand = "setuv",
                        .setSuffix = ' ' + number}});
    }
    return all;
}

void Tf_uservar::enableValues(bool available) {
    for (QLineEdit *edit : ed_var)
        edit->setEnabled(available);
}

void Tf_uservar::clearForAbsentAxis() {
    clearEdits(fields());
}

void Tf_uservar::readAll() {
    beginSequence();
    clearEdits(fields());
    readEdits(fields(), false);
}

// Every variable is sent, an empty one too; its text goes as typed (the link
// turns a comma into a point on the wire, the list shows it as typed).
void Tf_uservar::runSet() {
    beginSequence();
    for (const EditField &field : fields())
        setEdit(field, field.edit->text());
}
