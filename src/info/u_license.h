#pragma once

#include "common/u_windowondemand.h"
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// The licence text shipped beside the program.
class Tf_license : public QDialog {
    Q_OBJECT
public:
    explicit Tf_license(QWidget *parent = nullptr);

    void FormShow();

    QPlainTextEdit *mm_gpl;
    QPushButton *btn_ok;

protected:
    void showEvent(QShowEvent *event) override;
};

extern WindowOnDemand<Tf_license> f_license;
