#pragma once

#include "common/u_formdialog.h"
#include "common/u_windowondemand.h"

class QButtonGroup;
class QGroupBox;
class QPushButton;

// Asks which type's data files to use for a controller the list does not know;
// its maker takes the type chosen.
class Tf_unknown_ctrl : public TFormDialog {
    Q_OBJECT
public:
    explicit Tf_unknown_ctrl(QWidget *parent = nullptr);

    // The type name the operator chose with OK.
    QString Chosen() const { return chosen; }

    QGroupBox *rg_use_ctrl;
    QPushButton *btn_ok;
    QPushButton *btn_cancel;

    void FormShow() override;
    void rg_use_ctrlClick();
    void btn_okClick();
    void btn_cancelClick();
    // Selects the entry with this caption, as a click would; false when absent.
    bool selectType(const QString &name);

private:
    QButtonGroup *choices;
    QString chosen;
};

extern WindowOnDemand<Tf_unknown_ctrl> f_unknown_ctrl;
