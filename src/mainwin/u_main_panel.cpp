/*
 * Lays out the main window's axis panel, its multi-axis group and its speed-mode group at fixed
 * pixel positions. Local helpers make named labels, lamps and buttons, each passed through Named
 * with an object name and hint. Each indicator and input starts hidden or disabled, either
 * directly or through a disabled group. The unit menu reads the axis spin box through a lambda, so
 * it sees the axis current at the time of each use.
 */
#include "mainwin/u_main.h"

#include "common/colours.h"
#include "common/widgetnames.h"
#include "poll/u_lamp.h"
#include "units/u_unitmenu.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {
// Status labels are centred, framed and start hidden.
QLabel *stateLabel(QWidget *parent, const char *name, const QString &text, const QString &hint) {
    auto *label = Named(new QLabel(text, parent), name, hint);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::Panel);
    label->setVisible(false);
    return label;
}

// A lamp is a hidden state label painted at once in its starting colour.
QLabel *lamp(QWidget *parent, const char *name, const QString &text, const QString &hint,
             LampKind kind, Qt::GlobalColor colour) {
    QLabel *label = stateLabel(parent, name, text, hint);
    ShowLamp(label, kind, colour);
    return label;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QString &hint,
                    QRect bounds) {
    auto *b = Named(new QPushButton(caption, parent), name, hint);
    b->setGeometry(bounds);
    return b;
}
} // namespace

void Tf_main::buildPanel(QWidget *central) {
    Panel1 = Named(new QFrame(central), "Panel1");
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setGeometry(480, 44, 316, 300);

    spe_axis = Named(new QSpinBox(Panel1), "spe_axis", "Change current axisno");
    // With range 1 to 1 and the box disabled, only axis 1 can be shown until the range is changed.
    spe_axis->setRange(1, 1);
    spe_axis->setEnabled(false);
    spe_axis->setGeometry(8, 8, 60, 28);

    lb_pos = Named(new QLabel("+0000.000000", Panel1), "lb_pos", "Shows current position");
    // A fixed-width font keeps the right-aligned digits in the same columns as the position
    // changes.
    lb_pos->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    lb_pos->setStyleSheet("color: rgb(255, 255, 0); background-color: rgb(0, 0, 255);");
    lb_pos->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Twelve characters at most ("+0000.000000"); the unit beside it gets the
    // room a name such as "micrometer" needs.
    lb_pos->setGeometry(76, 8, 150, 28);
    lb_pos->setVisible(false);
    lb_unit = Named(new QLabel("mm", Panel1), "lb_unit");
    lb_unit->setGeometry(230, 8, 78, 28);
    lb_unit->setVisible(false);
    // The lambda reads the spin box at each call, not once when the menu is made.
    PopupMenu2 = new TUnitMenu(lb_unit, [this] { return spe_axis->value(); });

    lb_E1 =
        lamp(Panel1, "lb_E1", "E1", "Status cal-switch", LampKind::CalibrationSwitch, Lamp::Lime);
    lb_E1->setGeometry(8, 44, 44, 24);
    lb_E2 = lamp(Panel1, "lb_E2", "E2", "Status rm-switch", LampKind::RangeSwitch, Lamp::Lime);
    lb_E2->setGeometry(56, 44, 44, 24);
    lb_clwdw =
        lamp(Panel1, "lb_clwdw", "CW", "In cl-window", LampKind::ClosedLoopWindow, Lamp::Lime);
    lb_clwdw->setGeometry(104, 44, 44, 24);
    lb_move = lamp(Panel1, "lb_move", "MOVING", "Moving-status", LampKind::Motion, Lamp::Lime);
    lb_move->setGeometry(152, 44, 90, 24);
    lb_alive = Named(new QLabel("-", Panel1), "lb_alive", "Make a step every timer tic");
    lb_alive->setGeometry(250, 44, 20, 24);
    lb_alive->setVisible(false);
    // A button painted as a lamp, hidden at first.
    btn_cf = button(Panel1, "btn_cf", "AF", "Axis on, after an error", QRect(274, 44, 34, 24));
    ShowLamp(btn_cf, LampKind::AxisOn, Lamp::Lime);
    btn_cf->setVisible(false);
    lb_clerr =
        stateLabel(Panel1, "lb_clerr", "No Error", "Use doubleclick to reset the error-message");
    Paint(lb_clerr, Colour::Lime);
    lb_clerr->setGeometry(8, 74, 300, 24);

    // The F9 in the hint matches the shortcut of the Edit Increment menu item.
    fle_target = Named(new QDoubleSpinBox(Panel1), "fle_target",
                       "Target position\nchange increment with F9");
    fle_target->setDecimals(4);
    // Four decimals, steps of 0.25 and a range of ±1000, starting at 1.
    fle_target->setSingleStep(0.25);
    fle_target->setRange(-1000, 1000);
    fle_target->setValue(1);
    fle_target->setEnabled(false);
    fle_target->setGeometry(8, 106, 150, 28);

    btn_nm = button(Panel1, "btn_nm", "nm", "Move absolute", QRect(166, 106, 44, 28));
    // The arrows show the direction of the relative move: left for negative, right for positive.
    btn_nr_neg = button(Panel1, "btn_nr_neg", "\u2190 nr", "Move relative negative",
                        QRect(214, 106, 44, 28));
    btn_nr_pos = button(Panel1, "btn_nr_pos", "nr \u2192", "Move relative positive",
                        QRect(262, 106, 46, 28));
    btn_ncal = button(Panel1, "btn_ncal", "ncal", "Calibrate", QRect(8, 142, 70, 28));
    btn_nrm = button(Panel1, "btn_nrm", "nrm", "Rangemeasure", QRect(84, 142, 70, 28));
    btn_gohome =
        button(Panel1, "btn_gohome", "home", "Axis moves to home", QRect(160, 142, 70, 28));
    btn_def_home = button(Panel1, "btn_def_home", "<<0>>", "Defines home", QRect(236, 142, 72, 28));
    btn_nsave =
        button(Panel1, "btn_nsave", "nsave", "Save parameters to the flash", QRect(8, 178, 70, 28));
    btn_reset =
        button(Panel1, "btn_reset", "nreset", "Reset the controller", QRect(84, 178, 70, 28));
    // The nine move, calibrate, home, save and reset buttons start disabled together.
    for (QPushButton *b : {btn_nm, btn_nr_neg, btn_nr_pos, btn_ncal, btn_nrm, btn_gohome,
                           btn_def_home, btn_nsave, btn_reset})
        b->setEnabled(false);
    btn_stopall = button(Panel1, "btn_stopall", "STOP ALL", "Abort command,\nalternative press ESC",
                         QRect(8, 216, 300, 72));
    btn_stopall->setEnabled(false);

    // The SD lamp sits on the central widget, not the panel, so its coordinates are
    // window-relative, above the panel, which starts at y 44.
    lb_sd = lamp(central, "lb_sd", "SD", "Safety Device", LampKind::SafetyDevice, Lamp::Yellow);
    lb_sd->setGeometry(480, 8, 40, 28);
    lb_scalefac =
        Named(new QLabel(central), "lb_scalefac", "Shows the scalefactor of the current axis");
    lb_scalefac->setGeometry(530, 8, 190, 28);
    lb_scalefac->setVisible(false);
    lb_available = Named(new QLabel(central), "lb_available");
    // The availability line sits at the bottom left, under the left-hand area that ends at x 474.
    lb_available->setGeometry(4, 584, 470, 24);
    lb_available->setVisible(false);
}

void Tf_main::buildMultiAxis(QWidget *central) {
    gbx_multi_axis = Named(new QGroupBox("Multiple Axes:", central), "gbx_multi_axis");
    // The group spans y 348 to 526, just above the speed-mode group at y 530.
    gbx_multi_axis->setGeometry(480, 348, 316, 178);
    gbx_multi_axis->setEnabled(false);

    chg_axis = Named(new QGroupBox("Axis Calculator:", gbx_multi_axis), "chg_axis",
                     "calculate multiple axes");
    chg_axis->setGeometry(8, 20, 200, 120);
    // Qt would name a group inside another one after the outer group's title.
    chg_axis->setAccessibleName(chg_axis->title());
    chg_axis->setEnabled(false);
    auto *grid = new QGridLayout(chg_axis);
    grid->setContentsMargins(6, 4, 6, 4);
    // Four rows of boxes at their full height within the group's design height.
    grid->setVerticalSpacing(2);
    // Sixteen boxes fill four rows of four: box i goes to row i/4, column i%4. For example, i = 5
    // gives box "6" at row 1, column 1, named chg_axis_6.
    for (int i = 0; i < 16; ++i) {
        chg_axis_item[i] = new QCheckBox(QString::number(i + 1), chg_axis);
        chg_axis_item[i]->setObjectName(QString("chg_axis_%1").arg(i + 1));
        grid->addWidget(chg_axis_item[i], i / 4, i % 4);
    }
    // The buttons start at x 214, just right of the calculator group, which ends at 8 + 200 = 208.
    btn_sel = button(gbx_multi_axis, "btn_sel", "Sel", "Select All", QRect(214, 24, 94, 26));
    btn_inv = button(gbx_multi_axis, "btn_inv", "Inv", "Invert all", QRect(214, 56, 94, 26));
    btn_desel = button(gbx_multi_axis, "btn_desel", "Des", "Deselect all", QRect(214, 88, 94, 26));
    ed_rbbtcmd =
        Named(new QLineEdit(gbx_multi_axis), "ed_rbbtcmd",
              "(parameter) [calculator] command\nexample: ncal\nworks without scalefactor");
    ed_rbbtcmd->setGeometry(8, 144, 200, 26);
    ed_rbbtcmd->setEnabled(false);
    btn_rbbt = button(gbx_multi_axis, "btn_rbbt", "Execute",
                      "execute commandline above\n(parameters) calculator command",
                      QRect(214, 144, 94, 26));
    btn_rbbt->setEnabled(false);
}

void Tf_main::buildSpeedGroup(QWidget *central) {
    gbx_spdmd = Named(new QGroupBox("Speedmode:", central), "gbx_spdmd");
    gbx_spdmd->setGeometry(480, 530, 316, 60);
    gbx_spdmd->setEnabled(false);
    auto *steps = new QLabel(" Steps to max. velocity", gbx_spdmd);
    steps->setGeometry(8, 24, 150, 26);
    // Starts at 13 steps; the speed-mode handlers accept only whole counts from 1 up.
    ed_spd_stps = Named(new QLineEdit("13", gbx_spdmd), "ed_spd_stps", " Steps to max. velocity");
    // Three characters cap the entry at 999 steps.
    ed_spd_stps->setMaxLength(3);
    // As buddy, the label passes keyboard focus to the step box.
    steps->setBuddy(ed_spd_stps);
    ed_spd_stps->setGeometry(160, 24, 40, 26);
    btn_speedmode = button(gbx_spdmd, "btn_speedmode", "Speedmode", "Opens the speed mode dialog",
                           QRect(206, 24, 102, 26));
}
