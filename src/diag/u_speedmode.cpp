#include "diag/u_speedmode.h"

#include "common/colours.h"
#include "common/keyrepeat.h"
#include "common/styleicon.h"
#include "common/widgetnames.h"
#include "diag/speedmodestate.h"
#include "link/linkstate.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>

namespace {
QPushButton *arrowButton(QWidget *parent, const char *name, const QString &hint,
                         QStyle::StandardPixmap arrow) {
    auto *button = NamedPicture(new QPushButton(parent), name, hint);
    button->setIcon(StyleIcon(arrow));
    button->setIconSize(QSize(32, 32));
    button->setMinimumSize(56, 48);
    // The window takes every key itself: a focused button would turn the arrow
    // keys into focus moves and Space into a click.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}
} // namespace

WindowOnDemand<Tf_speedmode> f_speedmode(&MadeUnderMainWindow<Tf_speedmode>);

Tf_speedmode::Tf_speedmode(QWidget *parent) : TFormDialog(parent) {
    setObjectName("f_speedmode");
    setWindowTitle("Speedmode");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setFocusPolicy(Qt::StrongFocus);
    // Held keys are what this window is about. A server that cannot send
    // repeats as presses alone still gets every repeat it marks ignored by
    // the held-key state below.
    AskDetectableAutoRepeat();

    lb_vel = Named(new QLabel("Speed", this), "lb_vel");
    lb_vel->setAlignment(Qt::AlignCenter);
    lb_vel->setFrameShape(QFrame::Panel);
    lb_vel->setMinimumHeight(28);
    lb_limits = Named(new QLabel(this), "lb_limits",
                      "The controller did not tell its travel limits; a jog asks again");
    lb_limits->setAlignment(Qt::AlignCenter);
    lb_limits->setWordWrap(true);
    Paint(lb_limits, Colour::Red);
    lb_limits->hide();
    btn_spd_neg = arrowButton(this, "btn_spd_neg", "Move negative while key/mouse is pressed.",
                              QStyle::SP_ArrowLeft);
    btn_spd_dwn = arrowButton(this, "btn_spd_dwn", "Decrease speed", QStyle::SP_ArrowDown);
    btn_spd_up = arrowButton(this, "btn_spd_up", "Increase speed", QStyle::SP_ArrowUp);
    btn_spd_pos = arrowButton(this, "btn_spd_pos", "Move positive while key/mouse is pressed.",
                              QStyle::SP_ArrowRight);

    auto *grid = new QGridLayout(this);
    grid->addWidget(lb_vel, 0, 0, 1, 4);
    grid->addWidget(btn_spd_neg, 1, 0);
    grid->addWidget(btn_spd_dwn, 1, 1);
    grid->addWidget(btn_spd_up, 1, 2);
    grid->addWidget(btn_spd_pos, 1, 3);
    grid->addWidget(lb_limits, 2, 0, 1, 4);

    btn_spd_neg->installEventFilter(this);
    btn_spd_pos->installEventFilter(this);
    connect(btn_spd_up, &QPushButton::clicked, this, &Tf_speedmode::btn_spd_upClick);
    connect(btn_spd_dwn, &QPushButton::clicked, this, &Tf_speedmode::btn_spd_dwnClick);
}

// The speed mode jogs the main window's axis and follows it while open.
int Tf_speedmode::joggedAxis() const {
    return qBound(0, Link.CurrentAxis, MaxAxis);
}

void Tf_speedmode::ReloadVelocity() {
    jog.reloadVelocity(joggedAxis());
}

void Tf_speedmode::UpdateSpeed() {
    jog.updateSpeed(joggedAxis());
    showSpeed();
}

void Tf_speedmode::ReadLimits() {
    jog.readLimits(joggedAxis());
    showSpeed();
}

// The speed, and the limits that keep a jog of the orvan dialect from starting.
void Tf_speedmode::showSpeed() {
    const JogSpeed &speed = jog.speed();
    lb_vel->setText(speed.label);
    Paint(lb_vel, speed.grey ? Colour::Grey : Colour::Lime);
    const QString note = jog.limitsNote();
    lb_limits->setText(note);
    lb_limits->setVisible(!note.isEmpty());
}

// Hints follow the program's setting through the hint gate of every window.
void Tf_speedmode::FormShow() {
    shownOpen = true;
    jogKeys.forget();
    jog.open(joggedAxis());
    showSpeed();
}

// Auto-repeat turns a held key into a stream of presses (and releases); only
// the first press of a hold starts the jog and only its release stops it.
void Tf_speedmode::keyPressEvent(QKeyEvent *event) {
    const int key = event->key();
    if (JogKeys::isJogKey(key) && !jogKeys.press(key))
        return;
    if (!FormKeyDown(key))
        QDialog::keyPressEvent(event);
}

void Tf_speedmode::keyReleaseEvent(QKeyEvent *event) {
    const int key = event->key();
    if (!JogKeys::isJogKey(key))
        QDialog::keyReleaseEvent(event);
    else if (jogKeys.release(key, event->isAutoRepeat()))
        FormKeyUp(key);
}

// Escape stops the jog but leaves the window open, unlike in other dialogs.
bool Tf_speedmode::FormKeyDown(int key) {
    switch (key) {
    case Qt::Key_Escape:
        jog.stop(joggedAxis());
        return true;
    case Qt::Key_Left:
        jog.start(joggedAxis(), -1);
        break;
    case Qt::Key_Right:
        jog.start(joggedAxis(), +1);
        break;
    case Qt::Key_Up:
        jog.stepUp(joggedAxis());
        break;
    case Qt::Key_Down:
        jog.stepDown(joggedAxis());
        break;
    default:
        return false;
    }
    showSpeed();
    return true;
}

bool Tf_speedmode::FormKeyUp(int key) {
    if (!JogKeys::isJogKey(key))
        return false;
    jog.stop(joggedAxis());
    return true;
}

void Tf_speedmode::btn_spd_negMouseDown() {
    jog.start(joggedAxis(), -1);
    showSpeed();
}

void Tf_speedmode::btn_spd_posMouseDown() {
    jog.start(joggedAxis(), +1);
    showSpeed();
}

void Tf_speedmode::btn_spd_negMouseUp() {
    jog.stop(joggedAxis());
}

void Tf_speedmode::btn_spd_posMouseUp() {
    jog.stop(joggedAxis());
}

void Tf_speedmode::btn_spd_negMouseLeave() {
    jog.letGo(joggedAxis());
}

void Tf_speedmode::btn_spd_posMouseLeave() {
    jog.letGo(joggedAxis());
}

void Tf_speedmode::btn_spd_upClick() {
    jog.stepUp(joggedAxis());
    showSpeed();
}

void Tf_speedmode::btn_spd_dwnClick() {
    jog.stepDown(joggedAxis());
    showSpeed();
}

// The button keeps the mouse from press to release, so the release comes here
// even when it happens outside the button. A double click's second press
// arrives as a double-click event and holds the jog like any press.
void Tf_speedmode::jogButtonEvent(int direction, QEvent *event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            direction < 0 ? btn_spd_negMouseDown() : btn_spd_posMouseDown();
        break;
    case QEvent::MouseButtonRelease:
        direction < 0 ? btn_spd_negMouseUp() : btn_spd_posMouseUp();
        break;
    case QEvent::Leave:
        direction < 0 ? btn_spd_negMouseLeave() : btn_spd_posMouseLeave();
        break;
    default:
        break;
    }
}

bool Tf_speedmode::eventFilter(QObject *watched, QEvent *event) {
    if (watched == btn_spd_neg)
        jogButtonEvent(-1, event);
    else if (watched == btn_spd_pos)
        jogButtonEvent(+1, event);
    return QDialog::eventFilter(watched, event);
}

// A modal dialog over the window takes the keyboard and the mouse as surely as
// another window does.
bool Tf_speedmode::event(QEvent *event) {
    if (event->type() == QEvent::WindowDeactivate || event->type() == QEvent::WindowBlocked)
        FormDeactivate();
    return QDialog::event(event);
}

void Tf_speedmode::FormDeactivate() {
    jogKeys.forget();
    if (shownOpen)
        jog.letGo(joggedAxis());
}

// The close box and close() pass here first; hiding by any other way (done(),
// hide()) ends the speed mode just the same. A minimised window is not closed.
void Tf_speedmode::closeEvent(QCloseEvent *event) {
    FormClose();
    event->accept();
}

void Tf_speedmode::hideEvent(QHideEvent *event) {
    if (!event->spontaneous())
        FormClose();
    QDialog::hideEvent(event);
}

void Tf_speedmode::FormClose() {
    if (!shownOpen)
        return;
    shownOpen = false;
    jogKeys.forget();
    jog.stop(joggedAxis());
    SpeedMode.Open = false;
    emit closed();
}
