#pragma once
#include <QDialog>

// Defines one button of the user tableau.
class Tf_editbutton : public QDialog {
    Q_OBJECT
public:
    explicit Tf_editbutton(QWidget *parent = nullptr);
};

extern Tf_editbutton *f_editbutton;
