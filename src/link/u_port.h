#pragma once

#include "common/u_formdialog.h"
#include "common/u_windowondemand.h"
#include "link/linkstate.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

// Serial and TCP link settings, opened on the link's own; its maker applies
// what the operator chose. They change only in memory; "Save" writes them.
class Tf_comport : public TFormDialog {
    Q_OBJECT
public:
    explicit Tf_comport(QWidget *parent = nullptr);

    // The settings as the operator left them: everything after OK, after Cancel
    // only the last controller and the buggy-port support, which count at once.
    LinkSettings Chosen() const { return chosen; }

    QCheckBox *cbx_cport;
    QComboBox *cmx_dev;
    QPushButton *btn_scanports;
    QComboBox *comx_speed;
    QCheckBox *cbx_failport;
    QLineEdit *ed_adr;
    QLineEdit *ed_port;
    QSpinBox *spe_lctrl;
    QPushButton *btn_ok;
    QPushButton *btn_cancel;

    void FormShow() override;
    void btn_scanportsClick();
    void btn_okClick();

private:
    void fillDevices(const QStringList &devices);

    LinkSettings chosen;
};

extern WindowOnDemand<Tf_comport> f_comport;
