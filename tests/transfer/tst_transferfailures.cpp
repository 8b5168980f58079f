// The configuration transfers against a controller that fails them: one answer
// comes 0.2 to 3 s late (after its 175 ms timeout, the replies behind it queued
// behind it as on a real bus), the controller is silent, or the connection
// closes. For each: what the operator is shown and what went on the
// wire, and that no value in a file, a list or a sent line came from another
// question. Every reply names its question, so a misplaced one shows.

#include "common/textfile.h"
#include "link/commandtable.h"
#include "link/linkstate.h"
#include "linkfixture.h"
#include "mainwin/titles.h"
#include "mainwin/u_main.h"
#include "testprogram.h"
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
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <memory>

namespace {
enum class Failure { Late, Silent, Closed };

// The question whose answer fails in the Late and Closed rows.
const QByteArray FailingWord = "gna";
// The line of a download after whose check the answer is late or the link closes.
const QByteArray FailingLine = "20.0 1 sna";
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
ScriptedPeer::Script ScriptFor(Failure failure, int lateMs) {
    auto previous = std::make_shared<QByteArray>();
    return [failure, lateMs, previous](const QByteArray &line) -> ScriptedPeer::Answer {
        const QByteArray before = std::exchange(*previous, line);
        if (failure == Failure::Silent)
            return {};
        const bool failing = line.endsWith(' ' + FailingWord) || line == FailingLine;
        if (failure == Failure::Closed && failing)
            return {"", 0, true};
        if (failure == Failure::Late && before == FailingLine && line.endsWith("gne"))
            return {"7\r\n", lateMs};
        const std::optional<QString> reply = AnswerTo(QString::fromLatin1(line));
        if (!reply)
            return {};
        return {reply->toLatin1() + "\r\n", failure == Failure::Late && failing ? lateMs : 0};
    };
}

struct FailingController : PeerWindows {
    explicit FailingController(Failure failure, int lateMs) : PeerWindows({}) {
        peer.setScript(ScriptFor(failure, lateMs));
        TestLink().IdentifyReply[1] = *AnswerTo("1 nidentify");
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
    QTest::addColumn<int>("lateMs");
    for (const int lateMs : {200, 300, 600, 1200, 3000})
        QTest::addRow("one answer %d ms late", lateMs) << Failure::Late << lateMs;
    QTest::newRow("silent controller") << Failure::Silent << 0;
    QTest::newRow("connection closed") << Failure::Closed << 0;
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

const QString SettingsHeadLines[] = {"Controller: Tarvex2 2.14", "Serialnumber: 52001"};

// The clone download's lines as the wire carries them: the line, then its check.
QStringList CheckedLines(const QStringList &body) {
    QStringList wire;
    for (QString line : body)
        wire << line.replace('%', "1") << "1 gne"
             << "1 ngsp";
    return wire;
}

// The lines without the questions the link may ask to prove where the replies
// stand (a present axis's identify or status word): their answers go to no
// caller, and a caller's own identify is told apart by its value alone.
QStringList WithoutProofQuestions(QStringList lines) {
    lines.removeAll("1 nidentify");
    lines.removeAll("1 nst");
    return lines;
}

// The lines without the stack clears, which a transfer sends after each check
// that got no answer.
QStringList WithoutClears(QStringList lines) {
    lines.removeAll("1 nclear");
    return lines;
}

// The lines are the expected ones in their order, some perhaps left out: a
// question the link could not yet prove its reply for is not asked.
bool InOrderWithin(const QStringList &lines, const QStringList &expected) {
    qsizetype at = 0;
    for (const QString &line : lines) {
        at = expected.indexOf(line, at);
        if (at < 0)
            return false;
        ++at;
    }
    return true;
}

// The late reply is said once in the history, naming the question it came late
// to. One still on its way when the operation ended is read before the next
// question (asked here) goes.
void CheckLateReplySaid(const QString &question) {
    const auto notes = [] {
        return f_main->history().lines().filter(QRegularExpression("^A reply came "));
    };
    for (int ask = 0; ask < 40 && notes().isEmpty(); ++ask)
        (void)Query(QString(), "gne", 1);
    QCOMPARE(notes().size(), 1);
    QVERIFY2(notes()[0].contains('"' + question + '"'), qPrintable(notes()[0]));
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
    QFETCH(int, lateMs);
    FailingController f(failure, lateMs);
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
    // Each asked once at most, none again after its timeout; after the first
    // unanswered one, only those whose replies the link could prove its own.
    const QStringList asked = WithoutProofQuestions(f.wire());
    QVERIFY2(InOrderWithin(asked, WithoutProofQuestions(queries)), qPrintable(asked.join('|')));
    if (failure == Failure::Silent)
        QCOMPARE(asked, QStringList{});
    // Every value is its own question's or none; the late one has none.
    const QStringList written = ReadTextLines(file).value_or(QStringList{});
    qsizetype unanswered = 0;
    if (failure == Failure::Late) {
        QCOMPARE(written.size(), templateLines.size());
        for (qsizetype i = 0; i < written.size(); ++i) {
            const auto fill = [&](bool missing) {
                return ProcessExportLine(templateLines[i], 1,
                                         [missing](const QString &query) {
                                             return missing ? QString("###") : *AnswerTo(query);
                                         })
                    .text;
            };
            const bool missing = written[i] == fill(true) && fill(true) != fill(false);
            unanswered += missing ? 1 : 0;
            QVERIFY2(missing || written[i] == fill(false), qPrintable(written[i]));
        }
        QVERIFY(written.contains("### % sna"));
    }
    QCOMPARE(f.said.messages.size(), 1);
    QCOMPARE(f.said.messages[0].kind, MessageKind::Warning);
    QVERIFY2(f.said.messages[0].text.startsWith(
                 QString("%1 of %2 queries got no answer")
                     .arg(failure == Failure::Silent ? queries.size() : unanswered)
                     .arg(queries.size())),
             qPrintable(f.said.messages[0].text));
    if (failure == Failure::Silent) {
        QVERIFY(offered.isEmpty()); // the operator said No: no file
        QVERIFY(!QFile::exists(file));
        return;
    }
    CheckLateReplySaid("1 gna");
}

void TestTransferFailures::readOut() {
    QFETCH(Failure, failure);
    QFETCH(int, lateMs);
    FailingController f(failure, lateMs);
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
    // Each asked once at most; after the first unanswered one, only those whose
    // replies the link could prove its own. The lines that ask nothing all go.
    const QStringList asked = WithoutProofQuestions(f.wire());
    QVERIFY2(InOrderWithin(asked, WithoutProofQuestions(wire)), qPrintable(asked.join('|')));
    QCOMPARE(asked.count("1 nclear"), wire.count("1 nclear"));
    qsizetype unanswered = 0;
    for (qsizetype i = 2; i + 1 < shown.size(); i += 2) {
        // Its own answer or none; the late one and a silent controller's, none.
        const bool missing = shown[i + 1] == "   ### no answer";
        unanswered += missing ? 1 : 0;
        if (failure == Failure::Silent || shown[i].endsWith(FailingWord))
            QVERIFY(missing);
        else if (!missing)
            QCOMPARE(shown[i + 1], "   " + *AnswerTo(shown[i]));
    }
    if (failure == Failure::Silent)
        QCOMPARE(unanswered, entries.size());
    QCOMPARE(f.said.messages.size(), 1);
    QVERIFY2(f.said.messages[0].text.startsWith(
                 QString("%1 commands got no answer; their lines read \"###\"").arg(unanswered)),
             qPrintable(f.said.messages[0].text));
    if (failure == Failure::Late)
        CheckLateReplySaid("1 " + QString::fromLatin1(FailingWord));
}

void TestTransferFailures::cloneCreation() {
    QFETCH(Failure, failure);
    QFETCH(int, lateMs);
    FailingController f(failure, lateMs);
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
        // After the first question, only the link's own proof questions are asked.
        QCOMPARE(WithoutProofQuestions(f.wire()), (QStringList{"1 gne", "1 nclear"}));
        QCOMPARE(f.said.messages.size(), 1);
        QCOMPARE(f.said.messages[0].text,
                 QString("No answer in the header to: getserialno, nidentify, getoptions."));
        QVERIFY(clone.filter("Type of the SMC-Controller:")
                    .value(0)
                    .startsWith("# Type of the SMC-Controller:  "));
        return;
    }
    // Each line's value is its own query's or none; the late query's line, and
    // the line that reuses its reply, are marked and have no value, as are the
    // lines whose queries could not be asked yet.
    QStringList wire{"1 gne",         "1 nclear",    "1 nidentify",
                     "1 getserialno", "1 nidentify", "1 getnoptions"};
    const QStringList made = clone.mid(clone.size() - body.size());
    QCOMPARE(made.size(), body.size());
    qsizetype unanswered = 0;
    QSet<QString> unansweredQueries;
    QString lastQuery;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const CloneBodyLine parsed = ParseCloneBodyLine(body[i]);
        if (parsed.section) {
            QCOMPARE(made[i], body[i]);
            continue;
        }
        const QString query = QString(parsed.query).replace('%', "1");
        if (query.contains("getaxisno")) {
            QCOMPARE(made[i], CollapseBlankPairs(parsed.lineMark + "1" + parsed.setCommand));
            continue;
        }
        if (!query.isEmpty()) {
            lastQuery = query;
            wire << query << "1 gne"
                 << "1 ngsp";
        }
        const QString own = CollapseBlankPairs(
            parsed.lineMark + *SelectReplyWord(parsed.selector, *AnswerTo(lastQuery)) +
            parsed.setCommand);
        const QString none = CollapseBlankPairs(parsed.lineMark + ErrorMark + parsed.setCommand);
        QVERIFY2(made[i] == none || (made[i] == own && !lastQuery.endsWith(FailingWord)),
                 qPrintable(made[i]));
        if (made[i] == none) {
            ++unanswered;
            unansweredQueries << lastQuery;
        }
    }
    const QStringList asked = WithoutProofQuestions(f.wire());
    QVERIFY2(InOrderWithin(WithoutClears(asked), WithoutClears(WithoutProofQuestions(wire))),
             qPrintable(asked.join('|')));
    QVERIFY(made.contains("# ERROR % sna"));
    QVERIFY(saveOffered);
    QCOMPARE(f.said.messages.size(), 1);
    QCOMPARE(f.said.messages[0].text,
             QString("There %1 errors detected!\r%2 lines got no answer from the controller; "
                     "they are marked \"# ERROR\" and are not downloaded.")
                 .arg(unansweredQueries.size())
                 .arg(unanswered));
    CheckLateReplySaid("1 " + QString::fromLatin1(FailingWord));
}

void TestTransferFailures::cloneDownload() {
    QFETCH(Failure, failure);
    QFETCH(int, lateMs);
    FailingController f(failure, lateMs);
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
    // Every line goes; a check goes only once the link can prove its reply its own.
    const QStringList asked = WithoutProofQuestions(f.wire().mid(1));
    QVERIFY2(InOrderWithin(WithoutClears(asked), WithoutClears(wire.mid(1))),
             qPrintable(asked.join('|')));
    for (const QString &line : CheckedLines(body).filter(" sn"))
        QVERIFY(asked.contains(line));
    // The line whose check went unanswered is neither ticked nor counted, nor is
    // a line whose check could not be asked; the late "7" was never taken for
    // another check's answer.
    const qsizetype failing = file.indexOf("20.0 % sna");
    qsizetype unconfirmed = 0;
    for (qsizetype line = 0; line < file.size(); ++line) {
        if (line < file.size() - body.size())
            QVERIFY(ticked[line]);
        unconfirmed += ticked[line] ? 0 : 1;
    }
    QVERIFY(!ticked[failing]);
    QCOMPARE(errors, QString("CFG-Errors = 0"));
    QCOMPARE(f.said.messages.size(), 1);
    QCOMPARE(f.said.messages[0].text,
             QString("3 lines sent, %1 not confirmed.\rSave clone-parameters to the SMC?")
                 .arg(unconfirmed));
    CheckLateReplySaid("1 gne");
}

void TestTransferFailures::settingsDownload() {
    QFETCH(Failure, failure);
    QFETCH(int, lateMs);
    FailingController f(failure, lateMs);
    const QStringList body = DownloadBody();
    QStringList file{SettingsHeadLines[0], SettingsHeadLines[1]};
    file << body;
    f.windows.writeFile("export/tarvex-nt/axis1.txt", file.join('\n').toLatin1());
    DownloadSettingsFile("axis1.txt");

    if (CheckEarlyEnd(failure, f))
        return;
    const QStringList wire =
        QStringList{"1 nidentify", "1 getserialno", "1 gne", "1 nclear"} + CheckedLines(body);
    const QStringList asked = WithoutProofQuestions(f.wire().mid(1));
    QVERIFY2(InOrderWithin(WithoutClears(asked), WithoutClears(wire.mid(1))),
             qPrintable(asked.join('|')));
    for (const QString &line : CheckedLines(body).filter(" sn"))
        QVERIFY(asked.contains(line));
    // The history lists the lines not confirmed: the late check's, and those
    // whose checks could not be asked; never one for the late "7".
    QStringList listed = f_main->history().lines();
    listed.removeIf([](const QString &line) { return line.startsWith("A reply came "); });
    QVERIFY2(listed.contains(FailingLine), qPrintable(listed.join('|')));
    QVERIFY(InOrderWithin(listed, CheckedLines(body).filter(" sn")));
    QCOMPARE(f.said.messages.size(), 1);
    QCOMPARE(f.said.messages[0].kind, MessageKind::Warning);
    QCOMPARE(f.said.messages[0].text,
             QString("3 lines sent, %1 not confirmed.").arg(listed.size()));
    CheckLateReplySaid("1 gne");
}

TARVEX_TEST_MAIN(TestTransferFailures)
#include "tst_transferfailures.moc"
