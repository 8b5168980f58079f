/*
 * A modal dialog that lists a clone configuration file line by line and sends it either to the
 * current axis or to all controllers. LoadLines must fill the list before FormShow, which resets
 * the checkbox, the progress bar, the error count and the identity label from those lines.
 * Download runs runDownload inside runOperation. runDownload asks confirmTarget, then builds a
 * CloneDownload whose callbacks move the current row, tick rows and update the error label. For
 * the length of the run, running points at that download so that Stop and closing can reach it.
 * After a completed run it may check all axes, then finishes and asks whether to save.
 */
#include "transfer/u_dlclone.h"

#include "common/colours.h"
#include "common/messages.h"
#include "common/widgetnames.h"
#include "link/linkstate.h"
#include "transfer/clonedownload.h"
#include "transfer/downloadtarget.h"
#include "transfer/transferend.h"
#include "transfer/u_clonelist.h"
#include "units/u_dialogparts.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

WindowOnDemand<Tf_dlclone> f_dlclone(&MadeUnderMainWindow<Tf_dlclone>);

namespace {
constexpr int RowsAboveCurrent = 3;
constexpr int RowsBelowCurrent = 9;
} // namespace

Tf_dlclone::Tf_dlclone(QWidget *parent) : TControllerWindow(parent) {
    setObjectName("f_dlclone");
    setWindowTitle("Download-Clone-Config");
    setModal(true);
    resize(620, 560);

    // One row per file line, so a row index is the same line number that select, tick and Ticked
    // receive from the download.
    lx_cmds = Named(new QListWidget, "lx_cmds", "Item checked means no error");
    lx_cmds->setFont(CloneListFont());
    lx_cmds->setUniformItemSizes(true);
    ProgressBar1 = Named(new QProgressBar, "ProgressBar1");
    ProgressBar1->setTextVisible(false);
    btn_down = Named(new QPushButton("Download"), "btn_down");
    btn_stop = Named(new QPushButton("&STOP"), "btn_stop");
    // Stop stays off until a download runs; runControls lists it as the one control for a running
    // operation.
    btn_stop->setEnabled(false);
    lb_error = Named(new QLabel("CFG-Errors = 0"), "lb_error");
    cbx_all = Named(new QCheckBox("Download Clonecfg To All Controllers"), "cbx_all",
                    "There will be no error check!");
    lb_selaxis = Named(new QLabel("Download to axis:"), "lb_selaxis");
    lb_identity = Named(new QLabel, "lb_identity");
    btn_close = Named(new QPushButton("&Close"), "btn_close");

    auto *options = new QHBoxLayout;
    options->addWidget(cbx_all);
    options->addWidget(lb_selaxis);
    options->addStretch();
    options->addWidget(lb_error);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lx_cmds, 1);
    layout->addWidget(ProgressBar1);
    layout->addWidget(lb_identity);
    layout->addLayout(options);
    layout->addLayout(ButtonRow({btn_down, btn_stop, btn_close}));

    connect(btn_down, &QPushButton::clicked, this, &Tf_dlclone::btn_downClick);
    connect(btn_stop, &QPushButton::clicked, this, &Tf_dlclone::btn_stopClick);
    connect(btn_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(cbx_all, &QCheckBox::clicked, this, &Tf_dlclone::cbx_allClick);
}

Tf_dlclone::~Tf_dlclone() = default;

// Replaces any earlier file. Rows are rebuilt unchecked and without ItemIsUserCheckable, so only
// tick can change a check.
void Tf_dlclone::LoadLines(const QStringList &fileLines, bool mayDiffer) {
    lines = fileLines;
    axesMayDiffer = mayDiffer;
    lx_cmds->clear();
    for (const QString &line : lines) {
        auto *item = new QListWidgetItem(ShownCloneLine(line), lx_cmds);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
    }
}

// An index outside the list counts as not ticked, so any number may be passed.
bool Tf_dlclone::Ticked(int line) const {
    const QListWidgetItem *item = lx_cmds->item(line);
    return item && item->checkState() == Qt::Checked;
}

// The all-controllers box stays off while a download runs, and afterwards too
// where the axes may differ.
TControllerWindow::RunControls Tf_dlclone::runControls() {
    // The checkbox condition is a lambda. It reads the axis count and axesMayDiffer when it is
    // called, not when runControls builds the list.
    return {.idle = {{btn_down},
                     {btn_close},
                     {cbx_all, [this] { return Link.AxisCount > 1 && !axesMayDiffer; }}},
            .stops = {btn_stop}};
}

void Tf_dlclone::FormShow() {
    // Each showing starts with a single-axis download to the current axis, which lb_selaxis names.
    cbx_all->setChecked(false);
    showIdle(runControls());
    lb_selaxis->setText("Download to axis: " + QString::number(Link.CurrentAxis));
    lb_selaxis->setVisible(true);
    lb_identity->setText(FileIdentityText(CloneFileIdentity(lines)));
    // The range is the line count. select sets the value to a row index, so the bar reaches its
    // maximum only after a completed run.
    ProgressBar1->setRange(0, int(lines.size()));
    ProgressBar1->setValue(0);
    showErrors(0);
    lx_cmds->scrollToTop();
    lx_cmds->setCurrentRow(0);
}

void Tf_dlclone::cbx_allClick() {
    // The single-axis label is hidden while all controllers are chosen.
    lb_selaxis->setVisible(!cbx_all->isChecked());
}

// The download holds the link until it has ended, end steps included: after
// STOP, Download comes back only once the loop is out.
void Tf_dlclone::btn_downClick() {
    runOperation(QStringLiteral("clone download"), runControls(), [this] { runDownload(); });
}

void Tf_dlclone::runDownload() {
    ProgressBar1->setValue(0);
    // A target that is refused or left unanswered sends nothing.
    if (confirmTarget() != DownloadGoAhead::Yes)
        return;
    CloneDownload download(lines, Link.CurrentAxis, cbx_all->isChecked(),
                           {[this](int line) { select(line); },
                            [this](int line, bool ticked) { tick(line, ticked); },
                            [this](int errors) { showErrors(errors); }});
    // The rollback restores the previous pointer (null when idle) on every exit, so Stop and Close
    // find null once the local download is gone.
    const QScopedValueRollback<CloneDownload *> current(running, &download);
    TransferEnd outcome = download.run();
    // checkAllAxes follows only a completed run to all controllers, under a wait cursor.
    if (outcome == TransferEnd::Completed && cbx_all->isChecked()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        outcome = download.checkAllAxes();
        QApplication::restoreOverrideCursor();
    }
    // A stopped or failed run skips finish, the full bar and the save question.
    if (outcome == TransferEnd::Completed) {
        download.finish();
        ProgressBar1->setValue(ProgressBar1->maximum());
        btn_stop->setEnabled(false);
        // Pending events are handled here, so a Stop or close that came in during the end steps is
        // seen by the check below.
        QApplication::processEvents();
        // A window closed meanwhile asks nothing more.
        if (!download.stopRequested())
            askToSave(download);
    }
}

// Where the clone goes, said before anything is sent: the file's controller
// against the target's, shown, and asked about where the type differs or a line
// would move an axis.
DownloadGoAhead Tf_dlclone::confirmTarget() {
    const bool all = cbx_all->isChecked();
    const DownloadCheck check =
        CheckDownload(CloneFileIdentity(lines), CloneDownloadAxes(Link.CurrentAxis, all),
                      CloneCommandLines(lines), "the clone", !all);
    const QString target =
        all ? QStringLiteral("all controllers") : "axis " + QString::number(Link.CurrentAxis);
    // An unanswered check leaves the identity text as FormShow set it.
    if (!check.unanswered)
        lb_identity->setText(DownloadTargetText(check, target));
    return ConfirmDownload(check, target);
}

// Lines the controller did not confirm are said before the parameters are
// made permanent.
void Tf_dlclone::askToSave(const CloneDownload &download) {
    QString question = "Save clone-parameters to the SMC?";
    // If 40 lines were sent and 2 are unconfirmed, the question is preceded by
    // DownloadResultText(40, 2) and a carriage return. With none unconfirmed it is asked plain.
    if (const int unconfirmed = download.unconfirmedCount())
        question =
            DownloadResultText(int(download.sentLines().size()), unconfirmed) + ".\r" + question;
    // Answering No ends here and saves nothing.
    if (!Ask(MessageKind::Question, Answers::YesNo, "Question:", question))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    download.saveInController();
    QApplication::restoreOverrideCursor();
}

// The buttons come back when the download has ended, not here.
void Tf_dlclone::btn_stopClick() {
    // running is null between downloads, so Stop then only disables itself.
    if (running)
        running->stop();
    btn_stop->setEnabled(false);
}

// Closing during a download stops it first; the loop ends before its next line.
void Tf_dlclone::FormClose() {
    if (running)
        running->stop();
}

void Tf_dlclone::select(int line) {
    // Rows outside the list are ignored.
    if (line < 0 || line >= lx_cmds->count())
        return;
    lx_cmds->setCurrentRow(line);
    // The first RowsAboveCurrent rows and the last RowsBelowCurrent rows leave the scroll position
    // unchanged.
    if (line > RowsAboveCurrent && line < lx_cmds->count() - RowsBelowCurrent)
        lx_cmds->scrollToItem(lx_cmds->item(line - RowsAboveCurrent),
                              QAbstractItemView::PositionAtTop);
    // The bar shows the current row's index.
    ProgressBar1->setValue(line);
}

void Tf_dlclone::tick(int line, bool ticked) {
    // An index with no row is ignored.
    if (QListWidgetItem *item = lx_cmds->item(line))
        item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void Tf_dlclone::showErrors(int errors) {
    lb_error->setText("CFG-Errors = " + QString::number(errors));
    // Lime for zero errors, red for any other count.
    Paint(lb_error, errors == 0 ? Colour::Lime : Colour::Red);
}
