#pragma once
#include <QDialog>

// Edits a single line of a clone configuration.
class Tf_editccfg : public QDialog {
    Q_OBJECT
public:
    explicit Tf_editccfg(QWidget *parent = nullptr);
};

extern Tf_editccfg *f_editccfg;
