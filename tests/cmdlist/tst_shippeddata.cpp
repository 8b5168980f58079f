/*
 * Checks the data files shipped in the source data directory against the command tables loaded for
 * each controller type. For every type, each word that a help-tree entry names must be a usable
 * table command. For the demo type, each example list in the sarol2 folder must load without cut
 * lines, its sendable lines must name table commands and in-range axes, and the lists together
 * must use seven kinds of line. Both helpers read the global CommandTable, so LoadCommandTable
 * must run before any call to inTable.
 */
#include "cmdlist/helptree.h"
#include "cmdlist/listfile.h"
#include "cmdlist/listlanguage.h"
#include "common/textfile.h"
#include "link/commandtable.h"
#include "link/linkstate.h"
#include "simprocess.h"
#include "testprogram.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {
// Each entry becomes one data row of the help test, named after the type.
const QStringList Types{"tarvex", "tarvex-nt", "orvan", "dravik", "kalvion"};
// The demo bus the example lists are written for.
const QString DemoType = "tarvex-nt";
// Example lists may only address axes 1 to DemoAxes.
constexpr int DemoAxes = 3;

// Walks the tree depth first, so a parent's word comes before its children's. Only text that opens
// with a word followed by " - " adds a word, for example "move - start" gives "move". Children of
// a non-matching node are still visited.
void collectWords(const QList<HelpNode> &nodes, QStringList &words) {
    static const QRegularExpression entry(R"(^(\w+) - )");
    for (const HelpNode &node : nodes) {
        const auto match = entry.match(node.text);
        if (match.hasMatch())
            words << match.captured(1);
        collectWords(node.children, words);
    }
}

// The found entry must be usable and its key must equal the word apart from case. A lookup that
// returns an entry with another key counts as missing.
bool inTable(const QString &word) {
    const auto entry = FindCommand(CommandTable, word);
    return entry && entry->usable() && entry->key.compare(word, Qt::CaseInsensitive) == 0;
}
} // namespace

// The help trees and example lists shipped in data/ agree with the command
// tables of the simulated controllers.
class TestShippedData : public QObject {
    Q_OBJECT
private slots:
    void helpNamesOnlyTableCommands_data();
    void helpNamesOnlyTableCommands();
    void exampleListsRunOnTheDemoBus();
};

void TestShippedData::helpNamesOnlyTableCommands_data() {
    QTest::addColumn<QString>("type");
    for (const QString &type : Types)
        QTest::newRow(qPrintable(type)) << type;
}

void TestShippedData::helpNamesOnlyTableCommands() {
    QFETCH(QString, type);
    // The read returns an optional, and QVERIFY ends the row before it is dereferenced.
    const auto lines = ReadTextLines(HelpFilePath(SourceDataDir(), type));
    QVERIFY(lines);
    const HelpTree tree = ParseHelpTree(*lines);
    QVERIFY2(tree.error.isEmpty(), qPrintable(tree.error));
    // Loads this type's table into the global one that inTable searches.
    QVERIFY(LoadCommandTable(SourceDataDir(), type));
    QStringList words;
    collectWords(tree.roots, words);
    // Requires more than 20 words, so a tree whose entries stop matching the pattern cannot pass
    // with an empty loop.
    QVERIFY(words.size() > 20);
    for (const QString &word : words)
        QVERIFY2(inTable(word), qPrintable(type + ": " + word));
}

void TestShippedData::exampleListsRunOnTheDemoBus() {
    QVERIFY(LoadCommandTable(SourceDataDir(), DemoType));
    const QDir dir(SourceDataDir() + "/sarol2");
    const QStringList files = dir.entryList({"*.sc2"}, QDir::Files);
    QVERIFY(!files.isEmpty());
    QSet<QString> kinds;
    for (const QString &name : files) {
        const auto file = ReadListFile(dir.filePath(name));
        // A list with cut lines fails, even if what remains would pass.
        QVERIFY(file && file->cutLines == 0);
        for (const QString &raw : file->lines) {
            const QString line = NormalizeListLine(raw);
            // Kinds are found by substring. "delay " does not match "delay_ms " because of the
            // underscore, so both count.
            for (const QString &kind :
                 {CyclesTag, QString("delay "), QString("delay_ms "), QString("pause"),
                  QString("readpos "), QString("nrandmove")}) {
                if (line.contains(kind))
                    kinds << kind;
            }
            const auto sent = LineToSend(line);
            // A line that LineToSend rejects still counts toward the kinds above.
            if (!sent)
                continue;
            // The seventh kind, next to the six tags above.
            if (sent->noWait)
                kinds << ";";
            const QStringList words = sent->text.split(' ');
            // Local lines are checked only when they are readpos lines.
            if (sent->local && !line.startsWith("readpos "))
                continue;
            QVERIFY2(sent->local || inTable(words.last()), qPrintable(name + ": " + line));
            // A local readpos line takes its axis from the second word. A sent command takes it
            // from the word before the command. A missing word gives an empty string, toInt turns
            // it into 0, and the range check below fails.
            const int axis = words.value(sent->local ? 1 : words.size() - 2).toInt();
            QVERIFY2(axis >= 1 && axis <= DemoAxes, qPrintable(name + ": " + line));
        }
    }
    // Seven means every tag in the list above plus ";" appeared in at least one file.
    QCOMPARE(kinds.size(), 7);
}

TARVEX_TEST_GUILESS_MAIN(TestShippedData)
#include "tst_shippeddata.moc"
