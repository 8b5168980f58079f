/*
 * Window of nine operator-defined command buttons beside the position and lamps of one chosen
 * axis. The buttons show the definitions in UserTableau. A click either opens f_editbutton (in
 * edit mode) or sends the button's command and disables every button until a status poll finds all
 * axes at rest. A 200 ms timer walks pollCycle, and TableauStep decides whether a tick reads
 * position, switches or status. Loading and saving go through tableau files, and unsavedEdits
 * tracks editor changes so that closing can offer a save first.
 */
#include "tableau/u_usrbtn.h"

#include "common/messages.h"
#include "common/recentfiles.h"
#include "common/shared.h"
#include "common/u_savedialog.h"
#include "common/widgetnames.h"
#include "link/exchange.h"
#include "link/linkoperation.h"
#include "link/linkstate.h"
#include "poll/allidle.h"
#include "poll/pollpause.h"
#include "poll/pollsettle.h"
#include "poll/pollsteps.h"
#include "poll/u_lamp.h"
#include "tableau/buttondef.h"
#include "tableau/iconpath.h"
#include "tableau/tableaupoll.h"
#include "tableau/u_editbutton.h"
#include "tableau/ubtfile.h"
#include "units/unitstate.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

WindowOnDemand<Tf_usrbtn> f_usrbtn(&MadeUnderMainWindow<Tf_usrbtn>);

namespace {
// When ticks run at this interval, TableauStep's five-tick period asks for each reading once per
// second.
constexpr int PollTimerMs = 200;
// Button n sits at row (n-1)/3, column (n-1)%3; button 5 lands at row 1, column 1.
constexpr int GridColumns = 3;
const QSize ButtonSize(136, 112);
const QSize PictureSize(48, 48);
const QString TableauFilter = QStringLiteral("User-Tableau-Files (*.ubt)");

// A new lamp starts lime, so its spoken name reads e.g. "E1 free" until the first switch poll.
QLabel *lamp(const char *name, const QString &text, const QString &hint, LampKind kind) {
    auto *label = Named(new QLabel(text), name, hint);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::Panel);
    label->setMinimumWidth(44);
    ShowLamp(label, kind, Lamp::Lime);
    return label;
}

} // namespace

Tf_usrbtn::Tf_usrbtn(QWidget *parent) : TFormDialog(parent) {
    setObjectName("f_usrbtn");
    setWindowTitle("Usertableau");
    setModal(true);

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(PollTimerMs);
    connect(Timer1, &QTimer::timeout, this, &Tf_usrbtn::Timer1Timer);

    auto *side = new QVBoxLayout;
    side->addLayout(buildAxisPanel());
    side->addLayout(buildCommands());
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(buildButtonGrid());
    layout->addLayout(side);

    OpenDialog1 = NewOpenDialog(this, "OpenDialog1", "Load Tableau", TableauFilter, "ubt");
    SaveDialog1 = NewSaveDialog(this, "SaveDialog1", "Save Tableau", TableauFilter, "ubt");
    chb_showhintChange();
}

// The buttons start hidden and disabled; ApplyButton, ApplyEditMode and SetButtonsEnabled later
// set both from the definitions.
QLayout *Tf_usrbtn::buildButtonGrid() {
    auto *grid = new QGridLayout;
    for (int number = 1; number <= TableauButtonCount; ++number) {
        const QByteArray name = "usrbtn" + QByteArray::number(number);
        auto *button = Named(new QToolButton, name.constData());
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(PictureSize);
        button->setFixedSize(ButtonSize);
        button->setEnabled(false);
        button->setVisible(false);
        // An invisible button keeps its cell, so the grid stays three by three.
        QSizePolicy keepCell = button->sizePolicy();
        keepCell.setRetainSizeWhenHidden(true);
        button->setSizePolicy(keepCell);
        // The lambda captures the number, so one slot serves all nine buttons and always gets the
        // right index.
        connect(button, &QToolButton::clicked, this, [this, number] { usrbtnClick(number); });
        grid->addWidget(button, (number - 1) / GridColumns, (number - 1) % GridColumns);
        usrbtn[number] = button;
    }
    return grid;
}

QLayout *Tf_usrbtn::buildAxisPanel() {
    spe_axis = Named(new QSpinBox, "spe_axis", "Change activ axis");
    spe_axis->setRange(1, MaxAxis);
    // This also fires on the setValue calls in FormShow and FireButton, which keeps the labels and
    // unit in step with the axis shown.
    connect(spe_axis, &QSpinBox::valueChanged, this, &Tf_usrbtn::spe_axisChange);

    lb_pos = Named(new QLabel(InvalidPositionText), "lb_pos", "Shows current position");
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setBold(true);
    lb_pos->setFont(fixed);
    lb_pos->setStyleSheet("color: rgb(255, 255, 0); background-color: rgb(0, 0, 255);");
    lb_pos->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lb_pos->setMinimumWidth(150);
    lb_unit = Named(new QLabel, "lb_unit");

    lb_e1 = lamp("lb_e1", "E1", "Status cal-switch", LampKind::CalibrationSwitch);
    lb_e2 = lamp("lb_e2", "E2", "Status rm-switch", LampKind::RangeSwitch);
    lb_move = lamp("lb_move", "MOVING", "Moving-status", LampKind::Motion);

    auto *position = new QHBoxLayout;
    position->addWidget(spe_axis);
    position->addWidget(lb_pos, 1);
    position->addWidget(lb_unit);
    auto *states = new QHBoxLayout;
    states->addWidget(lb_e1);
    states->addWidget(lb_e2);
    states->addWidget(lb_move, 1);
    auto *panel = new QVBoxLayout;
    panel->addLayout(position);
    panel->addLayout(states);
    return panel;
}

QLayout *Tf_usrbtn::buildCommands() {
    btn_stop = Named(new QPushButton("Stop All"), "btn_stop", "Stop all axes by sending Ctrl-c");
    chb_edit = Named(new QCheckBox("Edit Tableau"), "chb_edit", "Open editdialog for the buttons");
    chb_showhint = Named(new QCheckBox("Show Hints"), "chb_showhint");
    btn_load = Named(new QPushButton("Load Tableau"), "btn_load", "Open an usertableau");
    btn_save = Named(new QPushButton("Save Tableau"), "btn_save", "Save the current usertableau");
    // Stays disabled until EditButton runs.
    btn_save->setEnabled(false);
    btn_close = Named(new QPushButton("&Close"), "btn_close");

    connect(btn_stop, &QPushButton::clicked, this, &Tf_usrbtn::btn_stopClick);
    connect(chb_edit, &QCheckBox::toggled, this, &Tf_usrbtn::chb_editChange);
    connect(chb_showhint, &QCheckBox::toggled, this, &Tf_usrbtn::chb_showhintChange);
    connect(btn_load, &QPushButton::clicked, this, &Tf_usrbtn::btn_loadClick);
    connect(btn_save, &QPushButton::clicked, this, &Tf_usrbtn::btn_saveClick);
    connect(btn_close, &QPushButton::clicked, this, &QDialog::reject);

    auto *commands = new QVBoxLayout;
    for (QWidget *widget :
         std::initializer_list<QWidget *>{btn_stop, chb_edit, chb_showhint, btn_load, btn_save})
        commands->addWidget(widget);
    commands->addStretch();
    commands->addWidget(btn_close);
    return commands;
}

// Runs on each opening. reopenLastTableau comes first so that the enable loop at the end sees the
// definitions. The cycle is reset so polling starts again from tick 1.
void Tf_usrbtn::FormShow() {
    reopenLastTableau();
    pollCycle = PollCycle{};
    // Narrowing the range clamps any out-of-range value at once, before the axis is set.
    spe_axis->setRange(Link.LowestAxis, Link.HighestAxis);
    spe_axis->setValue(Link.LowestAxis);
    spe_axis->setEnabled(Link.AxisCount > 1);
    lb_unit->setText(Units.UnitName[spe_axis->value()]);
    Timer1->start();
    chb_edit->setChecked(false);
    // setValue does not emit valueChanged when the value is already LowestAxis, so the labels are
    // refreshed here directly.
    spe_axisChange();
    // The buttons enable by first caption line alone; the first status poll then applies the
    // motion state through SetButtonsEnabled.
    for (int number = 1; number <= TableauButtonCount; ++number)
        usrbtn[number]->setEnabled(HasFirstCaptionLine(UserTableau.Buttons[number]));
}

// Every way out passes here; edits not saved are offered a save first. The
// definitions outlive the window, but not the program.
bool Tf_usrbtn::FormCloseQuery() {
    return offerToSaveEdits();
}

// Answering No lets the window close, but unsavedEdits stays set, so the next close asks again.
// The definitions stay in UserTableau either way.
bool Tf_usrbtn::offerToSaveEdits() {
    if (unsavedEdits && Ask(MessageKind::Question, Answers::YesNo, "Question",
                            "The tableau has changes that are not saved.\n"
                            "Save them now?")) {
        btn_saveClick();
        if (unsavedEdits)
            return false; // the save was cancelled or failed: nothing is dropped
    }
    return true;
}

// A drain still under way must not switch the poll on again afterwards.
void Tf_usrbtn::FormClose() {
    StopPolling(Timer1);
}

void Tf_usrbtn::keyPressEvent(QKeyEvent *event) {
    // An Escape handled here never reaches QDialog, so it stops the axes instead of rejecting the
    // dialog.
    if (!FormShortCut(event->key()))
        QDialog::keyPressEvent(event);
}

bool Tf_usrbtn::FormShortCut(int key) {
    if (key != Qt::Key_Escape)
        return false;
    btn_stopClick();
    return true;
}

void Tf_usrbtn::usrbtnClick(int number) {
    if (chb_edit->isChecked())
        EditButton(number);
    else
        FireButton(number);
}

void Tf_usrbtn::btn_stopClick() {
    // The buttons are enabled at once rather than after a status poll; the next status step
    // re-checks the motion state.
    SendStopCharacter();
    SetButtonsEnabled(true);
}

void Tf_usrbtn::chb_editChange() {
    ApplyEditMode();
}

QList<QWidget *> Tf_usrbtn::hintedWidgets() const {
    // These are the widgets whose tooltip pop-ups the hint box controls, with the nine tableau
    // buttons added.
    QList<QWidget *> widgets{lb_pos,   lb_e1,     lb_e2,    lb_move,  spe_axis,
                             chb_edit, btn_close, btn_load, btn_save, btn_stop};
    for (int number = 1; number <= TableauButtonCount; ++number)
        widgets << usrbtn[number];
    return widgets;
}

// The hints stay the widgets' tooltips, so assistive tools keep reading them as
// descriptions; only their pop-ups are held back while the box is clear.
void Tf_usrbtn::chb_showhintChange() {
    // The constructor calls this with the box clear, so hints start held back. Each call clears
    // this filter and installs it again only while the box is clear, so the filter always matches
    // the box.
    for (QWidget *widget : hintedWidgets()) {
        widget->removeEventFilter(this);
        if (!chb_showhint->isChecked())
            widget->installEventFilter(this);
    }
}

bool Tf_usrbtn::eventFilter(QObject *watched, QEvent *event) {
    // Installed only on the hinted widgets, so only their tooltip events are swallowed.
    if (event->type() == QEvent::ToolTip)
        return true;
    return QDialog::eventFilter(watched, event);
}

void Tf_usrbtn::spe_axisChange() {
    const int axis = spe_axis->value();
    // The bounds check comes before the AxisPresent lookup; an absent axis hides the position,
    // lamps and unit instead of showing stale values.
    const bool present = axis >= 1 && axis <= MaxAxis && Link.AxisPresent[axis];
    for (QWidget *label : {lb_pos, lb_e1, lb_e2, lb_move, lb_unit})
        label->setVisible(present);
    lb_unit->setText(Units.UnitName[axis]);
}

void Tf_usrbtn::ApplyButton(int number) {
    const ButtonDef &definition = UserTableau.Buttons[number];
    QToolButton *button = usrbtn[number];
    const QString caption = ButtonCaption(definition);
    button->setText(caption);
    button->setVisible(definition.visible);
    button->setToolTip(definition.hint);
    // A picture without a caption still needs a name that a screen reader can say.
    const QString spokenName =
        definition.hint.isEmpty() ? QStringLiteral("User button %1").arg(number) : definition.hint;
    // A caption with visible text leaves the accessible name empty, so Qt falls back to the text.
    // Button 4 with only a picture and no hint is spoken as "User button 4".
    button->setAccessibleName(caption.trimmed().isEmpty() ? spokenName : QString());
    QPixmap picture;
    if (!definition.iconFile.isEmpty())
        picture.load(IconLocation(definition.iconFile, BaseDir));
    // A file that does not load leaves the pixmap null, which clears any earlier icon.
    button->setIcon(picture.isNull() ? QIcon() : QIcon(picture));
}

// A button is work: nothing goes out while an operation (the poll's drain)
// holds the link.
void Tf_usrbtn::FireButton(int number) {
    // While the link is held the click is dropped silently: no command, no axis change, no
    // disabling.
    if (LinkHeld())
        return;
    const ButtonDef &definition = UserTableau.Buttons[number];
    Send(definition.command, QString(), 0);
    // The spin box clamps this to the link's axes, so an axis outside LowestAxis..HighestAxis
    // shows the nearest bound.
    spe_axis->setValue(definition.axis);
    // All buttons stay disabled until pollStatus finds every present axis at rest.
    SetButtonsEnabled(false);
}

void Tf_usrbtn::EditButton(int number) {
    f_editbutton->setWindowTitle(QStringLiteral("Edit-User-Button %1").arg(number));
    f_editbutton->ShowDefinition(UserTableau.Buttons[number]);
    if (f_editbutton->exec() == QDialog::Accepted) {
        const ButtonDef edited = f_editbutton->Definition();
        // Once set, the flag stays set until a save or a complete load. Accepting an unchanged
        // definition does not set it.
        unsavedEdits = unsavedEdits || edited != UserTableau.Buttons[number];
        UserTableau.Buttons[number] = edited;
        ApplyButton(number);
    }
    // Save becomes available after the dialog, whether or not the edit was accepted.
    btn_save->setEnabled(true);
}

// Edit mode keeps every button clickable: an edit sends nothing, and a button
// not yet defined must stay reachable to be defined. Outside it the buttons wait
// for rest whether the tableau came from a file or from the editor.
void Tf_usrbtn::SetButtonsEnabled(bool enable) {
    // In edit mode the call changes nothing. Outside it, enable=true still leaves a button without
    // a first caption line disabled.
    if (chb_edit->isChecked())
        return;
    for (int number = 1; number <= TableauButtonCount; ++number)
        usrbtn[number]->setEnabled(EnabledWhenIdle(UserTableau.Buttons[number], enable));
}

void Tf_usrbtn::ApplyEditMode() {
    const bool editing = chb_edit->isChecked();
    for (int number = 1; number <= TableauButtonCount; ++number) {
        const ButtonDef &definition = UserTableau.Buttons[number];
        // Edit mode shows even hidden buttons so they can be defined. Leaving it shows only
        // visible ones and enables by caption alone until the next status poll.
        usrbtn[number]->setVisible(editing || definition.visible);
        usrbtn[number]->setEnabled(editing || HasFirstCaptionLine(definition));
    }
}

void Tf_usrbtn::Timer1Timer() {
    // A held link skips the whole tick without advancing pollCycle, so no step is lost, only
    // delayed.
    if (LinkHeld())
        return;
    const PollTick tick = pollCycle.next();
    // Rest ticks count as successful for SettlePollTimer.
    bool ok = true;
    if (const auto step = TableauStep(tick.tick)) {
        switch (*step) {
        case PollStep::Position:
            ok = pollPosition();
            break;
        case PollStep::Switches:
            ok = pollSwitches();
            break;
        case PollStep::Status:
            ok = pollStatus();
            break;
        }
    }
    SettlePollTimer(Timer1, ok);
}

bool Tf_usrbtn::pollPosition() {
    // Reads the axis currently selected in spe_axis; the label shows whatever text the reading
    // carries, valid or not.
    const PositionReading reading = PollPosition(spe_axis->value());
    lb_pos->setText(reading.text);
    return reading.valid;
}

bool Tf_usrbtn::pollSwitches() {
    const SwitchReading reading = PollSwitches(spe_axis->value());
    ShowLamp(lb_e1, LampKind::CalibrationSwitch, reading.e1);
    ShowLamp(lb_e2, LampKind::RangeSwitch, reading.e2);
    return reading.ok;
}

// The tableau never waits for a motion to end: its buttons stay disabled until
// a status step finds every present axis at rest.
bool Tf_usrbtn::pollStatus() {
    const IdleSurvey survey = SurveyAxesIdle();
    SetButtonsEnabled(survey.allIdle);
    ShowLamp(lb_move, LampKind::Motion, survey.allIdle ? Lamp::Lime : Lamp::Red);
    // With no axis present there is nothing to fail.
    return survey.lastReadable || !survey.anyAsked;
}

void Tf_usrbtn::btn_saveClick() {
    // The previous file of the name is kept as ".bak", so replacing needs no question.
    SaveDialog1->setOption(QFileDialog::DontConfirmOverwrite);
    const auto chosen = AskFilePath(SaveDialog1, QString(), BasePath("usertableau"));
    if (!chosen)
        return;
    const TableauSaving saving = SaveTableauFile(*chosen, UserTableau.Buttons);
    // A cancel or a failed save leaves unsavedEdits set; offerToSaveEdits relies on this to keep
    // the window open.
    if (!saving.ok) {
        ShowMessage(MessageKind::Error, "Error:", saving.error);
        return;
    }
    unsavedEdits = false;
    NoteRecentFile(RecentKind::Tableau, saving.path);
}

void Tf_usrbtn::btn_loadClick() {
    const auto chosen = AskFilePath(OpenDialog1, QString(), BasePath("usertableau"));
    if (chosen && QFileInfo::exists(*chosen))
        LoadTableau(*chosen);
}

void Tf_usrbtn::LoadTableau(const QString &path) {
    const auto reading = ReadTableauFile(path);
    if (!reading) {
        ShowMessage(MessageKind::Error, "Error:", "Cannot read " + path);
        return;
    }
    // Only buttons 1 to reading->count are replaced and redrawn; any higher buttons keep their
    // earlier definitions.
    for (int number = 1; number <= reading->count; ++number) {
        UserTableau.Buttons[number] = reading->buttons[number];
        ApplyButton(number);
    }
    // Errors are shown after the readable buttons are applied, so a partly read file still
    // appears.
    for (const QString &error : reading->errors)
        ShowMessage(MessageKind::Error, "Error:", error);
    // Only a complete reading marks the tableau loaded, clears unsavedEdits and records the file
    // as recent.
    if (reading->complete()) {
        UserTableau.Loaded = true;
        unsavedEdits = false;
        NoteRecentFile(RecentKind::Tableau, path);
    }
}

// The first opening in a run shows the tableau used last, as the operator left it.
void Tf_usrbtn::reopenLastTableau() {
    // Any definition that differs from a default ButtonDef counts, including one made only in the
    // editor, so reopening never overwrites work done in this run.
    const bool defined = std::any_of(UserTableau.Buttons.begin(), UserTableau.Buttons.end(),
                                     [](const ButtonDef &button) { return button != ButtonDef{}; });
    if (UserTableau.Loaded || defined)
        return;
    // Loads the first entry that RecentFiles gives for tableaux; an empty list leaves the tableau
    // empty.
    if (const QStringList recent = RecentFiles(RecentKind::Tableau); !recent.isEmpty())
        LoadTableau(recent.first());
}
