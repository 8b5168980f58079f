/*
 * Base of the parameter dialogs. It builds the shared axis spin box, Set and Close buttons,
 * optional list of sent lines and status label, and runs every read and Set as a locked operation.
 * The opening (FormShow) and each axis change end in showAxis, which enables the controls and
 * calls the subclass's readAll or clearForAbsentAxis; Set calls runSet. Subclasses pass their
 * fields to addFields and use the helpers here to show reads, track in unread which edits hold no
 * value, and send each step with rejection marking and read-back. TEditListDialog supplies read,
 * clear and Set for dialogs that are plain lists of edits.
 */
#include "params/u_paramdialog.h"

#include "common/colours.h"
#include "common/u_axisentry.h"
#include "common/widgetnames.h"
#include "link/exchange.h"
#include "link/link.h"
#include "link/linkstate.h"
#include "units/u_dialogparts.h"
#include "units/unitstate.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

TParamDialog::TParamDialog(QWidget *parent, const char *name, const QString &caption,
                           const ParamPacing &dialogPacing, SetList list)
    : TControllerWindow(parent,
                        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowCloseButtonHint,
                        Opening::OnceShown),
      pacing(dialogPacing) {
    setObjectName(name);
    setWindowTitle(caption);

    spe_axis = Named(new QSpinBox, "spe_axis", "Axis");
    // A placeholder range; setupSelector sets the link's axis range on each opening.
    spe_axis->setRange(1, 1);
    // Every change of axis reads the controller: not on each typed digit.
    spe_axis->setKeyboardTracking(false);
    // Key presses in the spin box go to spe_axisKeyDown through eventFilter first.
    spe_axis->installEventFilter(this);
    btn_set = Named(new QPushButton("&Set"), "btn_set");
    btn_close = Named(new QPushButton("&Close"), "btn_close");
    // Enter in a field must never start a Set.
    for (QPushButton *button : {btn_set, btn_close})
        button->setAutoDefault(false);

    auto *commands = new QVBoxLayout;
    commands->addWidget(btn_set);
    commands->addWidget(btn_close);
    commands->addStretch();
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(LabelAbove("Axis", spe_axis), 0, Qt::AlignTop);
    if (list == SetList::Shown) {
        lbx_set = Named(new QListWidget, "lbx_set", "Lines sent by the last Set");
        lbx_set->setMinimumWidth(260);
        lbx_set->setMaximumHeight(140);
        bottom->addWidget(lbx_set, 1);
    } else {
        bottom->addStretch(1);
    }
    bottom->addLayout(commands);

    lb_status = Named(new QLabel, "lb_status");
    lb_status->setWordWrap(true);
    // Room for a rejection or two without the fixed size growing.
    lb_status->setMinimumHeight(2 * lb_status->fontMetrics().lineSpacing());

    body = new QVBoxLayout(this);
    body->addLayout(bottom);
    body->addWidget(lb_status);
    // Captions change with every read (units); the window keeps the size its
    // fields were laid out for instead of following each one.
    body->setSizeConstraint(QLayout::SetNoConstraint);

    // With keyboard tracking off, this fires once per finished entry or step, and each firing
    // reads the controller.
    connect(spe_axis, &QSpinBox::valueChanged, this, &TParamDialog::spe_axisChange);
    connect(btn_set, &QPushButton::clicked, this, &TParamDialog::btn_setClick);
    connect(btn_close, &QPushButton::clicked, this, &QDialog::close);
}

void TParamDialog::addFields(QLayout *fields) {
    // Inserted at index 0, the subclass's fields sit above the axis row and the status label.
    body->insertLayout(0, fields);
    fitFixedSize();
}

// The operator cannot resize the dialog; its size is the one its fields need.
void TParamDialog::fitFixedSize() {
    // activate settles the layout first, so sizeHint covers the fields just added or rebuilt.
    body->activate();
    setFixedSize(sizeHint());
}

int TParamDialog::axis() const {
    return spe_axis->value();
}

QString TParamDialog::unitName() const {
    // Outside 1..MaxAxis the unit is empty, so UnitName is never indexed out of range.
    return axis() >= 1 && axis() <= MaxAxis ? Units.UnitName[axis()] : QString();
}

bool TParamDialog::axisAvailable(int axis) const {
    return axis >= 1 && axis <= MaxAxis && Link.AxisPresent[axis];
}

// The opening reads only once the dialog is up (and modal when run so): the
// pauses between its exchanges let events through.
void TParamDialog::FormShow() {
    runLocked(Sequence::Read, [this] {
        if (drainsOrvanErrors() && Link.Controller.traits.speaksOrvan())
            DrainOrvanErrors();
        if (lbx_set)
            lbx_set->clear();
        // prepareOpening runs before the selector and the first read, so anything it loads
        // (decimals, list items, boxes) is ready when readAll runs.
        prepareOpening();
        setupSelector();
        showAxis();
    });
}

void TParamDialog::setupSelector() {
    // The blocker stops the range and value changes from calling spe_axisChange; the single read
    // comes from showAxis below.
    const QSignalBlocker quiet(spe_axis);
    spe_axis->setRange(Link.LowestAxis, Link.HighestAxis);
    spe_axis->setValue(Link.CurrentAxis);
    // The spin box is re-enabled after a run only when the link has more than one axis.
    selectorWanted = Link.AxisCount > 1;
}

void TParamDialog::spe_axisChange() {
    runLocked(Sequence::Read, [this] { showAxis(); });
}

void TParamDialog::showAxis() {
    const bool available = axisAvailable(axis());
    // Set is decided before the values are read; readAll can still switch it off.
    enableSet(available);
    enableValues(available);
    showAxisUnits();
    if (lbx_set)
        lbx_set->clear();
    if (available)
        readAll();
    else
        clearForAbsentAxis();
}

bool TParamDialog::spe_axisKeyDown(int key) {
    // A true return tells eventFilter that the key was used and must not reach the spin box.
    return EnterTypedAxis(spe_axis, key, Link.LastAxis, [this] { spe_axisChange(); });
}

bool TParamDialog::FormShortCut(int key) {
    if (key != Qt::Key_Escape)
        return false;
    SendStopCharacter();
    return true;
}

void TParamDialog::keyPressEvent(QKeyEvent *event) {
    // Escape stops the controllers here; it does not close the dialog.
    if (FormShortCut(event->key()))
        event->accept();
    else
        QDialog::keyPressEvent(event);
}

bool TParamDialog::eventFilter(QObject *watched, QEvent *event) {
    if (watched == spe_axis && event->type() == QEvent::KeyPress &&
        spe_axisKeyDown(static_cast<QKeyEvent *>(event)->key()))
        return true;
    return QDialog::eventFilter(watched, event);
}

// Closing midway would leave the fields half set; the close box waits too.
bool TParamDialog::FormCloseQuery() {
    // While a read or Set runs, the close is refused.
    return !operationRunning();
}

void TParamDialog::btn_setClick() {
    runLocked(Sequence::Set, [this] { runSet(); });
}

// A read or a Set holds the link: one inside another, or inside any other
// operation, is refused. Set and the axis come back as the read left them; after
// a lost link Set stays off. A Set closes nothing midway.
void TParamDialog::runLocked(Sequence sequence, const std::function<void()> &work) {
    // Each idle entry pairs a control with the test deciding its state after the run: Set needs
    // setWanted and a usable link, and the spin box needs more than one axis.
    RunControls controls{.idle = {{btn_set, [this] { return setWanted && !LinkUnusable(); }},
                                  {spe_axis, [this] { return selectorWanted; }}},
                         .focusBack = true};
    if (sequence == Sequence::Set)
        controls.idle.append({btn_close});
    runOperation(windowTitle() + (sequence == Sequence::Read ? QStringLiteral(" read")
                                                             : QStringLiteral(" Set")),
                 controls, work);
}

void TParamDialog::enableSet(bool on) {
    setWanted = on;
    // During a run only setWanted is stored; the button takes that state from runLocked's idle
    // test when the run ends.
    if (!operationRunning())
        btn_set->setEnabled(on);
}

void TParamDialog::beginSequence() {
    // The axis error is checked before anything else, with the dialog's pause.
    CheckAxisError(axis(), pacing.pauseMs);
    if (lbx_set)
        lbx_set->clear();
    lb_status->clear();
}

void TParamDialog::markField(QWidget *field, const QString &rejection) {
    // The first call stores the field's own tooltip, so later marks start from it and rejections
    // never stack.
    if (!hints.contains(field))
        hints.insert(field, field->toolTip());
    QString hint = hints.value(field);
    if (!rejection.isEmpty()) {
        const QString said = "Rejected by the controller: " + rejection;
        // For example, hint "Spindle pitch" and rejection R give "Spindle pitch", a line break,
        // then "Rejected by the controller: R".
        hint = hint.isEmpty() ? said : hint + '\n' + said;
    }
    Paint(field, rejection.isEmpty() ? Colour::White : Colour::Red);
    field->setToolTip(hint);
}

void TParamDialog::sayRejected(const QString &text) {
    // Rejections of one sequence are joined with "; "; beginSequence empties the label.
    lb_status->setText(lb_status->text().isEmpty() ? text : lb_status->text() + "; " + text);
}

void TParamDialog::clearEdits(const std::vector<EditField> &edits) {
    for (const EditField &field : edits) {
        showRead(field.edit, {});
        markField(field.edit);
    }
}

void TParamDialog::readEdits(const std::vector<EditField> &edits, bool enableByReply) {
    std::vector<ParamField> params;
    for (const EditField &field : edits)
        params.push_back(field.param);
    // One ReadFields call for all the edits; reply i belongs to edit i.
    const QList<ParamRead> reads = ReadFields(params, axis(), pacing);
    for (std::size_t i = 0; i < edits.size(); ++i) {
        const ParamRead &read = reads[qsizetype(i)];
        showRead(edits[i].edit, read);
        // With enableByReply, an edit without a reply is disabled, so TEditListDialog's Set skips
        // it.
        if (enableByReply)
            edits[i].edit->setEnabled(read.value.has_value());
    }
}

// The placeholder shows only while the edit is empty: once typed into, the
// edit holds a value of the operator's.
void TParamDialog::showRead(QLineEdit *edit, const ParamRead &read) {
    edit->setText(read.value.value_or(QString()));
    edit->setPlaceholderText(MissingNote(read));
    if (read.value) {
        unread.remove(edit);
        return;
    }
    unread.insert(edit);
    // UniqueConnection keeps repeated empty reads from connecting typedInto more than once; the
    // first keystroke then puts the edit back among those holding a value.
    connect(edit, &QLineEdit::textEdited, this, &TParamDialog::typedInto, Qt::UniqueConnection);
}

void TParamDialog::typedInto() {
    // sender() is the edit that was typed into.
    unread.remove(qobject_cast<QLineEdit *>(sender()));
}

// True for an edit whose last read gave a value, or that was typed into since its last empty read.
bool TParamDialog::holdsValue(const QLineEdit *edit) const {
    return !unread.contains(edit);
}

void TParamDialog::showChoice(QComboBox *list, int index, const ParamRead &read) {
    // An index of -1 leaves the list showing nothing but the placeholder note.
    list->setCurrentIndex(index);
    list->setPlaceholderText(MissingNote(read));
}

void TParamDialog::setEdit(const EditField &field, const QString &value) {
    QLineEdit *edit = field.edit;
    // The edit is painted by the step's error check and shows the read-back.
    setStep(field.param, value, {edit},
            [this, edit](const ParamRead &shown) { showRead(edit, shown); });
}

void TParamDialog::setStep(const ParamField &field, const QString &value,
                           const QList<QWidget *> &painted,
                           const std::function<void(const ParamRead &)> &show) {
    // The sent line goes into the list when there is one. The error check paints every given
    // widget, white when the reason is empty, and adds the command and reason to the status label
    // when the axis is in error. show then gets the read-back.
    RunSetStep(field, value, axis(), pacing,
               {[this](const QString &line) {
                    if (lbx_set)
                        lbx_set->addItem(line);
                },
                [this, &field, &painted](const AxisErrorCheck &check) {
                    for (QWidget *widget : painted)
                        markField(widget, check.reason);
                    if (check.inError)
                        sayRejected(field.setCommand + ": " + check.reason);
                },
                show});
}

TEditListDialog::TEditListDialog(QWidget *parent, const char *name, const QString &caption,
                                 const ParamPacing &dialogPacing, Typed typedText,
                                 Unanswered unansweredField)
    : TParamDialog(parent, name, caption, dialogPacing, SetList::Shown), typed(typedText),
      unanswered(unansweredField) {}

void TEditListDialog::enableValues(bool available) {
    for (const EditField &field : editFields())
        field.edit->setEnabled(available);
}

void TEditListDialog::clearForAbsentAxis() {
    clearEdits(editFields());
}

void TEditListDialog::readAll() {
    beginSequence();
    clearEdits(editFields());
    // Only Unanswered::Disabled lets the replies switch edits off; otherwise they keep the state
    // enableValues gave them.
    readEdits(editFields(), unanswered == Unanswered::Disabled);
}

void TEditListDialog::runSet() {
    beginSequence();
    for (const EditField &field : editFields()) {
        // Typed::Points turns decimal commas into points; Typed::AsIs sends the text as typed.
        if (field.edit->isEnabled() && holdsValue(field.edit))
            setEdit(field,
                    typed == Typed::Points ? CommasToPointsIn(field.edit) : field.edit->text());
    }
}
