/*
 * Checks ComputeControlStates against a table: each row gives a ControlInputs and the names of the
 * governed items that must be on, and states() requires every item in byName to be on exactly when
 * its name is listed, so anything unlisted must be off. connectedTo builds a connected baseline,
 * atRest is the on-set for a tarvex-nt axis at rest, and with() derives most other rows from
 * atRest by removing and adding names.
 */
#include "linkfixture.h"
#include "mainwin/controlstate.h"
#include "testprogram.h"

#include <QTest>

// Needed so ControlInputs can be a QTest data column read back with QFETCH.
Q_DECLARE_METATYPE(ControlInputs)

namespace {
// Every governed item by name, so a case can list just the ones that are on.
QMap<QString, bool> byName(const ControlStates &s) {
    // states() only checks the items in this map, so a governed item left out here is never
    // tested, whatever its value.
    return {
        {"port", s.port},
        {"connect", s.connect},
        {"connectVisible", s.connectVisible},
        {"disconnect", s.disconnect},
        {"disconnectVisible", s.disconnectVisible},
        {"disconnectButton", s.disconnectButton},
        {"rescan", s.rescan},
        {"rescanVisible", s.rescanVisible},
        {"calcAndScale", s.calcAndScale},
        {"readConfig", s.readConfig},
        {"connectedOnly", s.connectedOnly},
        {"execute", s.execute},
        {"axisAtRest", s.axisAtRest},
        {"options", s.options},
        {"firmwareUpdate", s.firmwareUpdate},
        {"sarolHelp", s.sarolHelp},
        {"downloadClone", s.downloadClone},
        {"clDiagnostic", s.clDiagnostic},
        {"axisConnected", s.axisConnected},
        {"axisWork", s.axisWork},
        {"closedLoopMenu", s.closedLoopMenu},
        {"powerup", s.powerup},
        {"userVariables", s.userVariables},
        {"speedModeButton", s.speedModeButton},
        {"panelVisible", s.panelVisible},
        {"closedLoopVisible", s.closedLoopVisible},
        {"closeButton", s.closeButton},
        {"aliveVisible", s.aliveVisible},
        {"axisSelector", s.axisSelector},
        {"multiAxisGroup", s.multiAxisGroup},
        {"polling", s.polling},
    };
}

// Baseline for the connected rows: the link is open and answered, the axis is present, the traits
// come from the given type, and the help file and alive display are both on; axisCount defaults to
// three axes.
ControlInputs connectedTo(const QString &type, int axisCount = 3) {
    ControlInputs in;
    in.linkOpen = in.connected = in.axisPresent = true;
    in.traits = ShippedTraits(type);
    in.axisCount = axisCount;
    in.showAlive = true;
    in.helpFileExists = true;
    return in;
}

// The on-set for connectedTo("tarvex-nt") with nothing moving, held or open beside it; the last
// four names follow from the tarvex-nt traits, so rows for other types remove them.
const QStringList atRest = {
    "disconnect", "disconnectVisible", "disconnectButton", "rescan", "rescanVisible",
    "calcAndScale", "readConfig", "connectedOnly", "execute", "axisAtRest", "downloadClone",
    "axisConnected", "axisWork", "powerup", "speedModeButton", "panelVisible", "closeButton",
    "aliveVisible", "axisSelector", "multiAxisGroup", "polling", "sarolHelp",
    // a "tarvex-nt" bus
    "options", "firmwareUpdate", "userVariables", "closedLoopMenu"};

// Removals happen before additions, so a name in both lists ends up on; removeAll drops every copy
// of a name. base is taken by value, so atRest itself never changes, e.g. with(atRest, {},
// {"speedModeButton"}) is atRest without that one name.
QStringList with(QStringList base, const QStringList &add, const QStringList &remove = {}) {
    for (const QString &name : remove)
        base.removeAll(name);
    return base + add;
}
} // namespace

class TestControlState : public QObject {
    Q_OBJECT
private slots:
    void states_data();
    void states();
};

void TestControlState::states_data() {
    QTest::addColumn<ControlInputs>("in");
    QTest::addColumn<QStringList>("on");

    // A default-constructed ControlInputs is the closed state: no link open, nothing connected.
    ControlInputs closed;
    QTest::newRow("closed") << closed
                            << QStringList{"port", "connect", "connectVisible", "calcAndScale",
                                           "closeButton"};
    ControlInputs none = closed;
    // With no serial device, only "connect" goes off compared with the closed row.
    none.noSerialDevice = true;
    QTest::newRow("no serial device")
        << none << QStringList{"port", "connectVisible", "calcAndScale", "closeButton"};
    // none has already been streamed into the previous row, so this change reaches only the next
    // row, where TCP brings "connect" back.
    none.useTcp = true;
    QTest::newRow("no serial device, TCP")
        << none << QStringList{"port", "connect", "connectVisible", "calcAndScale", "closeButton"};

    ControlInputs silent;
    // An open link that never answered: the disconnect and rescan controls are on, but nothing
    // that needs a controller is.
    silent.linkOpen = true;
    QTest::newRow("open without answer")
        << silent << QStringList{"disconnect",    "disconnectVisible", "disconnectButton", "rescan",
                                 "rescanVisible", "calcAndScale",      "closeButton"};

    QTest::newRow("connected, axis present") << connectedTo("tarvex-nt") << atRest;

    ControlInputs absent = connectedTo("tarvex-nt");
    // Without the axis, every axis-bound item goes off, and of the tarvex-nt trait items only
    // firmwareUpdate stays on.
    absent.axisPresent = false;
    QTest::newRow("connected, axis absent")
        << absent
        << QStringList{"disconnect",     "disconnectVisible", "disconnectButton", "rescan",
                       "rescanVisible",  "calcAndScale",      "readConfig",       "connectedOnly",
                       "execute",        "closeButton",       "aliveVisible",     "axisSelector",
                       "multiAxisGroup", "sarolHelp",         "firmwareUpdate"};

    ControlInputs moving = connectedTo("tarvex-nt");
    moving.moving = true;
    QTest::newRow("moving") << moving
                            << with(atRest, {},
                                    {"disconnectButton", "rescan", "readConfig", "axisAtRest",
                                     "downloadClone", "closeButton", "options"});

    // Whatever holds the link, nothing may start beside it: only the stops, the
    // fields typed into and what merely shows stay.
    ControlInputs held = connectedTo("tarvex-nt");
    held.linkHeld = true;
    QTest::newRow("an operation holds the link")
        << held
        << QStringList{"disconnectVisible", "rescanVisible", "calcAndScale", "connectedOnly",
                       "axisConnected",     "panelVisible",  "closeButton",  "aliveVisible",
                       "multiAxisGroup",    "polling",       "sarolHelp",    "firmwareUpdate"};
    ControlInputs heldClosed = closed;
    // Held while closed also turns off port and connect, leaving three items from the closed row.
    heldClosed.linkHeld = true;
    QTest::newRow("connecting") << heldClosed
                                << QStringList{"connectVisible", "calcAndScale", "closeButton"};

    ControlInputs speed = connectedTo("tarvex-nt");
    speed.speedModeOpen = true;
    QTest::newRow("speed window open") << speed << with(atRest, {}, {"speedModeButton"});

    // Two orvan axes: closedLoopVisible comes on without closedLoop being set, and the tarvex-nt
    // trait items go off.
    QTest::newRow("orvan") << connectedTo("orvan", 2)
                           << with(atRest, {"closedLoopVisible"},
                                   {"calcAndScale", "readConfig", "downloadClone", "powerup",
                                    "multiAxisGroup", "options", "firmwareUpdate", "userVariables",
                                    "closedLoopMenu"});

    ControlInputs nt = connectedTo("tarvex-nt");
    nt.closedLoop = true;
    QTest::newRow("tarvex-nt closed loop")
        << nt << with(atRest, {"closedLoopVisible", "clDiagnostic"});

    ControlInputs tx = connectedTo("tarvex", 1);
    tx.helpFileExists = false;
    tx.showAlive = false;
    QTest::newRow("tarvex, one axis, no help")
        << tx
        << with(atRest, {},
                {"axisSelector", "multiAxisGroup", "sarolHelp", "aliveVisible", "closedLoopMenu"});
}

void TestControlState::states() {
    QFETCH(ControlInputs, in);
    QFETCH(QStringList, on);
    // Iterates the computed states rather than the expected names, so an expected name that
    // matches no item is ignored.
    const QMap<QString, bool> states = byName(ComputeControlStates(in));
    for (auto it = states.cbegin(); it != states.cend(); ++it)
        QVERIFY2(it.value() == on.contains(it.key()), qPrintable(it.key()));
}

TARVEX_TEST_APPLESS_MAIN(TestControlState)
#include "tst_controlstate.moc"
