#pragma once

#include "common/u_formdialog.h"
#include "common/u_windowondemand.h"

class QProgressBar;

// Shows that the controllers are busy after a command with a wait time.
class Tf_waittime : public TFormDialog {
    Q_OBJECT
public:
    explicit Tf_waittime(QWidget *parent = nullptr);

    QProgressBar *pgb_time;

    void FormShow() override;
    // Shows the window modeless with the caption and fills the bar over the
    // given seconds while events go on being handled; closes it afterwards.
    void runFor(const QString &caption, int seconds);

    // The wait runs to its end; Escape here is the operator asking for a stop.
    void reject() override {}

signals:
    void stopRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

extern WindowOnDemand<Tf_waittime> f_waittime;
