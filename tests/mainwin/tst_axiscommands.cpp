/*
 * Checks the command lines that the axis buttons and the stop actions produce. Button rows set a
 * scale factor for the axis and compare AxisButtonLine with the expected text for a controller
 * type's command dialect. Stop rows connect a scripted TCP peer and force Link.Connected. They
 * then check both the history text SendStop returns and what reaches the peer.
 */
#include "link/linkstate.h"
#include "linkfixture.h"
#include "mainwin/axiscommands.h"
#include "testprogram.h"
#include "units/unitstate.h"

#include <QTest>

// Registered so both enums can be QTest columns.
Q_DECLARE_METATYPE(AxisButton)
Q_DECLARE_METATYPE(StopSource)

class TestAxisCommands : public QObject {
    Q_OBJECT
private slots:
    // Controllers read only a decimal point, whatever the operator's locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void init() {
        ResetLinkAndLog();
        // Units are reset so that a factor set by one row does not carry into the next.
        ResetUnits();
    }
    void cleanup() { ResetLinkAndLog(); }

    void buttonLines_data();
    void buttonLines();
    void storedZeroFactorNeverDivides();
    void stopHistory_data();
    void stopHistory();
};

void TestAxisCommands::buttonLines_data() {
    QTest::addColumn<AxisButton>("button");
    QTest::addColumn<int>("axis");
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("target");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("line");
    using B = AxisButton;
    const QString nt = "tarvex-nt";
    // Targets are divided by the axis factor and printed with six decimals, so 1.0 at factor 3
    // gives 0.333333. The negative relative button negates the result: 2.0 at factor 3 gives
    // -0.666667, and -5.0 gives 5.000000.
    QTest::newRow("nm") << B::MoveAbsolute << 2 << 1.0 << 12.3456 << nt << "12.345600 2 nm";
    QTest::newRow("nm factor 2") << B::MoveAbsolute << 1 << 2.0 << 1.0 << nt << "0.500000 1 nm";
    QTest::newRow("nm factor 3 rounds")
        << B::MoveAbsolute << 3 << 3.0 << 1.0 << nt << "0.333333 3 nm";
    QTest::newRow("nr negative, negative target")
        << B::MoveRelativeNegative << 1 << 1.0 << -5.0 << nt << "5.000000 1 nr";
    QTest::newRow("nr negative factor 3")
        << B::MoveRelativeNegative << 1 << 3.0 << 2.0 << nt << "-0.666667 1 nr";
    QTest::newRow("nr positive, negative target")
        << B::MoveRelativePositive << 16 << 1.0 << -5.0 << nt << "-5.000000 16 nr";
    // Calibrate, range measure and save ignore the target, and home sends a bare 0 whatever the
    // factor. The orvan dialect drops the axis from save and reset and turns axis-on into 'init'.
    QTest::newRow("ncal") << B::Calibrate << 2 << 3.0 << 7.0 << nt << "2 ncal";
    QTest::newRow("nrm") << B::RangeMeasure << 2 << 1.0 << 7.0 << nt << "2 nrm";
    QTest::newRow("home ignores factor") << B::GoHome << 2 << 3.0 << 7.0 << nt << "0 2 nm";
    QTest::newRow("define home") << B::DefineHome << 2 << 1.0 << 7.0 << nt << "0 2 setnpos";
    QTest::newRow("nsave") << B::Save << 2 << 1.0 << 0.0 << nt << "2 nsave";
    QTest::newRow("orvan save") << B::Save << 2 << 1.0 << 0.0 << "orvan"
                                << "save";
    QTest::newRow("nreset") << B::Reset << 2 << 1.0 << 0.0 << nt << "2 nreset";
    QTest::newRow("orvan reset") << B::Reset << 2 << 1.0 << 0.0 << "orvan"
                                 << "reset";
    QTest::newRow("AF") << B::AxisOn << 2 << 1.0 << 0.0 << nt << "1 2 setaxis";
    QTest::newRow("orvan AF") << B::AxisOn << 2 << 1.0 << 0.0 << "orvan"
                              << "2 init";
}

void TestAxisCommands::buttonLines() {
    QFETCH(AxisButton, button);
    QFETCH(int, axis);
    QFETCH(double, factor);
    QFETCH(double, target);
    QFETCH(QString, type);
    SetScaleFactor(axis, factor);
    QTEST(AxisButtonLine(button, axis, target, ShippedTraits(type).dialect), "line");
}

// A settings file edited by hand can leave a 0 in the factors.
void TestAxisCommands::storedZeroFactorNeverDivides() {
    Units.ScaleFactor[1] = 0.0;
    // With a stored factor of 0 the target goes out unscaled, so 2.5 becomes '2.500000'.
    QCOMPARE(AxisButtonLine(AxisButton::MoveAbsolute, 1, 2.5, CommandDialect::Standard),
             QString("2.500000 1 nm"));
}

void TestAxisCommands::stopHistory_data() {
    QTest::addColumn<StopSource>("source");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("ctrlC");
    // STOP ALL always yields the 'Ctrl+c' history entry, even when nothing is sent, while Escape
    // yields it only when connected.
    QTest::newRow("STOP ALL") << StopSource::StopAllButton << true << true;
    QTest::newRow("STOP ALL, nothing sent") << StopSource::StopAllButton << false << true;
    QTest::newRow("Escape") << StopSource::EscapeKey << true << true;
    QTest::newRow("Escape, nothing sent") << StopSource::EscapeKey << false << false;
}

void TestAxisCommands::stopHistory() {
    QFETCH(StopSource, source);
    QFETCH(bool, connected);
    QFETCH(bool, ctrlC);
    ScriptedPeer peer(ScriptedPeer::Kind::Tcp);
    QVERIFY(ConnectTo(peer));
    // The transport is open in every row, so only the Connected flag decides whether the stop is
    // sent.
    TestLink().Connected = connected;

    const auto history = SendStop(source);
    QCOMPARE(history.has_value(), ctrlC);
    if (history)
        QCOMPARE(*history, QString("Ctrl+c"));
    // When connected, the peer must see byte 0x03 followed by CRLF within a second. Otherwise no
    // CRLF-terminated line may arrive within 100 ms.
    if (connected)
        QVERIFY(peer.waitForTail("\x03\r\n", 1000));
    else
        QVERIFY(!peer.waitForTail("\r\n", 100));
}

TARVEX_TEST_GUILESS_MAIN(TestAxisCommands)
#include "tst_axiscommands.moc"
