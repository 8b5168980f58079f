#include <QTest>

#include "common/messages.h"
#include "testprogram.h"

class TestMessages : public QObject {
    Q_OBJECT

private slots:
    // A carriage return breaks the line as a line feed does, and a CR LF pair
    // breaks it once.
    void shownText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("carriage return")
            << "This feature is in teststatus!\rIt will take some time!"
            << "This feature is in teststatus!\nIt will take some time!";
        QTest::newRow("CR LF") << "a\r\nb"
                               << "a\nb";
        QTest::newRow("line feed") << "a \nb"
                                   << "a \nb";
        QTest::newRow("one line") << "Save clone-parameters to the SMC?"
                                  << "Save clone-parameters to the SMC?";
    }
    void shownText() {
        QFETCH(QString, text);
        QTEST(ShownMessageText(text), "shown");
    }
};

TARVEX_TEST_GUILESS_MAIN(TestMessages)
#include "tst_messages.moc"
