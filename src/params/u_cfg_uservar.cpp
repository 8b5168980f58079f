#include "params/u_cfg_uservar.h"

#include "units/u_dialogparts.h"

#include <QGridLayout>
#include <QLineEdit>

WindowOnDemand<Tf_uservar> f_uservar(&MadeUnderMainWindow<Tf_uservar>);

// Every variable is sent, an empty one too, and its text goes as typed: the list
// shows a decimal comma as typed, the link sends it as a point.
Tf_uservar::Tf_uservar(QWidget *parent)
    : TEditListDialog(parent, "f_uservar", "User-Variables", QuickPacing, Typed::AsIs,
                      Unanswered::StaysEnabled) {
    auto *grid = new QGridLayout;
    for (int n = 0; n < Variables; ++n) {
        ed_var[n] = new QLineEdit;
        ed_var[n]->setObjectName(QString("ed_var%1").arg(n));
        // Even numbers down the left column, odd ones down the right.
        grid->addWidget(LabelAbove(QString("Variable %1").arg(n), ed_var[n]), n / 2, n % 2);
    }
    addFields(grid);
}

std::vector<TParamDialog::EditField> Tf_uservar::editFields() const {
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
