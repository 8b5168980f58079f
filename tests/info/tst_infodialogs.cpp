/*
 * Tests the About, options, licence and update-note dialogs, and the main window's menu entries
 * that open them. Each test first builds a small fake world. A Controller scripts an axis 1 peer
 * that answers the serial number and option questions from a map, and a FakeDesktop puts
 * shell-script launchers on a private PATH so that clicking an About button records which program
 * would have started. MessageRecorder collects the messages shown, and WhenModalShows closes a
 * modal dialog from inside its own loop. The fixtures reset the link and log, or restore PATH,
 * when they are destroyed.
 */
#include "common/shared.h"
#include "info/projectinfo.h"
#include "info/u_about.h"
#include "info/u_license.h"
#include "info/u_options.h"
#include "info/u_update.h"
#include "link/linkstate.h"
#include "linkfixture.h"
#include "mainwin/u_main.h"
#include "testprogram.h"
#include "uifixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {
using Marks = QList<bool>;

// Reads the check state of every option box in chg_opt_item order, so a test can compare the whole
// row of marks at once.
Marks marksOf(const Tf_opt &dialog) {
    Marks marks;
    for (const QCheckBox *item : dialog.chg_opt_item)
        marks << item->isChecked();
    return marks;
}

// The identify reply given by the peer's script and also recorded by ConnectScanned, so the two
// always agree.
const QByteArray Identity = "Tarvex2 2.14";

// An axis 1 whose serial number and option replies the test sets; an empty
// reply stays unanswered.
struct Controller {
    std::unique_ptr<ScriptedPeer> peer = std::make_unique<ScriptedPeer>(ScriptedPeer::Kind::Tcp);
    // Public and read anew at each question, so a test can change the answers between two openings
    // of the dialog, as unreadOptionsShowNoMarks does.
    QMap<QByteArray, QByteArray> replies;

    explicit Controller(const QMap<QByteArray, QByteArray> &answers) : replies(answers) {
        peer->setScript([this](const QByteArray &line) {
            // The command is the last word of the line the link sends, so " 1 getserialno" looks
            // up "getserialno"; a word missing from the map gives an empty value.
            const QByteArray word = line.split(' ').last();
            const QByteArray answer = word == "nidentify" ? Identity : replies.value(word);
            // Only a non-empty answer gets the CR LF line end; an empty one sends no line at all
            // rather than an empty reply line.
            return ScriptedPeer::Answer{answer.isEmpty() ? QByteArray() : answer + "\r\n"};
        });
        // Clears link and log state left by an earlier test before this peer is connected.
        ResetLinkAndLog();
        // As a scan leaves it: the link proves where a missing reply leaves it
        // with the identify.
        ConnectScanned(*peer, 1, Identity);
        // Makes axis 1 the current axis, so the dialogs' questions go out as " 1 ...", which the
        // getoptions check expects.
        TestLink().CurrentAxis = 1;
    }
    // Resets again so no later test sees this connection.
    ~Controller() { ResetLinkAndLog(); }
};

// Fake launchers on a PATH of their own: each writes its name and its
// arguments, one per line, to "record" beside it.
struct FakeDesktop {
    // Removed together with its scripts when the fixture ends.
    QTemporaryDir dir;
    // Saved before the constructor replaces PATH, so the destructor can put it back.
    QByteArray previousPath = qgetenv("PATH");

    explicit FakeDesktop(const QStringList &programs) {
        for (const QString &name : programs) {
            QFile script(dir.filePath(name));
            script.open(QIODevice::WriteOnly);
            // Each script prints its name and then each argument on a line of its own, overwriting
            // record, so only the last launch is kept; firefox started with the web address
            // records two lines.
            script.write("#!/bin/sh\nprintf '%s\\n' " + name.toUtf8() + " \"$@\" > '" +
                         dir.filePath("record").toUtf8() + "'\n");
            script.close();
            // Without the owner execute bit, the lookup on PATH would not run the script.
            script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        }
        // PATH holds only this folder, so a program not listed in programs cannot be found; this
        // is how the "no way" rows are made.
        qputenv("PATH", dir.path().toUtf8());
        // These two fix the platform words at the end of the mail subject, linux-gnu-x86_64 in
        // Subject.
        qputenv("OSTYPE", "linux-gnu");
        qputenv("HOSTTYPE", "x86_64");
    }
    ~FakeDesktop() { qputenv("PATH", previousPath); }

    // Gives an empty list when no program ran, since no record file exists then; SkipEmptyParts
    // drops the empty piece after the last newline.
    QStringList recorded() const {
        QFile record(dir.filePath("record"));
        if (!record.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(record.readAll()).split('\n', Qt::SkipEmptyParts);
    }
};

// The expected mail subject, with each space written as %20 and ending in the OSTYPE-HOSTTYPE pair
// set by FakeDesktop.
const QString Subject = "Sarol1Term%20Version%200.28.00%20linux-gnu-x86_64";
} // namespace

class TestInfoDialogs : public QObject {
    Q_OBJECT
private slots:
    void aboutLaunches_data();
    void aboutLaunches();
    void optionsFromTheController_data();
    void optionsFromTheController();
    void unreadOptionsShowNoMarks();
    void optionsMenuRestartsPollingForAPresentAxis_data();
    void optionsMenuRestartsPollingForAPresentAxis();
    void licenceText_data();
    void licenceText();
    void updateNoteClosesOnlyByItsButton();
    void menuEntriesOpenTheirDialogs_data();
    void menuEntriesOpenTheirDialogs();
};

// Rows give which fake launchers exist and what must start. For the homepage, a named browser is
// chosen before xdg-open. For mail, kfmclient is chosen before gnome-open and gnome-open before
// xdg-open, and kfmclient's address carries "?&subject=" where the others have "?subject=".
void TestInfoDialogs::aboutLaunches_data() {
    QTest::addColumn<bool>("mail");
    QTest::addColumn<QStringList>("programs");
    QTest::addColumn<QStringList>("started"); // the program, then its arguments
    QTest::addColumn<QString>("message");
    const QString web = ProjectInfo::WebAddress;
    const QString to = "mailto:" + ProjectInfo::MailAddress;
    QTest::newRow("homepage in a browser")
        << false << QStringList{"xdg-open", "firefox"} << QStringList{"firefox", web} << "";
    QTest::newRow("homepage by the desktop opener")
        << false << QStringList{"xdg-open"} << QStringList{"xdg-open", web} << "";
    // With no launcher on PATH, nothing is recorded and exactly one message names the failure.
    QTest::newRow("no way to the homepage")
        << false << QStringList{} << QStringList{} << "Can not locate any browser!";
    QTest::newRow("mail by kfmclient")
        << true << QStringList{"gnome-open", "kfmclient"}
        << QStringList{"kfmclient", "exec", to + "?&subject=" + Subject} << "";
    QTest::newRow("mail by gnome-open")
        << true << QStringList{"gnome-open", "xdg-open"}
        << QStringList{"gnome-open", to + "?subject=" + Subject} << "";
    QTest::newRow("mail by the desktop opener")
        << true << QStringList{"xdg-open"} << QStringList{"xdg-open", to + "?subject=" + Subject}
        << "";
    QTest::newRow("no way to mail")
        << true << QStringList{} << QStringList{} << "Error creating mail!";
}

void TestInfoDialogs::aboutLaunches() {
    QFETCH(bool, mail);
    QFETCH(QStringList, programs);
    QFETCH(QStringList, started);
    QFETCH(QString, message);
    MessageRecorder said;
    FakeDesktop desktop(programs);
    Tf_about about;
    about.show();
    // The memo's second line is the version line; value(1) gives an empty string rather than
    // failing when the memo has only one line.
    QCOMPARE(about.Memo1->toPlainText().split('\n').value(1), QString("Version 0.28.00"));
    (mail ? about.btn_mail : about.btn_homep)->click();
    if (message.isEmpty()) {
        // QTRY_COMPARE polls, because the script writes its record only once the started process
        // has run.
        QTRY_COMPARE(desktop.recorded(), started);
        QVERIFY(said.messages.isEmpty());
    } else {
        // A failure shows exactly one message with the row's text.
        QCOMPARE(said.messages.size(), 1);
        QCOMPARE(said.messages.first().text, message);
    }
}

// With getnoptions answered 5, the second and fourth boxes are marked; with 0, only the first. An
// older controller that leaves getnoptions unanswered is asked getoptions, and its 2 marks the
// third box. askedOldWord is true only in that case.
void TestInfoDialogs::optionsFromTheController_data() {
    QTest::addColumn<QByteArray>("nOptions");
    QTest::addColumn<QByteArray>("options");
    QTest::addColumn<Marks>("marks");
    QTest::addColumn<bool>("askedOldWord");
    QTest::newRow("speed upgrade and closed loop")
        << QByteArray("5") << QByteArray() << Marks{false, true, false, true} << false;
    QTest::newRow("no option") << QByteArray("0") << QByteArray()
                               << Marks{true, false, false, false} << false;
    QTest::newRow("older controller")
        << QByteArray() << QByteArray("2") << Marks{false, false, true, false} << true;
}

void TestInfoDialogs::optionsFromTheController() {
    QFETCH(QByteArray, nOptions);
    QFETCH(QByteArray, options);
    QFETCH(Marks, marks);
    QFETCH(bool, askedOldWord);
    // Each row answers serial number 52777; an empty options value leaves that question
    // unanswered.
    Controller controller(
        {{"getserialno", "52777"}, {"getnoptions", nOptions}, {"getoptions", options}});
    Tf_opt dialog;
    dialog.show();
    QCOMPARE(dialog.lb_sn->text(), QString("Serial No: 52777"));
    QCOMPARE(marksOf(dialog), marks);
    // Checks whether the older question went out on axis 1, in the exact line form the link sends.
    QCOMPARE(controller.peer->received().contains(" 1 getoptions\r\n"), askedOldWord);

    // A click cannot change what the controller has.
    for (QCheckBox *item : dialog.chg_opt_item)
        item->click();
    QCOMPARE(marksOf(dialog), marks);
}

// Marks that were not read this time are not shown: they could be another
// axis's. The window says what became of each question.
void TestInfoDialogs::unreadOptionsShowNoMarks() {
    // With no getserialno reply the label says "(no answer)", and a getnoptions reply of 4 marks
    // only the fourth box.
    Controller controller({{"getnoptions", "4"}});
    Tf_opt dialog;
    dialog.show();
    QCOMPARE(dialog.lb_sn->text(), QString("Serial No: (no answer)"));
    QCOMPARE(dialog.chg_opt->title(), QString("Options:"));
    QCOMPARE(marksOf(dialog), (Marks{false, false, false, true}));
    // Hiding and showing again makes the dialog ask anew with the changed replies; the first
    // opening's marks must not survive.
    dialog.hide();
    controller.replies = {{"getserialno", "52777"}, {"getnoptions", "E"}};
    dialog.show();
    QCOMPARE(dialog.lb_sn->text(), QString("Serial No: 52777"));
    // E is not a number, so the group title gives the reason and no box is marked, not even the
    // first box that 0 would mark.
    QCOMPARE(dialog.chg_opt->title(), QString("Options: (not a number)"));
    QCOMPARE(marksOf(dialog), (Marks{false, false, false, false}));
}

void TestInfoDialogs::optionsMenuRestartsPollingForAPresentAxis_data() {
    QTest::addColumn<bool>("present");
    QTest::addColumn<bool>("pollingBefore");
    QTest::newRow("present, polling was off") << true << false;
    QTest::newRow("absent, polling was on") << false << true;
}

void TestInfoDialogs::optionsMenuRestartsPollingForAPresentAxis() {
    QFETCH(bool, present);
    QFETCH(bool, pollingBefore);
    MessageRecorder said;
    WindowsFixture windows;
    Controller controller({{"getnoptions", "4"}});
    // Decides, per row, whether polling must be running after the dialog closes.
    TestLink().AxisPresent[1] = present;
    if (pollingBefore)
        f_main->Timer1->start();
    // Starts true so that the check below fails if the modal never showed and the callback never
    // ran.
    bool pollingWhileOpen = true;
    // Runs inside the dialog's modal loop: it notes whether Timer1 was stopped while the dialog is
    // open, then closes the dialog.
    const auto close = WhenModalShows([&pollingWhileOpen] {
        pollingWhileOpen = f_main->Timer1->isActive();
        f_opt->btn_close->click();
    });
    // Blocks in the modal dialog until the callback clicks Close.
    f_main->mi_optionsClick();
    QVERIFY(!pollingWhileOpen);
    // After closing, Timer1 runs exactly when axis 1 is present, whatever its state was before.
    QCOMPARE(f_main->Timer1->isActive(), present);
}

void TestInfoDialogs::licenceText_data() {
    QTest::addColumn<bool>("present");
    QTest::newRow("shipped") << true;
    QTest::newRow("missing") << false;
}

void TestInfoDialogs::licenceText() {
    QFETCH(bool, present);
    MessageRecorder said;
    QTemporaryDir dir;
    // The missing path checked below is dir's gpl.txt, so pointing BaseDir at the empty temporary
    // folder makes the missing case.
    BaseDir = dir.path();
    const QString path = dir.filePath("gpl.txt");
    if (present) {
        QFile text(path);
        QVERIFY(text.open(QIODevice::WriteOnly));
        // Written with CR LF; the memo must show LF lines, and the trailing line end must leave no
        // empty last line.
        text.write("GNU GENERAL PUBLIC LICENSE\r\nVersion 2\r\n");
    }
    Tf_license dialog;
    dialog.show();
    // The dialog opens even without the file, with an empty memo and one message naming the path.
    QVERIFY(dialog.isVisible());
    if (present) {
        QCOMPARE(dialog.mm_gpl->toPlainText(), QString("GNU GENERAL PUBLIC LICENSE\nVersion 2"));
        QVERIFY(said.messages.isEmpty());
    } else {
        QVERIFY(dialog.mm_gpl->toPlainText().isEmpty());
        QCOMPARE(said.messages.size(), 1);
        QVERIFY(said.messages.first().text.contains(path));
    }
}

void TestInfoDialogs::updateNoteClosesOnlyByItsButton() {
    Tf_update dialog;
    dialog.show();
    // Neither Escape nor close() may hide this dialog; only its Close button does.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    dialog.close();
    QVERIFY(dialog.isVisible());
    dialog.btn_close->click();
    QVERIFY(!dialog.isVisible());
}

// Each row pairs a QAction object name in the main window with the objectName of the modal it must
// open; letter case is compared exactly, as F_about shows.
void TestInfoDialogs::menuEntriesOpenTheirDialogs_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("about") << "mi_about"
                           << "F_about";
    QTest::newRow("licence") << "mi_license"
                             << "f_license";
    QTest::newRow("thanks") << "mi_thanks"
                            << "f_thanks";
    QTest::newRow("firmware update") << "mi_update"
                                     << "f_update";
}

void TestInfoDialogs::menuEntriesOpenTheirDialogs() {
    QFETCH(QString, entry);
    QFETCH(QString, dialog);
    MessageRecorder said;
    WindowsFixture windows;
    QString opened;
    // Notes the active modal's objectName, then clicks its first button labelled "&Close" or
    // "&Ok".
    const auto close = WhenModalShows([&opened] {
        QWidget *modal = QApplication::activeModalWidget();
        opened = modal->objectName();
        for (QPushButton *button : modal->findChildren<QPushButton *>()) {
            if (button->text() == "&Close" || button->text() == "&Ok")
                return button->click();
        }
    });
    auto *action = f_main->findChild<QAction *>(entry);
    QVERIFY(action);
    // Enabled first, because trigger() on a disabled QAction does nothing.
    action->setEnabled(true);
    action->trigger();
    QCOMPARE(opened, dialog);
}

TARVEX_TEST_MAIN(TestInfoDialogs)
#include "tst_infodialogs.moc"
