// The program's close, from File > Close, Quit or the close box: it asks
// before it leaves an axis moving or work running, and before edits that no
// file has are dropped; the stop goes out before the link closes.
#include "cmdlist/listshared.h"
#include "cmdlist/u_editsc2.h"
#include "cmdlist/u_sarol.h"
#include "jogfixture.h"
#include "link/linkoperation.h"
#include "mainwin/u_main.h"
#include "poll/mainstatus.h"
#include "tableau/buttondef.h"
#include "tableau/u_editbutton.h"
#include "tableau/u_usrbtn.h"
#include "testprogram.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {
// Generous for a busy machine: the poll and the peer's thread only need a turn.
constexpr int SettleMs = 15000;

// The stop character, then the two empty lines of the goodbye.
const QByteArray StopThenGoodbye("\x03\r\n\r\n\r\n");
const QByteArray StopLine("\x03\r\n");

QString listQuestion() {
    return "The list was changed and the changes are not saved.\nDiscard them?";
}

// The operator types into the list editor and takes the text with OK.
void editTheList() {
    const auto typing = WhenModalShows([] {
        f_editsc2->mm_cmds->insertPlainText("1 nm\n2 nm");
        f_editsc2->btn_ok->click();
    });
    f_sarol->btn_editClick();
}

// The operator gives tableau button 1 a command in the button editor.
void editTheTableau() {
    f_usrbtn->chb_edit->setChecked(true);
    const auto editing = WhenModalShows([] {
        f_editbutton->ed_cmd->setText("1 ncal");
        f_editbutton->ed_btnline1->setText("Cal");
        f_editbutton->btn_ok->click();
    });
    f_usrbtn->usrbtn[1]->click();
}
} // namespace

class TestClose : public QObject {
    Q_OBJECT
private slots:
    void init() {
        ResetListShared();
        UserTableau = TUserTableau{};
    }
    void cleanup() { init(); }
    void runningWorkIsStoppedOrTheCloseCalledOff_data();
    void runningWorkIsStoppedOrTheCloseCalledOff();
    void unsavedEditsAreAskedAbout_data();
    void unsavedEditsAreAskedAbout();
};

void TestClose::runningWorkIsStoppedOrTheCloseCalledOff_data() {
    QTest::addColumn<QString>("running");
    QTest::addColumn<bool>("stopAndClose");
    QTest::addColumn<QString>("question");
    QTest::newRow("at rest: no question") << "nothing" << false << QString();
    QTest::newRow("moving, Cancel") << "move" << false << "Axis 1 is moving.";
    QTest::newRow("moving, stop and close") << "move" << true << "Axis 1 is moving.";
    QTest::newRow("operation, Cancel") << "operation" << false << "Still running: clone download.";
    QTest::newRow("operation, stop and close")
        << "operation" << true << "Still running: clone download.";
}

void TestClose::runningWorkIsStoppedOrTheCloseCalledOff() {
    QFETCH(QString, running);
    QFETCH(bool, stopAndClose);
    QFETCH(QString, question);
    JogFixture f;
    QVERIFY(f.connect("tarvex-nt"));
    std::optional<OperationHold> hold;
    if (running == "move") {
        f.moving = true;
        QTRY_VERIFY_WITH_TIMEOUT(MainStatus.Moving, SettleMs);
    } else if (running == "operation") {
        hold = TakeLink(QStringLiteral("clone download"));
        QVERIFY(hold);
    }
    f.said.answerYes = stopAndClose;

    f_main->close();

    const bool asked = !question.isEmpty();
    QCOMPARE(f.said.messages.size(), asked ? 1 : 0);
    if (asked) {
        const MessageRecorder::Message &said = f.said.messages[0];
        QVERIFY(said.answers == Answers::StopAndCloseCancel);
        QCOMPARE(said.text, question + "\n\nStop the axes and close the program?");
    }
    const bool closes = !asked || stopAndClose;
    QCOMPARE(f_main->isVisible(), !closes);
    QCOMPARE(Link.LinkOpen, !closes);
    if (!closes) {
        QVERIFY(!f.received().contains(StopLine));
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(f.peer.programHungUp(), SettleMs);
    const QByteArray wire = f.received();
    if (asked)
        QVERIFY2(wire.endsWith(StopThenGoodbye), wire.right(40).toHex().constData());
    else
        QVERIFY(!wire.contains(StopLine));
}

void TestClose::unsavedEditsAreAskedAbout_data() {
    QTest::addColumn<QString>("edited");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("closes");
    QTest::newRow("list: discard") << "list" << true << listQuestion() << true;
    QTest::newRow("list: keep") << "list" << false << listQuestion() << false;
    QTest::newRow("tableau: not saved")
        << "tableau" << false << "The tableau has changes that are not saved.\nSave them now?"
        << true;
    QTest::newRow("tableau: save cancelled")
        << "tableau" << true << "The tableau has changes that are not saved.\nSave them now?"
        << false;
}

// The editors' own questions, asked again at the program's close for edits the
// editor was closed on without a save.
void TestClose::unsavedEditsAreAskedAbout() {
    QFETCH(QString, edited);
    QFETCH(bool, yes);
    QFETCH(QString, question);
    QFETCH(bool, closes);
    JogFixture f;
    if (edited == "list")
        editTheList();
    else
        editTheTableau();
    f.said.answerYes = yes;
    const auto cancelSave = WhenModalShows([] { f_usrbtn->SaveDialog1->reject(); });

    f_main->close();

    QCOMPARE(f.said.messages.size(), 1);
    QCOMPARE(f.said.messages[0].text, question);
    QCOMPARE(f_main->isVisible(), !closes);
}

TARVEX_TEST_MAIN(TestClose)
#include "tst_close.moc"
