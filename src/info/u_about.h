/*
 * Declares the about dialog, its handlers for the homepage and mail buttons, and the on-demand
 * instance f_about that the program opens it through.
 */
#pragma once

#include "common/u_formdialog.h"
#include "common/u_windowondemand.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

// Version, maker and contact links of the program.
class Tf_about : public TFormDialog {
    Q_OBJECT
public:
    explicit Tf_about(QWidget *parent = nullptr);

    void FormShow() override;
    void btn_homepClick();
    void btn_mailClick();

    QPlainTextEdit *Memo1;
    QLabel *Image1;
    QPushButton *btn_mail, *btn_homep, *btn_close;
};

extern WindowOnDemand<Tf_about> f_about;
