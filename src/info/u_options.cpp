/*
 * Builds the options window: a serial-number label and four check boxes, in the order of
 * OptionCaptions and MarksOfOptionBits. At each opening, FormShow asks the current axis for its
 * options, keeps the bits in optionBits and redraws the marks from them. Clicks redraw from the
 * same bits, so the boxes cannot be changed by hand.
 */
#include "info/u_options.h"

#include "common/widgetnames.h"
#include "link/linkstate.h"
#include "units/u_dialogparts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

WindowOnDemand<Tf_opt> f_opt(&MadeUnderMainWindow<Tf_opt>);

Tf_opt::Tf_opt(QWidget *parent) : TFormDialog(parent) {
    setObjectName("f_opt");
    setWindowTitle("Show-Options");

    lb_sn = Named(new QLabel("Serial No:"), "lb_sn");
    chg_opt = Named(new QGroupBox("Options:"), "chg_opt");
    auto *items = new QVBoxLayout(chg_opt);
    const QStringList captions = OptionCaptions();
    // The 4 must match the sizes of OptionMarks and chg_opt_item, and OptionCaptions must supply
    // at least four captions.
    for (int i = 0; i < 4; ++i) {
        chg_opt_item[i] = new QCheckBox(captions[i], chg_opt);
        chg_opt_item[i]->setObjectName(QString("chg_opt_%1").arg(i + 1));
        items->addWidget(chg_opt_item[i]);
        connect(chg_opt_item[i], &QCheckBox::clicked, this, &Tf_opt::chg_optItemClick);
    }
    btn_close = Named(new QPushButton("&Close"), "btn_close");

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lb_sn);
    layout->addWidget(chg_opt);
    layout->addLayout(ButtonRow({btn_close}));
    connect(btn_close, &QPushButton::clicked, this, &QDialog::accept);
}

// Marks that were not read this time show nothing: they may belong to
// another axis or an earlier opening.
void Tf_opt::FormShow() {
    const ControllerOptions options = ReadControllerOptions(Link.CurrentAxis);
    lb_sn->setText(SerialNumberCaption(options));
    optionBits = options.bits;
    chg_opt->setTitle(OptionsCaption(options));
    showMarks();
}

// The marks show what the controller has; a click must not pretend otherwise.
void Tf_opt::chg_optItemClick() {
    showMarks();
}

void Tf_opt::showMarks() {
    const OptionMarks marks = MarksOfOptionBits(optionBits.value_or(0));
    for (int i = 0; i < 4; ++i)
        chg_opt_item[i]->setChecked(optionBits && marks[i]);
}
