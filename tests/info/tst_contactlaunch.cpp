/*
 * Tests two contact-launch helpers: the search for a default browser along a colon-separated path,
 * and the percent-encoded mail subject built from the program version and the OS and host types.
 * The browser cases build shell-script files in a temporary directory, some without the execute
 * bit. The path they pass has each "@" replaced by that directory.
 */
#include "info/contactlaunch.h"
#include "info/pathsearch.h"
#include "testprogram.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Creates the parent directories, writes a one-line shell header and, unless told otherwise, adds
// the owner's execute bit.
void createProgram(const QString &path, bool executable = true) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    if (executable)
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}
} // namespace

class TestContactLaunch : public QObject {
    Q_OBJECT
private slots:
    void browserSearch_data();
    void browserSearch();
    void mailSubject_data();
    void mailSubject();
};

void TestContactLaunch::browserSearch_data() {
    QTest::addColumn<QStringList>("programs"); // below the temporary directory
    QTest::addColumn<QString>("path");         // "@" stands for the temporary directory
    QTest::addColumn<QString>("expected");
    // The names are tried in their fixed order, each through all directories.
    QTest::newRow("name order before directory order")
        << QStringList{"first/firefox", "second/konqueror"} << "@/first:@/second"
        << "second/konqueror";
    QTest::newRow("earlier directory for the same name")
        << QStringList{"first/opera", "second/opera"} << "@/first:@/second"
        << "first/opera";
    QTest::newRow("file that cannot run is no browser")
        << QStringList{"first/konqueror-", "second/mozilla"} << "@/first:@/second"
        << "second/mozilla";
    // The current directory is the temporary one, where firefox lies, so taking an empty entry as
    // the current directory would find it.
    QTest::newRow("empty entries are not the current directory")
        << QStringList{"firefox"} << ":@/first::"
        << "";
    QTest::newRow("nothing on the path") << QStringList{"first/netscape"} << "@/second"
                                         << "";
}

void TestContactLaunch::browserSearch() {
    QFETCH(QStringList, programs);
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    for (QString program : programs) {
        // A trailing minus marks a file to be made without the execute bit; the minus is cut from
        // the name.
        const bool executable = !program.endsWith('-');
        if (!executable)
            program.chop(1);
        createProgram(dir.filePath(program), executable);
    }
    const QString found = FindDefaultBrowser(path.replace('@', dir.path()));
    // The old directory is restored before comparing, since a failed QCOMPARE returns at once.
    QDir::setCurrent(previous);
    QCOMPARE(found, expected.isEmpty() ? QString() : dir.filePath(expected));
}

void TestContactLaunch::mailSubject_data() {
    QTest::addColumn<QString>("osType");
    QTest::addColumn<QString>("hostType");
    QTest::addColumn<QString>("subject");
    QTest::newRow("usual system") << "linux-gnu"
                                  << "x86_64"
                                  << "Sarol1Term%20Version%200.28.00%20linux-gnu-x86_64";
    QTest::newRow("shell did not export them") << ""
                                               << ""
                                               << "Sarol1Term%20Version%200.28.00%20-";
    QTest::newRow("no extra URL fields from the environment")
        << "linux&cc=x@y"
        << "x 86"
        << "Sarol1Term%20Version%200.28.00%20linux%26cc%3Dx%40y-x%2086";
}

void TestContactLaunch::mailSubject() {
    QFETCH(QString, osType);
    QFETCH(QString, hostType);
    QFETCH(QString, subject);
    QCOMPARE(MailSubject("Version 0.28.00", osType, hostType), subject);
}

TARVEX_TEST_GUILESS_MAIN(TestContactLaunch)
#include "tst_contactlaunch.moc"
