#pragma once
#include <QDialog>

// Samples and plots the encoder signals of a closed-loop axis during a slow move.
class Tf_cldiag : public QDialog {
    Q_OBJECT
public:
    explicit Tf_cldiag(QWidget *parent = nullptr);
};

extern Tf_cldiag *f_cldiag;
