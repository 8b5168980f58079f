/*
 * A dialog that builds a clone file of the main window's current axis. On show it clears the
 * axis's errors and reads the clone template, chosen by the axis's identify reply for types that
 * clone per axis type. Create queries the header facts, then a CloneCreation runs one body line
 * per timer tick, and each result is appended to both the clone and its list. STOP, a lost link or
 * a close ends the run between lines, while busy holds off ticks and the freeing of the creation
 * during a query. Save can insert the user comment into the header before writing the lines.
 */
#include "transfer/u_createclone.h"

#include "common/eventwait.h"
#include "common/messages.h"
#include "common/recentfiles.h"
#include "common/textfile.h"
#include "common/u_savedialog.h"
#include "common/widgetnames.h"
#include "link/exchange.h"
#include "link/link.h"
#include "link/linkstate.h"
#include "transfer/clonecreation.h"
#include "transfer/cloneheader.h"
#include "transfer/clonetemplate.h"
#include "transfer/downloadtarget.h"
#include "transfer/transferpaths.h"
#include "transfer/u_clonelist.h"
#include "transfer/u_editccfg.h"
#include "units/u_dialogparts.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

WindowOnDemand<Tf_mkclone> f_mkclone(&MadeUnderMainWindow<Tf_mkclone>);

namespace {
constexpr int CommentLimit = 60;
// The clone line before which Save inserts a comment; it does so only when that line starts with
// SerialLinePrefix.
constexpr int CommentLineIndex = 3;
// While a creation runs, this many lines stay visible above the latest: with done() at 10, list
// item 7 is scrolled to the top.
constexpr int ScrollLead = 3;
// How long finishCreation leaves the result showing, in milliseconds, with events processed.
constexpr int ShowResultMs = 1000;

// A value counts as given only when present and not blank, and it comes back trimmed; both " " and
// nullopt become nullopt.
std::optional<QString> given(const std::optional<QString> &value) {
    return value && !value->trimmed().isEmpty() ? std::optional(value->trimmed()) : std::nullopt;
}
} // namespace

Tf_mkclone::Tf_mkclone(QWidget *parent) : TControllerWindow(parent) {
    setObjectName("f_mkclone");
    setWindowTitle("Create-Clone-CFG");
    setModal(true);
    resize(620, 560);

    lb_source = Named(new QLabel, "lb_source");
    lbx_clone = Named(new QListWidget, "lbx_clone", "Use doubleclick to edit line");
    lbx_clone->setFont(CloneListFont());
    ProgressBar1 = Named(new QProgressBar, "ProgressBar1");
    ProgressBar1->setTextVisible(false);
    ed_comment =
        Named(new QLineEdit, "ed_comment", "Insert an user comment into the configuration");
    ed_comment->setMaxLength(CommentLimit);
    btn_crt = Named(new QPushButton("Create"), "btn_crt");
    btn_stop = Named(new QPushButton("STOP"), "btn_stop");
    btn_stop->setEnabled(false);
    btn_save = Named(new QPushButton("Save"), "btn_save");
    btn_save->setEnabled(false);
    btn_close = Named(new QPushButton("&Close"), "btn_close");

    SaveDialog1 = NewSaveDialog(this, "SaveDialog1", "File save as", CloneFilter, "ccf");

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    // The pacing is the controller's: a coarse timer could stretch every tick.
    Timer1->setTimerType(Qt::PreciseTimer);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lb_source);
    layout->addWidget(lbx_clone, 1);
    layout->addWidget(ProgressBar1);
    layout->addWidget(LabelAbove("User Comment", ed_comment));
    layout->addLayout(ButtonRow({btn_crt, btn_stop, btn_save, btn_close}));

    connect(btn_crt, &QPushButton::clicked, this, &Tf_mkclone::btn_crtClick);
    connect(btn_stop, &QPushButton::clicked, this, &Tf_mkclone::btn_stopClick);
    connect(btn_save, &QPushButton::clicked, this, &Tf_mkclone::btn_saveClick);
    connect(btn_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(lbx_clone, &QListWidget::itemDoubleClicked, this, &Tf_mkclone::lbx_cloneDblClick);
    connect(Timer1, &QTimer::timeout, this, &Tf_mkclone::Timer1Timer);
}

Tf_mkclone::~Tf_mkclone() = default;

// Create and the comment stay off for a controller whose clones are not made here.
TControllerWindow::RunControls Tf_mkclone::runControls() {
    const auto creates = [] { return Link.Controller.traits.cloneCreation; };
    return {.idle = {{btn_crt, creates}, {btn_close}, {ed_comment, creates}}, .stops = {btn_stop}};
}

void Tf_mkclone::FormShow() {
    body.clear();
    templateVersion.clear();
    creation.reset();
    headerSize = 0;
    commentLine = false;
    proposedName.clear();
    clearLines();
    showSource();
    Timer1->stop();
    // The tick is twice PollInterval; btn_crtClick hands a third of it to CloneCreation, so
    // PollInterval 60 gives ticks of 120 and 40 for the creation.
    Timer1->setInterval(2 * Link.PollInterval);

    const bool creates = Link.Controller.traits.cloneCreation;
    btn_crt->setEnabled(creates);
    ed_comment->setEnabled(creates);
    btn_stop->setEnabled(false);
    btn_save->setEnabled(false);
    ed_comment->clear();
    (creates ? static_cast<QWidget *>(ed_comment) : btn_close)->setFocus();

    (void)Query(QString(), "gne", Link.CurrentAxis);
    // The current axis's "gne" is asked and "nclear" is sent whatever it answered, before the
    // template is read.
    Send(QString(), "nclear", Link.CurrentAxis);
    ProgressBar1->setValue(0);
    readTemplate();
}

void Tf_mkclone::readTemplate() {
    QString identifyReply;
    // For these types the template depends on the axis's "nidentify" reply; for other types the
    // reply passed on stays empty.
    if (Link.Controller.traits.clonesPerAxisType()) {
        const Answer identify = Query(QString(), "nidentify", Link.CurrentAxis);
        // The window shows why, and body stays as FormShow cleared it.
        if (!identify) {
            appendLines({"No clone template: axis " + QString::number(Link.CurrentAxis) +
                         " did not answer its identify question (" + identify.describe() + ")"});
            return;
        }
        identifyReply = identify.text();
        showSource(identifyReply.trimmed());
    }
    const AxisCloneTemplate read = ReadAxisCloneTemplate(identifyReply);
    switch (read.missing) {
    case AxisCloneTemplate::Missing::NoFolder:
        appendLines({"No clone template for the controller \"" + identifyReply.trimmed() + "\""});
        return;
    case AxisCloneTemplate::Missing::Unreadable:
        appendLines({"Cannot read the clone template " + read.path});
        return;
    case AxisCloneTemplate::Missing::No:
        break;
    }
    // Without a creation the template itself is what the window shows.
    if (!Link.Controller.traits.cloneCreation)
        appendLines(read.lines);
    // body and templateVersion feed btn_crtClick; they stay empty whenever one of the returns
    // above was taken.
    body = read.parsed.body;
    templateVersion = read.parsed.versionText;
}

// The creation holds the link from here until it has ended, also after STOP:
// Create comes back only then, so no creation starts inside another's line.
void Tf_mkclone::btn_crtClick() {
    // When beginOperation refuses, nothing in the window changes.
    if (!beginOperation(QStringLiteral("clone creation"), runControls()))
        return;
    btn_save->setEnabled(false);
    btn_stop->setFocus();
    // The range is at least 1, so an empty body still gives a valid bar that fills at the end.
    ProgressBar1->setRange(0, std::max(1, int(body.size())));
    ProgressBar1->setValue(0);
    clearLines();

    const int axis = Link.CurrentAxis;
    const QString comment = ed_comment->text();
    creation = std::make_unique<CloneCreation>(body, axis, Timer1->interval() / 3);
    // busy covers the header queries, so a tick falling due during them does nothing and a close
    // keeps the creation.
    busy = true;
    const CloneHeaderFacts facts = QueryCloneHeaderFacts(axis, templateVersion, comment);
    busy = false;
    headerUnanswered = facts.unanswered;
    showSource(IdentityText(given(facts.type), given(facts.serial)));
    // A missing serial makes CloneFileName propose "noserial".
    proposedName = CloneFileName(facts.serial.value_or(QString()), axis);
    const QStringList header = CloneHeaderLines(facts);
    appendLines(header);
    headerSize = int(header.size());
    // Only a typed comment marks line CommentLineIndex as an editable comment line.
    commentLine = !comment.isEmpty();
    // After the header the checks run in this order: lost link, STOP pressed during the header
    // (btn_stop turned off), a creation with nothing to do, and otherwise the ticks begin.
    if (LinkUnusable())
        endOnLostLink();
    else if (!btn_stop->isEnabled())
        endOperation(); // stopped while the header was read
    else if (creation->finished())
        finishCreation();
    else
        Timer1->start();
}

void Tf_mkclone::Timer1Timer() {
    // The error check waits inside a tick; a tick that falls due meanwhile is
    // not a second line, and a close meanwhile must not free the creation.
    if (busy || !creation || !operationRunning())
        return;
    busy = true;
    // A STOP click already waiting is handled here, but the line still runs; the check after it
    // sees btn_stop off and ends the operation.
    QCoreApplication::processEvents();
    // The bar shows the line about to run, done() + 1 of the body's size.
    ProgressBar1->setValue(creation->done() + 1);
    appendLines({creation->step()});
    if (!btn_stop->isEnabled()) {
        endOperation(); // stopped during the line: the partial clone stays as it is
    } else if (LinkUnusable()) {
        endOnLostLink();
    } else if (!creation->finished()) {
        const int next = creation->done();
        // Scrolling starts only once more than ScrollLead lines have run.
        if (next > ScrollLead) {
            lbx_clone->setCurrentRow(lbx_clone->count() - 1);
            lbx_clone->scrollToItem(lbx_clone->item(next - ScrollLead),
                                    QAbstractItemView::PositionAtTop);
        }
    } else {
        finishCreation();
    }
    busy = false;
}

// The result shows for a moment before the list goes back to the top; Create
// returns once that is done.
void Tf_mkclone::finishCreation() {
    Timer1->stop();
    btn_save->setEnabled(true);
    btn_close->setEnabled(true);
    btn_stop->setEnabled(false);
    ProgressBar1->setValue(ProgressBar1->maximum());
    QCoreApplication::processEvents();
    // The summary counts creation errors, unanswered lines and unanswered header queries; empty
    // means there is nothing to warn about.
    const QString summary =
        CloneCreationSummary(creation->errors(), creation->unanswered(), headerUnanswered);
    if (!summary.isEmpty())
        ShowMessage(MessageKind::Warning, "Warning:", summary);
    WaitProcessingEvents(ShowResultMs);
    lbx_clone->setFocus();
    lbx_clone->scrollToTop();
    lbx_clone->setCurrentRow(0);
    endOperation();
}

// Called between lines, so the creation ends at once.
void Tf_mkclone::endOnLostLink() {
    // Reached from Timer1Timer while busy is set, btn_stopClick does not end the operation, so it
    // ends here.
    btn_stopClick();
    endOperation();
}

// A line under way ends first; the creation then ends itself.
void Tf_mkclone::btn_stopClick() {
    Timer1->stop();
    btn_save->setEnabled(false);
    btn_stop->setEnabled(false);
    // While a line is under way, the tick ends the operation itself once it sees btn_stop off.
    if (!busy)
        endOperation();
}

void Tf_mkclone::btn_saveClick() {
    // Inserts only when a comment is typed and line CommentLineIndex starts with SerialLinePrefix;
    // the new line pushes that one down and, through commentLine and headerSize, becomes editable.
    if (!ed_comment->text().isEmpty() &&
        clone.value(CommentLineIndex).startsWith(SerialLinePrefix)) {
        const QString comment = CloneCommentLine(ed_comment->text());
        clone.insert(CommentLineIndex, comment);
        lbx_clone->insertItem(CommentLineIndex, ShownCloneLine(comment));
        commentLine = true;
        ++headerSize;
    }
    const auto path = AskFilePath(SaveDialog1, proposedName, CloneFolder(Link.ControllerDir));
    if (!path)
        return;
    // Save stays off after a successful write until the next creation and comes back only when the
    // write fails.
    btn_save->setEnabled(false);
    QString error;
    if (!WriteTextLines(*path, clone, &error)) {
        btn_save->setEnabled(true);
        ShowMessage(MessageKind::Error, "Error:", *path + ": " + error);
        return;
    }
    // Only a file that was written goes into the recent files.
    NoteRecentFile(RecentKind::Clone, *path);
}

// The axis is the main window's current one; what it is comes with the reads.
void Tf_mkclone::showSource(const QString &read) {
    const QString axis = "Reads axis " + QString::number(Link.CurrentAxis);
    lb_source->setText(read.isEmpty() ? axis : axis + ": " + read);
}

bool Tf_mkclone::editable(int line) const {
    if (headerSize == 0)
        return false;
    return line >= headerSize || (commentLine && line == CommentLineIndex);
}

void Tf_mkclone::lbx_cloneDblClick() {
    const int line = lbx_clone->currentRow();
    // Editing is refused while a creation runs or a query is under way, and for controllers whose
    // clones are not made here.
    if (!Link.Controller.traits.cloneCreation || Timer1->isActive() || busy || !editable(line))
        return;
    if (const auto edited = f_editccfg->Edit(clone[line])) {
        clone[line] = *edited;
        // clone keeps the full edited text; the list shows it shortened by ShownCloneLine.
        lbx_clone->item(line)->setText(ShownCloneLine(*edited));
    }
}

// Closing while a creation runs stops it first; the close box and Escape stay
// usable, unlike "&Close".
void Tf_mkclone::FormClose() {
    // A running creation is stopped. The creation is freed only when no line is under way, since a
    // tick under way still uses it.
    if (Timer1->isActive() || busy)
        btn_stopClick();
    Timer1->stop();
    body.clear();
    if (!busy)
        creation.reset();
}

void Tf_mkclone::appendLines(const QStringList &lines) {
    // clone and lbx_clone stay in step index for index, which the double-click edit and Save's
    // comment insertion rely on.
    clone += lines;
    for (const QString &line : lines)
        lbx_clone->addItem(ShownCloneLine(line));
}

void Tf_mkclone::clearLines() {
    clone.clear();
    lbx_clone->clear();
}
