#pragma once
#include <QDialog>

// Edits a single line of a command list.
class Tf_editline : public QDialog {
    Q_OBJECT
public:
    explicit Tf_editline(QWidget *parent = nullptr);
};

extern Tf_editline *f_editline;
