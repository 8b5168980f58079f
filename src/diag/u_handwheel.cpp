/*
 * Draws a hand-wheel picture and turns mouse-wheel notches over it into calls to HandWheelNotch
 * for the link's current axis, each using the spin box's distance. Wheel events reach the window
 * through an event filter on the picture. After each notch, tick repaints the Next lamp from
 * NextStepLamp. FormShow marks the window active and resets the main status's hand-wheel step to
 * idle. FormClose clears the flag, and a hide made by the program runs it too. STOP ALL, Close and
 * Escape send the stop character; only Close also closes.
 */
#include "diag/u_handwheel.h"

#include "common/colours.h"
#include "common/widgetnames.h"
#include "link/exchange.h"
#include "link/linkstate.h"
#include "poll/mainstatus.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWheelEvent>

WindowOnDemand<Tf_handwheel> f_handwheel(&MadeUnderMainWindow<Tf_handwheel>);

namespace {
constexpr int PictureSize = 225;
const QColor Silver(192, 192, 192);

// A hand wheel seen from the front: rim, spokes, hub and a crank knob.
QPixmap wheelPicture() {
    QPixmap picture(PictureSize, PictureSize);
    picture.fill(Silver);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(PictureSize / 2.0, PictureSize / 2.0);
    painter.setPen(QPen(Qt::black, 14));
    painter.setBrush(Qt::NoBrush);
    // With a 14-pixel pen centred on radius 95, the rim spans 88 to 102 pixels out, inside the
    // 112.5-pixel half-width of the picture.
    painter.drawEllipse(centre, 95, 95);
    painter.setPen(QPen(Qt::darkGray, 10));
    for (int spoke = 0; spoke < 3; ++spoke) {
        // Each spoke is the same upward line of length 88 drawn in a rotated frame, reaching the
        // rim's inner edge. Save and restore undo the translate and rotate before the next spoke.
        painter.save();
        painter.translate(centre);
        painter.rotate(spoke * 120.0);
        painter.drawLine(QPointF(0, 0), QPointF(0, -88));
        painter.restore();
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(centre, 18, 18);
    painter.setBrush(Qt::red);
    // The knob sits about 72 pixels from the centre, between the hub and the rim.
    painter.drawEllipse(QPointF(centre.x() + 62, centre.y() + 36), 11, 11);
    return picture;
}
} // namespace

Tf_handwheel::Tf_handwheel(QWidget *parent) : TFormDialog(parent) {
    setObjectName("f_handwheel");
    setWindowTitle("Handwheel Mode");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    QPalette silver = palette();
    silver.setColor(QPalette::Window, Silver);
    setPalette(silver);
    setAutoFillBackground(true);

    Image1 = NamedPicture(new QLabel(this), "Image1", "Use the mouse wheel for positioning.");
    Image1->setPixmap(wheelPicture());
    Image1->setFixedSize(PictureSize, PictureSize);
    // Lets eventFilter see wheel events on the picture.
    Image1->installEventFilter(this);

    fle_dist = Named(new QDoubleSpinBox(this), "fle_dist", "Distance for wheel move");
    fle_dist->setDecimals(4);
    fle_dist->setSingleStep(0.25);
    fle_dist->setRange(0, 1000);
    fle_dist->setValue(1);
    lb_next = Named(new QLabel("Next", this), "lb_next", "Ready for next move");
    lb_next->setAlignment(Qt::AlignCenter);
    lb_next->setFrameShape(QFrame::Panel);
    lb_next->setMinimumWidth(60);
    Paint(lb_next, Colour::Lime);
    btn_stopall = Named(new QPushButton("STOP ALL", this), "btn_stopall",
                        "Abort command,\nalternative press ESC");
    btn_stopall->setMinimumHeight(48);
    btn_close = Named(new QPushButton("&Close", this), "btn_close");
    btn_close->setAutoDefault(false);
    btn_stopall->setAutoDefault(false);

    auto *distanceRow = new QHBoxLayout;
    distanceRow->addWidget(fle_dist, 1);
    distanceRow->addWidget(lb_next);
    auto *column = new QVBoxLayout(this);
    column->addWidget(Image1, 0, Qt::AlignHCenter);
    column->addLayout(distanceRow);
    column->addWidget(btn_stopall);
    column->addWidget(btn_close);

    connect(btn_stopall, &QPushButton::clicked, this, &Tf_handwheel::btn_stopallClick);
    connect(btn_close, &QPushButton::clicked, this, &Tf_handwheel::btn_closeClick);
}

// Hints follow the program's setting through the hint gate of every window.
void Tf_handwheel::FormShow() {
    Active = true;
    // Set before tick, so the first lamp colour comes from the idle step.
    MainStatus.HandWheelStep = HandWheel::Idle;
    tick();
}

void Tf_handwheel::Image1MouseWheelUp() {
    // The distance is read at each notch, so a change in the spin box counts from the next notch
    // on.
    HandWheelNotch(Link.CurrentAxis, +1, fle_dist->value());
    tick();
}

void Tf_handwheel::Image1MouseWheelDown() {
    HandWheelNotch(Link.CurrentAxis, -1, fle_dist->value());
    tick();
}

bool Tf_handwheel::eventFilter(QObject *watched, QEvent *event) {
    // Other objects' events and the picture's other events go on unchanged.
    if (watched != Image1 || event->type() != QEvent::Wheel)
        return QDialog::eventFilter(watched, event);
    // angleDelta().y() is the vertical turn. add gives back a signed count, and each unit becomes
    // one Up or Down.
    const int turned = notches.add(static_cast<QWheelEvent *>(event)->angleDelta().y());
    for (int notch = 0; notch < qAbs(turned); ++notch)
        turned > 0 ? Image1MouseWheelUp() : Image1MouseWheelDown();
    // The wheel event is kept from the label even when the count is zero.
    return true;
}

void Tf_handwheel::btn_stopallClick() {
    SendStopCharacter();
}

void Tf_handwheel::btn_closeClick() {
    // The stop goes out before the window closes; the close box does not pass here.
    SendStopCharacter();
    close();
}

// Escape is the window's STOP ALL; it does not close the window.
void Tf_handwheel::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape)
        btn_stopallClick();
    else
        QDialog::keyPressEvent(event);
}

// The close box ends the mode without a stop: a step is a bounded move.
void Tf_handwheel::hideEvent(QHideEvent *event) {
    // Only a hide the program made itself, such as close() or hide(), ends the mode. A spontaneous
    // one from the window system, such as minimising, leaves the window active.
    if (!event->spontaneous())
        FormClose();
    QDialog::hideEvent(event);
}

void Tf_handwheel::FormClose() {
    Active = false;
}

void Tf_handwheel::tick() {
    // Runs after each notch as well as on the polling tick, so the lamp follows each move.
    Paint(lb_next, QColor(NextStepLamp()));
}
