#pragma once
#include <QDialog>

// What an axis does when its controller is switched on.
class Tf_powerup : public QDialog {
    Q_OBJECT
public:
    explicit Tf_powerup(QWidget *parent = nullptr);
};

extern Tf_powerup *f_powerup;
