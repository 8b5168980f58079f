#pragma once
#include <QDialog>

// Acknowledgements for the tools and libraries the program is built with.
class Tf_thanks : public QDialog {
    Q_OBJECT
public:
    explicit Tf_thanks(QWidget *parent = nullptr);
};

extern Tf_thanks *f_thanks;
