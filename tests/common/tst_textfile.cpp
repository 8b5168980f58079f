/*
 * Tests text-file helpers. BackupName swaps the last extension for .bak, or appends .bak when
 * there is none. KeepBackup copies the current file over any older backup and leaves the file
 * itself unchanged. It also succeeds when there is nothing to copy. WriteTextLines ends every line
 * with "\n", and ReadTextLines reads the same list back.
 */
#include "common/textfile.h"
#include "testprogram.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Saving over a file keeps its previous version; keeping it must never cost the
// file itself.
class TestTextFile : public QObject {
    Q_OBJECT

private slots:
    void backupNames_data();
    void backupNames();
    void backupReplacesAnOlderOne();
    void nothingToKeep_data();
    void nothingToKeep();
    void linesRoundTrip();
};

namespace {
QByteArray contentOf(const QString &path) {
    QFile file(path);
    // A missing file yields a marker distinct from empty content, so a deleted file cannot compare
    // equal to an emptied one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeRaw(const QString &path, const QByteArray &content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}
} // namespace

void TestTextFile::backupNames_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("backup");
    QTest::newRow("extension replaced") << "/d/name.ubt"
                                        << "/d/name.bak";
    // Only ".txt" is replaced, so "cfg.axis.txt" becomes "cfg.axis.bak".
    QTest::newRow("last extension only") << "/d/cfg.axis.txt"
                                         << "/d/cfg.axis.bak";
    QTest::newRow("none appended") << "/d/name"
                                   << "/d/name.bak";
}

void TestTextFile::backupNames() {
    QFETCH(QString, path);
    QFETCH(QString, backup);
    QCOMPARE(BackupName(path), backup);
}

void TestTextFile::backupReplacesAnOlderOne() {
    QTemporaryDir dir;
    const QString path = dir.filePath("list.txt");
    writeRaw(path, "new\n");
    writeRaw(dir.filePath("list.bak"), "old\n");
    // The older backup "old" is overwritten with the current content, and the original keeps
    // "new".
    QVERIFY(KeepBackup(path));
    QCOMPARE(contentOf(dir.filePath("list.bak")), QByteArray("new\n"));
    QCOMPARE(contentOf(path), QByteArray("new\n"));
}

// A file chosen under its own backup name used to be removed before the copy
// that then had nothing to copy.
void TestTextFile::nothingToKeep_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");
    // Neither file exists, so KeepBackup must succeed and create nothing.
    QTest::newRow("new file") << "fresh.txt" << false;
    // The backup name of "saved.bak" is itself, so the file must survive with its content intact.
    QTest::newRow("backup name itself") << "saved.bak" << true;
}

void TestTextFile::nothingToKeep() {
    QFETCH(QString, name);
    QFETCH(bool, exists);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    if (exists)
        writeRaw(path, "keep me\n");
    QString error;
    QVERIFY2(KeepBackup(path, &error), qPrintable(error));
    QCOMPARE(QFile::exists(path), exists);
    if (exists)
        QCOMPARE(contentOf(path), QByteArray("keep me\n"));
}

void TestTextFile::linesRoundTrip() {
    QTemporaryDir dir;
    const QString path = dir.filePath("lines.txt");
    // Every line, including the empty middle one and the last, is followed by "\n".
    QVERIFY(WriteTextLines(path, {"one", "", "three"}));
    QCOMPARE(contentOf(path), QByteArray("one\n\nthree\n"));
    // value_or supplies a marker list, so a failed read shows up in the comparison.
    QCOMPARE(ReadTextLines(path).value_or(QStringList{"<unread>"}),
             (QStringList{"one", "", "three"}));
    // An empty list writes an empty file with no line end.
    QVERIFY(WriteTextLines(path, {}));
    QCOMPARE(contentOf(path), QByteArray());
    QString error;
    // The missing directories make the write fail and fill the error text.
    QVERIFY(!WriteTextLines(dir.filePath("no/such/dir/x.txt"), {"x"}, &error));
    QVERIFY(!error.isEmpty());
}

TARVEX_TEST_GUILESS_MAIN(TestTextFile)
#include "tst_textfile.moc"
