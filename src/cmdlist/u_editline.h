#pragma once

#include "common/u_windowondemand.h"
#include <QDialog>

class QLineEdit;
class QPushButton;

// Edits a single line of a command list through ListShared.LineEditBuffer.
class Tf_editline : public QDialog {
    Q_OBJECT
public:
    explicit Tf_editline(QWidget *parent = nullptr);

    void FormShow();
    void btn_okClick();

    QLineEdit *ed_cmd;
    QPushButton *btn_ok, *btn_cancel;

protected:
    void showEvent(QShowEvent *event) override;
};

extern WindowOnDemand<Tf_editline> f_editline;
