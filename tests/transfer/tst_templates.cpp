/*
 * Runs each shipped controller type's clone and export templates against a simulated controller of
 * that type, failing on any error or unanswered query. LinkTo sets the link state a bus scan would
 * leave and loads the type's command table, so the transfer code runs without a scan. init and
 * cleanup reset the link and log around every test function. A second test replays the shipped
 * tarvex-nt example clone and settings file and reads back one value from each.
 */
#include "common/textfile.h"
#include "link/commandtable.h"
#include "link/exchange.h"
#include "link/link.h"
#include "link/linkstate.h"
#include "linkfixture.h"
#include "simprocess.h"
#include "testprogram.h"
#include "transfer/clonecreation.h"
#include "transfer/clonedownload.h"
#include "transfer/clonetemplate.h"
#include "transfer/exportfill.h"
#include "transfer/exportline.h"
#include "transfer/settingsdownload.h"
#include "transferfixture.h"

#include <QTest>

namespace {
// A simulated bus of one controller of the type, linked as a scan would leave it.
bool LinkTo(const SimProcess &sim, const QString &type) {
    // The simulator is switched to TCP before it starts; LinkTo fails if it did not start or the
    // transport would not open.
    sim.useTcp();
    if (!sim.started() || !OpenTransport())
        return false;
    TestLink().Connected = true;
    // The shipped type is set before the command table loads, and only axis 1 is marked present.
    SetShippedControllerType(type);
    TestLink().ControllerDir = type;
    TestLink().AxisPresent[1] = true;
    TestLink().AxisCount = 1;
    TestLink().CurrentAxis = 1;
    TestLink().PollInterval = 10;
    // LinkTo returns the result of loading the command table, so a type without a table fails its
    // row.
    return LoadCommandTable(SourceDataDir(), type);
}
} // namespace

// Every shipped template is real: each query it sends is answered by a
// simulated controller of its type without an error.
class TestTemplates : public QObject {
    Q_OBJECT
private slots:
    void init() { ResetLinkAndLog(); }
    void cleanup() { ResetLinkAndLog(); }
    void shippedTemplatesRunClean_data();
    void shippedTemplatesRunClean();
    void shippedExamplesReplayClean();
};

void TestTemplates::shippedTemplatesRunClean_data() {
    QTest::addColumn<QString>("type");
    for (const char *type : {"tarvex", "tarvex-nt", "orvan", "dravik", "kalvion"})
        QTest::newRow(type) << QString(type);
}

void TestTemplates::shippedTemplatesRunClean() {
    QFETCH(QString, type);
    SimProcess sim({"--axes", "1 " + type + " options=4"});
    QVERIFY(LinkTo(sim, type));
    const QString folder = SourceDataDir() + "/controller/" + type;

    const auto cloneTemplate = ReadTextLines(folder + "/makeclone.txt");
    QVERIFY(cloneTemplate);
    const CloneTemplate parsed = ParseCloneTemplate(*cloneTemplate);
    // A template that parsed to an empty body would pass the loop below without testing anything,
    // so it is rejected here.
    QVERIFY(!parsed.body.isEmpty());
    QCOMPARE(parsed.versionText, QString("Clone-Config-Version: 1.00"));
    CloneCreation creation(parsed.body, 1, 5);
    while (!creation.finished()) {
        const QString line = creation.step();
        QVERIFY2(!line.contains("ERROR"), qPrintable(line));
    }
    QCOMPARE(creation.errors(), 0);

    const auto exportTemplate = ReadTextLines(folder + "/export.txt");
    QVERIFY(exportTemplate);
    QCOMPARE(FindBadReplyMark(*exportTemplate), std::nullopt);
    // The cancel callback never asks to stop and the progress callback does nothing, so the whole
    // template runs.
    const FilledExport filled =
        FillExportTemplate(*exportTemplate, 1, {[] { return false; }, [](int, int) {}});
    QCOMPARE(filled.end, TransferEnd::Completed);
    QVERIFY(filled.queries > 0);
    QCOMPARE(filled.unanswered.size(), 0);
    // Lines starting with '#' are comments and may hold "###"; on any other line it would mark an
    // unanswered value.
    for (const QString &exported : filled.lines)
        QVERIFY2(exported.startsWith('#') || !exported.contains("###"), qPrintable(exported));
}

// The example clone and export of a closed-loop tarvex-nt axis go back onto
// such an axis without an error.
void TestTemplates::shippedExamplesReplayClean() {
    SimProcess sim({"--axes", "1 tarvex-nt options=5"});
    QVERIFY(LinkTo(sim, "tarvex-nt"));
    const QString data = SourceDataDir();

    const auto clone = ReadTextLines(data + "/clonecfg/tarvex-nt/example-tarvex-nt.ccf");
    QVERIFY(clone);
    // The callbacks do nothing, because only the end state and the error count are checked.
    CloneDownload download(*clone, 1, false, {[](int) {}, [](int, bool) {}, [](int) {}});
    QCOMPARE(download.run(), TransferEnd::Completed);
    QCOMPARE(download.errors(), 0);
    // Reading gnv back shows that the clone's value actually reached the axis.
    QCOMPARE(Ask("1 gnv"), QString("10.000000"));

    const auto settings = ReadTextLines(data + "/export/tarvex-nt/00012345.txt");
    QVERIFY(settings);
    const SettingsDownloadResult result =
        DownloadSettings(*settings, 1, {[] { return false; }, [](int, int) {}});
    QCOMPARE(result.end, TransferEnd::Completed);
    // Every command line in the file was sent and none went unconfirmed. Parameter 2 of getuv on
    // axis 1 then reads back the file's value.
    QCOMPARE(result.sent, int(SettingsCommandLines(*settings).size()));
    QCOMPARE(result.unconfirmed.size(), 0);
    QCOMPARE(Ask("2 1 getuv"), QString("-3.000000"));
}

TARVEX_TEST_GUILESS_MAIN(TestTemplates)
#include "tst_templates.moc"
