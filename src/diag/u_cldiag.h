#pragma once

#include "common/u_savedialog.h"

#include "common/u_windowondemand.h"
#include "diag/encoderrun.h"
#include "link/u_controllerwindow.h"

class QButtonGroup;
class QFileDialog;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;

// Samples and plots the encoder signals of a closed-loop axis during a slow move.
class Tf_cldiag : public TControllerWindow {
    Q_OBJECT
public:
    explicit Tf_cldiag(QWidget *parent = nullptr);

    void FormShow() override;
    void FormClose() override;
    void btn_clearClick();
    void btn_saveClick();
    void btn_diagClick();
    void btn_stopClick();
    void Timer1Timer();

    PlotView view() const;
    const EncoderRun &run() const { return diagnosis; }

    QLabel *Image1;
    QLabel *lb_xlow, *lb_xhigh, *lb_ylow, *lb_yhigh;
    QGroupBox *rg_x;
    QRadioButton *rg_x_item[4];
    QPushButton *btn_clear, *btn_save, *btn_diag, *btn_stop, *btn_close;
    QTimer *Timer1;
    // Made on first use: building a file dialog reads the start directory and
    // loads its icons, which every start of the program would pay for.
    FileDialogOnDemand SaveDialog1;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *buildControls();
    RunControls runControls();
    void showPlot();
    void showResults();
    void endRunOnLostLink();
    // The run ended on its own: complete, or the controller fell silent.
    void finishRun(SampleOutcome outcome);
    void sayUnanswered(const QString &command, const QString &what);
    // Stops the controllers and puts the velocity back, once: see `ending`.
    void endDiagnosis();

    EncoderRun diagnosis;
    // The run's start is under way: its waits let Stop and Close through, and it
    // ends the run itself once it sees them.
    bool starting = false;
    // The stop's waits are under way: Escape repeats and Stop stays on there, and
    // a stop inside them would end the run under the one that is ending it.
    bool ending = false;
    // The last run lost its link midway.
    bool abandoned = false;
    QButtonGroup *views;
};

extern WindowOnDemand<Tf_cldiag> f_cldiag;
