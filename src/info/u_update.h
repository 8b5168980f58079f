#pragma once

#include "common/u_windowondemand.h"
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// How to get new controller firmware. Only its button closes it: it has no
// frame buttons, and Escape does not close it.
class Tf_update : public QDialog {
    Q_OBJECT
public:
    explicit Tf_update(QWidget *parent = nullptr);

    void reject() override;

    QPlainTextEdit *mm_hint;
    QPushButton *btn_close;
};

extern WindowOnDemand<Tf_update> f_update;
