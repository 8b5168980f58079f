// Every command of every type's command table, sent over a real TCP
// connection to the smcsim executable, answers exactly the lines the table says;
// every type's traits file says of the type what the simulator's model does.

#include "commandtable.h"
#include "simharness.h"
#include "testprogram.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QTest>
#include <algorithm>

namespace {

// Valid parameters for each command word; "%a" stands for the axis number.
const QHash<QString, QString> kExampleParams = {
    {"merrordecode", "13"},
    {"nm", "5"},
    {"nr", "-2"},
    {"setnpos", "0"},
    {"speed", "1.5"},
    {"pm", "10 2 20 20"},
    {"setaxis", "1"},
    {"setaxisno", "%a"},
    {"snv", "10"},
    {"setnvel", "12"},
    {"sna", "100"},
    {"setnstopdecel", "200"},
    {"ssd", "200"},
    {"setncalvel", "2 1"},
    {"setnrmvel", "0.25 2"},
    {"setpitch", "2"},
    {"setsw", "1 0"},
    {"setncalswdist", "0.5"},
    {"setmotiondir", "1"},
    {"setinilimit", "-100 100"},
    {"setnpowerup", "5"},
    {"getuv", "3"},
    {"setuv", "12 3"},
    {"setcloop", "1"},
    {"setselpos", "1"},
    {"setclperiod", "0.02"},
    {"getsp", "2"},
    {"setsp", "0.5 2"},
    {"setclwindow", "0.001"},
    {"setclwintime", "10"},
    {"setclfactor", "1"},
};

struct TableLine {
    QString name;
    int replies = 0;
    bool takesAxis = true;
};

QList<TableLine> readTable(const QString &type) {
    QFile file(QStringLiteral(DATA_DIR "/controller/%1/sc2-cmds.txt").arg(type));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QList<TableLine> lines;
    for (const QByteArray &raw : file.readAll().split('\n')) {
        const QList<QByteArray> f = raw.split(';');
        if (f.size() < 6)
            continue;
        lines.append({QString::fromLatin1(f[0]), f[1].toInt(), f[4].toLower() == "true"});
    }
    return lines;
}

// The traits file of a type as plain name and lower-cased value pairs.
QHash<QString, QString> readTraits(const QString &type) {
    QFile file(QStringLiteral(DATA_DIR "/controller/%1/traits.txt").arg(type));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QHash<QString, QString> traits;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray &raw : lines.mid(1)) {
        const QString line = QString::fromLatin1(raw).trimmed();
        if (!line.isEmpty())
            traits.insert(line.section(';', 0, 0), line.section(';', 1).trimmed().toLower());
    }
    return traits;
}

bool knowsAll(smcsim::ControllerType type, const QStringList &words) {
    return std::all_of(words.begin(), words.end(), [type](const QString &word) {
        const smcsim::SimCommand *command = smcsim::findCommand(word.toStdString());
        return command && smcsim::knows(type, *command);
    });
}
} // namespace

class TestSimAgreement : public QObject {
    Q_OBJECT
private slots:
    void tableMatchesSimulator_data();
    void tableMatchesSimulator();
    void everyCommandAnswersAsTabled_data();
    void everyCommandAnswersAsTabled();
    void traitsMatchSimulator_data();
    void traitsMatchSimulator();
    void errorTextsMatchSimulator_data();
    void errorTextsMatchSimulator();
};

void TestSimAgreement::tableMatchesSimulator_data() {
    QTest::addColumn<int>("type");
    for (smcsim::ControllerType t : smcsim::kAllTypeList)
        QTest::newRow(smcsim::typeWord(t).data()) << int(t);
}

// The data files are what the simulator knows, word for word.
void TestSimAgreement::tableMatchesSimulator() {
    QFETCH(int, type);
    const auto t = smcsim::ControllerType(type);
    QFile file(QStringLiteral(DATA_DIR "/controller/%1/sc2-cmds.txt")
                   .arg(QLatin1String(smcsim::typeWord(t).data())));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll().toStdString(), smcsim::commandTableText(t));
}

void TestSimAgreement::everyCommandAnswersAsTabled_data() {
    QTest::addColumn<QString>("type");
    for (const char *t : {"tarvex", "tarvex-nt", "orvan", "dravik", "kalvion"})
        QTest::newRow(t) << QString::fromLatin1(t);
}

void TestSimAgreement::everyCommandAnswersAsTabled() {
    QFETCH(QString, type);
    const QList<TableLine> table = readTable(type);
    QVERIFY(table.size() > 20);

    SimProcess sim({"--tcp", "0", "--axes", "1 " + type + " options=4"});
    QVERIFY2(sim.port() != 0, qPrintable(sim.announced().join('|')));
    LineClient client;
    QVERIFY(client.connectTo(sim.port()));
    const QString identify = client.ask("1 nidentify");
    QVERIFY(!identify.isEmpty());

    for (const TableLine &cmd : table) {
        QString params = kExampleParams.value(cmd.name);
        params.replace(QLatin1String("%a"), QLatin1String("1"));
        const QString line = cmd.takesAxis
                                 ? params + " 1 " + cmd.name
                                 : (params.isEmpty() ? cmd.name : params + ' ' + cmd.name);
        client.send(line.toLatin1());
        // The error query and the identify query bracket the command's replies,
        // and the error query also proves the example parameters were accepted.
        client.send(" 1 gne");
        client.send("1 nidentify");
        QStringList got;
        for (int i = 0; i < cmd.replies + 2; ++i)
            got << client.readLine();
        QVERIFY2(got.last() == identify, qPrintable(line + " -> " + got.join('|')));
        QVERIFY2(got[cmd.replies] == QLatin1String("0"), qPrintable(line + " -> " + got.join('|')));
        if (cmd.replies > 0)
            QVERIFY2(!got.first().isEmpty(), qPrintable(line));
    }
    QVERIFY(client.readLine(150).isNull()); // nothing trails the last exchange
}

void TestSimAgreement::traitsMatchSimulator_data() {
    tableMatchesSimulator_data();
}

// What the program assumes of a type is what the simulated controllers do: the
// commands of its dialect and of what it offers, and how its devices sit on a line.
void TestSimAgreement::traitsMatchSimulator() {
    QFETCH(int, type);
    const auto t = smcsim::ControllerType(type);
    const QHash<QString, QString> traits = readTraits(QLatin1String(smcsim::typeWord(t).data()));
    QCOMPARE(traits.size(), 21);
    const auto flag = [&traits](const char *name) { return traits.value(name) == "true"; };
    const auto number = [&traits](const char *name) { return traits.value(name).toInt(); };

    const QString dialect = traits.value("dialect");
    QCOMPARE(dialect == "orvan", knowsAll(t, {"ge", "gsp", "clear", "merrordecode", "pm", "save",
                                              "reset", "init", "gsd", "ssd"}));
    QCOMPARE(dialect == "standard", knowsAll(t, {"nsave", "nreset", "speed", "stopspeed",
                                                 "getnstopdecel", "setnstopdecel"}));
    // Bit 4 of the status word is the jog that "speed" starts.
    QCOMPARE(flag("speed-bit"), knowsAll(t, {"speed"}));
    QCOMPARE(flag("closed-loop-query"), knowsAll(t, {"getclperiod", "getnoptions"}));
    QCOMPARE(flag("power-up"), knowsAll(t, {"getnpowerup", "setnpowerup"}));
    if (flag("serial-number-at-connect"))
        QVERIFY(knowsAll(t, {"getserialno"}));
    if (flag("user-variables"))
        QVERIFY(knowsAll(t, {"getuv", "setuv"}));
    if (flag("options-menus"))
        QVERIFY(knowsAll(t, {"getnoptions"}));
    if (flag("clone-defaults"))
        QVERIFY(knowsAll(t, {"snv", "sna", "setncalvel", "setnrmvel"}));

    const bool tarvexFamily = (smcsim::bit(t) & smcsim::kTarvexFamily) != 0;
    QCOMPARE(traits.value("family"), tarvexFamily ? QString("tarvex") : QString());
    QCOMPARE(number("axes-per-device"), smcsim::axesPerDevice(t));
    QCOMPARE(number("scan-stops-after"), smcsim::lastAxisOnLine(t));
    // Two numbers of one device may answer differently without the bus being mixed.
    QCOMPARE(flag("differing-answers-mixed"), smcsim::axesPerDevice(t) == 1);
}

void TestSimAgreement::errorTextsMatchSimulator_data() {
    everyCommandAnswersAsTabled_data();
}

// Every error number the controllers decode has its meaning in each type's
// errors.txt, in the words the simulated controller uses for it.
void TestSimAgreement::errorTextsMatchSimulator() {
    QFETCH(QString, type);
    QFile file(QStringLiteral(DATA_DIR "/controller/%1/errors.txt").arg(type));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QHash<int, QString> texts;
    for (const QByteArray &raw : file.readAll().split('\n').mid(1)) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (!line.isEmpty())
            texts.insert(line.section(';', 0, 0).toInt(), line.section(';', 1));
    }
    // The numbers the orvan table lets "merrordecode" decode: all there are.
    QFile orvan(QStringLiteral(DATA_DIR "/controller/orvan/sc2-cmds.txt"));
    QVERIFY(orvan.open(QIODevice::ReadOnly | QIODevice::Text));
    QList<int> numbers;
    for (const QByteArray &raw : orvan.readAll().split('\n')) {
        if (!raw.startsWith("merrordecode;"))
            continue;
        for (const QByteArray &number : raw.split(';').value(3).split(',')) {
            if (number.toInt() != 0)
                numbers << number.toInt();
        }
    }
    QVERIFY(!numbers.isEmpty());
    QCOMPARE(QSet<int>(texts.keyBegin(), texts.keyEnd()),
             QSet<int>(numbers.begin(), numbers.end()));

    InProcessBus sim("1 orvan");
    for (int number : numbers)
        QCOMPARE('"' + texts.value(number) + '"',
                 sim.ask(QByteArray::number(number) + " merrordecode"));
}

TARVEX_TEST_GUILESS_MAIN(TestSimAgreement)
#include "tst_simagreement.moc"
