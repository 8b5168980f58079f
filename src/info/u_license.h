/*
 * Declares the licence dialog, which fills its memo when shown, and the on-demand instance
 * f_license.
 */
#pragma once

#include "common/u_formdialog.h"
#include "common/u_windowondemand.h"

class QPlainTextEdit;
class QPushButton;

// The licence text shipped beside the program.
class Tf_license : public TFormDialog {
    Q_OBJECT
public:
    explicit Tf_license(QWidget *parent = nullptr);

    void FormShow() override;

    QPlainTextEdit *mm_gpl;
    QPushButton *btn_ok;
};

extern WindowOnDemand<Tf_license> f_license;
