/*
 * Tests the check that runs before the application object exists. DisplayProblem takes the command
 * line, an environment built from KEY=VALUE strings and three probe callbacks, and returns an
 * optional one-line message naming what keeps a window from showing. The data rows pair a platform
 * choice with fake probe answers and record which probes were asked and in what order, so each row
 * pins both the verdict and how far the check looks. A second test runs the real probes from
 * SystemWindowProbes against a scratch runtime directory and a local socket. A third test checks
 * that the upgrade notice file is taken once and then gone.
 */
#include "app/displaycheck.h"
#include "app/upgradenotice.h"
#include "app/windowsystemprobes.h"
#include "testprogram.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QTemporaryDir>
#include <QTest>

// What the program checks before it makes its application object: whether a
// window can be shown on the platform Qt would choose, and the launcher's notice.
class TestStartChecks : public QObject {
    Q_OBJECT

private slots:
    void displayProblem_data();
    void displayProblem();
    void probesOfThisMachine();
    void upgradeNoticeIsTakenOnce();
};

namespace {
// Rows use NoX as the expected start of the message; its tail is the advice that displayProblem
// requires every problem to end with, so these rows check the whole text.
const QString NoX =
    QStringLiteral("no X display: set DISPLAY, or run tarvexctl for work without a window");

// Splits each setting at its first '=' only: section('=', 0, 0) is the key and section('=', 1) is
// the rest, so "QT_QPA_PLATFORM=wayland-egl:option=1" keeps "wayland-egl:option=1" whole as its
// value. The environment starts empty, so no variable of the test process reaches a row.
QProcessEnvironment environmentOf(const QStringList &settings) {
    QProcessEnvironment env;
    for (const QString &setting : settings)
        env.insert(setting.section('=', 0, 0), setting.section('=', 1));
    return env;
}
} // namespace

void TestStartChecks::displayProblem_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<bool>("xOpens");
    QTest::addColumn<bool>("waylandPlugin");
    QTest::addColumn<bool>("compositor");
    QTest::addColumn<QString>("problem"); // its start; empty: none
    QTest::addColumn<QString>("probed");  // the probes asked, in order

    // none serves as an empty argument list, which displayProblem replaces with just the program
    // name, and as an empty environment.
    const QStringList none;
    // With no display variable at all, nothing is probed even though every probe would succeed;
    // the verdict comes from the environment alone.
    QTest::newRow("no display at all") << none << none << true << true << true << NoX << "";
    QTest::newRow("X display") << none << QStringList{"DISPLAY=:0"} << true << false << false << ""
                               << "x :0";
    // A DISPLAY that is set but fails to open is named in quotes in the message.
    QTest::newRow("X display that does not open") << none << QStringList{"DISPLAY=:9"} << false
                                                  << true << true << "cannot open X display \":9\""
                                                  << "x :9";
    // The -display option on the command line is the display probed (":3"), not the DISPLAY value.
    QTest::newRow("display option beats DISPLAY")
        << QStringList{"tarvexterm", "-display", ":3"} << QStringList{"DISPLAY=:0"} << true << false
        << false << ""
        << "x :3";
    QTest::newRow("X asked for, no display")
        << none << QStringList{"QT_QPA_PLATFORM=xcb"} << true << true << true << NoX << "";
    // offscreen and platforms other than X and Wayland ask no probe and give no problem, even with
    // every probe answering no.
    QTest::newRow("offscreen needs nothing")
        << none << QStringList{"QT_QPA_PLATFORM=offscreen"} << false << false << false << ""
        << "";
    QTest::newRow("platform option beats the environment")
        << QStringList{"tarvexterm", "--platform", "offscreen"}
        << QStringList{"QT_QPA_PLATFORM=xcb"} << false << false << false << ""
        << "";
    QTest::newRow("other platforms are Qt's")
        << none << QStringList{"QT_QPA_PLATFORM=vnc"} << false << false << false << ""
        << "";
    // The plugin is checked first. Its absence is the problem even though DISPLAY is set, and no X
    // probe follows, because Wayland was asked for by name.
    QTest::newRow("Wayland without its plugin")
        << none << QStringList{"QT_QPA_PLATFORM=wayland", "DISPLAY=:0"} << true << false << true
        << "no Qt Wayland plugin \"wayland\": install qt6-wayland"
        << "plugin wayland";
    QTest::newRow("Wayland without a compositor") << none << QStringList{"QT_QPA_PLATFORM=wayland"}
                                                  << false << true << false << "no Wayland display"
                                                  << "plugin wayland, compositor";
    // Everything from the colon on is dropped before the plugin probe, so "wayland-egl:option=1"
    // is probed as "wayland-egl".
    QTest::newRow("Wayland with plugin options")
        << none << QStringList{"QT_QPA_PLATFORM=wayland-egl:option=1"} << false << true << true
        << ""
        << "plugin wayland-egl, compositor";
    // In a ';'-separated list the first entry is tried first. When its plugin is missing, the next
    // entry, X, is probed; it opens, so there is no problem.
    QTest::newRow("a list falls back to X")
        << none << QStringList{"QT_QPA_PLATFORM=wayland;xcb", "DISPLAY=:0"} << true << false
        << false << ""
        << "plugin wayland, x :0";
    // XDG_SESSION_TYPE=wayland alone leads to the Wayland checks, with no QT_QPA_PLATFORM set.
    QTest::newRow("Wayland session without X")
        << none << QStringList{"XDG_SESSION_TYPE=wayland"} << false << true << true << ""
        << "plugin wayland, compositor";
    // The program is an X program first: without either, X is what is missing.
    QTest::newRow("Wayland session, neither usable")
        << none << QStringList{"WAYLAND_DISPLAY=wayland-1"} << false << false << false << NoX
        << "plugin wayland";
}

void TestStartChecks::displayProblem() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(bool, xOpens);
    QFETCH(bool, waylandPlugin);
    QFETCH(bool, compositor);
    QFETCH(QString, problem);
    QFETCH(QString, probed);

    // asked records every probe call in call order, for comparison with the probed column. The
    // lambdas capture by reference and return the row's fetched answers unchanged.
    QStringList asked;
    // The three callbacks stand for the X display, the Wayland compositor and the platform plugin,
    // in that order.
    const WindowSystemProbes probes{
        [&](const QString &display) {
            asked << "x " + display;
            return xOpens;
        },
        [&](const QProcessEnvironment &) {
            asked << "compositor";
            return compositor;
        },
        [&](const QString &platform) {
            asked << "plugin " + platform;
            return waylandPlugin;
        },
    };
    // An empty arguments column means a start with no options, so only a program name is passed.
    const auto found = DisplayProblem(arguments.isEmpty() ? QStringList{"tarvexterm"} : arguments,
                                      environmentOf(environment), probes);
    // Probes are compared before the verdict, so a row that probes the wrong things fails on that
    // first.
    QCOMPARE(asked.join(", "), probed);
    // A problem must start with the row's text, stay on one line, and end with the same no-window
    // advice that NoX ends with.
    if (problem.isEmpty())
        QVERIFY2(!found, qPrintable(found.value_or("")));
    else {
        QVERIFY(found);
        QVERIFY2(found->startsWith(problem), qPrintable(*found));
        QVERIFY2(!found->contains('\n'), qPrintable(*found));
        QVERIFY2(found->endsWith("run tarvexctl for work without a window"), qPrintable(*found));
    }
}

// The real probes on what this machine has, without a display of its own.
void TestStartChecks::probesOfThisMachine() {
    const WindowSystemProbes probes = SystemWindowProbes();
    // The test expects no X display with this name to open on the machine running it.
    QVERIFY(!probes.xDisplayOpens(":4987"));
    // offscreen is one of Qt's own platform plugins, so it must be found, while a made-up name
    // must not be.
    QVERIFY(probes.platformPluginInstalled("offscreen"));
    QVERIFY(!probes.platformPluginInstalled("no-such-platform"));

    // The compositor probe reads only the environment it is given. A relative WAYLAND_DISPLAY is
    // looked up inside XDG_RUNTIME_DIR, and an absolute one is taken as the socket path. Without
    // XDG_RUNTIME_DIR, a relative name gets no answer.
    QTemporaryDir runtime;
    QProcessEnvironment env;
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    env.insert("WAYLAND_DISPLAY", "wayland-test");
    // Nothing listens at the socket path yet, so the probe must report no compositor.
    QVERIFY(!probes.waylandCompositorAnswers(env));
    // A listening local socket at the expected path is enough for the probe to count as a
    // compositor answering.
    QLocalServer compositor;
    QVERIFY(compositor.listen(runtime.filePath("wayland-test")));
    QVERIFY(probes.waylandCompositorAnswers(env));
    env.insert("WAYLAND_DISPLAY", runtime.filePath("wayland-test"));
    QVERIFY(probes.waylandCompositorAnswers(env));
    env.remove("XDG_RUNTIME_DIR");
    env.insert("WAYLAND_DISPLAY", "wayland-test");
    QVERIFY(!probes.waylandCompositorAnswers(env));
}

// TakeUpgradeNotice returns the text without its trailing blank lines and deletes the file. A
// second call, like the first one made before the file existed, returns nothing.
void TestStartChecks::upgradeNoticeIsTakenOnce() {
    QTemporaryDir dir;
    const QString path = dir.filePath(UpgradeNoticeName);
    QVERIFY(!TakeUpgradeNotice(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("TarvexTerm 0.29.00 ships new versions\n  ports-linux.cfg.new\n\n");
    file.close();
    QCOMPARE(TakeUpgradeNotice(path).value_or(""),
             "TarvexTerm 0.29.00 ships new versions\n  ports-linux.cfg.new");
    QVERIFY(!QFile::exists(path));
    QVERIFY(!TakeUpgradeNotice(path));
}

TARVEX_TEST_GUILESS_MAIN(TestStartChecks)
#include "tst_startchecks.moc"
