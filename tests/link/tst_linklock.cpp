#include "link/link.h"
#include "link/linkerror.h"
#include "link/linklock.h"
#include "linkfixture.h"
#include "testprogram.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

// One user per link, without a window: the lock's name for a link, a second
// taker refused with the holder named, a lock whose holder is gone taken over,
// and the link itself opened only under its lock.
class TestLinkLock : public QObject {
    Q_OBJECT

private slots:
    void init() { ResetLinkAndLog(); }
    void lockNames_data();
    void lockNames();
    void secondTakerIsRefusedNamingTheHolder();
    void staleLocks_data();
    void staleLocks();
    void openingTakesTheLinkOnlyUnderItsLock();
    void serialDevicesKeepTheSystemsLock();
    void foreignRuntimeDirIsRefused();

private:
    QTemporaryDir dir;
    QString lockPath(const QString &name) const { return dir.filePath(name + ".lock"); }
};

namespace {
// "tcp HOST PORT" or "serial DEVICE"
LinkSettings settingsOf(const QStringList &link) {
    LinkSettings settings;
    settings.UseTcp = link.value(0) == "tcp";
    if (settings.UseTcp) {
        settings.TcpAddress = link.value(1);
        settings.TcpPort = link.value(2);
    } else {
        settings.SerialDevice = link.value(1);
    }
    return settings;
}

LinkSettings tcp(const QString &host, const QString &port) {
    LinkSettings settings;
    settings.UseTcp = true;
    settings.TcpAddress = host;
    settings.TcpPort = port;
    return settings;
}

LinkSettings serial(const QString &device) {
    LinkSettings settings;
    settings.SerialDevice = device;
    return settings;
}

QString programName() {
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

// A lock file as another process would have left it: its pid, program and host.
void writeLock(const QString &path, qint64 pid, const QString &program) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::number(pid) + '\n' + program.toUtf8() + '\n' +
               QSysInfo::machineHostName().toUtf8() + '\n');
}
} // namespace

void TestLinkLock::lockNames_data() {
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    QTest::addColumn<bool>("same");
    const QString device = dir.filePath("ttyFAKE0");
    QFile(device).open(QIODevice::WriteOnly);
    QFile::link(device, dir.filePath("by-id-link"));
    const QStringList local{"tcp", "127.0.0.1", "4001"};
    QTest::newRow("one TCP controller")
        << local << QStringList{"tcp", "127.0.0.1", " 4001 "} << true;
    QTest::newRow("host names ignore case")
        << QStringList{"tcp", "PLC-7", "400"} << QStringList{"tcp", "plc-7", "400"} << true;
    QTest::newRow("IPv6 written two ways")
        << QStringList{"tcp", "::1", "400"} << QStringList{"tcp", "0:0::1", "400"} << true;
    QTest::newRow("another port") << local << QStringList{"tcp", "127.0.0.1", "4002"} << false;
    QTest::newRow("a device by two names")
        << QStringList{"serial", device} << QStringList{"serial", dir.filePath("by-id-link")}
        << true;
    QTest::newRow("serial and TCP") << QStringList{"serial", device} << local << false;
}

void TestLinkLock::lockNames() {
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QFETCH(bool, same);
    const QString name = LinkLockName(settingsOf(first));
    QVERIFY(!name.isEmpty());
    QCOMPARE(name == LinkLockName(settingsOf(second)), same);
    // The name becomes one file name in the runtime directory.
    QCOMPARE(QFileInfo(LinkLockPath(dir.path(), name)).path(), dir.path());
    // Nothing to share: a device that is not there, a link without a usable port.
    QCOMPARE(LinkLockName(serial(dir.filePath("no-such-tty"))), QString());
    QCOMPARE(LinkLockName(tcp("127.0.0.1", "40o1")), QString());
}

void TestLinkLock::secondTakerIsRefusedNamingTheHolder() {
    const QString path = lockPath("second");
    {
        LinkLock first(path);
        QCOMPARE(first.take(), LinkLock::Outcome::Taken);
        LinkLock second(path);
        QCOMPARE(second.take(), LinkLock::Outcome::Held);
        QCOMPARE(second.refusal(), QString("in use by %1, pid %2")
                                       .arg(programName())
                                       .arg(QCoreApplication::applicationPid()));
    }
    LinkLock after(path);
    QCOMPARE(after.take(), LinkLock::Outcome::Taken);
}

void TestLinkLock::staleLocks_data() {
    QTest::addColumn<QString>("holder");
    QTest::addColumn<bool>("takenOver");
    QTest::newRow("holder gone") << "dead" << true;
    QTest::newRow("its pid now another program's") << "reused" << true;
    QTest::newRow("holder alive") << "alive" << false;
}

// A holder that crashed or was killed leaves its file; whoever comes next
// takes the link over, unless the process the file names still runs that
// program.
void TestLinkLock::staleLocks() {
    QFETCH(QString, holder);
    QFETCH(bool, takenOver);
    const QString path = lockPath("stale-" + holder);
    if (holder == "dead") {
        QProcess ended;
        ended.start("true");
        QVERIFY(ended.waitForStarted(60000));
        const qint64 pid = ended.processId();
        QVERIFY(ended.waitForFinished(60000));
        writeLock(path, pid, "tarvexctl");
    } else {
        writeLock(path, QCoreApplication::applicationPid(),
                  holder == "reused" ? QString("tarvexctl") : programName());
    }
    LinkLock lock(path);
    QCOMPARE(lock.take() == LinkLock::Outcome::Taken, takenOver);
    if (!takenOver)
        QVERIFY2(lock.refusal().contains(programName()), qPrintable(lock.refusal()));
}

// A TCP controller serves one connection at a time: a link another program
// holds must not even be connected to, or the holder would lose it.
void TestLinkLock::openingTakesTheLinkOnlyUnderItsLock() {
    QTcpServer controller;
    QVERIFY(controller.listen(QHostAddress::LocalHost));
    TestLink().UseTcp = true;
    TestLink().TcpAddress = "127.0.0.1";
    TestLink().TcpPort = QString::number(controller.serverPort());
    {
        const LinkLockTaking other = TakeLinkLock(Link.settings());
        QVERIFY(other.lock);
        QVERIFY(!OpenTransport());
        QCOMPARE(Link.OpenError, LinkError::DeviceBusy);
        QVERIFY2(Link.OpenErrorDetail.startsWith("in use by " + programName() + ", pid "),
                 qPrintable(Link.OpenErrorDetail));
        QVERIFY(!controller.waitForNewConnection(200));
    }
    QVERIFY(OpenTransport());
    QVERIFY(controller.waitForNewConnection(5000));
    QVERIFY2(TakeLinkLock(Link.settings()).held, "the open link keeps its lock");
    CloseLink();
    QVERIFY2(TakeLinkLock(Link.settings()).lock, "closing gives the link back");
}

// Beside our own lock, the serial port takes the system's "LCK.." file, which
// other programs (terminal emulators, modem tools) respect.
void TestLinkLock::serialDevicesKeepTheSystemsLock() {
    const QStringList lockDirs{"/var/lock", "/run/lock"};
    bool writable = false;
    for (const QString &lockDir : lockDirs)
        writable = writable || QFileInfo(lockDir).isWritable();
    if (!writable)
        QSKIP("no writable system lock directory here");
    ScriptedPeer peer(ScriptedPeer::Kind::Pty);
    PointLinkAt(peer);
    QVERIFY(OpenTransport());
    const QString name = "LCK.." + peer.devicePath().mid(QString("/dev/").size()).replace('/', '_');
    const auto locked = [&lockDirs, &name] {
        for (const QString &lockDir : lockDirs) {
            if (QFileInfo::exists(lockDir + '/' + name))
                return true;
        }
        return false;
    };
    QVERIFY2(locked(), qPrintable(name));
    CloseLink();
    QVERIFY(!locked());
}

// Without XDG_RUNTIME_DIR (cron) the locks go to a directory of the user's
// own; one that others may write into could hold a planted lock and is refused.
void TestLinkLock::foreignRuntimeDirIsRefused() {
    if (QFileInfo::exists("/run/user/" + QString::number(::getuid())))
        QSKIP("the session's runtime directory serves here");
    const QByteArray xdg = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray tmp = qgetenv("TMPDIR");
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", dir.path().toUtf8());
    const QString own = RuntimeDir();
    QCOMPARE(own, dir.filePath("tarvexterm-" + QString::number(::getuid())));
    QCOMPARE(QFileInfo(own).permissions() & (QFile::ReadOther | QFile::WriteGroup), 0);
    QVERIFY(::chmod(QFile::encodeName(own).constData(), 0777) == 0);
    QString why;
    QCOMPARE(RuntimeDir(&why), QString());
    QVERIFY2(why.endsWith("open to other users"), qPrintable(why));
    if (tmp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmp);
    if (!xdg.isNull())
        qputenv("XDG_RUNTIME_DIR", xdg);
}

TARVEX_TEST_GUILESS_MAIN(TestLinkLock)
#include "tst_linklock.moc"
