/*
 * Builds the command-list window. The constructor creates the timer and file dialogs, then the
 * list, axis and redo groups and the run buttons. It lays them out with the lists on the left and
 * the controls on the right, and wires signals only at the end, because connectHandlers uses every
 * widget the builders made. The window shows the executor's lines through a QStringListModel, a
 * history list with a Clear/Save popup, the position of one axis, and the loop count.
 */
#include "cmdlist/u_sarol.h"

#include "common/styleicon.h"
#include "common/u_popupmenu.h"
#include "common/u_savedialog.h"
#include "common/widgetnames.h"

#include <QAction>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStringListModel>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

WindowOnDemand<Tf_sarol> f_sarol(&MadeUnderMainWindow<Tf_sarol>);

namespace {
// Starting interval of the position timer; FormShow replaces it with the link's poll interval.
constexpr int PositionTimerMs = 125;
// The open and save dialogs share one filter, so lists and saved histories can be .sc2, .txt or
// any file.
const QString ListFilter = "Sarol2-Files (*.sc2);;Text-Files (*.txt);;All Files (*)";
} // namespace

// The opening talks to the controllers and lets events through: it runs once
// the modal loop is up.
Tf_sarol::Tf_sarol(QWidget *parent) : TFormDialog(parent, {}, Opening::OnceShown) {
    setObjectName("f_sarol");
    setWindowTitle("Sarol2-Terminal");
    setModal(true);
    resize(760, 560);

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(PositionTimerMs);
    // Both dialogs use the same filter and the sc2 default suffix.
    OpenDialog1 = NewOpenDialog(this, "OpenDialog1", QString(), ListFilter, "sc2");
    SaveDialog1 = NewSaveDialog(this, "SaveDialog1", QString(), ListFilter, "sc2");

    // The builders must run before the layouts below, which place the lists and groups they
    // create.
    buildList();
    buildAxisGroup();
    buildLoopGroup();

    btn_close = Named(new QPushButton("&Close"), "btn_close");
    auto *side = new QVBoxLayout;
    side->addWidget(gbx_axis);
    side->addWidget(gbx_loop);
    side->addLayout(buildRunButtons());
    side->addStretch();
    side->addWidget(btn_close);

    auto *lists = new QVBoxLayout;
    // Stretches of 3 and 2 give the command list three fifths of the column's spare height and the
    // history two fifths.
    lists->addWidget(lbx_cmds, 3);
    lists->addWidget(lbx_hist, 2);
    auto *layout = new QHBoxLayout(this);
    // A stretch of 1 lets the list column take all extra width, while the side column keeps its
    // natural width.
    layout->addLayout(lists, 1);
    layout->addLayout(side);

    connectHandlers();
}

void Tf_sarol::buildList() {
    cmdsModel = new QStringListModel(this);
    lbx_cmds = Named(new QListView, "lbx_cmds", "command stack\nUse doubleclick to edit line");
    lbx_cmds->setModel(cmdsModel);
    lbx_cmds->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // No in-place editing: a double-click opens the line editor through lbx_cmdsDblClick instead.
    lbx_cmds->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With single selection, the current row is the one line that selectedLine reports.
    lbx_cmds->setSelectionMode(QAbstractItemView::SingleSelection);
    // Long lists stay quick: every row has the height of the first.
    lbx_cmds->setUniformItemSizes(true);

    lbx_hist = Named(new QListWidget, "lbx_hist",
                     "Show the history of commands\nUse rightclick for popup menu");
    lbx_hist->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    MenuItem1 = PopupMenu1->addAction("Clear");
    MenuItem1->setObjectName("MenuItem1");
    MenuItem2 = PopupMenu1->addAction("Save to file");
    MenuItem2->setObjectName("MenuItem2");
    AttachPopupMenu(lbx_hist, PopupMenu1);
}

void Tf_sarol::buildAxisGroup() {
    gbx_axis = Named(new QGroupBox("Axis"), "gbx_axis");
    lb_pos = Named(new QLabel, "lb_pos", "Shows current position");
    QFont bold = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    bold.setBold(true);
    lb_pos->setFont(bold);
    lb_unit = Named(new QLabel, "lb_unit");
    lb_move = Named(new QLabel("MOVING"), "lb_move", "Moving Status of all axes");
    lb_move->setAlignment(Qt::AlignCenter);
    spe_axis = Named(new QSpinBox, "spe_axis", "Read from controller");
    // The range is 1 to 16 only until FormShow narrows it to the axes the link reports.
    spe_axis->setRange(1, 16);
    // The filter passes key presses to spe_axisKeyDown before the spin box sees them.
    spe_axis->installEventFilter(this);

    auto *grid = new QGridLayout(gbx_axis);
    grid->addWidget(lb_pos, 0, 0);
    grid->addWidget(lb_unit, 0, 1);
    grid->addWidget(lb_move, 1, 0);
    grid->addWidget(spe_axis, 1, 1);
}

void Tf_sarol::buildLoopGroup() {
    gbx_loop = Named(new QGroupBox("Redo"), "gbx_loop");
    lb_loopcnt = Named(new QLabel, "lb_loopcnt");
    ed_loop = Named(new QLineEdit, "ed_loop", "Loops");
    auto *row = new QHBoxLayout(gbx_loop);
    row->addWidget(lb_loopcnt);
    row->addWidget(ed_loop);
}

// Picture-only buttons: each is named by what it does, for assistive tools too.
QLayout *Tf_sarol::buildRunButtons() {
    // button is a reference to a member pointer, so the loop below assigns the member itself.
    struct RunButton {
        QPushButton *&button;
        const char *name;
        const char *says;
        QStyle::StandardPixmap picture;
    };
    const RunButton buttons[] = {
        {btn_start, "btn_start", "Start", QStyle::SP_MediaPlay},
        {btn_pause, "btn_pause", "Pause", QStyle::SP_MediaPause},
        {btn_top, "btn_top", "Top", QStyle::SP_MediaSkipBackward},
        {btn_prev, "btn_prev", "Previous", QStyle::SP_MediaSeekBackward},
        {btn_next, "btn_next", "Next", QStyle::SP_MediaSeekForward},
        {btn_bottom, "btn_bottom", "Bottom", QStyle::SP_MediaSkipForward},
        {btn_stop, "btn_stop", "Stop", QStyle::SP_MediaStop},
    };
    auto *grid = new QGridLayout;
    int at = 0;
    for (const RunButton &b : buttons) {
        b.button = NamedPicture(new QPushButton, b.name, b.says);
        b.button->setIcon(StyleIcon(b.picture));
        // Four buttons to a row: the seven buttons fill row 0 (indices 0-3) and row 1 (4-6). For
        // example, Bottom at index 5 lands in row 1, column 1. Edit and Open then take row 2.
        grid->addWidget(b.button, at / 4, at % 4);
        ++at;
    }
    btn_edit = NamedPicture(new QPushButton, "btn_edit", "Editdialog for Sarol-commands");
    btn_edit->setIcon(StyleIcon(QStyle::SP_FileDialogContentsView));
    btn_open = NamedPicture(new QPushButton, "btn_open", "Open Sarol2 File");
    btn_open->setIcon(StyleIcon(QStyle::SP_DialogOpenButton));
    grid->addWidget(btn_edit, 2, 0);
    grid->addWidget(btn_open, 2, 1);
    return grid;
}

void Tf_sarol::connectHandlers() {
    connect(btn_start, &QPushButton::clicked, this, &Tf_sarol::btn_startClick);
    connect(btn_pause, &QPushButton::clicked, this, &Tf_sarol::btn_pauseClick);
    connect(btn_stop, &QPushButton::clicked, this, &Tf_sarol::btn_stopClick);
    connect(btn_top, &QPushButton::clicked, this, &Tf_sarol::btn_topClick);
    connect(btn_prev, &QPushButton::clicked, this, &Tf_sarol::btn_prevClick);
    connect(btn_next, &QPushButton::clicked, this, &Tf_sarol::btn_nextClick);
    connect(btn_bottom, &QPushButton::clicked, this, &Tf_sarol::btn_bottomClick);
    connect(btn_close, &QPushButton::clicked, this, &Tf_sarol::btn_closeClick);
    connect(btn_open, &QPushButton::clicked, this, &Tf_sarol::btn_openClick);
    connect(btn_edit, &QPushButton::clicked, this, &Tf_sarol::btn_editClick);
    // The keyboard moves the current line as a click does.
    connect(lbx_cmds->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &Tf_sarol::lbx_cmdsClick);
    connect(lbx_cmds, &QListView::doubleClicked, this, &Tf_sarol::lbx_cmdsDblClick);
    connect(ed_loop, &QLineEdit::editingFinished, this, &Tf_sarol::ed_loopEditingDone);
    // This fires on every value change, from the arrows and from typing alike; setAxisRange blocks
    // signals while it sets the range and value.
    connect(spe_axis, &QSpinBox::valueChanged, this, &Tf_sarol::spe_axisChange);
    connect(Timer1, &QTimer::timeout, this, &Tf_sarol::Timer1Timer);
    connect(MenuItem1, &QAction::triggered, this, &Tf_sarol::MenuItem1Click);
    connect(MenuItem2, &QAction::triggered, this, &Tf_sarol::MenuItem2Click);
}
