#pragma once
#include <QDialog>

// Asks which data files to use for a controller type the list does not know.
class Tf_unknown_ctrl : public QDialog {
    Q_OBJECT
public:
    explicit Tf_unknown_ctrl(QWidget *parent = nullptr);
};

extern Tf_unknown_ctrl *f_unknown_ctrl;
