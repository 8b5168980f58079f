/*
 * Drives the Tf_scale dialog through its widgets against the shared Units, link and hint state,
 * which init and cleanup reset around each test. The dialog edits a per-axis copy of the factors,
 * read through FactorInDialog; "&Ok" writes it to Units with the matching position formats and one
 * scaleFactorsChanged signal, while cancel leaves Units alone. Further tests cover the axis
 * selector, the clear button, the hint gate and the six information labels filled by asking a
 * scripted TCP peer for pitch and velocity.
 */
#include "common/shared.h"
#include "link/linkstate.h"
#include "linkfixture.h"
#include "retype.h"
#include "testprogram.h"
#include "units/positionformat.h"
#include "units/u_scalefactors.h"
#include "units/unitstate.h"

#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolTip>

namespace {
// Collects the labels as pitch, position and velocity pairs, controller before stage, in the order
// the information rows list them.
QStringList informationOf(const Tf_scale &dialog) {
    return {dialog.lb_c_pth->text(), dialog.lb_s_pth->text(), dialog.lb_c_pos->text(),
            dialog.lb_s_pos->text(), dialog.lb_c_vel->text(), dialog.lb_s_vel->text()};
}

} // namespace

class TestScaleDialog : public QObject {
    Q_OBJECT
private slots:
    // The C locale makes the dialog print factors with a point, so texts such as "3.0000000000"
    // hold on any machine.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void init() {
        ResetUnits();
        ResetLinkAndLog();
    }
    void cleanup() { ResetLinkAndLog(); }

    void typedFactor_data();
    void typedFactor();
    void refusedFactorTurnsFieldRed_data();
    void refusedFactorTurnsFieldRed();
    void cancelKeepsFactors();
    void clearTouchesOneAxis();
    void axisSelectorShowsTheCopy();
    void enterSelectsOnlyKnownAxes();
    void hintsHeldBackWhileShowHintsIsOff();
    void liveInformation_data();
    void liveInformation();
};

// Zero in any spelling and text that is no number stay in the field but not in the copy, which
// keeps the 3.0 set beforehand; a negative factor is taken.
void TestScaleDialog::typedFactor_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("stored");
    QTest::newRow("comma becomes point") << "2,5"
                                         << "2.5" << 2.5;
    QTest::newRow("zero stores nothing") << "0"
                                         << "0" << 3.0;
    QTest::newRow("zero with decimals stores nothing") << "0,00"
                                                       << "0.00" << 3.0;
    QTest::newRow("not a number stores nothing") << "x"
                                                 << "x" << 3.0;
    QTest::newRow("negative") << "-0,5"
                              << "-0.5" << -0.5;
}

// The copy keeps the last usable value typed; "&Ok" writes it and the matching
// position format back.
void TestScaleDialog::typedFactor() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(double, stored);
    SetScaleFactor(2, 3.0);
    Tf_scale dialog;
    QSignalSpy changed(&dialog, &Tf_scale::scaleFactorsChanged);
    dialog.SetAxis(2);
    dialog.show();
    QCOMPARE(dialog.ed_scalefac->text(), QString("3.0000000000"));
    Retype(dialog.ed_scalefac, typed);
    QCOMPARE(dialog.ed_scalefac->text(), shown);
    QCOMPARE(dialog.FactorInDialog(2), stored);
    dialog.btn_ok->click();
    QCOMPARE(Units.ScaleFactor[2], stored);
    QCOMPARE(Units.PositionFormat[2], PositionFormatFor(stored));
    QCOMPARE(changed.count(), 1);
}

// Each value is refused: eleven decimals, 4e-11 which rounds to 0 at ten decimals, 1e306 and NaN.
void TestScaleDialog::refusedFactorTurnsFieldRed_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("eleven decimals") << "0.12345678901";
    QTest::newRow("would be saved as 0") << "0.00000000004";
    QTest::newRow("huge") << "1e306";
    QTest::newRow("NaN") << "nan";
}

// A factor the settings file could not write back is refused like a 0, and the
// operator sees that the field holds something other than the factor.
void TestScaleDialog::refusedFactorTurnsFieldRed() {
    QFETCH(QString, text);
    SetScaleFactor(2, 3.0);
    Tf_scale dialog;
    dialog.SetAxis(2);
    dialog.show();
    // The normal base colour is read after show, so the test can check that an accepted value
    // restores it exactly.
    const QColor normal = dialog.ed_scalefac->palette().color(QPalette::Base);
    dialog.ed_scalefac->setText(text);
    QCOMPARE(dialog.FactorInDialog(2), 3.0);
    QCOMPARE(dialog.ed_scalefac->palette().color(QPalette::Base), QColor(255, 0, 0));
    dialog.ed_scalefac->setText("2");
    QCOMPARE(dialog.FactorInDialog(2), 2.0);
    QCOMPARE(dialog.ed_scalefac->palette().color(QPalette::Base), normal);
}

void TestScaleDialog::cancelKeepsFactors() {
    Tf_scale dialog;
    dialog.SetAxis(1);
    dialog.show();
    Retype(dialog.ed_scalefac, "4");
    dialog.btn_cancel->click();
    // After ResetUnits axis 1 holds 1.0, so this shows the typed 4 never left the copy.
    QCOMPARE(Units.ScaleFactor[1], 1.0);
    dialog.show();
    QCOMPARE(dialog.FactorInDialog(1), 1.0); // the copy is refreshed on every show
}

void TestScaleDialog::clearTouchesOneAxis() {
    for (int axis = 1; axis <= MaxAxis; ++axis)
        SetScaleFactor(axis, 2.0);
    Tf_scale dialog;
    dialog.SetAxis(3);
    dialog.show();
    // Clear resets only the selected axis 3, in the field and the copy; axes 2 and 4, and axis 16
    // after "&Ok", keep 2.0.
    dialog.btn_clear->click();
    QCOMPARE(dialog.ed_scalefac->text(), QString("1.0000000000"));
    QCOMPARE(dialog.FactorInDialog(3), 1.0);
    QCOMPARE(dialog.FactorInDialog(2), 2.0);
    QCOMPARE(dialog.FactorInDialog(4), 2.0);
    dialog.btn_ok->click();
    QCOMPARE(Units.ScaleFactor[3], 1.0);
    QCOMPARE(Units.ScaleFactor[2], 2.0);
    QCOMPARE(Units.ScaleFactor[16], 2.0);
}

void TestScaleDialog::axisSelectorShowsTheCopy() {
    SetScaleFactor(2, 1.0 / 3.0);
    Tf_scale dialog;
    dialog.SetAxis(1);
    dialog.show();
    Retype(dialog.ed_scalefac, "5");
    dialog.spe_axis->setValue(2);
    QCOMPARE(dialog.ed_scalefac->text(), QString("0.3333333333"));
    dialog.spe_axis->setValue(1);
    QCOMPARE(dialog.ed_scalefac->text(), QString("5.0000000000"));
    dialog.btn_ok->click();
    QCOMPARE(Units.ScaleFactor[1], 5.0);
    QCOMPARE(Units.ScaleFactor[2], 1.0 / 3.0); // showing it did not round it
}

void TestScaleDialog::enterSelectsOnlyKnownAxes() {
    // With LastAxis at 4, entering 9 is rejected and both value and text return to 1, while 3 is
    // accepted and shows axis 3's 7.0.
    TestLink().LastAxis = 4;
    SetScaleFactor(3, 7.0);
    Tf_scale dialog;
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    dialog.SetAxis(1);
    dialog.show();
    dialog.spe_axis->selectAll();
    QTest::keyClicks(dialog.spe_axis, "9");
    QTest::keyClick(dialog.spe_axis, Qt::Key_Return);
    QCOMPARE(dialog.spe_axis->value(), 1);
    QCOMPARE(dialog.spe_axis->text(), QString("1"));
    dialog.spe_axis->selectAll();
    QTest::keyClicks(dialog.spe_axis, "3");
    QTest::keyClick(dialog.spe_axis, Qt::Key_Return);
    QCOMPARE(dialog.spe_axis->value(), 3);
    QCOMPARE(dialog.ed_scalefac->text(), QString("7.0000000000"));
    QCOMPARE(accepted.count(), 0); // Enter there is not "&Ok"
}

void TestScaleDialog::hintsHeldBackWhileShowHintsIsOff() {
    Tf_scale dialog;
    dialog.show();
    // The ToolTip help event goes through the application's notify, where the gate can consume it;
    // true with no tooltip visible means it did.
    InstallHintGate();
    QHelpEvent ask(QEvent::ToolTip, QPoint(1, 1), dialog.btn_clear->mapToGlobal(QPoint(1, 1)));
    ShowHintsOn = false;
    QVERIFY(QCoreApplication::instance()->notify(dialog.btn_clear, &ask)); // held back
    QVERIFY(!QToolTip::isVisible());
    ShowHintsOn = true;
    QCOMPARE(dialog.btn_clear->toolTip(), QString("Sets all scale-factors to \"1.0\""));
}

void TestScaleDialog::liveInformation_data() {
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("pitchReply");
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QStringList>("texts");
    // Both asked lines name axis 2, pitch first. With pitch 1.0, factor 2.0 and velocity 10.5 the
    // rows expect 1 mm and 2°, 0.5 mm and 1°, then 10.5 mm/s and 21°/s. A pitch that is no number
    // blanks the four pitch and position labels only; an absent axis or no connection sends
    // nothing and leaves all six empty.
    const QByteArray asked = " 2 getpitch\r\n 2 gnv\r\n";
    const QStringList none(6);
    QTest::newRow("present axis") << true << true << QByteArray("1.0") << asked
                                  << QStringList{"1.0000000000mm",    "2.0000000000\u00B0",
                                                 "0.5000000000mm",    "1.0000000000\u00B0",
                                                 "10.5000000000mm/s", "21.0000000000\u00B0/s"};
    QTest::newRow("pitch not a number")
        << true << true << QByteArray("?") << asked
        << QStringList{"", "", "", "", "10.5000000000mm/s", "21.0000000000\u00B0/s"};
    QTest::newRow("absent axis asks nothing")
        << true << false << QByteArray("1.0") << QByteArray() << none;
    QTest::newRow("not connected asks nothing")
        << false << true << QByteArray("1.0") << QByteArray() << none;
}

void TestScaleDialog::liveInformation() {
    QFETCH(bool, connected);
    QFETCH(bool, present);
    QFETCH(QByteArray, pitchReply);
    QFETCH(QByteArray, sent);
    QFETCH(QStringList, texts);
    ScriptedPeer peer(ScriptedPeer::Kind::Tcp);
    peer.setScript([pitchReply](const QByteArray &line) {
        const QByteArray reply = line.endsWith("getpitch") ? pitchReply : QByteArray("10.5");
        return ScriptedPeer::Answer{reply + "\r\n"};
    });
    QVERIFY(ConnectTo(peer));
    // The real connection is made first and only the Connected flag overridden, so the peer still
    // records any line sent in the not-connected row.
    TestLink().Connected = connected;
    TestLink().AxisPresent[2] = present;
    SetScaleFactor(2, 2.0);
    Units.UnitName[2] = Units.RotationUnit;
    Tf_scale dialog;
    dialog.SetAxis(2);
    dialog.show();
    QCOMPARE(informationOf(dialog), texts);
    QCOMPARE(peer.received(), sent);
}

TARVEX_TEST_MAIN(TestScaleDialog)
#include "tst_scaledialog.moc"
