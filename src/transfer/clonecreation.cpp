#include "transfer/clonecreation.h"

#include "common/eventwait.h"
#include "link/commandtable.h"
#include "link/exchange.h"
#include "link/linkstate.h"
#include "transfer/cloneline.h"

CloneCreation::CloneCreation(QStringList lines, int axisNumber, int pauseMs)
    : body(std::move(lines)), axis(axisNumber), checkPauseMs(pauseMs) {}

QString CloneCreation::step() {
    const QString line = body.value(next++);
    const CloneBodyLine parsed = ParseCloneBodyLine(line);
    lineFailed = false;
    if (parsed.section)
        return line;
    const QString filled = fromParameterLine(parsed);
    lineFailed = lineFailed || !errorMark.isEmpty();
    return CollapseBlankPairs(filled);
}

// A line without a query takes its word from the reply of the query before it,
// and keeps the error mark that query's check left.
QString CloneCreation::fromParameterLine(const CloneBodyLine &parsed) {
    const QString lead = parsed.lineMark + errorMark;
    if (parsed.query.isEmpty())
        return lead + valueOf(parsed.selector) + parsed.setCommand;

    LookupCommand(parsed.query);
    const bool answers = FoundCommand.ReplyLines > 0;
    QString query = parsed.query;
    query.replace('%', QString::number(axis));
    // The axis number is known here; asking for it would only disturb the axis.
    if (query.contains("getaxisno"))
        return lead + QString::number(axis) + parsed.setCommand;

    QString reply;
    Exchange(query, QString(), 0, reply, answers ? 1 : 0);
    checkForErrors(reply);
    return parsed.lineMark + errorMark + valueOf(parsed.selector) + parsed.setCommand;
}

QString CloneCreation::valueOf(const QString &selector) {
    const auto word = SelectReplyWord(selector, Link.LastReply);
    if (word)
        return *word;
    ++errorCount;
    lineFailed = true;
    return BadSelectorValue;
}

// A query without a reply counts as failed: nothing proves the value is right.
void CloneCreation::checkForErrors(const QString &queryReply) {
    const QString reply = queryReply.trimmed();
    QString answer;
    WaitProcessingEvents(checkPauseMs);
    Exchange(QString(), "gne", axis, answer, 1);
    const QString error = answer.trimmed();
    WaitProcessingEvents(checkPauseMs);
    Exchange(QString(), "ngsp", axis, answer, 1);
    const QString stack = answer.trimmed();
    if (stack != "0")
        Exchange(QString(), "nclear", axis, answer, 0);
    if (error == "0" && stack == "0" && !reply.isEmpty()) {
        errorMark.clear();
    } else {
        errorMark = ErrorMark;
        ++errorCount;
    }
    Link.LastReply = reply;
}
