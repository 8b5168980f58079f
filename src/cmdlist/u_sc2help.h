#pragma once
#include <QDialog>

// Tree of the command language help of the connected controller type.
class Tf_sc2help : public QDialog {
    Q_OBJECT
public:
    explicit Tf_sc2help(QWidget *parent = nullptr);
};

extern Tf_sc2help *f_sc2help;
