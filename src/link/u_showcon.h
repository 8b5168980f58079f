#pragma once
#include <QDialog>

// Progress of the identification scan.
class Tf_consts : public QDialog {
    Q_OBJECT
public:
    explicit Tf_consts(QWidget *parent = nullptr);
};

extern Tf_consts *f_consts;
