#pragma once
#include <QDialog>

// Version, maker and contact links of the program.
class TF_about : public QDialog {
    Q_OBJECT
public:
    explicit TF_about(QWidget *parent = nullptr);
};

extern TF_about *F_about;
