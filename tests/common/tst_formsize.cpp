/*
 * Tests ReadFormSize and WriteFormSize on files in a temporary directory. Reading falls back to
 * 800 by 640 for each field it cannot take from the first line. The caption is "Form_Size.txt: "
 * followed by that line, with its line end removed. readFailed is set only when the path exists
 * but cannot be read. Writing replaces the whole file and reports a failure through its optional
 * error text.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "common/formsize.h"
#include "testprogram.h"

class TestFormSize : public QObject {
    Q_OBJECT

private slots:
    // Each field falls back on its own. In "widex768" only the width becomes 800. In "1024x768x2"
    // the width is kept and the height falls back. In "0x-480" both are rejected as not positive.
    void read_data() {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("caption");

        // A missing file gives the defaults and an empty caption, yet it is not a read failure.
        QTest::newRow("missing") << false << QByteArray() << 800 << 640 << "Form_Size.txt: ";
        QTest::newRow("size") << true << QByteArray("1024x768\n") << 1024 << 768
                              << "Form_Size.txt: 1024x768";
        QTest::newRow("no line end")
            << true << QByteArray("1280x720") << 1280 << 720 << "Form_Size.txt: 1280x720";
        // Only the first line is read, and its CR LF is stripped from the caption.
        QTest::newRow("CR LF, second line ignored") << true << QByteArray("1024x768\r\n640x480\r\n")
                                                    << 1024 << 768 << "Form_Size.txt: 1024x768";
        QTest::newRow("empty file") << true << QByteArray() << 800 << 640 << "Form_Size.txt: ";
        QTest::newRow("bad width")
            << true << QByteArray("widex768\n") << 800 << 768 << "Form_Size.txt: widex768";
        QTest::newRow("bad height")
            << true << QByteArray("1024x\n") << 1024 << 640 << "Form_Size.txt: 1024x";
        QTest::newRow("no x") << true << QByteArray("1024\n") << 800 << 640
                              << "Form_Size.txt: 1024";
        QTest::newRow("second x") << true << QByteArray("1024x768x2\n") << 1024 << 640
                                  << "Form_Size.txt: 1024x768x2";
        QTest::newRow("not positive")
            << true << QByteArray("0x-480\n") << 800 << 640 << "Form_Size.txt: 0x-480";
    }

    void read() {
        QFETCH(bool, exists);
        QFETCH(QByteArray, content);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QString, caption);

        QTemporaryDir dir;
        const QString path = dir.filePath("form_size.txt");
        // When exists is false, the path stays absent in the fresh directory.
        if (exists) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The QFile closes when the block ends, so the content is on disk before ReadFormSize
            // opens it.
            file.write(content);
        }
        const FormSizeFile size = ReadFormSize(path);
        QCOMPARE(size.width, width);
        QCOMPARE(size.height, height);
        QCOMPARE(size.caption, caption);
        // No row sets readFailed, not even a missing file or bad content.
        QVERIFY(!size.readFailed);
    }

    void unreadableIsReported() {
        QTemporaryDir dir;
        // A directory at the path exists but cannot be read as a file, which is the one case that
        // sets readFailed.
        QVERIFY(QDir(dir.path()).mkdir("form_size.txt"));
        const FormSizeFile size = ReadFormSize(dir.filePath("form_size.txt"));
        QVERIFY(size.readFailed);
        QCOMPARE(size.width, 800);
        QCOMPARE(size.height, 640);
        QCOMPARE(size.caption, QString("Form_Size.txt: "));
    }

    void writeReplacesTheLine() {
        QTemporaryDir dir;
        const QString path = dir.filePath("form_size.txt");
        QVERIFY(WriteFormSize(path, 1024, 768));
        QVERIFY(WriteFormSize(path, 1280, 720));

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The second write leaves exactly one line, so writing replaces rather than appends.
        QCOMPARE(file.readAll(), QByteArray("1280x720\n"));
        const FormSizeFile size = ReadFormSize(path);
        QCOMPARE(size.width, 1280);
        QCOMPARE(size.height, 720);
        // The caption read back equals the one built from the written line.
        QCOMPARE(size.caption, FormSizeCaption(FormSizeLine(1280, 720)));
    }

    void writeFailureIsReported() {
        QTemporaryDir dir;
        QString error;
        // The parent directory does not exist, so the write must fail and fill the error text.
        QVERIFY(!WriteFormSize(dir.filePath("missing-dir/form_size.txt"), 800, 640, &error));
        QVERIFY(!error.isEmpty());
    }
};

TARVEX_TEST_GUILESS_MAIN(TestFormSize)
#include "tst_formsize.moc"
