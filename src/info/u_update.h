#pragma once
#include <QDialog>

// How to get new controller firmware.
class Tf_update : public QDialog {
    Q_OBJECT
public:
    explicit Tf_update(QWidget *parent = nullptr);
};

extern Tf_update *f_update;
