#pragma once
#include <QDialog>

// The licence text shipped beside the program.
class Tf_license : public QDialog {
    Q_OBJECT
public:
    explicit Tf_license(QWidget *parent = nullptr);
};

extern Tf_license *f_license;
