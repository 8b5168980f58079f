#pragma once
#include <QDialog>

// Serial number and option bits of the connected controller.
class Tf_opt : public QDialog {
    Q_OBJECT
public:
    explicit Tf_opt(QWidget *parent = nullptr);
};

extern Tf_opt *f_opt;
