#pragma once
#include <QDialog>

// Turns the mouse wheel into a jog wheel for the current axis.
class Tf_handwheel : public QDialog {
    Q_OBJECT
public:
    explicit Tf_handwheel(QWidget *parent = nullptr);
};

extern Tf_handwheel *f_handwheel;
