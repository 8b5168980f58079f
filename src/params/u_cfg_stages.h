/*
 * Declares the stage dialog on TParamDialog. The base runs the opening, axis change, read and Set
 * through the overrides, and the private helpers split the layout from the display of each reply.
 */
#pragma once

#include "common/u_windowondemand.h"
#include "params/u_paramdialog.h"

class QComboBox;
class QGroupBox;
class QLabel;
class TRadioGroup;

// Mechanical set-up of one axis: motor type, pitch, switches, direction, limits.
class Tf_stages : public TParamDialog {
    Q_OBJECT
public:
    explicit Tf_stages(QWidget *parent = nullptr);

    QComboBox *cbx_axis;
    QLineEdit *ed_pitch;
    QLabel *lb_unit1;
    QGroupBox *gb_sw1;
    QLabel *lb_e1, *lb_e2;
    QComboBox *cbx_e1, *cbx_e2;
    QLineEdit *ed_cald;
    QLabel *lb_unit2;
    TRadioGroup *rg_mdir;
    QGroupBox *gbx_initlimit;
    QLineEdit *ed_llmt, *ed_ulmt;

protected:
    // Makes FormShow drain the Orvan errors before reading when the controller speaks Orvan.
    bool drainsOrvanErrors() const override { return true; }
    void prepareOpening() override;
    void enableValues(bool available) override;
    void showAxisUnits() override;
    void readAll() override;
    void clearForAbsentAxis() override;
    void runSet() override;

private:
    QLayout *buildTypeAndPitch();
    QWidget *buildSwitches();
    QWidget *buildLimits();
    void clearValues();
    void showAxisType(const ParamRead &read);
    void showSwitches(const ParamRead &read);
    void showDirection(const ParamRead &read);
    void showLimits(const ParamRead &read);
    QString stageNumber(QLineEdit *edit) const;

    // Used until the first opening replaces it with the controller type's stageDecimals.
    int decimals = 6;
};

extern WindowOnDemand<Tf_stages> f_stages;
