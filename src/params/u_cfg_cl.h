/*
 * Declares the closed-loop dialog on TParamDialog. The base runs the opening, axis filter,
 * enabling, unit captions, read and Set through these overrides.
 */
#pragma once

#include "common/u_windowondemand.h"
#include "params/u_paramdialog.h"

class QGroupBox;
class QLabel;
class TRadioGroup;

// Switches and tunes the encoder control loop of one axis.
class Tf_cfgcl : public TParamDialog {
    Q_OBJECT
public:
    explicit Tf_cfgcl(QWidget *parent = nullptr);

    TRadioGroup *rg_cloop, *rg_selpos;
    QLineEdit *ed_period, *ed_cli, *ed_clla, *ed_winsz, *ed_wintm;
    QGroupBox *GroupBox1, *GroupBox2;
    QLabel *lb_uperiod, *lb_ula, *lb_uws, *Label3;

protected:
    void prepareOpening() override;
    // Only axes with the closed-loop option.
    bool axisAvailable(int axis) const override;
    void enableValues(bool available) override;
    void showAxisUnits() override;
    void readAll() override;
    void runSet() override;

private:
    QWidget *withUnit(const QString &caption, QLineEdit *edit, QLabel *unit);
    // The five edits with their commands, in read and set order, built anew on each call.
    std::vector<EditField> edits() const;
};

extern WindowOnDemand<Tf_cfgcl> f_cfgcl;
