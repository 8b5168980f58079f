/*
 * Checks what Qt's accessibility interface reports for the main window: the names and descriptions
 * of its widgets, lamp names that put the colour's meaning into words, names that follow a new
 * reading, and pop-up menus reachable as children and by keyboard. The helpers find widgets by
 * object name below the central widget and fetch their QAccessibleInterface. ShownWindow shows the
 * window while recording its messages. PolledAxis also connects a scripted TCP controller on axis
 * 1, whose reply each test sets before polling by hand.
 */
#include "common/colours.h"
#include "linkfixture.h"
#include "mainwin/u_main.h"
#include "testprogram.h"
#include "uifixture.h"
#include "units/u_unitmenu.h"

#include <QAccessible>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace {
// Other windows have labels of the same names; the main window's are below its
// central widget.
QWidget *mainWidget(const QString &objectName) {
    return f_main->centralWidget()->findChild<QWidget *>(objectName);
}

// Returns null when no widget has the name, so callers fail a check instead of dereferencing it.
QAccessibleInterface *describe(const QString &objectName) {
    QWidget *widget = mainWidget(objectName);
    return widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
}

QString nameOf(const QString &objectName) {
    QAccessibleInterface *described = describe(objectName);
    // A missing widget yields '<no such widget>', which a failed compare then prints in place of a
    // name.
    return described ? described->text(QAccessible::Name) : "<no such widget>";
}

// The main window, shown; what it says is recorded, not shown.
struct ShownWindow {
    // Members are built in declaration order, recorder then windows fixture, before the
    // constructor shows the window, and are torn down in reverse.
    MessageRecorder said;
    WindowsFixture windows;
    ShownWindow() { f_main->show(); }
};

// A controller on axis 1 that gives each poll command the reply the test sets.
struct PolledAxis {
    MessageRecorder said;
    WindowsFixture windows;
    ScriptedPeer peer{ScriptedPeer::Kind::Tcp};
    QByteArray reply;
    PolledAxis() {
        f_main->show();
        // The lambda reads reply through this at each command. A test can therefore set reply
        // after construction, and the next poll answers with it followed by CRLF.
        peer.setScript([this](const QByteArray &) { return ScriptedPeer::Answer{reply + "\r\n"}; });
        ConnectTo(peer);
        // Axis 1 is marked present and current before RefreshControls, so the refreshed controls
        // refer to it.
        TestLink().AxisPresent[1] = true;
        TestLink().CurrentAxis = 1;
        f_main->RefreshControls();
        f_main->Timer1->stop(); // the test polls by hand
    }
};
} // namespace

// Assistive tools read what a sighted user reads: the caption or current text is
// the name, the hint the description; a lamp also says what its colour means.
class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    // The C locale fixes the number text compared below, such as '+0000.000000'.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void namesAndDescriptions_data();
    void namesAndDescriptions();
    void valueLabelNameFollowsNewReading();
    void lampsSayTheirColourInWords_data();
    void lampsSayTheirColourInWords();
    void popupMenusAreChildrenOfTheirWindow();
    void keysOpenPopupMenus_data();
    void keysOpenPopupMenus();
};

void TestAccessibility::namesAndDescriptions_data() {
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");

    // A button that shows a picture has no caption, so its name comes from its hint. Captioned
    // buttons are named by their caption, including an arrow character.
    QTest::newRow("picture button: named by its hint") << "btn_connect"
                                                       << "Connect"
                                                       << "Connect";
    QTest::newRow("button: caption") << "btn_nm"
                                     << "nm"
                                     << "Move absolute";
    QTest::newRow("button with an arrow") << "btn_nr_neg"
                                          << "\u2190 nr"
                                          << "Move relative negative";
    QTest::newRow("two-line hint") << "btn_stopall"
                                   << "STOP ALL"
                                   << "Abort command,\nalternative press ESC";
    QTest::newRow("check box") << "cbx_direct"
                               << "Directmode"
                               << "Send the commands without check to SMC";
    QTest::newRow("position") << "lb_pos"
                              << "+0000.000000"
                              << "Shows current position";
    QTest::newRow("unit") << "lb_unit"
                          << "mm"
                          << "Use right click to change the unit";
    QTest::newRow("error line") << "lb_clerr"
                                << "No Error"
                                << "Use doubleclick to reset the error-message";
    QTest::newRow("motion lamp") << "lb_move"
                                 << "at rest"
                                 << "Moving-status";
    QTest::newRow("group") << "chg_axis"
                           << "Axis Calculator:"
                           << "calculate multiple axes";
    // An edit takes its label's text, leading space included, as both name and description, while
    // the history list has an empty name.
    QTest::newRow("edit: its label") << "ed_spd_stps"
                                     << " Steps to max. velocity"
                                     << " Steps to max. velocity";
    QTest::newRow("history: described like the rest")
        << "lbx_hist"
        << ""
        << "Use doubleclick for copy command into execline\nUse rightclick for popup menu\n"
           "The maximum of lines is 100!";
}

void TestAccessibility::namesAndDescriptions() {
    QFETCH(QString, widget);
    QFETCH(QString, name);
    QFETCH(QString, description);
    ShownWindow window;
    QAccessibleInterface *described = describe(widget);
    QVERIFY(described);
    QCOMPARE(described->text(QAccessible::Name), name);
    QCOMPARE(described->text(QAccessible::Description), description);
}

void TestAccessibility::valueLabelNameFollowsNewReading() {
    PolledAxis axis;
    // A reply of '12.500000' is shown as '+0012.500000': a sign, four integer digits and six
    // decimals, and the label's accessible name follows it. The default factor of 1 prints with
    // ten decimals.
    axis.reply = "12.500000";
    QVERIFY(f_main->PollAndShowPosition());
    QCOMPARE(nameOf("lb_pos"), QString("+0012.500000"));
    f_main->ShowScaleFactor();
    QCOMPARE(nameOf("lb_scalefac"), QString("Scalefactor= 1.0000000000"));
}

void TestAccessibility::lampsSayTheirColourInWords_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("lamp");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("words");

    // Each lamp keeps its caption, and only its accessible name changes. 'nst' replies 1 and 0
    // give MOVING and 'at rest', and a reply that is not a number adds 'no valid reply'.
    QTest::newRow("moving") << "nst" << QByteArray("1") << "lb_move"
                            << "MOVING"
                            << "MOVING";
    QTest::newRow("at rest") << "nst" << QByteArray("0") << "lb_move"
                             << "MOVING"
                             << "at rest";
    QTest::newRow("no valid status") << "nst" << QByteArray("x") << "lb_move"
                                     << "MOVING"
                                     << "MOVING no valid reply";
    QTest::newRow("outside the closed-loop window") << "nst" << QByteArray("0") << "lb_clwdw"
                                                    << "CW"
                                                    << "CW outside";
    QTest::newRow("inside the closed-loop window") << "nst" << QByteArray("32") << "lb_clwdw"
                                                   << "CW"
                                                   << "CW inside";
    QTest::newRow("safety device active") << "nst" << QByteArray("128") << "lb_sd"
                                          << "SD"
                                          << "SD active";
    QTest::newRow("safety device alarm") << "nst" << QByteArray("192") << "lb_sd"
                                         << "SD"
                                         << "SD alarm";
    // The two-word reply '1 0' gives E1 active and E2 free, while the single word '10' gives no
    // valid reply.
    QTest::newRow("calibration switch active") << "getswst" << QByteArray("1 0") << "lb_E1"
                                               << "E1"
                                               << "E1 active";
    QTest::newRow("range switch free") << "getswst" << QByteArray("1 0") << "lb_E2"
                                       << "E2"
                                       << "E2 free";
    QTest::newRow("no valid switches") << "getswst" << QByteArray("10") << "lb_E1"
                                       << "E1"
                                       << "E1 no valid reply";
}

// The screen keeps showing the caption in its colour; only assistive tools get
// the words.
void TestAccessibility::lampsSayTheirColourInWords() {
    QFETCH(QString, command);
    QFETCH(QByteArray, reply);
    QFETCH(QString, lamp);
    QFETCH(QString, caption);
    QFETCH(QString, words);
    PolledAxis axis;
    axis.reply = reply;
    if (command == "nst")
        f_main->PollAndShowStatus();
    else
        f_main->PollAndShowSwitches();
    const auto *label = qobject_cast<QLabel *>(mainWidget(lamp));
    QVERIFY(label);
    QCOMPARE(label->text(), caption);
    QCOMPARE(nameOf(lamp), words);
}

void TestAccessibility::popupMenusAreChildrenOfTheirWindow() {
    ShownWindow shown;
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(f_main);
    QVERIFY(window);
    QStringList found;
    // Walks the window's accessible children and keeps only those whose object is a QMenu that is
    // its own top-level window.
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface *child = window->child(i);
        auto *menu = child ? qobject_cast<QMenu *>(child->object()) : nullptr;
        if (!menu || !menu->isWindow())
            continue;
        QCOMPARE(child->role(), QAccessible::PopupMenu);
        // indexOfChild must give back the same index, so a tool can move between the window's
        // children and the menu.
        QCOMPARE(window->indexOfChild(child), i);
        QStringList items;
        for (int item = 0; item < child->childCount(); ++item)
            items << child->child(item)->text(QAccessible::Name);
        found << menu->objectName() + ": " + items.join(", ");
    }
    // Sorted because the order of the window's children is not part of the check.
    found.sort();
    QCOMPARE(found, (QStringList{"PopupMenu1: Clear, Save To File",
                                 "PopupMenu2: Linear Unit, Rotation Unit"}));
}

void TestAccessibility::keysOpenPopupMenus_data() {
    QTest::addColumn<QString>("owner");
    QTest::addColumn<bool>("unitMenu");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("menu key on the history")
        << "lbx_hist" << false << int(Qt::Key_Menu) << int(Qt::NoModifier);
    QTest::newRow("Shift+F10 on the history")
        << "lbx_hist" << false << int(Qt::Key_F10) << int(Qt::ShiftModifier);
    QTest::newRow("menu key on the unit")
        << "lb_unit" << true << int(Qt::Key_Menu) << int(Qt::NoModifier);
}

void TestAccessibility::keysOpenPopupMenus() {
    QFETCH(QString, owner);
    QFETCH(bool, unitMenu);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    ShownWindow window;
    QWidget *target = mainWidget(owner);
    // The static_cast to QMenu lets both menus go through one pointer.
    QMenu *popup = unitMenu ? static_cast<QMenu *>(f_main->PopupMenu2) : f_main->PopupMenu1;
    QVERIFY(target && popup);
    // The owner must accept Tab focus, or a keyboard user could not reach it to press the key.
    QVERIFY(target->focusPolicy() & Qt::TabFocus);
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // QTRY_VERIFY keeps checking until the menu appears or its timeout runs out.
    QTRY_VERIFY(popup->isVisible());
    popup->hide();
    QTest::keyClick(target, Qt::Key_F10);
    // Gives the event loop time to show the menu in case F10 alone did open it.
    QTest::qWait(50);
    QVERIFY(!popup->isVisible()); // F10 alone is the menu bar's key, not the pop-up's
}

TARVEX_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
