#pragma once
#include <QDialog>

// Switches and tunes the encoder control loop of one axis.
class Tf_cfgcl : public QDialog {
    Q_OBJECT
public:
    explicit Tf_cfgcl(QWidget *parent = nullptr);
};

extern Tf_cfgcl *f_cfgcl;
