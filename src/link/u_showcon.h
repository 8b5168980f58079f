#pragma once

#include "common/u_formdialog.h"
#include "common/u_windowondemand.h"
#include "link/identify.h"

class QProgressBar;
class QPushButton;

// Progress of the identification scan; its Cancel stops the scan before the
// next axis number.
class Tf_consts : public TFormDialog {
    Q_OBJECT
public:
    explicit Tf_consts(QWidget *parent = nullptr);

    QProgressBar *pgb_connnect;
    QPushButton *btn_cancel;

    void FormShow() override;
    void btn_cancelClick();
    // Escape and the window's close button cancel like the button does.
    void reject() override;
    // The callbacks a scan reports to while this dialog is shown.
    ScanProgress progress();
    // The operator cancelled the last scan.
    bool scanCancelled() const { return cancelled; }

private:
    bool cancelled = false;
};

extern WindowOnDemand<Tf_consts> f_consts;
