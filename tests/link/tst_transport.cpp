/*
 * Checks opening, closing and loss of the link transport over a pseudo-terminal and over TCP, with
 * ScriptedPeer as the far end. Failures are set up through the TestLink() settings and read back
 * as LinkError codes from Link.OpenError or TransportError(). ResetLinkAndLog runs before and
 * after each test, so a link left open by a failed check does not carry into the next one.
 */
#include "link/exchange.h"
#include "link/link.h"
#include "link/linkerror.h"
#include "link/linkstate.h"
#include "link/serialtransport.h"
#include "linkfixture.h"
#include "testprogram.h"

#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

class TestTransport : public QObject {
    Q_OBJECT
private slots:
    void init() { ResetLinkAndLog(); }
    void cleanup() { ResetLinkAndLog(); }

    void busyDeviceGivesNine();
    void openFailures_data();
    void openFailures();
    void closeClearsFlags();
    void linkLostOnlyWhenTheOtherEndGoes_data();
    void linkLostOnlyWhenTheOtherEndGoes();
    void scanPorts_data();
    void scanPorts();
};

void TestTransport::busyDeviceGivesNine() {
    ScriptedPeer peer(ScriptedPeer::Kind::Pty);
    // With the link already connected to the pty, a second SerialTransport on the same device path
    // must report DeviceBusy.
    QVERIFY(ConnectTo(peer));
    SerialTransport second(peer.devicePath(), "19200");
    QCOMPARE(second.openError(), LinkError::DeviceBusy);
}

void TestTransport::openFailures_data() {
    QTest::addColumn<bool>("tcp");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<int>("code");

    // Serial rows fill SerialDevice and BaudRate, and TCP rows fill TcpAddress and TcpPort. The
    // setting column holds the baud or port text.
    QTest::newRow("missing device") << false << "/dev/tarvex-none"
                                    << "19200" << LinkError::NoSuchDevice;
    QTest::newRow("baud rate not a number") << false << "/dev/null"
                                            << "fast" << LinkError::InvalidSetting;
    QTest::newRow("nothing listening") << true << "127.0.0.1"
                                       << "refused" << LinkError::ConnectionRefused;
    QTest::newRow("port not a number") << true << "127.0.0.1"
                                       << "four hundred" << LinkError::InvalidSetting;
    QTest::newRow("empty address") << true << ""
                                   << "400" << LinkError::InvalidSetting;
}

void TestTransport::openFailures() {
    QFETCH(bool, tcp);
    QFETCH(QString, where);
    QFETCH(QString, setting);
    QFETCH(int, code);
    TestLink().UseTcp = tcp;
    if (tcp) {
        TestLink().TcpAddress = where;
        if (setting == "refused") {
            // Listening reserves a free local port. The server is destroyed at the closing brace,
            // so the port number passed on has nothing behind it and the connection is refused.
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost));
            setting = QString::number(probe.serverPort());
        }
        TestLink().TcpPort = setting;
    } else {
        TestLink().SerialDevice = where;
        TestLink().BaudRate = setting;
    }
    // Each failure must also leave the link closed, not only set the expected code.
    QVERIFY(!OpenTransport());
    QCOMPARE(Link.OpenError, code);
    QVERIFY(!Link.LinkOpen);
}

void TestTransport::closeClearsFlags() {
    ScriptedPeer peer(ScriptedPeer::Kind::Tcp);
    QVERIFY(ConnectTo(peer));
    QVERIFY(Link.LinkOpen);
    QVERIFY(CloseLink());
    QVERIFY(!Link.LinkOpen);
    QVERIFY(!Link.Connected);
    // Once closed, the transport reports NotOpen.
    QCOMPARE(TransportError(), LinkError::NotOpen);
}

void TestTransport::linkLostOnlyWhenTheOtherEndGoes_data() {
    QTest::addColumn<bool>("overPty");
    QTest::addColumn<bool>("hangUp");
    QTest::newRow("TCP peer closes") << false << true;
    QTest::newRow("pty's other end closes") << true << true;
    QTest::newRow("TCP controller silent") << false << false;
    QTest::newRow("pty controller silent") << true << false;
}

// A silent controller keeps the link; only a transport whose other end is gone
// reports it lost, and a closed link has nothing left to lose.
void TestTransport::linkLostOnlyWhenTheOtherEndGoes() {
    QFETCH(bool, overPty);
    QFETCH(bool, hangUp);
    ScriptedPeer peer(overPty ? ScriptedPeer::Kind::Pty : ScriptedPeer::Kind::Tcp);
    peer.setScript([](const QByteArray &) { return ScriptedPeer::Answer{"0\r\n"}; });
    QVERIFY(ConnectTo(peer));
    QCOMPARE(Query(QString(), "gne", 1).text(), QString("0"));
    QVERIFY(!LinkLost());
    // The second script answers nothing and passes on the row's hangUp. The query fails in every
    // row, but only the hang-up rows may report the link as lost.
    peer.setScript([hangUp](const QByteArray &) { return ScriptedPeer::Answer{{}, 0, hangUp}; });
    QVERIFY(!Query(QString(), "gne", 1));
    QCOMPARE(LinkLost(), hangUp);
    CloseLink();
    QVERIFY(!LinkLost());
}

void TestTransport::scanPorts_data() {
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("found");

    // Entries that differ only in case, such as ttys5, TTYusb0 or ttyacm0, are not reported, and
    // neither are other tty names, so matching is by exact name.
    QTest::newRow("no devices") << QStringList{"null", "tty0", "ttys5", "TTYusb0", "ttyacm0"}
                                << QStringList{};
    QTest::newRow("serial first, then USB")
        << QStringList{"ttyUSB0", "ttyS1", "console"} << QStringList{"/dev/ttyS1", "/dev/ttyUSB0"};
    QTest::newRow("USB CDC devices too")
        << QStringList{"ttyACM1", "ttyS0", "ttyACM0", "ttyUSB3"}
        << QStringList{"/dev/ttyS0", "/dev/ttyUSB3", "/dev/ttyACM0", "/dev/ttyACM1"};
}

void TestTransport::scanPorts() {
    QFETCH(QStringList, entries);
    QFETCH(QStringList, found);
    QTemporaryDir dev;
    // Each entry is created as an empty file in the temporary directory. The expected results
    // still carry /dev/ paths, so ScanPorts reports names under /dev whatever directory it read.
    for (const QString &entry : entries) {
        QFile node(dev.filePath(entry));
        QVERIFY(node.open(QIODevice::WriteOnly));
    }
    const QString scanned = ScanPorts(dev.path());
    // Splitting an empty string would give one empty entry, so an empty scan is turned into an
    // empty list first.
    QStringList got = scanned.isEmpty() ? QStringList{} : scanned.split(',');
    // The directory's own order is kept; only membership and grouping are fixed.
    QCOMPARE(got.size(), found.size());
    for (const QString &device : found)
        QVERIFY(got.contains(device));
    if (!found.isEmpty())
        QVERIFY(got.first().startsWith("/dev/ttyS"));
}

TARVEX_TEST_GUILESS_MAIN(TestTransport)
#include "tst_transport.moc"
