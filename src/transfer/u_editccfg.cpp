#include "transfer/u_editccfg.h"

#include "common/widgetnames.h"
#include "transfer/u_clonelist.h"
#include "units/u_dialogparts.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

WindowOnDemand<Tf_editccfg> f_editccfg(&MadeUnderMainWindow<Tf_editccfg>);

namespace {
constexpr int LineLimit = 255;
constexpr int EditorWidth = 560;
} // namespace

Tf_editccfg::Tf_editccfg(QWidget *parent) : QDialog(parent) {
    setObjectName("f_editccfg");
    setWindowTitle("Edit-Cfg-Line");
    setModal(true);
    resize(EditorWidth, sizeHint().height());

    ed_line = Named(new QLineEdit, "ed_line");
    ed_line->setFont(CloneListFont());
    btn_ok = Named(new QPushButton("&Ok"), "btn_ok");
    btn_ok->setDefault(true);
    btn_cancel = Named(new QPushButton("&Cancel"), "btn_cancel");

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ed_line);
    layout->addLayout(ButtonRow({btn_ok, btn_cancel}));
    connect(btn_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(btn_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// A line longer than the editor's limit (a long reply taken whole) is offered
// whole: cutting it here would lose the end of the value on "&Ok".
std::optional<QString> Tf_editccfg::Edit(const QString &line) {
    ed_line->setMaxLength(std::max(LineLimit, int(line.size())));
    ed_line->setText(line);
    ed_line->setFocus();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return ed_line->text();
}
