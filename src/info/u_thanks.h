#pragma once

#include "common/u_windowondemand.h"
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// Acknowledgements for the tools and libraries the program is built with.
class Tf_thanks : public QDialog {
    Q_OBJECT
public:
    explicit Tf_thanks(QWidget *parent = nullptr);

    QPlainTextEdit *mm_thanks;
    QPushButton *btn_ok;
};

extern WindowOnDemand<Tf_thanks> f_thanks;
