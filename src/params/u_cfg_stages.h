#pragma once
#include <QDialog>

// Mechanical set-up of one axis: motor type, pitch, switches, direction, limits.
class Tf_stages : public QDialog {
    Q_OBJECT
public:
    explicit Tf_stages(QWidget *parent = nullptr);
};

extern Tf_stages *f_stages;
