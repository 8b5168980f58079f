#include "mainwin/u_main.h"

#include "common/formsize.h"
#include "common/messages.h"
#include "common/shared.h"
#include "common/styleicon.h"
#include "common/widgetnames.h"
#include "link/commandtable.h"
#include "link/controllerlist.h"
#include "link/debuglog.h"
#include "link/latereply.h"
#include "link/linkoperation.h"
#include "link/linkstate.h"

#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <utility>

Tf_main *f_main = nullptr;

namespace {
constexpr int DesignWidth = 800;
constexpr int DesignHeight = 640;
} // namespace

Tf_main::Tf_main(QWidget *parent) : QMainWindow(parent) {
    setObjectName("f_main");
    setWindowTitle("TarvexTerm-Internal");
    resize(DesignWidth, DesignHeight);
    // STOP ALL, the axis panel's buttons and the calculator sit at fixed places
    // in groups that scale with the window: below the size they were laid out
    // for, the groups would cut them off.
    setMinimumSize(DesignWidth, DesignHeight);

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(DesignPollIntervalMs);

    auto *central = new QWidget(this);
    central->setObjectName("pnl_main");
    setCentralWidget(central);
    buildMenu();
    buildToolButtons(central);
    buildTerminal(central);
    buildPanel(central);
    buildMultiAxis(central);
    buildSpeedGroup(central);
    buildHistoryMenu();
    connectSettingsMenu();
    connectPanel();
    connectMultiAxis();
    connectTransferMenu();
    connectCommandLists();
    connectInfoAndDiagnostics();
    connectJogging();
    connectParameterMenu();
    // While an operation holds the link, nothing here may start another.
    connect(&LinkOperations::notifier(), &LinkOperations::changed, this, &Tf_main::RefreshControls);
    // The operator learns that the link is slow instead of seeing gaps.
    connect(&LateReplies::notifier(), &LateReplies::firstOfConnection, this,
            [this](const LateReply &late) { AddHistory(LateReplyNote(late)); });
    FormCreate();
}

// The debug clock belongs to the debug log for the whole run, so closing is all
// that is left to do here.
Tf_main::~Tf_main() {
    FormClose();
}

// The layout record is taken from the built window, before anything resizes it.
void Tf_main::FormCreate() {
    recordDesignLayout();
    RestartDebugClock();
}

void Tf_main::buildToolButtons(QWidget *central) {
    struct Tool {
        QPushButton *&button;
        const char *name;
        QString hint;
        QStyle::StandardPixmap picture;
        bool visible;
    };
    const Tool tools[] = {
        {btn_connect, "btn_connect", "Connect", QStyle::SP_DialogYesButton, true},
        {btn_disconnect, "btn_disconnect", "Disconnect", QStyle::SP_DialogNoButton, false},
        {btn_rescan, "btn_rescan", "Rescan comport", QStyle::SP_BrowserReload, false},
        {btn_sc2, "btn_sc2", OpenListHint, QStyle::SP_FileDialogDetailedView, false},
        {btn_utb, "btn_utb", "Usertableau", QStyle::SP_FileDialogListView, false},
        {btn_close, "btn_close", "Quit", QStyle::SP_DialogCloseButton, true},
    };
    int left = 4;
    for (const Tool &tool : tools) {
        tool.button = NamedPicture(new QPushButton(central), tool.name, tool.hint);
        tool.button->setIcon(StyleIcon(tool.picture));
        tool.button->setGeometry(left, 4, 36, 36);
        tool.button->setVisible(tool.visible);
        left += 40;
    }
    connect(btn_utb, &QPushButton::clicked, this, &Tf_main::mi_usrtableauClick);
    connect(btn_close, &QPushButton::clicked, this, &Tf_main::mi_closeClick);
    connect(btn_connect, &QPushButton::clicked, this, &Tf_main::mi_connectClick);
    connect(btn_rescan, &QPushButton::clicked, this, &Tf_main::btn_rescanClick);
    connect(btn_disconnect, &QPushButton::clicked, this, &Tf_main::mi_discnntClick);
}

void Tf_main::buildTerminal(QWidget *central) {
    lbx_hist = Named(new QListWidget(central), "lbx_hist",
                     "Use doubleclick for copy command into execline\n"
                     "Use rightclick for popup menu\nThe maximum of lines is 100!");
    lbx_hist->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    lbx_hist->setGeometry(4, 44, 470, 470);

    ed_command = Named(new QLineEdit(central), "ed_command",
                       "Sarol2-command-line\nUse arrow up/down to scroll in to history");
    QFont bold = ed_command->font();
    bold.setBold(true);
    ed_command->setFont(bold);
    ed_command->setEnabled(false);
    ed_command->setGeometry(4, 520, 330, 28);

    btn_exe =
        Named(new QPushButton("execute command", central), "btn_exe", "Execute command above");
    btn_exe->setEnabled(false);
    btn_exe->setGeometry(338, 520, 136, 28);

    cbx_direct = Named(new QCheckBox("Directmode", central), "cbx_direct",
                       "Send the commands without check to SMC");
    cbx_direct->setEnabled(false);
    cbx_direct->setGeometry(4, 552, 140, 24);

    cbx_debug = Named(new QCheckBox("Debug", central), "cbx_debug");
    cbx_debug->setGeometry(150, 552, 100, 24);
    cbx_debug->setVisible(false);
    connect(cbx_debug, &QCheckBox::toggled, this, &Tf_main::cbx_debugChange);
}

// The main window opens once, on the program's first show of it; the window
// system's later shows (a restore from minimised) only show it again.
void Tf_main::showEvent(QShowEvent *event) {
    QMainWindow::showEvent(event);
    if (!std::exchange(shown, true))
        FormShow();
}

void Tf_main::FormShow() {
    const FormSizeFile sized = ReadFormSize(QDir::current().filePath("form_size.txt"));
    userSize = QSize(sized.width, sized.height);
    mi_ws_cm->setText(sized.caption);
    resize(userSize);
    move(0, 0);
    BaseDir = QDir::currentPath();
    if (QString why; !LoadControllerList(BaseDir, &why))
        ShowMessage(MessageKind::Error, "Error:",
                    "Please close the program and \ncheck the file controller.txt\n(" + why + ")");
    readSettings();
    CommandTable.clear();
    ApplyShowHints();
    mi_update->setEnabled(true);
    fle_target->setRange(-1000, 1000);
    fle_target->setValue(1);
    fle_target->setSingleStep(0.25);
    RefreshControls();
}
