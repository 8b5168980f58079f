#pragma once

#include "common/u_windowondemand.h"
#include "params/u_paramdialog.h"

#include <QList>

class QCheckBox;
class QGroupBox;

// What an axis does when its controller is switched on: one box per bit of the
// power-up value, captioned from the type's "powerup.txt".
class Tf_powerup : public TParamDialog {
    Q_OBJECT
public:
    explicit Tf_powerup(QWidget *parent = nullptr);

    // The check group "Options For Power-Up" and its boxes, bit 0 first.
    QGroupBox *ch_pwup;
    QList<QCheckBox *> boxes;

protected:
    void prepareOpening() override;
    bool axisAvailable(int axis) const override;
    void enableValues(bool available) override;
    void readAll() override;
    void runSet() override;

private:
    void rebuildBoxes();
    bool captionsRead = false;
};

extern WindowOnDemand<Tf_powerup> f_powerup;
