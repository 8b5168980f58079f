// The configuration transfers against a controller that fails them: one answer
// comes 250 ms late (after its 175 ms timeout), the controller is silent, or the
// connection closes. For each: what the operator is shown and what went on the
// wire, and that no value in a file, a list or a sent line came from another
// question. Every reply names its question, so a misplaced one shows.

#include "common/textfile.h"
#include "link/commandtable.h"
#include "link/linkstate.h"
#include "linkfixture.h"
#include "mainwin/titles.h"
#include "mainwin/u_main.h"
#include "transfer/cloneheader.h"
#include "transfer/cloneline.h"
#include "transfer/clonetemplate.h"
#include "transfer/exportline.h"
#include "transfer/readlist.h"
#include "transfer/u_createclone.h"
#include "transfer/u_dlclone.h"
#include "transfer/u_export_cfg.h"
#include "transferfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {
enum class Failure { Late, Silent, Closed };

// The question whose answer fails in the Late and Closed rows.
const QByteArray FailingWord = "gna";
// The line of a download after whose check the answer is late or the link closes.
const QByteArray FailingLine = "20.0 1 sna";
constexpr int LateMs = 250;
constexpr int FastPollMs = 20;

// A reply that names its question: "1 getsw" is answered "1_getsw 1_getsw.2",
// so the words of a reply can be traced to the question they answer.
QString Tag(const QString &question) {
    const QString name = question.trimmed().replace(' ', '_');
    return name + ' ' + name + ".2";
}

// What the controller answers at all: queries do; set, clear and motion commands never.
std::optional<QString> AnswerTo(const QString &question) {
    const QString word = question.trimmed().section(' ', -1);
    const QStringList silentCommands{"nclear", "nm",     "nr",       "ncal",     "nrm",
                                     "nsave",  "nreset", "nrestore", "nrandmove"};
    if (word.startsWith('s') || silentCommands.contains(word))
        return std::nullopt;
    if (word == "gne" || word == "ngsp")
        return "0";
    if (word == "nidentify")
        return "Tarvex2 2.14";
    if (word == "getserialno")
        return "52001";
    return Tag(question);
}

// One answer late: the one to FailingWord, or in a download the error check
// that follows FailingLine. That late answer reads "7", an error, so a check
// that took it for its own would count an error the line never had.
ScriptedPeer::Script ScriptFor(Failure failure) {
    auto previous = std::make_shared<QByteArray>();
    return [failure, previous](const QByteArray &line) -> ScriptedPeer::Answer {
        const QByteArray before = std::exchange(*previous, line);
        if (failure == Failure::Silent)
            return {};
        const bool failing = line.endsWith(' ' + FailingWord) || line == FailingLine;
        if (failure == Failure::Closed && failing)
            return {"", 0, true};
        if (failure == Failure::Late && before == FailingLine && line.endsWith("gne"))
            return {"7\r\n", LateMs};
        const std::optional<QString> reply = AnswerTo(QString::fromLatin1(line));
        if (!reply)
            return {};
        return {reply->toLatin1() + "\r\n", failure == Failure::Late && failing ? LateMs : 0};
    };
}

struct FailingController : PeerWindows {
    explicit FailingController(Failure failure) : PeerWindows({}) {
        peer.setScript(ScriptFor(failure));
        TestLink().PollInterval = FastPollMs;
    }
    QStringList wire() const {
        QStringList lines;
        for (const QByteArray &line : received())
            lines << QString::fromLatin1(line);
        return lines;
    }
};

void FailureRows() {
    QTest::addColumn<Failure>("failure");
    QTest::newRow("one answer late") << Failure::Late;
    QTest::newRow("silent controller") << Failure::Silent;
    QTest::newRow("connection closed") << Failure::Closed;
}

QStringList ShippedTemplate(const QString &name) {
    return ReadTextLines(SourceDataDir() + "/controller/tarvex-nt/" + name).value_or(QStringList{});
}

// The lost link is said once, and the link is ended as Disconnect ends it.
void CheckLostLink(const FailingController &f) {
    QCOMPARE(f.said.messages.size(), 1);
    QCOMPARE(f.said.messages[0].text, LostLinkText());
    QVERIFY(!Link.LinkOpen);
    QVERIFY(f.wire().last().endsWith(FailingWord) || f.wire().last() == FailingLine);
}

// A download to an axis that does not say who it is sends nothing, and says so.
void CheckNothingSent(const FailingController &f) {
    QCOMPARE(f.wire(), QStringList{"1 nidentify"});
    QCOMPARE(f.said.messages.size(), 1);
    QCOMPARE(f.said.messages[0].kind, MessageKind::Error);
    QCOMPARE(f.said.messages[0].text,
             QString("Axis 1 did not answer its identify question (no answer); nothing was "
                     "sent."));
}

// The download rows that end before any line went out, or at the lost link:
// true when the row is checked.
bool CheckEarlyEnd(Failure failure, const FailingController &f) {
    if (failure == Failure::Silent)
        CheckNothingSent(f);
    else if (failure == Failure::Closed)
        CheckLostLink(f);
    return failure != Failure::Late;
}

// The lines of a settings file or clone made of axis 1; FailingLine is the middle one.
QStringList DownloadBody() {
    QStringList body;
    for (int i = 1; i <= 3; ++i)
        body << QString("%1.0 % snv").arg(i * 10);
    body[1] = "20.0 % sna";
    return body;
}

const QString SettingsHead[] = {"Controller: Tarvex2 2.14", "Serialnumber: 52001"};

// The clone download's lines as the wire carries them: the line, then its check.
QStringList CheckedLines(const QStringList &body) {
    QStringList wire;
    for (QString line : body)
        wire << line.replace('%', "1") << "1 gne"
             << "1 ngsp";
    return wire;
}
} // namespace

Q_DECLARE_METATYPE(Failure)

class TestTransferFailures : public QObject {
    Q_OBJECT
private slots:
    void settingsExport_data() { FailureRows(); }
    void settingsExport();
    void readOut_data() { FailureRows(); }
    void readOut();
    void cloneCreation_data() { FailureRows(); }
    void cloneCreation();
    void cloneDownload_data() { FailureRows(); }
    void cloneDownload();
    void settingsDownload_data() { FailureRows(); }
    void settingsDownload();
};

void TestTransferFailures::settingsExport() {
    QFETCH(Failure, failure);
    FailingController f(failure);
    f.said.answerYes = failure == Failure::Late; // "Save the export anyway?"
    const QStringList templateLines = ShippedTemplate("export.txt");
    const QString file = f.windows.path("export/tarvex-nt/axis.txt");
    QDir().mkpath(QFileInfo(file).path());
    const QString offered = ExportSettings(file);

    QStringList queries;
    for (const QString &line : templateLines) {
        if (const QString query = ExportQuery(line, 1); !query.isEmpty())
            queries << query;
    }
    if (failure == Failure::Closed) {
        CheckLostLink(f);
        QVERIFY(offered.isEmpty()); // no file offered
        QVERIFY(!QFile::exists(file));
        return;
    }
    QCOMPARE(f.wire(), queries); // each asked once, none again after its timeout
    QCOMPARE(f.said.messages.size(), 1);
    const qsizetype unanswered = failure == Failure::Late ? 1 : queries.size();
    QCOMPARE(f.said.messages[0].kind, MessageKind::Warning);
    QVERIFY2(f.said.messages[0].text.startsWith(
                 QString("%1 of %2 queries got no answer").arg(unanswered).arg(queries.size())),
             qPrintable(f.said.messages[0].text));
    if (failure == Failure::Silent) {
        QVERIFY(offered.isEmpty()); // the operator said No: no file
        QVERIFY(!QFile::exists(file));
        return;
    }
    // Every value is its own question's; the late one is marked and never sent.
    QStringList expected;
    for (const QString &line : templateLines)
        expected << ProcessExportLine(line, 1, [](const QString &query) {
                        return query.endsWith(FailingWord) ? QString("###") : *AnswerTo(query);
                    }).text;
    QCOMPARE(ReadTextLines(file).value_or(QStringList{}), expected);
    QVERIFY(expected.contains("### % sna"));
}

void TestTransferFailures::readOut() {
    QFETCH(Failure, failure);
    FailingController f(failure);
    QStringList shown;
    const auto run = WhenModalShows([&] {
        f_export->btn_read->click();
        shown = f_export->ResultLines();
        // Saving says first how many went unanswered; the operator says No.
        if (failure != Failure::Closed)
            f_export->btn_save->click();
        if (f_export->isVisible())
            f_export->btn_close->click();
    });
    f_main->mi_readcfgClick();

    if (failure == Failure::Closed) {
        CheckLostLink(f);
        QCOMPARE(shown.last(), QString("   ### link lost"));
        return;
    }
    QStringList entries;
    for (const QString &entry : BuildReadList(CommandTable))
        entries << QString(entry).replace('#', "1").trimmed();
    // A stack that went unreported is cleared before the reading.
    QStringList wire{"1 gne", "1 ngsp"};
    if (failure == Failure::Silent)
        wire << "1 nclear";
    wire << entries << "1 gne"
         << "1 nclear";
    QVERIFY(f.peer.waitForTail(" 1 nclear\r\n", 5000)); // the last line awaits no answer
    QCOMPARE(f.wire(), wire);
    qsizetype unanswered = 0;
    for (qsizetype i = 2; i + 1 < shown.size(); i += 2) {
        const bool missing = failure == Failure::Silent || shown[i].endsWith(FailingWord);
        unanswered += missing ? 1 : 0;
        QCOMPARE(shown[i + 1], "   " + (missing ? QString("### no answer") : *AnswerTo(shown[i])));
    }
    QCOMPARE(unanswered, failure == Failure::Late ? 1 : entries.size());
    QCOMPARE(f.said.messages.size(), 1);
    QVERIFY2(f.said.messages[0].text.startsWith(
                 QString("%1 commands got no answer; their lines read \"###\"").arg(unanswered)),
             qPrintable(f.said.messages[0].text));
}

void TestTransferFailures::cloneCreation() {
    QFETCH(Failure, failure);
    FailingController f(failure);
    const QStringList body = ParseCloneTemplate(ShippedTemplate("makeclone.txt")).body;
    QStringList clone;
    bool saveOffered = false;
    InCloneDialog([&] {
        QVERIFY(CreateClone());
        clone = f_mkclone->CloneLines();
        saveOffered = f_mkclone->btn_save->isEnabled();
    });

    if (failure == Failure::Closed) {
        CheckLostLink(f);
        QVERIFY(!saveOffered);
        return;
    }
    if (failure == Failure::Silent) {
        // No template can be chosen for an axis that does not say what it is:
        // the header alone, with the queries that got no answer said.
        QCOMPARE(f.wire(), (QStringList{"1 gne", "1 nclear", "1 nidentify", "1 getserialno",
                                        "1 nidentify", "1 getnoptions", "1 getoptions"}));
        QCOMPARE(f.said.messages.size(), 1);
        QCOMPARE(f.said.messages[0].text,
                 QString("No answer in the header to: getserialno, nidentify, getoptions."));
        QVERIFY(clone.filter("Type of the SMC-Controller:")
                    .value(0)
                    .startsWith("# Type of the SMC-Controller:  "));
        return;
    }
    // Each line's value is its own query's; the late query's line, and the line
    // that reuses its reply, are marked and have no value.
    QStringList wire{"1 gne",         "1 nclear",    "1 nidentify",
                     "1 getserialno", "1 nidentify", "1 getnoptions"};
    QStringList expected;
    QString lastQuery;
    for (const QString &line : body) {
        const CloneBodyLine parsed = ParseCloneBodyLine(line);
        if (parsed.section) {
            expected << line;
            continue;
        }
        const QString query = QString(parsed.query).replace('%', "1");
        if (query.contains("getaxisno")) {
            expected << CollapseBlankPairs(parsed.lineMark + "1" + parsed.setCommand);
            continue;
        }
        if (!query.isEmpty()) {
            lastQuery = query;
            wire << query << "1 gne"
                 << "1 ngsp";
        }
        const bool late = lastQuery.endsWith(FailingWord);
        const QString value =
            late ? QString() : *SelectReplyWord(parsed.selector, *AnswerTo(lastQuery));
        expected << CollapseBlankPairs(parsed.lineMark + (late ? ErrorMark : QString()) + value +
                                       parsed.setCommand);
    }
    QCOMPARE(f.wire(), wire);
    const QStringList made = clone.mid(clone.size() - body.size());
    QCOMPARE(made, expected);
    QVERIFY(made.contains("# ERROR % sna"));
    QVERIFY(saveOffered);
    QCOMPARE(f.said.messages.size(), 1);
    QCOMPARE(f.said.messages[0].text,
             QString("There 1 errors detected!\r1 lines got no answer from the controller; they "
                     "are marked \"# ERROR\" and are not downloaded."));
}

void TestTransferFailures::cloneDownload() {
    QFETCH(Failure, failure);
    FailingController f(failure);
    f.said.answerYes = false; // "Save clone-parameters to the SMC?"
    const QStringList body = DownloadBody();
    CloneHeaderFacts facts;
    facts.programVersion = "Version 0.28.00";
    facts.type = "Tarvex2 2.14";
    facts.serial = "52001";
    const QStringList file = CloneHeaderLines(facts) + body;
    f.windows.writeFile("clonecfg/tarvex-nt/axis1.ccf", file.join('\n').toLatin1());
    QList<bool> ticked;
    QString errors;
    InCloneDownload("axis1.ccf", [&] {
        f_dlclone->btn_down->click();
        for (int line = 0; line < file.size(); ++line)
            ticked << f_dlclone->Ticked(line);
        errors = f_dlclone->lb_error->text();
    });

    if (CheckEarlyEnd(failure, f))
        return;
    const QStringList defaults{"1.0 1 snv",           "10.0 1 sna",        "0.5 1 1 setncalvel",
                               "0.25 2 1 setncalvel", "0.5 1 1 setnrmvel", "0.25 2 1 setnrmvel"};
    const QStringList wire = QStringList{"1 nidentify", "1 getserialno"} + defaults +
                             QStringList{"1 gne", "1 nclear"} + CheckedLines(body);
    QCOMPARE(f.wire(), wire);
    // The line whose check went unanswered is neither ticked nor counted; the
    // late "7" was never taken for the next check's answer.
    const qsizetype failing = file.indexOf("20.0 % sna");
    for (qsizetype line = 0; line < file.size(); ++line)
        QCOMPARE(ticked[line], line != failing);
    QCOMPARE(errors, QString("CFG-Errors = 0"));
    QCOMPARE(f.said.messages.size(), 1);
    QCOMPARE(f.said.messages[0].text,
             QString("3 lines sent, 1 not confirmed.\rSave clone-parameters to the SMC?"));
}

void TestTransferFailures::settingsDownload() {
    QFETCH(Failure, failure);
    FailingController f(failure);
    const QStringList body = DownloadBody();
    QStringList file{SettingsHead[0], SettingsHead[1]};
    file << body;
    f.windows.writeFile("export/tarvex-nt/axis1.txt", file.join('\n').toLatin1());
    DownloadSettingsFile("axis1.txt");

    if (CheckEarlyEnd(failure, f))
        return;
    const QStringList wire =
        QStringList{"1 nidentify", "1 getserialno", "1 gne", "1 nclear"} + CheckedLines(body);
    QCOMPARE(f.wire(), wire);
    QCOMPARE(f_main->history().lines(), QStringList{FailingLine});
    QCOMPARE(f.said.messages.size(), 1);
    QCOMPARE(f.said.messages[0].kind, MessageKind::Warning);
    QCOMPARE(f.said.messages[0].text, QString("3 lines sent, 1 not confirmed."));
}

QTEST_MAIN(TestTransferFailures)
#include "tst_transferfailures.moc"
