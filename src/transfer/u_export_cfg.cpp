/*
 * A modal dialog that reads every command of the read list from one chosen axis, shows the replies
 * as text and saves them to a file. FormShow builds the read list from CommandTable, bounds the
 * axis spin box by the highest present axis and resets through spe_axisChange. On Orvan-speaking
 * controllers it first waits for the axis to be free of errors. Read runs readOut inside
 * runOperation. stopRequested is the flag that Stop, Escape and the close box set, and ReadOut
 * queries it through its callback. unanswered carries the last reading's count to Save, which
 * warns about it before asking for a path.
 */
#include "transfer/u_export_cfg.h"

#include "common/messages.h"
#include "common/shared.h"
#include "common/textfile.h"
#include "common/u_axisentry.h"
#include "common/u_savedialog.h"
#include "common/widgetnames.h"
#include "link/commandtable.h"
#include "link/linkstate.h"
#include "transfer/errorstate.h"
#include "transfer/readlist.h"
#include "transfer/readout.h"
#include "units/u_dialogparts.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

WindowOnDemand<Tf_export> f_export(&MadeUnderMainWindow<Tf_export>);

Tf_export::Tf_export(QWidget *parent) : TControllerWindow(parent) {
    setObjectName("F_export");
    setWindowTitle("Export-Configuration");
    setModal(true);
    resize(520, 560);

    mm_rslt = Named(new QPlainTextEdit, "mm_rslt");
    mm_rslt->setReadOnly(true);
    mm_rslt->setLineWrapMode(QPlainTextEdit::NoWrap);
    mm_rslt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lb_cnt = Named(new QLabel("Commands = 0"), "lb_cnt");
    spe_axis = Named(new QSpinBox, "spe_axis");
    // The range is narrowed to the highest present axis in FormShow.
    spe_axis->setRange(1, MaxAxis);
    // valueChanged comes only when a value is committed, not with each typed digit, so typing does
    // not clear the reading at every keystroke.
    spe_axis->setKeyboardTracking(false);
    // Key presses go through eventFilter to spe_axisKeyDown first.
    spe_axis->installEventFilter(this);
    btn_read = Named(new QPushButton("Read"), "btn_read");
    // Read stays off until spe_axisChange finds the chosen axis present.
    btn_read->setEnabled(false);
    btn_save = Named(new QPushButton("Save"), "btn_save");
    btn_save->setEnabled(false);
    btn_stop = Named(new QPushButton("Stop"), "btn_stop");
    btn_stop->setEnabled(false);
    btn_close = Named(new QPushButton("&Close"), "btn_close");

    SaveDialog1 = NewSaveDialog(this, "SaveDialog1", "File save as",
                                "Text-Files (*.txt);;All Files (*)", "txt");

    auto *top = new QHBoxLayout;
    top->addWidget(spe_axis);
    top->addWidget(lb_cnt, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(mm_rslt, 1);
    layout->addLayout(ButtonRow({btn_read, btn_stop, btn_save, btn_close}));

    connect(spe_axis, &QSpinBox::valueChanged, this, &Tf_export::spe_axisChange);
    connect(btn_read, &QPushButton::clicked, this, &Tf_export::btn_readClick);
    connect(btn_stop, &QPushButton::clicked, this, &Tf_export::btn_stopClick);
    connect(btn_save, &QPushButton::clicked, this, &Tf_export::btn_saveClick);
    connect(btn_close, &QPushButton::clicked, this, &QDialog::reject);
}

// The drain lets events through between its questions: it holds the link, so
// no poll tick or other window talks in between.
void Tf_export::FormShow() {
    // Only Orvan-speaking controllers get the wait. It runs as an operation with no controls of
    // its own.
    if (Link.Controller.traits.speaksOrvan())
        runOperation(QStringLiteral("read-out opening"), {},
                     [] { WaitForNoError(Link.CurrentAxis); });
    readList = BuildReadList(CommandTable);
    btn_stop->setEnabled(false);
    spe_axis->setEnabled(Link.AxisCount > 1);
    lb_cnt->setText("Commands = " + QString::number(readList.size()));
    btn_save->setEnabled(false);
    // The highest present axis up to min(LastAxis, MaxAxis): with axes 1 and 3 present it is 3,
    // and with none it stays 0, so the maximum becomes 1.
    int highest = 0;
    for (int axis = 1; axis <= std::min(Link.LastAxis, MaxAxis); ++axis) {
        if (Link.AxisPresent[axis])
            highest = axis;
    }
    spe_axis->setMaximum(std::max(1, highest));
    spe_axis->setValue(Link.CurrentAxis);
    // setValue emits valueChanged only when the value changes, so the reset is called directly to
    // run on every showing.
    spe_axisChange();
}

void Tf_export::spe_axisChange() {
    // Changing the axis discards the previous reading, its unanswered count and Save. Read is
    // enabled only for a present axis.
    btn_read->setEnabled(Link.AxisPresent[spe_axis->value()]);
    mm_rslt->clear();
    unanswered = 0;
    btn_save->setEnabled(false);
}

bool Tf_export::spe_axisKeyDown(int key) {
    return EnterTypedAxis(spe_axis, key, Link.LastAxis, [this] { spe_axisChange(); });
}

bool Tf_export::eventFilter(QObject *watched, QEvent *event) {
    // Keys that spe_axisKeyDown uses are swallowed. All other keys go on to the spin box.
    if (watched == spe_axis && event->type() == QEvent::KeyPress &&
        spe_axisKeyDown(static_cast<QKeyEvent *>(event)->key()))
        return true;
    return QDialog::eventFilter(watched, event);
}

// After a reading, stopped or not, its lines may be saved. Stop carries the
// dialog's "cancel": the dialog closes once the reading has ended.
void Tf_export::btn_readClick() {
    const bool read = runOperation(QStringLiteral("read-out"),
                                   {.idle = {{btn_close},
                                             {btn_read},
                                             {spe_axis, [] { return Link.AxisCount > 1; }},
                                             {btn_save}},
                                    .stops = {btn_stop}},
                                   [this] { readOut(); });
    // stopRequested is cleared at the start of each readOut, so here it reflects only this
    // reading.
    if (read && stopRequested)
        reject();
}

void Tf_export::readOut() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    mm_rslt->clear();
    // Cleared here rather than in btn_readClick, so a stop can only come during the reading
    // itself.
    stopRequested = false;
    const ReadOutResult result =
        ReadOut(readList, {spe_axis->value(), Link.CurrentAxis},
                {[this](const QString &line) { mm_rslt->appendPlainText(line); },
                 [this] { return stopRequested; }});
    unanswered = result.unanswered;
    QApplication::restoreOverrideCursor();
}

void Tf_export::btn_stopClick() {
    // The reading ends when ReadOut next asks; the buttons come back through runOperation.
    stopRequested = true;
}

// Escape and the close box during a reading stop it; the dialog closes after
// the command in progress.
bool Tf_export::FormCloseQuery() {
    // With nothing running, the dialog may close. During a reading the close becomes a stop and is
    // refused; btn_readClick then rejects.
    if (!operationRunning())
        return true;
    btn_stopClick();
    return false;
}

QStringList Tf_export::ResultLines() const {
    // An empty text gives a list of one empty string, not an empty list.
    return mm_rslt->toPlainText().split('\n');
}

// Commands that got no answer are said before the read-out becomes a file.
void Tf_export::btn_saveClick() {
    // No, or dismissing the warning, saves nothing.
    if (unanswered != 0 && !Ask(MessageKind::Warning, Answers::YesNo,
                                "Warning:", ReadOutUnansweredQuestion(unanswered)))
        return;
    const QString serial =
        ReadOutSerial(ResultLines(), Link.Controller.traits, Link.SerialNumber, Link.CurrentAxis);
    // The suggested name is "cfg_", the serial text, then ".txt".
    const auto path = AskSavePath(SaveDialog1, "cfg_" + serial + ".txt");
    // A cancelled save dialog writes nothing.
    if (!path)
        return;
    QString error;
    if (!WriteTextLines(*path, ResultLines(), &error))
        ShowMessage(MessageKind::Error, "Error:", *path + ": " + error);
}

// The read list is rebuilt by the next FormShow.
void Tf_export::FormClose() {
    readList.clear();
    mm_rslt->clear();
}
