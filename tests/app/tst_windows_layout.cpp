#include "cmdlist/listshared.h"
#include "link/linkstate.h"
#include "linkfixture.h"
#include "mainwin/u_main.h"
#include "params/u_paramdialog.h"
#include "testprogram.h"
#include "uifixture.h"
#include "units/unitstate.h"
#include "windowlist.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTest>

namespace {
// A window shows what its opening shows once the opening's own steps are done.
constexpr int OpeningMs = 300;

QString describe(const QWidget *widget) {
    const QString name = widget->objectName().isEmpty() ? QString(widget->metaObject()->className())
                                                        : widget->objectName();
    const QString text = widget->property("text").toString();
    return text.isEmpty() ? name : name + " \"" + text + "\"";
}

QString sizeText(QSize size) {
    return QString("%1x%2").arg(size.width()).arg(size.height());
}

// The parts of a spin box, a combo box or a scroll area are laid out by it, and
// what scrolls inside a scroll area may well reach beyond what it shows.
bool partOfAnother(const QWidget *widget, const QWidget *window) {
    if (widget->objectName().startsWith("qt_"))
        return true;
    for (const QWidget *up = widget->parentWidget(); up && up != window; up = up->parentWidget()) {
        if (qobject_cast<const QAbstractSpinBox *>(up) || qobject_cast<const QComboBox *>(up) ||
            qobject_cast<const QAbstractScrollArea *>(up))
            return true;
    }
    return false;
}

// The style asks 80 pixels and a wide margin of every captioned push button
// whatever its caption; what the caption itself needs is its text and picture
// inside the button's frame, a pixel clear of it on each side.
QSize captionNeeds(const QPushButton *button) {
    const int border =
        2 * (button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button) + 1);
    QSize contents = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
    if (!button->icon().isNull())
        contents.rwidth() += button->iconSize().width() + 4;
    return {contents.width() + border, button->minimumSizeHint().height()};
}

// What a widget needs to show itself whole: a text shown whole (labels,
// buttons, the current entry of a combo box) needs its size hint, a wrapped text
// its height for the width it has, anything else its minimum size hint.
QSize needed(const QWidget *widget) {
    if (const auto *button = qobject_cast<const QPushButton *>(widget))
        return captionNeeds(button);
    const auto *label = qobject_cast<const QLabel *>(widget);
    if (label && label->wordWrap())
        return {label->minimumSizeHint().width(), label->heightForWidth(label->width())};
    if (label || qobject_cast<const QAbstractButton *>(widget) ||
        qobject_cast<const QComboBox *>(widget))
        return widget->sizeHint().expandedTo(widget->minimumSizeHint());
    return widget->minimumSizeHint();
}

QStringList layoutFaults(const QWidget *window) {
    QStringList faults;
    for (const QWidget *widget : window->findChildren<QWidget *>()) {
        if (widget->isWindow() || !widget->isVisibleTo(window) || partOfAnother(widget, window))
            continue;
        const QWidget *parent = widget->parentWidget();
        if (!parent->rect().contains(widget->geometry()))
            faults << describe(widget) + " reaches out of " + describe(parent);
        const QSize need = needed(widget);
        if (widget->width() < need.width() || widget->height() < need.height())
            faults << describe(widget) + " has " + sizeText(widget->size()) + " but needs " +
                          sizeText(need);
    }
    return faults;
}

// Every fault is listed, not only as many as a failure message holds.
bool fitsWhole(const QWidget *window) {
    const QStringList faults = layoutFaults(window);
    for (const QString &fault : faults)
        qWarning().noquote() << fault;
    return faults.isEmpty();
}

void savePicture(QWidget *window) {
    QDir().mkpath(WINDOW_PICTURES_DIR);
    window->grab().save(QDir(WINDOW_PICTURES_DIR).filePath(window->objectName() + ".png"));
}

// The program started on the shipped data, with a controller type chosen so that
// the windows built from its files (power-up options, axis types, help) have them.
struct StartedProgram {
    MessageRecorder said;
    WindowsFixture windows;
    StartedProgram() {
        ResetUnits();
        windows.installControllerData();
        f_main->show();
        SetShippedControllerType("tarvex-nt");
        TestLink().ControllerDir = "tarvex-nt";
    }
};
} // namespace

class TestWindowsLayout : public QObject {
    Q_OBJECT
private slots:
    void mainWindow();
    void everyOtherWindow_data();
    void everyOtherWindow();
};

void TestWindowsLayout::mainWindow() {
    StartedProgram program;
    QVERIFY(QTest::qWaitForWindowExposed(f_main));
    QCOMPARE(f_main->size(), QSize(800, 640));
    QVERIFY(fitsWhole(f_main));

    // Connected, the status panel shows; a long unit name is shown whole.
    ScriptedPeer axis(ScriptedPeer::Kind::Tcp);
    axis.setScript([](const QByteArray &) { return ScriptedPeer::Answer{"0\r\n"}; });
    QVERIFY(ConnectTo(axis));
    TLinkState &link = TestLink();
    link.AxisPresent[1] = true;
    link.AxisCount = link.LowestAxis = link.HighestAxis = link.CurrentAxis = 1;
    Units.UnitName[1] = "micrometer";
    f_main->RefreshControls();
    f_main->Timer1->stop();
    QTest::qWait(OpeningMs);
    QVERIFY(f_main->lb_unit->isVisible());
    QCOMPARE(f_main->lb_unit->text(), QString("micrometer"));
    savePicture(f_main);
    QVERIFY(fitsWhole(f_main));

    // Shrunk as far as it goes, STOP ALL, the panel, the command line and the
    // calculator are still whole.
    f_main->resize(640, 480);
    QCOMPARE(f_main->size(), f_main->minimumSize());
    QVERIFY(f_main->btn_stopall->isVisible());
    QVERIFY(fitsWhole(f_main));
}

void TestWindowsLayout::everyOtherWindow_data() {
    AddProgramWindowRows();
}

// Each window opens as the operator first sees it, at the size it is made with.
void TestWindowsLayout::everyOtherWindow() {
    QFETCH(int, index);
    StartedProgram program;
    ResetListShared();
    ListShared.DelayCounter = 30; // the delay window closes at once without a wait
    QDialog *window = ProgramWindows()[index].reach();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTest::qWait(OpeningMs);
    QVERIFY(window->isVisible());
    // The parameter dialogs keep the size their fields were laid out for.
    if (qobject_cast<TParamDialog *>(window))
        QCOMPARE(window->minimumSize(), window->maximumSize());
    savePicture(window);
    const bool whole = fitsWhole(window);
    window->close();
    ResetListShared();
    QVERIFY(whole);
}

TARVEX_TEST_MAIN(TestWindowsLayout)
#include "tst_windows_layout.moc"
