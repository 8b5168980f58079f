#pragma once

#include "common/u_formdialog.h"
#include "common/u_windowondemand.h"

class QPushButton;
class QTreeWidget;

// Tree of the command-language help of the connected controller type, read
// anew each time the window opens; it may stay open beside the main window.
class Tf_sc2help : public TFormDialog {
    Q_OBJECT
public:
    explicit Tf_sc2help(QWidget *parent = nullptr);

    void FormShow() override;

    QTreeWidget *trv_help;
    QPushButton *btn_close;
};

extern WindowOnDemand<Tf_sc2help> f_sc2help;
