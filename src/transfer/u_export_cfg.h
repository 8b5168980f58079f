#pragma once
#include <QDialog>

// Every readable value of one axis, listed and saved as text.
class TF_export : public QDialog {
    Q_OBJECT
public:
    explicit TF_export(QWidget *parent = nullptr);
};

extern TF_export *F_export;
