/*
 * Drives ParseBool through a table of texts and the value expected for each. It also checks that
 * number parsing ignores the default locale and that BoolText writes upper-case words.
 */
#include <QTest>

#include "common/boolparse.h"
#include "testprogram.h"

class TestBoolParse : public QObject {
    Q_OBJECT

private slots:
    // The rows show that TRUE and FALSE match in any case and with surrounding blanks. Numbers are
    // true unless zero, so "-3" and "0.5" are true and "0.000" is false. Commas, nan, inf, single
    // letters and trailing characters make the text invalid. When valid is false, the value column
    // is not checked.
    void parse_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("value");

        QTest::newRow("upper true") << "TRUE" << true << true;
        QTest::newRow("lower false") << "false" << true << false;
        QTest::newRow("mixed case") << "tRuE" << true << true;
        QTest::newRow("surrounding blanks") << " FALSE\t" << true << false;
        QTest::newRow("one") << "1" << true << true;
        QTest::newRow("zero") << "0" << true << false;
        QTest::newRow("negative") << "-3" << true << true;
        QTest::newRow("real") << "0.5" << true << true;
        QTest::newRow("real zero") << "0.000" << true << false;
        QTest::newRow("empty") << "" << false << false;
        QTest::newRow("blank") << "  " << false << false;
        QTest::newRow("word") << "yes" << false << false;
        QTest::newRow("letter") << "T" << false << false;
        QTest::newRow("comma number") << "1,5" << false << false;
        QTest::newRow("grouped number") << "1,000" << false << false;
        QTest::newRow("not a number") << "nan" << false << false;
        QTest::newRow("infinity") << "inf" << false << false;
        QTest::newRow("word after true") << "TRUE1" << false << false;
    }

    void parse() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(bool, value);
        const std::optional<bool> parsed = ParseBool(text);
        // Validity is compared first; the value is only dereferenced for rows that expect one.
        QCOMPARE(parsed.has_value(), valid);
        if (valid)
            QCOMPARE(*parsed, value);
    }

    // Number parsing must not follow the operator's locale: "0,5" stays invalid and
    // "0.5" stays true under a comma locale too.
    void parseIgnoresLocale() {
        const QLocale saved;
        // The German locale uses a comma as the decimal separator, so a locale-following parser
        // would accept "0,5".
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const std::optional<bool> point = ParseBool("0.5");
        const std::optional<bool> comma = ParseBool("0,5");
        // Restores the default before any check, because a failing QVERIFY returns at once and
        // would leave the German default for later tests.
        QLocale::setDefault(saved);
        QVERIFY(point.has_value() && *point);
        QVERIFY(!comma.has_value());
    }

    // The upper-case words match the "upper true" row, so BoolText output reads back through
    // ParseBool.
    void text() {
        QCOMPARE(BoolText(true), QString("TRUE"));
        QCOMPARE(BoolText(false), QString("FALSE"));
    }
};

TARVEX_TEST_GUILESS_MAIN(TestBoolParse)
#include "tst_boolparse.moc"
