#pragma once
#include <QDialog>

// Per-axis factors between controller units and stage units.
class Tf_scale : public QDialog {
    Q_OBJECT
public:
    explicit Tf_scale(QWidget *parent = nullptr);
};

extern Tf_scale *f_scale;
