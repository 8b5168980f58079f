#include "params/u_cfg_powerup.h"

#include "common/shared.h"
#include "common/widgetnames.h"
#include "link/linkstate.h"
#include "params/powerupoptions.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

WindowOnDemand<Tf_powerup> f_powerup(&MadeUnderMainWindow<Tf_powerup>);

namespace {
constexpr int SetPauseMs = 50;
const QString GroupCaption = QStringLiteral("Options For Power-Up");

QString powerUpFileName() {
    return "controller/" + Link.ControllerDir + "/powerup.txt";
}
} // namespace

Tf_powerup::Tf_powerup(QWidget *parent)
    : TParamDialog(parent, "f_powerup", "Power-Up", SteadyPacing, SetList::None) {
    ch_pwup = Named(new QGroupBox(GroupCaption), "ch_pwup");
    auto *column = new QVBoxLayout(ch_pwup);
    auto *designItem = new QCheckBox("Items will be loaded from file \"powerup.txt\"");
    column->addWidget(designItem);
    boxes << designItem;
    auto *layout = new QVBoxLayout;
    layout->addWidget(ch_pwup);
    addFields(layout);
}

// The boxes come from the type's file; the dialog is sized to show them all.
void Tf_powerup::prepareOpening() {
    rebuildBoxes();
    fitFixedSize();
}

void Tf_powerup::rebuildBoxes() {
    qDeleteAll(boxes);
    boxes.clear();
    const auto described = ReadPowerUpFile(BasePath(powerUpFileName()));
    captionsRead = described.has_value();
    // Without its captions no bit can be told apart: one line says why.
    const QList<PowerUpBox> shown =
        described ? *described
                  : QList<PowerUpBox>{{"Cannot read \"" + powerUpFileName() + "\"", false}};
    for (const PowerUpBox &option : shown) {
        auto *box = new QCheckBox(option.caption);
        box->setObjectName(QString("ch_pwup_%1").arg(boxes.size()));
        box->setEnabled(option.enabled);
        ch_pwup->layout()->addWidget(box);
        // Shown now, not after the opening: the dialog is sized to its boxes.
        box->show();
        boxes << box;
    }
    if (!boxes.isEmpty())
        boxes.first()->setFocus();
}

bool Tf_powerup::axisAvailable(int axis) const {
    return captionsRead && TParamDialog::axisAvailable(axis);
}

void Tf_powerup::enableValues(bool available) {
    ch_pwup->setEnabled(available);
}

// The value is one number: without it no box can be trusted, so none is ticked
// and Set stays off until a read succeeds (on this axis or another).
void Tf_powerup::readAll() {
    const ParamRead read = ReadParam("getnpowerup", axis(), pacing);
    const auto ticks = read.value ? PowerUpTicks(*read.value) : std::nullopt;
    enableSet(ticks.has_value());
    const QString note = read.value ? QStringLiteral("(not a number)") : MissingNote(read);
    ch_pwup->setTitle(ticks ? GroupCaption : GroupCaption + ' ' + note);
    for (int bit = 0; bit < PowerUpBits && bit < boxes.size(); ++bit)
        boxes[bit]->setChecked(ticks && (*ticks)[bit]);
}

void Tf_powerup::runSet() {
    QList<bool> ticked;
    for (const QCheckBox *box : boxes)
        ticked << box->isChecked();
    SendParam(QString::number(PowerUpValue(ticked)), "setnpowerup", axis(), SetPauseMs);
}
