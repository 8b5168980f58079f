#pragma once
#include <QDialog>

// Edits a whole command list as plain text.
class Tf_editsc2 : public QDialog {
    Q_OBJECT
public:
    explicit Tf_editsc2(QWidget *parent = nullptr);
};

extern Tf_editsc2 *f_editsc2;
