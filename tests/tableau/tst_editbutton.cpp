/*
 * Drives the user-button editor and the user tableau through their widgets. A button opened for
 * editing shows its stored definition and takes the typed one back on OK, while Cancel leaves the
 * stored one; a chosen picture is stored relative to the program directory when inside it and
 * absolute otherwise; the preview and the button's accessible name follow the definition; and the
 * axis spin box is checked against the scan's last axis. Each test builds an EditorFixture, which
 * records messages, gives new windows in a temporary directory, clears the tableau and checks the
 * tableau's edit box.
 */
#include "common/shared.h"
#include "link/linkstate.h"
#include "linkfixture.h"
#include "tableau/u_editbutton.h"
#include "tableau/u_usrbtn.h"
#include "testprogram.h"
#include "uifixture.h"

#include <QAccessible>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {
// A visible definition for axis 3 with a command, the first two caption lines and a hint; the
// other text fields stay empty.
ButtonDef definedButton() {
    return {"-2,5 3 nr", "Back", "by 2.5", "", "", "Moves axis 3 back", 3, true};
}

void saveSquare(const QString &path) {
    QDir().mkpath(QFileInfo(path).path());
    QImage square(16, 16, QImage::Format_RGB32);
    square.fill(Qt::red);
    // QVERIFY in a void helper returns only from the helper; the failure is still recorded against
    // the running test.
    QVERIFY(square.save(path));
}

// Chooses a file in the editor's picture dialog as the operator would.
void chooseIcon(const QString &path) {
    // The guard lives until the picture click returns, which is after the modal dialog has closed,
    // so the step cannot act on a later dialog.
    const auto choosing = WhenModalShows([path] { ChooseFile(f_editbutton->OpenDialog1, path); });
    f_editbutton->btn_loadiconClick();
}

QString accessibleName(QWidget *widget) {
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

struct EditorFixture {
    MessageRecorder said;
    WindowsFixture windows;
    EditorFixture() {
        // Members are built before this body runs, so the current directory is already the
        // fixture's temporary one and BasePath resolves inside it.
        BaseDir = QDir::currentPath();
        UserTableau = TUserTableau{};
        // With the edit box checked, clicking a tableau button brings up the editor, which
        // fieldsGoInAndComeBack relies on.
        f_usrbtn->chb_edit->setChecked(true);
    }
    // The body runs before the members are destroyed, so the tableau is cleared while the windows
    // still exist.
    ~EditorFixture() { UserTableau = TUserTableau{}; }
};
} // namespace

class TestEditButton : public QObject {
    Q_OBJECT
private slots:
    void fieldsGoInAndComeBack();
    void cancelKeepsTheDefinition();
    void iconInsideAndOutsideBaseDir();
    void previewEmptyWithoutPicture();
    void pictureButtonWithoutCaptionIsNamedByItsHint();
    void enterTakesAxesOfTheScan_data();
    void enterTakesAxesOfTheScan();
};

void TestEditButton::fieldsGoInAndComeBack() {
    EditorFixture f;
    UserTableau.Buttons[4] = definedButton();
    ButtonDef seen;
    QString title;
    // The editor is modal and the click below blocks until it closes, so reading the fields and
    // typing new ones must happen in this step.
    const auto editing = WhenModalShows([&] {
        title = f_editbutton->windowTitle();
        seen = f_editbutton->Definition();
        f_editbutton->ed_cmd->setText("1 ncal");
        f_editbutton->ed_btnline1->setText("Cal");
        f_editbutton->ed_btnline2->clear();
        f_editbutton->ed_btnhint->setText("Calibrate axis 1");
        f_editbutton->spe_showaxis->setValue(1);
        f_editbutton->cb_visible->setChecked(false);
        f_editbutton->btn_ok->click();
    });
    // After OK the typed values must be in the stored definition, on the button's text and
    // tooltip.
    f_usrbtn->usrbtn[4]->click();
    QCOMPARE(title, QString("Edit-User-Button 4"));
    QVERIFY(seen == definedButton());
    const ButtonDef expected{"1 ncal", "Cal", "", "", "", "Calibrate axis 1", 1, false};
    QVERIFY(UserTableau.Buttons[4] == expected);
    QCOMPARE(f_usrbtn->usrbtn[4]->text(), QString("Cal"));
    QCOMPARE(f_usrbtn->usrbtn[4]->toolTip(), QString("Calibrate axis 1"));
    QVERIFY(f_usrbtn->btn_save->isEnabled());
}

void TestEditButton::cancelKeepsTheDefinition() {
    EditorFixture f;
    UserTableau.Buttons[6] = definedButton();
    const auto editing = WhenModalShows([] {
        f_editbutton->ed_cmd->setText("99 nm");
        // Text is typed before Cancel so a cancel that still took the fields would show up as a
        // changed command.
        f_editbutton->btn_cancel->click();
    });
    f_usrbtn->usrbtn[6]->click();
    QVERIFY(UserTableau.Buttons[6] == definedButton());
    QVERIFY(f_usrbtn->btn_save->isEnabled());
}

// Inside the program's directory the path is kept relative, so a tableau moves
// with the program; outside it the absolute path still finds the picture.
void TestEditButton::iconInsideAndOutsideBaseDir() {
    EditorFixture f;
    const QString inside = BasePath("usertableau/go.png");
    saveSquare(inside);
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath("pic.png");
    saveSquare(outside);

    f_editbutton->ShowDefinition(definedButton());
    chooseIcon(inside);
    // BasePath gives the temporary directory plus "usertableau/go.png"; since that lies inside the
    // base, only the relative part is kept.
    QCOMPARE(f_editbutton->IconFile, QString("usertableau/go.png"));
    QVERIFY(!f_editbutton->Image1->pixmap().isNull());
    chooseIcon(outside);
    QCOMPARE(f_editbutton->IconFile, outside);
    QCOMPARE(f_editbutton->Definition().iconFile, outside);

    // Both the relative and the absolute form must load a picture onto the tableau button.
    for (const QString &icon : {QString("usertableau/go.png"), outside}) {
        UserTableau.Buttons[1] = definedButton();
        UserTableau.Buttons[1].iconFile = icon;
        f_usrbtn->ApplyButton(1);
        QVERIFY2(!f_usrbtn->usrbtn[1]->icon().isNull(), qPrintable(icon));
    }
    // A missing picture leaves the button without an icon and, as checked below, raises no
    // message.
    UserTableau.Buttons[1].iconFile = "usertableau/missing.png";
    f_usrbtn->ApplyButton(1);
    QVERIFY(f_usrbtn->usrbtn[1]->icon().isNull());
    QVERIFY(f.said.messages.isEmpty());
}

void TestEditButton::previewEmptyWithoutPicture() {
    EditorFixture f;
    ButtonDef pictured = definedButton();
    pictured.iconFile = "usertableau/go.png";
    saveSquare(BasePath(pictured.iconFile));
    f_editbutton->ShowDefinition(pictured);
    // The second round shows a definition without a picture after one with it, so a preview left
    // over from the first would fail the check.
    f_editbutton->FormShow();
    QVERIFY(!f_editbutton->Image1->pixmap().isNull());

    f_editbutton->ShowDefinition(definedButton());
    f_editbutton->FormShow();
    QVERIFY(f_editbutton->Image1->pixmap().isNull());
}

void TestEditButton::pictureButtonWithoutCaptionIsNamedByItsHint() {
    EditorFixture f;
    UserTableau.Buttons[2] = {"1 nm", "", "", "", "", "Home", 1, true};
    f_usrbtn->ApplyButton(2);
    QCOMPARE(accessibleName(f_usrbtn->usrbtn[2]), QString("Home"));
    UserTableau.Buttons[2].caption1 = "Go";
    f_usrbtn->ApplyButton(2);
    QCOMPARE(accessibleName(f_usrbtn->usrbtn[2]), QString("Go"));
}

void TestEditButton::enterTakesAxesOfTheScan_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("value");
    QTest::newRow("within the scan") << "3" << 3;
    // With the last axis at 3 and the box at 2, typing 3 gives 3, while typing 5 leaves the
    // earlier 2.
    QTest::newRow("beyond the last axis") << "5" << 2;
}

void TestEditButton::enterTakesAxesOfTheScan() {
    QFETCH(QString, typed);
    EditorFixture f;
    TestLink().LastAxis = 3;
    f_editbutton->spe_showaxis->setValue(2);
    // Selecting all makes the typed text replace the 2 instead of joining it, as "23" would.
    f_editbutton->spe_showaxis->selectAll();
    QTest::keyClicks(f_editbutton->spe_showaxis, typed);
    QTest::keyClick(f_editbutton->spe_showaxis, Qt::Key_Return);
    QTEST(f_editbutton->spe_showaxis->value(), "value");
}

TARVEX_TEST_MAIN(TestEditButton)
#include "tst_editbutton.moc"
