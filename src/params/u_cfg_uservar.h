#pragma once
#include <QDialog>

// The ten user variables of one axis.
class Tf_uservar : public QDialog {
    Q_OBJECT
public:
    explicit Tf_uservar(QWidget *parent = nullptr);
};

extern Tf_uservar *f_uservar;
