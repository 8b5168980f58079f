#pragma once
#include <QDialog>

// Nine operator-defined command buttons beside the state of one axis.
class Tf_usrbtn : public QDialog {
    Q_OBJECT
public:
    explicit Tf_usrbtn(QWidget *parent = nullptr);
};

extern Tf_usrbtn *f_usrbtn;
