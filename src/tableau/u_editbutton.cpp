/*
 * Dialog that edits one tableau button definition. ShowDefinition fills the fields from a
 * ButtonDef, the caller runs the dialog, and Definition reads the fields back into a new
 * ButtonDef. The picture path lives in IconFile rather than in a widget. Choosing a picture stores
 * it through StoredIconPath and redraws the fixed preview. Key presses in the axis box pass
 * through the event filter, so a typed axis is taken only on Enter and only within the scanned
 * axes.
 */
#include "tableau/u_editbutton.h"

#include "common/shared.h"
#include "common/u_axisentry.h"
#include "common/u_savedialog.h"
#include "common/widgetnames.h"
#include "link/linkstate.h"
#include "tableau/iconpath.h"
#include "units/u_dialogparts.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

WindowOnDemand<Tf_editbutton> f_editbutton(&MadeUnderMainWindow<Tf_editbutton>);

namespace {
// The preview is square and fixed at this side; showPicture scales only pictures that exceed it.
constexpr int PreviewSide = 100;
constexpr int FieldWidth = 260;
// Whatever Qt reads here serves as a picture; the common kinds are offered.
const QString PictureFilters = QStringLiteral(
    "Picture-Files (*.bmp *.png *.jpg *.jpeg *.xpm);;Bitmap-Files (*.bmp);;All Files (*)");
} // namespace

Tf_editbutton::Tf_editbutton(QWidget *parent) : TFormDialog(parent) {
    setObjectName("f_editbutton");
    setWindowTitle("Edit-Button");
    setModal(true);

    ed_cmd = Named(new QLineEdit, "ed_cmd");
    ed_btnline1 = Named(new QLineEdit, "ed_btnline1");
    ed_btnline2 = Named(new QLineEdit, "ed_btnline2");
    ed_btnline3 = Named(new QLineEdit, "ed_btnline3");
    ed_btnhint = Named(new QLineEdit, "ed_btnhint");
    cb_visible = Named(new QCheckBox("Visible"), "cb_visible");
    cb_visible->setChecked(true);
    spe_showaxis = Named(new QSpinBox, "spe_showaxis");
    // The box offers the full range up to MaxAxis; a typed number is checked against Link.LastAxis
    // in spe_showaxisKeyDown.
    spe_showaxis->setRange(1, MaxAxis);
    // The axis is taken on Enter (within the scanned axes), not on every digit.
    spe_showaxis->setKeyboardTracking(false);
    // The dialog watches the box's key presses so that eventFilter can hand them to
    // spe_showaxisKeyDown.
    spe_showaxis->installEventFilter(this);
    Image1 = Named(new QLabel, "Image1");
    Image1->setFixedSize(PreviewSide, PreviewSide);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setFrameShape(QFrame::StyledPanel);
    btn_loadicon = Named(new QPushButton("Load Icon"), "btn_loadicon");
    btn_ok = Named(new QPushButton("&Ok"), "btn_ok");
    btn_ok->setDefault(true);
    btn_cancel = Named(new QPushButton("&Cancel"), "btn_cancel");

    OpenDialog1 = NewOpenDialog(this, "OpenDialog1", "Open Icon", PictureFilters, "bmp");

    // Wide enough to read a whole command line and hint.
    ed_cmd->setMinimumWidth(FieldWidth);
    auto *fields = new QVBoxLayout;
    fields->addWidget(LabelAbove("SMC-Command", ed_cmd));
    fields->addWidget(LabelAbove("Button-Line 1", ed_btnline1));
    fields->addWidget(LabelAbove("Button-Line 2", ed_btnline2));
    fields->addWidget(LabelAbove("Button-Line 3", ed_btnline3));
    fields->addWidget(LabelAbove("Button-Hint", ed_btnhint));
    auto *picture = new QVBoxLayout;
    picture->addWidget(cb_visible);
    picture->addWidget(LabelAbove("Show Axis", spe_showaxis));
    picture->addWidget(Image1, 0, Qt::AlignHCenter);
    picture->addWidget(btn_loadicon);
    picture->addStretch();
    auto *columns = new QHBoxLayout;
    columns->addLayout(fields, 1);
    columns->addLayout(picture);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(ButtonRow({btn_ok, btn_cancel}));

    connect(btn_loadicon, &QPushButton::clicked, this, &Tf_editbutton::btn_loadiconClick);
    connect(btn_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(btn_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Fills every field from the definition but does not redraw the preview; FormShow does that from
// the IconFile set here.
void Tf_editbutton::ShowDefinition(const ButtonDef &button) {
    ed_cmd->setText(button.command);
    ed_btnline1->setText(button.caption1);
    ed_btnline2->setText(button.caption2);
    ed_btnline3->setText(button.caption3);
    ed_btnhint->setText(button.hint);
    cb_visible->setChecked(button.visible);
    IconFile = button.iconFile;
    // QSpinBox clamps to its range, so a definition still at the default axis 0 shows axis 1, and
    // Definition then returns 1.
    spe_showaxis->setValue(button.axis);
}

// Builds a whole ButtonDef from the fields and IconFile, so the caller can compare it with the
// stored definition to detect a change.
ButtonDef Tf_editbutton::Definition() const {
    ButtonDef button;
    button.command = ed_cmd->text();
    button.caption1 = ed_btnline1->text();
    button.caption2 = ed_btnline2->text();
    button.caption3 = ed_btnline3->text();
    button.iconFile = IconFile;
    button.hint = ed_btnhint->text();
    button.axis = spe_showaxis->value();
    button.visible = cb_visible->isChecked();
    return button;
}

void Tf_editbutton::FormShow() {
    // Needed because ShowDefinition sets IconFile without touching the preview.
    showPicture();
}

// A picture larger than the preview is shown whole, scaled down; a smaller one
// keeps its size, centred. A missing or unreadable file leaves the preview empty.
void Tf_editbutton::showPicture() {
    QPixmap picture;
    if (!IconFile.isEmpty())
        picture.load(IconLocation(IconFile, BaseDir));
    // A null pixmap has width and height 0, so a missing or unreadable file skips scaling and
    // setPixmap clears the label. A 200×50 picture becomes 100×25.
    if (picture.width() > PreviewSide || picture.height() > PreviewSide)
        picture = picture.scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    Image1->setPixmap(picture);
}

void Tf_editbutton::btn_loadiconClick() {
    const auto chosen = AskFilePath(OpenDialog1, QString(), BasePath("usertableau"));
    // A cancelled dialog or a vanished file leaves IconFile and the preview as they were.
    if (!chosen || !QFileInfo::exists(*chosen))
        return;
    IconFile = StoredIconPath(*chosen, BaseDir);
    showPicture();
}

bool Tf_editbutton::spe_showaxisKeyDown(int key) {
    return EnterTypedAxis(spe_showaxis, key, Link.LastAxis);
}

bool Tf_editbutton::eventFilter(QObject *watched, QEvent *event) {
    // Only key presses in the axis box that spe_showaxisKeyDown used are swallowed; every other
    // event goes on to the default handling.
    if (watched == spe_showaxis && event->type() == QEvent::KeyPress &&
        spe_showaxisKeyDown(static_cast<QKeyEvent *>(event)->key()))
        return true;
    return QDialog::eventFilter(watched, event);
}
