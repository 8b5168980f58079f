#pragma once
#include <QDialog>

// Holds a running command list until the operator goes on or stops it.
class Tf_pause : public QDialog {
    Q_OBJECT
public:
    explicit Tf_pause(QWidget *parent = nullptr);
};

extern Tf_pause *f_pause;
