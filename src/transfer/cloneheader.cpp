#include "transfer/cloneheader.h"

#include "common/eventwait.h"
#include "common/shared.h"
#include "link/commandtable.h"
#include "link/exchange.h"
#include "units/unitstate.h"

#include <QDateTime>

namespace {
constexpr int BannerWidth = 64;
constexpr int PaddedWidth = 62;
constexpr int CloneFactorDecimals = 9;
constexpr int QueryPauseMs = 30;

QString askWithPause(const QString &command, int axis) {
    QString reply;
    Exchange(QString(), command, axis, reply, 1);
    WaitProcessingEvents(QueryPauseMs);
    return reply;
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
    lines << CloneHeaderLine("# Type of the SMC-Controller: " + facts.type);
    if (facts.options)
        lines << CloneHeaderLine("# Options of the SMC-Controller: " + *facts.options);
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
    if (LookupCommand("getserialno"))
        facts.serial = askWithPause("getserialno", axis);
    facts.type = askWithPause("nidentify", axis);
    if (LookupCommand("getnoptions")) {
        facts.options = askWithPause("getnoptions", axis);
        if (facts.options->isEmpty())
            facts.options = askWithPause("getoptions", axis);
    }
    facts.scaleFactor = ScaleFactorOf(axis);
    return facts;
}
