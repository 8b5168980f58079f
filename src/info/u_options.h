#pragma once
#include "common/u_formdialog.h"
#include "common/u_windowondemand.h"
#include "info/controlleroptions.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

// Serial number and option bits of the connected controller.
class Tf_opt : public TFormDialog {
    Q_OBJECT
public:
    explicit Tf_opt(QWidget *parent = nullptr);

    void FormShow() override;
    void chg_optItemClick();

    QLabel *lb_sn;
    QGroupBox *chg_opt;
    QCheckBox *chg_opt_item[4];
    QPushButton *btn_close;

private:
    void showMarks();

    // The option bits read at this opening; none when they could not be read.
    std::optional<int> optionBits;
};

extern WindowOnDemand<Tf_opt> f_opt;
