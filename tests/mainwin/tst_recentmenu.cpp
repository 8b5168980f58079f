// The files used last, offered again: File > Recent Files, the first opening of
// the list and tableau windows, and the clone download's file dialog.
#include "cmdlist/listshared.h"
#include "cmdlist/u_sarol.h"
#include "common/recentfiles.h"
#include "common/shared.h"
#include "eventsteps.h"
#include "jogfixture.h"
#include "mainwin/u_main.h"
#include "tableau/buttondef.h"
#include "tableau/u_usrbtn.h"
#include "tableau/ubtfile.h"
#include "testprogram.h"

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QStringListModel>
#include <QTest>
#include <QToolButton>

namespace {
const QByteArray Command("5 1 snv");

// A connected scripted controller, no list or tableau loaded in this run, and a
// list and a tableau on disk noted as used last.
struct RecentFixture {
    JogFixture jog;
    QString list, tableau;
    RecentFixture() {
        ResetListShared();
        UserTableau = {};
        jog.windows.writeFile("sarol2/last.sc2", Command + '\n');
        TableauButtons buttons{};
        buttons[1] = {QString::fromLatin1(Command), "Go", {}, {}, {}, "go", 1, true};
        jog.windows.writeFile("usertableau/last.ubt",
                              (TableauLines(buttons).join('\n') + '\n').toUtf8());
        list = jog.windows.path("sarol2/last.sc2");
        tableau = jog.windows.path("usertableau/last.ubt");
        NoteRecentFile(RecentKind::CommandList, list);
        NoteRecentFile(RecentKind::Tableau, tableau);
    }
    ~RecentFixture() {
        ResetListShared();
        UserTableau = {};
    }
};

QAction *recentEntry(const char *name) {
    emit f_main->mi_recent->aboutToShow();
    return f_main->mi_recent->findChild<QAction *>(name);
}

QStringList listLines() {
    return f_sarol->cmdsModel->stringList();
}
} // namespace

class TestRecentMenu : public QObject {
    Q_OBJECT
private slots:
    void menuOpensListsAndTableauxInTheirWindows();
    void firstOpeningShowsTheFilesUsedLast();
    void cloneDialogOffersTheRecentCloneOfItsFolder();
};

// Opening only loads: nothing of the list goes to the controller.
void TestRecentMenu::menuOpensListsAndTableauxInTheirWindows() {
    RecentFixture f;
    QAction *listEntry = recentEntry("mi_recentlist1");
    QVERIFY(listEntry);
    QCOMPARE(listEntry->text(), QString("last.sc2"));
    QCOMPARE(listEntry->toolTip(), f.list);
    QVERIFY(!listEntry->isEnabled()); // its window needs the link

    QVERIFY(f.jog.connect("tarvex-nt"));
    listEntry = recentEntry("mi_recentlist1");
    QVERIFY(listEntry->isEnabled());
    QStringList shown;
    {
        const auto look = WhenModalShows([&] {
            shown = listLines();
            f_sarol->btn_closeClick();
        });
        listEntry->trigger();
    }
    QCOMPARE(shown, (QStringList{QString::fromLatin1(Command), "<<< ready >>>"}));
    QCOMPARE(f.jog.sent(Command), 0);

    QString caption;
    {
        const auto look = WhenModalShows([&] {
            caption = f_usrbtn->usrbtn[1]->text();
            f_usrbtn->close();
        });
        recentEntry("mi_recenttableau1")->trigger();
    }
    QCOMPARE(caption, QString("Go"));
    QVERIFY(UserTableau.Loaded);
    QCOMPARE(f.jog.sent(Command), 0);
}

void TestRecentMenu::firstOpeningShowsTheFilesUsedLast() {
    RecentFixture f;
    QVERIFY(f.jog.connect("tarvex-nt"));
    QStringList shown;
    {
        const auto look =
            WhenTrue([] { return f_sarol->isVisible() && f_sarol->btn_open->isEnabled(); },
                     [&] {
                         shown = listLines();
                         f_sarol->btn_closeClick();
                     });
        f_main->mi_opensc2Click();
    }
    QCOMPARE(shown, (QStringList{QString::fromLatin1(Command), "<<< ready >>>"}));
    QCOMPARE(ListShared.FileName, f.list);
    QVERIFY(f_sarol->windowTitle().endsWith(f.list));

    QString caption;
    {
        const auto look = WhenModalShows([&] {
            caption = f_usrbtn->usrbtn[1]->text();
            f_usrbtn->close();
        });
        f_main->mi_usrtableauClick();
    }
    QCOMPARE(caption, QString("Go"));
    QCOMPARE(f.jog.sent(Command), 0);
}

// Only a clone of the folder the dialog opens in is offered: one of another
// controller type is not the file to put on this axis.
void TestRecentMenu::cloneDialogOffersTheRecentCloneOfItsFolder() {
    RecentFixture f;
    QVERIFY(f.jog.connect("tarvex-nt"));
    f.jog.windows.writeFile("clonecfg/tarvex-nt/axis1.ccf", "x\n");
    f.jog.windows.writeFile("clonecfg/orvan/other.ccf", "x\n");
    NoteRecentFile(RecentKind::Clone, f.jog.windows.path("clonecfg/tarvex-nt/axis1.ccf"));
    NoteRecentFile(RecentKind::Clone, f.jog.windows.path("clonecfg/orvan/other.ccf"));
    QString offered;
    {
        const auto look = WhenModalShows([&] {
            offered = f_main->OpenDialog1->findChild<QLineEdit *>("fileNameEdit")->text();
            f_main->OpenDialog1->reject();
        });
        f_main->mi_dlcloneClick();
    }
    QCOMPARE(offered, QString("axis1.ccf"));
}

TARVEX_TEST_MAIN(TestRecentMenu)
#include "tst_recentmenu.moc"
