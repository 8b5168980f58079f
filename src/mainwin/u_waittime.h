#pragma once
#include <QDialog>

// Counts down the wait a command needs before the controller answers again.
class Tf_waittime : public QDialog {
    Q_OBJECT
public:
    explicit Tf_waittime(QWidget *parent = nullptr);
};

extern Tf_waittime *f_waittime;
