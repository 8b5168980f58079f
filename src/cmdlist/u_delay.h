#pragma once
#include <QDialog>

// Shows the remaining time of a wait inside a running command list.
class Tf_delay : public QDialog {
    Q_OBJECT
public:
    explicit Tf_delay(QWidget *parent = nullptr);
};

extern Tf_delay *f_delay;
