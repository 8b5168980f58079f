#pragma once

#include "common/u_formdialog.h"
#include "common/u_windowondemand.h"
#include "diag/jogkeys.h"
#include "diag/jogsession.h"

class QLabel;
class QPushButton;

// Jogs the current axis at a chosen velocity while a key or button is held.
// Stays on top of the main window; whatever way the operator lets go, or the
// window goes, the jog stops.
class Tf_speedmode : public TFormDialog {
    Q_OBJECT
public:
    explicit Tf_speedmode(QWidget *parent = nullptr);

    // Also run by the main window after commands that change the velocity and
    // after an axis change while the window is open.
    void ReloadVelocity();
    void UpdateSpeed();
    // Run by the status poll while a jog of the orvan dialect runs.
    void ReadLimits();

    void FormShow() override;
    // Both true when the key was one of the window's.
    bool FormKeyDown(int key);
    bool FormKeyUp(int key);
    void btn_spd_negMouseDown();
    void btn_spd_posMouseDown();
    void btn_spd_negMouseUp();
    void btn_spd_posMouseUp();
    void btn_spd_negMouseLeave();
    void btn_spd_posMouseLeave();
    void btn_spd_upClick();
    void btn_spd_dwnClick();
    void FormDeactivate();
    void FormClose() override;

    QLabel *lb_vel;
    // Shown only while an orvan-dialect axis's travel limits are unknown.
    QLabel *lb_limits;
    QPushButton *btn_spd_neg, *btn_spd_pos, *btn_spd_up, *btn_spd_dwn;

signals:
    // The speed mode ended: the main window offers it again.
    void closed();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    int joggedAxis() const;
    void showSpeed();
    void jogButtonEvent(int direction, QEvent *event);

    JogSession jog;
    JogKeys jogKeys;
    bool shownOpen = false; // between FormShow and FormClose
};

extern WindowOnDemand<Tf_speedmode> f_speedmode;
