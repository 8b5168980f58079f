#pragma once
#include <QDialog>

// Reads an axis's configuration and saves it as a clone file.
class Tf_mkclone : public QDialog {
    Q_OBJECT
public:
    explicit Tf_mkclone(QWidget *parent = nullptr);
};

extern Tf_mkclone *f_mkclone;
