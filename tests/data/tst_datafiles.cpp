/*
 * Checks the controller data shipped in the source tree. For each listed controller type, every
 * command word that its clone and export templates send must appear in that type's command table.
 * Every type named in the controller list must also have a command table and a traits file that
 * reads without error. The helpers turn files into lowercased sets of words, so commands are
 * compared without regard to case.
 */
#include "common/textfile.h"
#include "link/traitsfile.h"
#include "simprocess.h"
#include "testprogram.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {
QString typeDir(const QString &type) {
    return SourceDataDir() + "/controller/" + type;
}

// Takes the first ';'-separated field of each line of the type's table, lowercased. A missing or
// unreadable file gives an empty set, which the test checks for before comparing.
QSet<QString> tableCommands(const QString &type) {
    QSet<QString> names;
    for (const QString &line :
         ReadTextLines(typeDir(type) + "/sc2-cmds.txt").value_or(QStringList{}))
        names << line.section(';', 0, 0).toLower();
    return names;
}

// Command words a template sends: "% word" (the axis placeholder before a
// command) and "{# word}" (a query of the export template).
QSet<QString> templateCommands(const QString &path) {
    // The capture is the identifier right after either marker, so "% speed" and "{# speed}" both
    // give "speed". A marker followed by anything but a letter or '_' is not matched.
    static const QRegularExpression word("(?:% |\\{# )([A-Za-z_][A-Za-z0-9_]*)");
    QSet<QString> names;
    for (const QString &line : ReadTextLines(path).value_or(QStringList{})) {
        if (line.startsWith("# ") || line.startsWith("#$"))
            continue; // comments, and lines kept in the file but never sent
        for (const auto &match : word.globalMatch(line))
            names << match.captured(1).toLower();
    }
    return names;
}
} // namespace

class TestDataFiles : public QObject {
    Q_OBJECT
private slots:
    void templatesUseKnownCommands_data();
    void templatesUseKnownCommands();
    void everyListedTypeHasItsTableAndTraits();
};

void TestDataFiles::templatesUseKnownCommands_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("file");
    for (const QString &type : QStringList{"tarvex", "tarvex-nt", "orvan", "dravik", "kalvion"}) {
        for (const QString &file : QStringList{"makeclone.txt", "export.txt"})
            QTest::addRow("%s %s", qPrintable(type), qPrintable(file)) << type << file;
    }
}

void TestDataFiles::templatesUseKnownCommands() {
    QFETCH(QString, type);
    QFETCH(QString, file);
    const QSet<QString> known = tableCommands(type);
    QVERIFY(!known.isEmpty());
    const QSet<QString> used = templateCommands(typeDir(type) + '/' + file);
    // Without this check, a missing or unreadable template would pass, because the loop below
    // would check nothing.
    QVERIFY(!used.isEmpty());
    for (const QString &command : used)
        QVERIFY2(known.contains(command), qPrintable(command + " is not in the command table"));
}

void TestDataFiles::everyListedTypeHasItsTableAndTraits() {
    const auto list = ReadTextLines(SourceDataDir() + "/controller/controller.txt");
    QVERIFY(list);
    // The first line of the list is skipped. The type's directory is the second ';' field of each
    // remaining line.
    for (const QString &line : list->mid(1)) {
        const QString dir = line.section(';', 1, 1);
        QVERIFY2(QFile::exists(typeDir(dir) + "/sc2-cmds.txt"), qPrintable(dir));
        QString why;
        // The reader fills why when it fails, so the failure message says what was wrong with the
        // traits file.
        QVERIFY2(ReadControllerTraits(typeDir(dir) + '/' + TraitsFileName, &why), qPrintable(why));
    }
}

TARVEX_TEST_APPLESS_MAIN(TestDataFiles)
#include "tst_datafiles.moc"
