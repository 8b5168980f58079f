/*
 * Builds the fixed-width header of a clone file and gathers the facts it is filled with.
 * QueryCloneHeaderFacts asks the axis for its serial number, type and options, and takes the time,
 * the two versions and the comment from its caller. CloneHeaderLines then sets those facts between
 * two banners, each line as wide as the banner. A query that got no answer is collected in the
 * facts and leaves its line empty; it does not stop the header.
 */
#include "transfer/cloneheader.h"

#include "common/eventwait.h"
#include "common/shared.h"
#include "link/commandtable.h"
#include "link/exchange.h"
#include "units/unitstate.h"

#include <QDateTime>

namespace {
// 62 padded characters plus the closing " #" make each header line as wide as the 64-character
// banner.
constexpr int BannerWidth = 64;
constexpr int PaddedWidth = 62;
constexpr int CloneFactorDecimals = 9;
constexpr int QueryPauseMs = 30;

// The reply, or empty when none came; the query is then added to missing.
QString askWithPause(const QString &command, int axis, QStringList &missing) {
    const Answer answer = Query(QString(), command, axis);
    // The pause follows every query, answered or not, so the header's queries reach the axis at
    // least 30 ms apart.
    WaitProcessingEvents(QueryPauseMs);
    if (!answer)
        missing << command;
    return answer.text();
}
} // namespace

QString CloneBanner() {
    return QString(BannerWidth, '#');
}

QString CloneHeaderLine(const QString &text) {
    return text.leftJustified(PaddedWidth, ' ') + " #";
}

QString CloneCommentLine(const QString &comment) {
    return CloneHeaderLine("# " + comment);
}

QStringList CloneHeaderLines(const CloneHeaderFacts &facts) {
    QStringList lines{CloneBanner()};
    lines << CloneHeaderLine("# Create-time of the configuration: " + facts.createTime);
    lines << CloneHeaderLine("# " + facts.programVersion + ",  " + facts.templateVersion);
    if (!facts.comment.isEmpty())
        lines << CloneCommentLine(facts.comment);
    if (facts.serial)
        lines << CloneHeaderLine(SerialLinePrefix + *facts.serial);
    lines << CloneHeaderLine(TypeLinePrefix + facts.type);
    if (facts.options)
        lines << CloneHeaderLine("# Options of the SMC-Controller: " + *facts.options);
    // With nine decimals a factor of 1.5 is written "1.500000000".
    const QString factor = QString::number(facts.scaleFactor, 'f', CloneFactorDecimals);
    lines << CloneHeaderLine(ScaleFactorPrefix + factor).replace(',', '.');
    lines << CloneBanner();
    return lines;
}

CloneHeaderFacts QueryCloneHeaderFacts(int axis, const QString &templateVersion,
                                       const QString &comment) {
    CloneHeaderFacts facts;
    facts.createTime = QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss");
    facts.programVersion = ProgramVersion;
    facts.templateVersion = templateVersion;
    facts.comment = comment;
    if (OffersCommand(CommandTable, "getserialno"))
        facts.serial = askWithPause("getserialno", axis, facts.unanswered);
    // The type is asked of every controller, unlike the serial number and the options.
    facts.type = askWithPause("nidentify", axis, facts.unanswered);
    if (OffersCommand(CommandTable, "getnoptions")) {
        // The older query stands in for the newer one; only the last asked counts.
        QStringList missing;
        facts.options = askWithPause("getnoptions", axis, missing);
        // Trace: "getnoptions" unanswered and "getoptions" answered leaves nothing in unanswered;
        // both unanswered lists only "getoptions".
        if (facts.options->isEmpty()) {
            missing.clear();
            facts.options = askWithPause("getoptions", axis, missing);
        }
        facts.unanswered << missing;
    }
    facts.scaleFactor = ScaleFactorOf(axis);
    return facts;
}
