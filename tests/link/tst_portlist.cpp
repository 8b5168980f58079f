/*
 * Checks how the serial ports offered to the operator are built from a ports file, the configured
 * device and a comma-separated scan result. It also checks that the shipped Linux ports file lists
 * each device kind.
 */
#include "link/portlist.h"
#include "simprocess.h"
#include "testprogram.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestPortList : public QObject {
    Q_OBJECT
private slots:
    void choices_data();
    void choices();
    void scanned();
    void shippedListHasEveryKindOfDevice();
};

void TestPortList::choices_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("device");
    QTest::addColumn<bool>("useTcp");
    QTest::addColumn<QStringList>("expected");

    // Mixes '\n' and '\r\n' endings with a blank last line. The rows expect only the two paths,
    // sorted, plus the configured device, unless it is NONE, already listed or the link uses TCP.
    const QString list = "/dev/ttyUSB0\n/dev/ttyS1\r\n\n";
    QTest::newRow("file sorted") << list << "/dev/ttyS1" << false
                                 << QStringList{"/dev/ttyS1", "/dev/ttyUSB0"};
    QTest::newRow("configured device added")
        << list << "/dev/pts/7" << false << QStringList{"/dev/pts/7", "/dev/ttyS1", "/dev/ttyUSB0"};
    QTest::newRow("not added over TCP")
        << list << "/dev/pts/7" << true << QStringList{"/dev/ttyS1", "/dev/ttyUSB0"};
    QTest::newRow("NONE not added")
        << list << "NONE" << false << QStringList{"/dev/ttyS1", "/dev/ttyUSB0"};
    // With no file the result is empty, and the configured device is not added either.
    QTest::newRow("missing file: empty") << QString() << "/dev/ttyS0" << false << QStringList{};
}

void TestPortList::choices() {
    QFETCH(QString, file);
    QFETCH(QString, device);
    QFETCH(bool, useTcp);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath("ports-linux.cfg");
    // A null file leaves the path absent. The inner scope closes the QFile, so its data is written
    // before PortChoices reads it.
    if (!file.isNull()) {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file.toUtf8());
    }
    QCOMPARE(PortChoices(path, device, useTcp), expected);
}

void TestPortList::scanned() {
    // An empty scan yields the single entry '<<<NONE>>>'; otherwise the paths come back sorted.
    QCOMPARE(ScannedPortChoices(""), QStringList{"<<<NONE>>>"});
    QCOMPARE(ScannedPortChoices("/dev/ttyUSB0,/dev/ttyS1,/dev/ttyS0"),
             (QStringList{"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyUSB0"}));
}

// USB controllers with a CDC interface come up as ttyACM on a modern machine.
void TestPortList::shippedListHasEveryKindOfDevice() {
    const QStringList devices = PortChoices(SourceDataDir() + "/ports-linux.cfg", QString(), true);
    for (const char *device : {"/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyACM0", "/dev/ttyACM1",
                               "/dev/ttyACM2", "/dev/ttyACM3"})
        QVERIFY2(devices.contains(device), device);
}

TARVEX_TEST_APPLESS_MAIN(TestPortList)
#include "tst_portlist.moc"
