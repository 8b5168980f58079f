/*
 * Tests LineReader with a data-driven case: each row feeds its chunks in order, then drains every
 * complete line with takeLine and compares them with the expected list. Rows check that only CRLF
 * ends a line, even when split across chunks, and that bytes and overlong input are handled.
 */
#include "link/linereader.h"
#include "testprogram.h"

#include <QTest>

class TestLineReader : public QObject {
    Q_OBJECT
private slots:
    void splitsLines_data();
    void splitsLines();
};

void TestLineReader::splitsLines_data() {
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<QList<QByteArray>>("lines");

    const QByteArray overlong(5000, 'a');
    QTest::newRow("one line") << QList<QByteArray>{"ok\r\n"} << QList<QByteArray>{"ok"};
    QTest::newRow("terminator split across chunks")
        << QList<QByteArray>{"o", "k\r", "\nx\r\n"} << QList<QByteArray>{"ok", "x"};
    QTest::newRow("empty line") << QList<QByteArray>{"\r\n"} << QList<QByteArray>{""};
    QTest::newRow("lone CR and LF are data")
        << QList<QByteArray>{"a\rb\nc\r\r\n"} << QList<QByteArray>{"a\rb\nc\r"};
    // The lengths 5 and 3 are given explicitly because the literals begin with a NUL byte, which
    // would otherwise end them at zero bytes.
    QTest::newRow("binary bytes kept") << QList<QByteArray>{QByteArray("\0\x01\xff\r\n", 5)}
                                       << QList<QByteArray>{QByteArray("\0\x01\xff", 3)};
    QTest::newRow("unterminated line is not a line")
        << QList<QByteArray>{"12.5"} << QList<QByteArray>{};
    // The 5000-byte line is cut to MaxLineBytes, and the cap must not swallow the CRLF or the
    // following "next".
    QTest::newRow("overlong line capped, next line intact")
        << QList<QByteArray>{overlong, "\r\nnext\r\n"}
        << QList<QByteArray>{overlong.left(LineReader::MaxLineBytes), "next"};
}

void TestLineReader::splitsLines() {
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(QList<QByteArray>, lines);
    LineReader reader;
    for (const QByteArray &chunk : chunks)
        reader.feed(chunk);
    QList<QByteArray> got;
    // The loop ends when takeLine yields nothing, so the unterminated "12.5" row collects no
    // lines.
    while (auto line = reader.takeLine())
        got << *line;
    QCOMPARE(got, lines);
}

TARVEX_TEST_APPLESS_MAIN(TestLineReader)
#include "tst_linereader.moc"
