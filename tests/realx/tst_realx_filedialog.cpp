// A file chosen by typing its path into a file dialog and pressing Enter, on a
// real X server; the operator's next click must act at once.
#include "cmdlist/u_sarol.h"
#include "jogfixture.h"
#include "mainwin/u_main.h"
#include "tableau/buttondef.h"
#include "tableau/u_usrbtn.h"
#include "tableau/ubtfile.h"
#include "testprogram.h"
#include "xinput.h"
#include "xscenario.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringListModel>
#include <QTest>
#include <QToolButton>

namespace {
constexpr int ScenarioTimeoutMs = 60000;
const QByteArray Command("5 1 snv");

bool upAndActive(const QWidget *window) {
    return window && window->isVisible() && window->isActiveWindow();
}

// The dialog is up with the focus in its name field, where typing goes.
bool readyForTyping(QFileDialog *dialog) {
    return upAndActive(dialog) && dialog->focusWidget() &&
           dialog->focusWidget()->objectName() == "fileNameEdit";
}

QString typedName(QFileDialog *dialog) {
    return dialog->findChild<QLineEdit *>("fileNameEdit")->text();
}

// Types the path into the dialog and presses Enter, as an operator who knows
// where the file is: the name field offers its completions meanwhile.
void choosePathByTyping(XScenario &run, QFileDialog *(*dialog)(), const QString &path) {
    run.then(
           "the file dialog", [dialog] { return readyForTyping(dialog()); },
           [path] { XDoLater(XInput::type(path)); })
        .then(
            "the path typed", [dialog, path] { return typedName(dialog()) == path; },
            [] { XDoLater(XInput::key("Return")); });
}
} // namespace

class TestRealFileDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { REQUIRE_REAL_X(); }
    void firstClickAfterOpeningAListStartsIt();
    void firstClickAfterLoadingATableauFiresAButton();
};

void TestRealFileDialog::firstClickAfterOpeningAListStartsIt() {
    JogFixture f;
    QVERIFY(f.connect("tarvex-nt"));
    f.windows.writeFile("sarol2/first.sc2", Command + '\n');
    const QString path = f.windows.path("sarol2/first.sc2");

    XScenario run;
    // The show sequence enables the open button last; the first poll's position
    // widens the panel, which moves the buttons beside it.
    run.then(
        "the list window ready",
        [] {
            return upAndActive(f_sarol) && f_sarol->btn_open->isEnabled() &&
                   !f_sarol->lb_pos->text().isEmpty();
        },
        [] { XDoLater(XInput::click(f_sarol->btn_open)); });
    choosePathByTyping(
        run, [] { return f_sarol->OpenDialog1.made(); }, path);
    run.then(
           "the list loaded",
           [] {
               return !f_sarol->OpenDialog1->isVisible() && f_sarol->cmdsModel->rowCount() == 2 &&
                      f_sarol->btn_start->isEnabled();
           },
           [] { XDoLater(XInput::click(f_sarol->btn_start)); })
        .then(
            "the list started by the first click", [&f] { return f.sent(Command) == 1; },
            [] { f_sarol->btn_closeClick(); });
    QVERIFY2(run.runAround([] { f_main->mi_opensc2Click(); }, ScenarioTimeoutMs),
             qPrintable(run.stuckAt()));
}

void TestRealFileDialog::firstClickAfterLoadingATableauFiresAButton() {
    UserTableau = {};
    JogFixture f;
    QVERIFY(f.connect("tarvex-nt"));
    TableauButtons buttons{};
    buttons[1] = {QString::fromLatin1(Command), "Go", {}, {}, {}, "go", 1, true};
    f.windows.writeFile("usertableau/one.ubt", (TableauLines(buttons).join('\n') + '\n').toUtf8());
    const QString path = f.windows.path("usertableau/one.ubt");

    XScenario run;
    run.then(
        "the tableau", [] { return upAndActive(f_usrbtn); },
        [] { XDoLater(XInput::click(f_usrbtn->btn_load)); });
    choosePathByTyping(
        run, [] { return f_usrbtn->OpenDialog1.made(); }, path);
    run.then(
           "the button shown and enabled",
           [] {
               return !f_usrbtn->OpenDialog1->isVisible() && f_usrbtn->usrbtn[1]->isVisible() &&
                      f_usrbtn->usrbtn[1]->isEnabled();
           },
           [] { XDoLater(XInput::click(f_usrbtn->usrbtn[1])); })
        .then(
            "the button fired by the first click", [&f] { return f.sent(Command) == 1; },
            [] { f_usrbtn->close(); });
    QVERIFY2(run.runAround([] { f_main->mi_usrtableauClick(); }, ScenarioTimeoutMs),
             qPrintable(run.stuckAt()));
}

TARVEX_TEST_MAIN(TestRealFileDialog)
#include "tst_realx_filedialog.moc"
