// The protocol every window shares, on a window of the test's own: the opening
// runs on the program's shows only, closing passes one place, and an operation
// holds the link, switches the controls for running and back, and reports a
// lost link once.
#include "link/exchange.h"
#include "link/linkoperation.h"
#include "link/u_controllerwindow.h"
#include "linkfixture.h"
#include "testprogram.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {
// One value per data row of protocol; each picks what the test does after the first show.
enum class Scenario {
    Show,
    Restore,
    CloseAndShowAgain,
    RefusedClose,
    OpeningOnceShown,
    Run,
    RunLosingTheLink,
    RunWhileTheLinkIsHeld,
};

// Writes what happens to it into a trace: its opening and closing, the state
// of its controls inside and after a run, a lost link.
class ProtocolWindow : public TControllerWindow {
public:
    // Start and Close begin on and Stop off. The linkLost handler records the controls at the
    // moment the loss is reported, and the data expects that to be the restored idle state.
    explicit ProtocolWindow(Opening openingTime) : TControllerWindow(nullptr, {}, openingTime) {
        auto *layout = new QVBoxLayout(this);
        for (QPushButton *button : {btn_start, btn_stop, btn_close})
            layout->addWidget(button);
        btn_stop->setEnabled(false);
        connect(this, &TControllerWindow::linkLost, this,
                [this] { trace << "link lost: " + controls(); });
    }

    // Every step in order, compared as a whole against the row's expected list.
    QStringList trace;
    // Read by FormCloseQuery; true makes every close attempt fail.
    bool refuseClose = false;

    // The operation asks one question; Close stays off after it.
    bool run() {
        return runOperation(
            QStringLiteral("test run"),
            {.idle = {{btn_start}, {btn_close, [] { return false; }}}, .stops = {btn_stop}},
            [this] {
                trace << "running: " + controls();
                (void)Query(QString(), "gne", 1);
            });
    }
    QString controls() const {
        return QString("start %1, stop %2, close %3")
            .arg(onOff(btn_start), onOff(btn_stop), onOff(btn_close));
    }

protected:
    // Each hook leaves a trace word, so the data can check when the opening and the closing ran.
    void FormShow() override { trace << "opened"; }
    // A refused close keeps the window shown and FormClose uncalled, as the RefusedClose row
    // expects.
    bool FormCloseQuery() override { return !refuseClose; }
    void FormClose() override { trace << "closed"; }

private:
    static QString onOff(const QWidget *widget) { return widget->isEnabled() ? "on" : "off"; }

    QPushButton *btn_start = new QPushButton("Start");
    QPushButton *btn_stop = new QPushButton("Stop");
    QPushButton *btn_close = new QPushButton("Close");
};
} // namespace

// Lets Scenario be a QTest data column.
Q_DECLARE_METATYPE(Scenario)

class TestControllerWindow : public QObject {
    Q_OBJECT
private slots:
    // Resets the link after every row, since each row connects its own peer.
    void cleanup() { ResetLinkAndLog(); }
    void protocol_data();
    void protocol();
};

void TestControllerWindow::protocol_data() {
    QTest::addColumn<Scenario>("scenario");
    QTest::addColumn<QStringList>("trace");
    QTest::addColumn<bool>("shownAtEnd");

    // The controls after a run: Close stays off because its predicate refuses it.
    const QString idle = "start on, stop off, close off";
    QTest::newRow("the program's show opens") << Scenario::Show << QStringList{"opened"} << true;
    QTest::newRow("a restore does not open again")
        << Scenario::Restore << QStringList{"opened"} << true;
    QTest::newRow("every show of the program opens anew")
        << Scenario::CloseAndShowAgain << QStringList{"opened", "closed", "opened"} << true;
    QTest::newRow("a refused close leaves the window as it was")
        << Scenario::RefusedClose << QStringList{"opened"} << true;
    // With OnceShown the opening is left pending at show and runs later from the event loop, so
    // "shown" comes before "opened".
    QTest::newRow("an opening once shown waits for the window's loop")
        << Scenario::OpeningOnceShown << QStringList{"shown", "opened"} << true;
    QTest::newRow("a run switches the controls and back")
        << Scenario::Run
        << QStringList{"opened", "running: start off, stop on, close off", "after: " + idle}
        << true;
    QTest::newRow("a lost link is reported once, after the controls are back")
        << Scenario::RunLosingTheLink
        << QStringList{"opened", "running: start off, stop on, close off", "link lost: " + idle,
                       "after: " + idle}
        << true;
    // Another operation holds the link, so run() returns false without touching the controls, and
    // Close stays on.
    QTest::newRow("no run while another operation holds the link")
        << Scenario::RunWhileTheLinkIsHeld
        << QStringList{"opened", "refused", "after: start on, stop off, close on"} << true;
}

void TestControllerWindow::protocol() {
    QFETCH(Scenario, scenario);
    QFETCH(QStringList, trace);
    QFETCH(bool, shownAtEnd);

    ScriptedPeer peer(ScriptedPeer::Kind::Tcp);
    // In the lost-link row the peer hangs up instead of answering; otherwise every question gets
    // 0.
    peer.setScript([scenario](const QByteArray &) {
        if (scenario == Scenario::RunLosingTheLink)
            return ScriptedPeer::Answer{{}, 0, true};
        return ScriptedPeer::Answer{"0\r\n"};
    });
    QVERIFY(ConnectTo(peer));

    ProtocolWindow window(scenario == Scenario::OpeningOnceShown ? TFormDialog::Opening::OnceShown
                                                                 : TFormDialog::Opening::OnShow);
    window.show();
    // Waiting for exposure lets an OnShow opening run before the scenario starts.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    switch (scenario) {
    case Scenario::Show:
        break;
    case Scenario::Restore:
        // Minimizing and restoring must not count as a new show; processEvents lets any late
        // opening run before the trace is compared.
        window.showMinimized();
        window.showNormal();
        QCoreApplication::processEvents();
        break;
    case Scenario::CloseAndShowAgain:
        window.close();
        window.show();
        break;
    case Scenario::RefusedClose:
        window.refuseClose = true;
        window.close();
        // Both close paths, close() and reject(), must be refused.
        window.reject();
        break;
    case Scenario::OpeningOnceShown:
        window.trace.clear(); // the opening may already have run while exposing
        window.hide();
        window.show();
        window.trace << "shown";
        // Polls until the pending opening has run from the event loop.
        QTRY_VERIFY(!window.openingPending());
        break;
    case Scenario::Run:
    case Scenario::RunLosingTheLink:
        QVERIFY(window.run());
        window.trace << "after: " + window.controls();
        break;
    case Scenario::RunWhileTheLinkIsHeld: {
        // other goes out of scope at the end of this block, before the final check that the link
        // is not held.
        const auto other = TakeLink(QStringLiteral("another operation"));
        QVERIFY(other);
        if (!window.run())
            window.trace << "refused";
        window.trace << "after: " + window.controls();
        break;
    }
    }
    QCOMPARE(window.trace, trace);
    QCOMPARE(window.isVisible(), shownAtEnd);
    // Every scenario, a lost link included, must leave the link unheld.
    QVERIFY(!LinkHeld());
}

TARVEX_TEST_MAIN(TestControllerWindow)
#include "tst_controllerwindow.moc"
