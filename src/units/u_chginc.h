#pragma once
#include <QDialog>

// Step and decimal places of the main window's target field.
class Tf_chginc : public QDialog {
    Q_OBJECT
public:
    explicit Tf_chginc(QWidget *parent = nullptr);
};

extern Tf_chginc *f_chginc;
