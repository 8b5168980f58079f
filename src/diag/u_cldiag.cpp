#include "diag/u_cldiag.h"

#include "common/messages.h"
#include "common/u_savedialog.h"
#include "common/widgetnames.h"
#include "link/linkstate.h"

#include <QButtonGroup>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <QVBoxLayout>

WindowOnDemand<Tf_cldiag> f_cldiag(&MadeUnderMainWindow<Tf_cldiag>);

namespace {
const char *const ViewCaptions[] = {"xy", "xt (blue)", "yt (green)", "xyt"};
} // namespace

Tf_cldiag::Tf_cldiag(QWidget *parent) : TControllerWindow(parent) {
    setObjectName("f_cldiag");
    setWindowTitle("Closed-Loop-Diagnostics");

    Image1 = NamedPicture(new QLabel, "Image1", "Encoder signals");
    Image1->setFixedSize(PlotSize, PlotSize);

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(EncoderRun::SampleIntervalMs);
    connect(Timer1, &QTimer::timeout, this, &Tf_cldiag::Timer1Timer);
    SaveDialog1 = NewSaveDialog(this, "SaveDialog1", "Bitmap Save As", "Bitmap (*.bmp)", "bmp");

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(Image1);
    layout->addWidget(buildControls());
    showPlot();
}

QWidget *Tf_cldiag::buildControls() {
    auto *controls = new QWidget;
    auto *column = new QVBoxLayout(controls);

    rg_x = Named(new QGroupBox("Show As"), "rg_x");
    auto *choices = new QVBoxLayout(rg_x);
    views = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        rg_x_item[i] = new QRadioButton(ViewCaptions[i], rg_x);
        rg_x_item[i]->setObjectName(QString("rg_x_%1").arg(i + 1));
        views->addButton(rg_x_item[i], i);
        choices->addWidget(rg_x_item[i]);
    }
    rg_x_item[0]->setChecked(true);
    column->addWidget(rg_x);

    for (QLabel **label : {&lb_xlow, &lb_xhigh, &lb_ylow, &lb_yhigh}) {
        *label = new QLabel;
        column->addWidget(*label);
    }
    lb_xlow->setObjectName("lb_xlow");
    lb_xhigh->setObjectName("lb_xhigh");
    lb_ylow->setObjectName("lb_ylow");
    lb_yhigh->setObjectName("lb_yhigh");
    column->addStretch();

    btn_clear = Named(new QPushButton("Clear"), "btn_clear", "Clear the plot and the results");
    btn_save = Named(new QPushButton("Save"), "btn_save", "Save the plot as a bitmap");
    btn_diag = Named(new QPushButton("Diagnostics"), "btn_diag",
                     "Move the axis over five signal periods and plot the encoder signals");
    btn_stop = Named(new QPushButton("Stop"), "btn_stop", "End the run (Escape)");
    btn_stop->setEnabled(false);
    btn_close = Named(new QPushButton("&Close"), "btn_close");
    for (QPushButton *button : {btn_clear, btn_save, btn_diag, btn_stop, btn_close}) {
        button->setAutoDefault(false);
        column->addWidget(button);
    }

    connect(btn_clear, &QPushButton::clicked, this, &Tf_cldiag::btn_clearClick);
    connect(btn_save, &QPushButton::clicked, this, &Tf_cldiag::btn_saveClick);
    connect(btn_diag, &QPushButton::clicked, this, &Tf_cldiag::btn_diagClick);
    connect(btn_stop, &QPushButton::clicked, this, &Tf_cldiag::btn_stopClick);
    connect(btn_close, &QPushButton::clicked, this, &QDialog::close);
    return controls;
}

PlotView Tf_cldiag::view() const {
    return PlotView(views->checkedId());
}

TControllerWindow::RunControls Tf_cldiag::runControls() {
    return {.idle = {{btn_clear},
                     {btn_diag},
                     {btn_save, [this] { return !abandoned; }},
                     {btn_close},
                     {rg_x}},
            .stops = {btn_stop}};
}

// A new opening starts a new record: only a run started in it gives a velocity
// back to the axis.
void Tf_cldiag::FormShow() {
    diagnosis = EncoderRun();
    btn_clearClick();
    showIdle(runControls());
    btn_clear->setEnabled(false);
    btn_save->setEnabled(false);
}

// Escape ends a run; it never closes the window, so a run is not cut short
// by a key meant to stop the axis.
void Tf_cldiag::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape) {
        btn_stopClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Closing ends a run as Stop does.
void Tf_cldiag::FormClose() {
    btn_stopClick();
}

void Tf_cldiag::btn_clearClick() {
    diagnosis.plot().clear();
    showPlot();
    for (QLabel *label : {lb_xlow, lb_xhigh, lb_ylow, lb_yhigh})
        label->clear();
}

void Tf_cldiag::btn_saveClick() {
    const auto path = AskSavePath(SaveDialog1, "Diagnose");
    QString error;
    if (path && !diagnosis.plot().saveBitmap(*path, &error))
        ShowMessage(MessageKind::Error, "Error:", *path + ": " + error);
}

// A run holds the link from here until it has ended, so no second run starts
// inside the waits of its start or of its stop.
void Tf_cldiag::btn_diagClick() {
    if (!beginOperation(QStringLiteral("encoder diagnostics"), runControls()))
        return;
    abandoned = false;
    starting = true;
    const EncoderStart start = diagnosis.begin(Link.CurrentAxis, view());
    starting = false;
    showPlot();
    switch (start.outcome) {
    case StartOutcome::Started:
        Timer1->start();
        break;
    case StartOutcome::Ended: // stopped or closed while it started
        endOperation();
        break;
    case StartOutcome::LinkLost:
        endRunOnLostLink();
        break;
    case StartOutcome::Unanswered:
        sayUnanswered(start.command, QStringLiteral("the diagnostics did not start"));
        break;
    case StartOutcome::Unreadable:
        break;
    }
    // After an unanswered or unreadable reply nothing moved; the run waits for Stop.
}

void Tf_cldiag::sayUnanswered(const QString &command, const QString &what) {
    ShowMessage(
        MessageKind::Error, "Error:",
        QString("Axis %1 gave no answer to \"%2\": %3.").arg(Link.CurrentAxis).arg(command, what));
}

// The timer goes first: a tick during the waits below would sample again after
// the stop. Outside a run the stop's waits are work of their own; like every
// stop it is never refused.
void Tf_cldiag::btn_stopClick() {
    Timer1->stop();
    if (ending)
        return;
    if (operationRunning()) {
        endDiagnosis();
        if (!starting)
            endOperation();
        return;
    }
    if (!runOperation(QStringLiteral("encoder diagnostics stop"), {}, [this] { endDiagnosis(); }))
        endDiagnosis();
}

void Tf_cldiag::endDiagnosis() {
    const QScopedValueRollback<bool> stopping(ending, true);
    diagnosis.end();
}

// A lost link ends the run at once: no results of samples that never came, and
// the main window says the link is gone.
void Tf_cldiag::Timer1Timer() {
    if (!operationRunning())
        return;
    const SampleOutcome outcome = diagnosis.takeSample(view());
    showPlot();
    switch (outcome) {
    case SampleOutcome::Taken:
    case SampleOutcome::Missed:
        return;
    case SampleOutcome::LinkLost:
        endRunOnLostLink();
        return;
    case SampleOutcome::Complete:
    case SampleOutcome::Silent:
        finishRun(outcome);
        return;
    }
}

// Nothing is sent on a link that is gone, and a plot of samples that never came
// is not offered for saving.
void Tf_cldiag::endRunOnLostLink() {
    Timer1->stop();
    diagnosis.abandon();
    abandoned = true;
    endOperation();
}

void Tf_cldiag::finishRun(SampleOutcome outcome) {
    Timer1->stop();
    endDiagnosis();
    endOperation();
    if (outcome == SampleOutcome::Silent) {
        sayUnanswered("a",
                      QString("the run was ended after %1 samples").arg(diagnosis.samplesTaken()));
        return;
    }
    showResults();
    if (diagnosis.samplesMissed() > 0)
        ShowMessage(MessageKind::Warning, "Warning:",
                    QString("%1 of %2 samples got no answer; the plot and the results leave "
                            "them out.")
                        .arg(diagnosis.samplesMissed())
                        .arg(EncoderRun::SampleCount));
}

void Tf_cldiag::showPlot() {
    Image1->setPixmap(QPixmap::fromImage(diagnosis.plot().image()));
}

void Tf_cldiag::showResults() {
    const EncoderExtremes &range = diagnosis.extremes();
    lb_xlow->setText("sin low = " + QString::number(range.sine.low));
    lb_xhigh->setText("sin high = " + QString::number(range.sine.high));
    lb_ylow->setText("cos low = " + QString::number(range.cosine.low));
    lb_yhigh->setText("cos high = " + QString::number(range.cosine.high));
}
