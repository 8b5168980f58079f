#include "common/recentfiles.h"
#include "common/shared.h"
#include "testprogram.h"

#include <QDateTime>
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
    void hugeOrForeignListCostsNothing_data();
    void hugeOrForeignListCostsNothing();
    void readAgainOnlyOnceChanged();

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
    QCOMPARE(lists, (QStringList{"/5.sc2", "/12.sc2", "/11.sc2", "/10.sc2", "/9.sc2", "/8.sc2",
                                 "/7.sc2", "/6.sc2", "/4.sc2", "/3.sc2"}));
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

// A list file the program did not write: its start is read, up to a bound,
// each kind up to its cap, each file once; what lies beyond is never looked at.
void TestRecentFiles::hugeOrForeignListCostsNothing_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("lists");
    QTest::addColumn<QStringList>("tableaux");
    const QString a = touch("sarol2/a.sc2"), b = touch("sarol2/b.sc2"), t = touch("t.ubt");
    const QString late = touch("sarol2/late.sc2");
    const QByteArray known = "sc2\t" + a.toUtf8() + "\nubt\t" + t.toUtf8() + "\nsc2\t" +
                             a.toUtf8() + "\nsc2\t" + b.toUtf8() + '\n';

    QByteArray huge = known;
    for (int i = 0; i < 200000; ++i)
        huge += "sc2\t/gone/" + QByteArray::number(i) + ".sc2\n";
    huge += "sc2\t" + late.toUtf8() + '\n';
    QTest::newRow("200,000 lines") << huge << QStringList{a, b} << QStringList{t};

    QByteArray beyondTheBound = "pdf\t" + QByteArray(MaxRecentFileBytes, 'x') + '\n';
    beyondTheBound += "sc2\t" + late.toUtf8() + '\n';
    QTest::newRow("wanted line beyond the bound")
        << beyondTheBound << QStringList{} << QStringList{};

    QByteArray garbage(4 * MaxRecentFileBytes, '\0');
    for (qsizetype i = 0; i < garbage.size(); ++i)
        garbage[i] = char((i * 7919) % 251);
    QTest::newRow("garbage") << (known + garbage) << QStringList{a, b} << QStringList{t};

    QTest::newRow("one endless line")
        << ("sc2\t" + late.toUtf8() + QByteArray(2 * MaxRecentFileBytes, 'y')) << QStringList{}
        << QStringList{};
}

void TestRecentFiles::hugeOrForeignListCostsNothing() {
    QFETCH(QByteArray, content);
    QFile file(BasePath(RecentFileName));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    QTEST(RecentFiles(RecentKind::CommandList), "lists");
    QTEST(RecentFiles(RecentKind::Tableau), "tableaux");
}

// The menus ask at every opening; the file is read again only once its time
// or size changed. Here the content changes behind the program's back with
// both kept, so a read would show the other file.
void TestRecentFiles::readAgainOnlyOnceChanged() {
    const QString a = touch("sarol2/a.sc2"), b = touch("sarol2/b.sc2");
    NoteRecentFile(RecentKind::CommandList, a);
    QCOMPARE(RecentFiles(RecentKind::CommandList), QStringList{a});

    const QString path = BasePath(RecentFileName);
    const QDateTime written = QFileInfo(path).lastModified();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite | QIODevice::Truncate));
    file.write("sc2\t" + b.toUtf8() + '\n');
    QVERIFY(file.flush());
    QVERIFY(file.setFileTime(written, QFileDevice::FileModificationTime));
    file.close();
    QCOMPARE(RecentFiles(RecentKind::CommandList), QStringList{a});

    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(written.addSecs(1), QFileDevice::FileModificationTime));
    file.close();
    QCOMPARE(RecentFiles(RecentKind::CommandList), QStringList{b});
}

TARVEX_TEST_GUILESS_MAIN(TestRecentFiles)
#include "tst_recentfiles.moc"
