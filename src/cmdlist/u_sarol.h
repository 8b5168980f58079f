#pragma once
#include <QDialog>

// Loads a command list and runs it line by line against the controllers.
class Tf_sarol : public QDialog {
    Q_OBJECT
public:
    explicit Tf_sarol(QWidget *parent = nullptr);
};

extern Tf_sarol *f_sarol;
