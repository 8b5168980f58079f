/*
 * Runs the built terminal and simulator programs as child processes under a controlled display
 * environment. It checks the exit code and the stdout and stderr text for help, version, unknown
 * options and a missing display. A second table calls the option-handling functions directly to
 * show that Qt's own options pass through untouched. A last check compares the printed version
 * with the project version macro. Each run starts from the system environment with every display
 * variable removed, then adds only what its row asks for.
 */
#include "app/programoptions.h"
#include "testprogram.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

// The two programs are run as an operator runs them, from a shell with or without
// a display, and the command-line answers are checked where they are decided.
class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void programsAnswer_data();
    void programsAnswer();
    void toolkitOptionsAreNotAnswered_data();
    void toolkitOptionsAreNotAnswered();
    void versionMatchesThePackage();
};

namespace {
enum class DisplayKind { None, Offscreen, WaylandAskedWithoutCompositor };

QProcessEnvironment environmentWith(DisplayKind display) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // All three are removed first so that the desktop session running the tests cannot give the
    // program a display the row did not ask for.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(name);
    if (display == DisplayKind::Offscreen)
        env.insert("QT_QPA_PLATFORM", "offscreen");
    if (display == DisplayKind::WaylandAskedWithoutCompositor) {
        // Wayland is asked for by name while XDG_RUNTIME_DIR points nowhere, so the connection has
        // to fail and the message has to name Wayland.
        env.insert("QT_QPA_PLATFORM", "wayland");
        // A folder no compositor ever put its socket in.
        env.insert("XDG_RUNTIME_DIR", QDir::tempPath() + "/no-such-runtime-dir");
    }
    return env;
}
} // namespace

void TestCommandLine::programsAnswer_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    // The display kind is stored as an int and cast back to DisplayKind in the test.
    QTest::addColumn<int>("display");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stdoutHolds");
    QTest::addColumn<QString>("stderrHolds");

    const QString term = TARVEXTERM_PATH;
    const QString sim = SMCSIM_PATH;
    const int none = int(DisplayKind::None);
    const int offscreen = int(DisplayKind::Offscreen);
    QTest::newRow("help") << term << QStringList{"--help"} << none << 0
                          << "Usage: tarvexterm [options]"
                          << "";
    // The short forms check a single fragment, so these rows do not depend on the full help
    // wording.
    QTest::newRow("short help") << term << QStringList{"-h"} << none << 0 << "--version"
                                << "";
    // The whole version line, newline included, has to appear on stdout.
    QTest::newRow("version") << term << QStringList{"--version"} << none << 0
                             << "TarvexTerm 0.28.00\n"
                             << "";
    QTest::newRow("short version") << term << QStringList{"-v"} << none << 0 << "TarvexTerm"
                                   << "";
    // A toolkit option given first must not stop --version from being answered, and the row runs
    // with no display at all.
    QTest::newRow("version after a toolkit option")
        << term << QStringList{"-platform", "offscreen", "--version"} << none << 0
        << "TarvexTerm 0.28.00"
        << "";
    QTest::newRow("unknown option")
        << term << QStringList{"--bogus"} << offscreen << UsageExitCode << ""
        << "Unknown option 'bogus'";
    // Refused before a display is looked for, with the usage.
    QTest::newRow("unknown option without a display")
        << term << QStringList{"--foo"} << none << UsageExitCode << ""
        << "Unknown option 'foo'.\nUsage: tarvexterm [options]";
    // The error names "x", so the value "fusion" after -style is not taken for a stray argument.
    QTest::newRow("unknown option after a toolkit option")
        << term << QStringList{"-style", "fusion", "-x"} << none << UsageExitCode << ""
        << "Unknown option 'x'";
    // A bare file name is refused like an unknown option, with the usage exit code.
    QTest::newRow("file name") << term << QStringList{"settings.cfg"} << none << UsageExitCode << ""
                               << "Unexpected argument 'settings.cfg'";
    // Qt would abort with a text that blames the installation.
    QTest::newRow("no display") << term << QStringList{} << none << 1 << ""
                                << "no X display: set DISPLAY, or run tarvexctl for work "
                                   "without a window\n";
    QTest::newRow("Wayland asked for, none there")
        << term << QStringList{} << int(DisplayKind::WaylandAskedWithoutCompositor) << 1 << ""
        << "Wayland";
    // The simulator has its own parser: different wording, and exit code 2 for its errors.
    QTest::newRow("simulator help") << sim << QStringList{"--help"} << none << 0 << "usage: smcsim"
                                    << "";
    QTest::newRow("simulator short help") << sim << QStringList{"-h"} << none << 0 << "--state FILE"
                                          << "";
    QTest::newRow("simulator unknown option") << sim << QStringList{"--bogus"} << none << 2 << ""
                                              << "unknown option --bogus";
    QTest::newRow("simulator option without value")
        << sim << QStringList{"--state"} << none << 2 << ""
        << "missing value for --state";
}

// Help and version must work on a machine without a display: nothing may open one.
void TestCommandLine::programsAnswer() {
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(int, display);
    QFETCH(int, exitCode);
    QFETCH(QString, stdoutHolds);
    QFETCH(QString, stderrHolds);

    QProcess process;
    process.setProcessEnvironment(environmentWith(DisplayKind(display)));
    process.setWorkingDirectory(QDir::tempPath());
    process.start(program, arguments);
    // The 20-second limit makes a program that hangs fail here instead of blocking the test run.
    QVERIFY(process.waitForFinished(20000));
    const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(process.readAllStandardError());
    // Checking for a normal exit first means a crash is reported as a crash, not as a wrong exit
    // code.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(process.exitCode() == exitCode, qPrintable(out + err));
    // An empty expected text is always contained, so rows with "" do not check that stream.
    QVERIFY2(out.contains(stdoutHolds), qPrintable(out));
    QVERIFY2(err.contains(stderrHolds), qPrintable(err));
}

void TestCommandLine::toolkitOptionsAreNotAnswered_data() {
    QTest::addColumn<QStringList>("arguments");
    // "-reverse" read as a cluster of short options would hold "-v".
    QTest::newRow("reverse") << QStringList{"-reverse"};
    QTest::newRow("style") << QStringList{"-style", "fusion"};
    QTest::newRow("style in one word") << QStringList{"-style=fusion"};
    QTest::newRow("two dashes") << QStringList{"--platform", "offscreen"};
    QTest::newRow("display and geometry")
        << QStringList{"-display", ":1", "-geometry", "800x640+0+0", "-nograb"};
    // An empty argument list must also be neither answered nor refused.
    QTest::newRow("none") << QStringList{};
}

// The toolkit's own options are neither answered nor refused: Qt takes them.
void TestCommandLine::toolkitOptionsAreNotAnswered() {
    QFETCH(QStringList, arguments);
    // The list is laid out like argv, with the program name first.
    const QStringList line = QStringList{"tarvexterm"} + arguments;
    QVERIFY(!AnswerInformationRequest(line));
    QVERIFY(!RefuseUnknownArguments(line));
    // Only the program name remains, so every argument in each row, including the "--platform" and
    // "-style=fusion" forms, counts as a toolkit option.
    QCOMPARE(WithoutToolkitOptions(line), QStringList{"tarvexterm"});
}

// The build, and so the package, takes its version from the program's own text.
void TestCommandLine::versionMatchesThePackage() {
    QProcess process;
    process.setProcessEnvironment(environmentWith(DisplayKind::None));
    process.start(TARVEXTERM_PATH, {"--version"});
    QVERIFY(process.waitForFinished(20000));
    const QString shown = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    // section(' ', -1) takes the last word of the line, so "TarvexTerm 0.28.00" yields "0.28.00"
    // to compare with TARVEX_PROJECT_VERSION.
    QCOMPARE(shown.section(' ', -1), QString(TARVEX_PROJECT_VERSION));
}

TARVEX_TEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
