#pragma once

#include "common/u_windowondemand.h"
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// Version, maker and contact links of the program.
class Tf_about : public QDialog {
    Q_OBJECT
public:
    explicit Tf_about(QWidget *parent = nullptr);

    void FormShow();
    void btn_homepClick();
    void btn_mailClick();

    QPlainTextEdit *Memo1;
    QLabel *Image1;
    QPushButton *btn_mail, *btn_homep, *btn_close;

protected:
    void showEvent(QShowEvent *event) override;
};

extern WindowOnDemand<Tf_about> f_about;
