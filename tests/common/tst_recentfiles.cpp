#include "common/recentfiles.h"
#include "common/shared.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class TestRecentFiles : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { BaseDir.clear(); }
    void linesReadBack();
    void newestFirstOnceAndCappedPerKind();
    void filesThatWentAreNotOffered();
    void nameOfferedInAFolder();

private:
    QTemporaryDir dir;
    QString touch(const QString &name) const;
};

void TestRecentFiles::init() {
    BaseDir = dir.path();
    QFile::remove(BasePath(RecentFileName));
}

QString TestRecentFiles::touch(const QString &name) const {
    const QString path = dir.filePath(name);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    return path;
}

// Lines of a kind not known (a later version's), without a tab or a path are
// left out; paths keep their blanks.
void TestRecentFiles::linesReadBack() {
    const QStringList lines{"sc2\t/a/b c.sc2", "ubt\t/a/t.ubt", "ccf\t/a/x.ccf", "export\t/a/e.txt",
                            "pdf\t/a/z.pdf",   "no tab",        "sc2\t",         ""};
    const QList<RecentEntry> entries = ParseRecentLines(lines);
    const QList<RecentEntry> expected{{RecentKind::CommandList, "/a/b c.sc2"},
                                      {RecentKind::Tableau, "/a/t.ubt"},
                                      {RecentKind::Clone, "/a/x.ccf"},
                                      {RecentKind::Export, "/a/e.txt"}};
    QCOMPARE(entries, expected);
    QCOMPARE(RecentLines(entries), lines.mid(0, 4));
}

void TestRecentFiles::newestFirstOnceAndCappedPerKind() {
    QList<RecentEntry> entries{{RecentKind::Tableau, "/t.ubt"}};
    for (int i = 1; i <= MaxRecentPerKind + 2; ++i)
        entries = WithRecent(entries, RecentKind::CommandList, QString("/%1.sc2").arg(i));
    entries = WithRecent(entries, RecentKind::CommandList, "/5.sc2");

    QStringList lists;
    for (const RecentEntry &entry : entries)
        if (entry.kind == RecentKind::CommandList)
            lists << entry.path;
    QCOMPARE(lists, (QStringList{"/5.sc2", "/8.sc2", "/7.sc2", "/6.sc2", "/4.sc2", "/3.sc2"}));
    QVERIFY(entries.contains(RecentEntry{RecentKind::Tableau, "/t.ubt"}));
}

// The list lives in a file of its own beside the settings; a file that went is
// not offered again, and a list that cannot be read is an empty one.
void TestRecentFiles::filesThatWentAreNotOffered() {
    QCOMPARE(RecentFiles(RecentKind::CommandList), QStringList{});
    const QString kept = touch("sarol2/kept.sc2");
    const QString gone = touch("sarol2/gone.sc2");
    NoteRecentFile(RecentKind::CommandList, kept);
    NoteRecentFile(RecentKind::CommandList, gone);
    NoteRecentFile(RecentKind::Clone, touch("clonecfg/a.ccf"));
    QFile::remove(gone);
    QCOMPARE(RecentFiles(RecentKind::CommandList), QStringList{kept});
    QCOMPARE(RecentFiles(RecentKind::Tableau), QStringList{});
    QVERIFY(QFile::exists(BasePath(RecentFileName)));
    QVERIFY(!QFile::exists(BasePath("tarvexterm.cfg")));

    BaseDir.clear(); // no start directory yet: nothing is kept anywhere
    NoteRecentFile(RecentKind::CommandList, kept);
    QCOMPARE(RecentFiles(RecentKind::CommandList), QStringList{});
    QVERIFY(!QFile::exists('/' + RecentFileName));
}

void TestRecentFiles::nameOfferedInAFolder() {
    NoteRecentFile(RecentKind::Clone, touch("clonecfg/tarvex/old.ccf"));
    NoteRecentFile(RecentKind::Clone, touch("clonecfg/orvan/other.ccf"));
    QCOMPARE(RecentNameIn(RecentKind::Clone, dir.filePath("clonecfg/tarvex")), QString("old.ccf"));
    QCOMPARE(RecentNameIn(RecentKind::Clone, dir.filePath("clonecfg/orvan")), QString("other.ccf"));
    QCOMPARE(RecentNameIn(RecentKind::Clone, dir.filePath("clonecfg/dravik")), QString());
    QCOMPARE(RecentNameIn(RecentKind::Export, dir.filePath("clonecfg/tarvex")), QString());
}

QTEST_GUILESS_MAIN(TestRecentFiles)
#include "tst_recentfiles.moc"
