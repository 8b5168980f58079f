#pragma once
#include <QDialog>

// Names of the linear and the rotation unit.
class Tf_system : public QDialog {
    Q_OBJECT
public:
    explicit Tf_system(QWidget *parent = nullptr);
};

extern Tf_system *f_system;
