#pragma once

#include "common/u_formdialog.h"
#include "common/u_windowondemand.h"

class QLineEdit;
class QPushButton;

// Edits a single line of a command list through ListShared.LineEditBuffer.
class Tf_editline : public TFormDialog {
    Q_OBJECT
public:
    explicit Tf_editline(QWidget *parent = nullptr);

    void FormShow() override;
    void btn_okClick();

    QLineEdit *ed_cmd;
    QPushButton *btn_ok, *btn_cancel;
};

extern WindowOnDemand<Tf_editline> f_editline;
