#include "transfer/clonecreation.h"

#include "common/eventwait.h"
#include "link/commandtable.h"
#include "link/exchange.h"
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
    if (parsed.query.isEmpty()) {
        QString mark = errorMark;
        if (!asked) {
            // No question came before it: a value from elsewhere is no value.
            mark = ErrorMark;
            ++errorCount;
            lineFailed = true;
        } else if (!allAnswered) {
            ++unansweredCount;
        }
        return parsed.lineMark + mark + valueOf(parsed.selector) + parsed.setCommand;
    }

    const bool answers = ReplyLinesOf(CommandTable, parsed.query) > 0;
    QString query = parsed.query;
    query.replace('%', QString::number(axis));
    // The axis number is known here; asking for it would only disturb the axis.
    if (query.contains("getaxisno"))
        return parsed.lineMark + errorMark + QString::number(axis) + parsed.setCommand;

    asked = true;
    if (answers) {
        const Answer answer = Query(query, QString(), 0);
        checkForErrors(answer.ok(), answer.text());
    } else {
        Send(query, QString(), 0);
        checkForErrors(true, QString());
    }
    if (!allAnswered)
        ++unansweredCount;
    return parsed.lineMark + errorMark + valueOf(parsed.selector) + parsed.setCommand;
}

QString CloneCreation::valueOf(const QString &selector) {
    const auto word = SelectReplyWord(selector, reply);
    if (word)
        return *word;
    ++errorCount;
    lineFailed = true;
    return BadSelectorValue;
}

// A query without a reply counts as failed: nothing proves the value is right.
// A check that got no answer proves nothing either.
void CloneCreation::checkForErrors(bool answered, const QString &queryReply) {
    const QString value = queryReply.trimmed();
    WaitProcessingEvents(checkPauseMs);
    const Answer error = Query(QString(), "gne", axis);
    WaitProcessingEvents(checkPauseMs);
    const Answer stack = Query(QString(), "ngsp", axis);
    if (!ReportsNoError(stack))
        Send(QString(), "nclear", axis);
    if (ReportsNoError(error) && ReportsNoError(stack) && !value.isEmpty()) {
        errorMark.clear();
    } else {
        errorMark = ErrorMark;
        ++errorCount;
    }
    reply = value;
    allAnswered = answered && error.ok() && stack.ok();
}

QString CloneCreationSummary(int errors, int unansweredLines, const QStringList &headerUnanswered) {
    QStringList said;
    if (errors != 0)
        said << "There " + QString::number(errors) + " errors detected!";
    if (unansweredLines != 0)
        said << QString("%1 lines got no answer from the controller; they are marked "
                        "\"%2\" and are not downloaded.")
                    .arg(unansweredLines)
                    .arg(ErrorMark.trimmed());
    if (!headerUnanswered.isEmpty())
        said << "No answer in the header to: " + headerUnanswered.join(", ") + '.';
    return said.join('\r');
}
