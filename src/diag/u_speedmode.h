#pragma once
#include <QDialog>

// Jogs the current axis at a chosen velocity while a key or button is held.
class Tf_speedmode : public QDialog {
    Q_OBJECT
public:
    explicit Tf_speedmode(QWidget *parent = nullptr);
};

extern Tf_speedmode *f_speedmode;
