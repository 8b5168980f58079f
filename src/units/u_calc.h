#pragma once
#include <QDialog>

// Computes the group address that reaches several axes at once.
class Tf_calc : public QDialog {
    Q_OBJECT
public:
    explicit Tf_calc(QWidget *parent = nullptr);
};

extern Tf_calc *f_calc;
