/*
 * Fills the open segment through record and discarded, moves it to the closed list in
 * closeSegment, and only later, in firstLate, pairs each closed segment's lines with its questions
 * to present axes.
 */
#include "link/scanledger.h"

#include <algorithm>
#include <utility>

ScanLedger::Segment &ScanLedger::openSegment() {
    if (!open)
        open = Segment{};
    return *open;
}

void ScanLedger::record(int axis, qint64 askedMs, int timeoutMs, bool inStep,
                        const std::optional<Heard> &line) {
    // In step with a line, the line is that question's own and nothing is kept; in step without
    // one, a new segment starts with this question.
    if (inStep && line)
        return;
    if (inStep)
        open.reset(); // nothing of it is owed any more
    Segment &segment = openSegment();
    segment.questions << Question{axis, askedMs, timeoutMs, line.has_value()};
    if (line)
        segment.lines << *line;
}

void ScanLedger::discarded(const QList<Heard> &lines) {
    if (!lines.isEmpty())
        openSegment().lines << lines;
}

int ScanLedger::earlierRepliesPossible() const {
    if (!open)
        return 0;
    // Example: three questions and one line leave two earlier replies possible; the result never
    // drops below zero.
    return std::max<int>(0, int(open->questions.size() - open->lines.size()));
}

QList<int> ScanLedger::askAgain() const {
    if (!open || open->lines.isEmpty())
        return {};
    QList<int> again;
    // Two passes: first the addresses whose questions heard a line, then the rest, each address
    // once in the order first asked.
    for (const bool heard : {true, false}) {
        for (const Question &question : open->questions) {
            if (question.heardLine == heard && !again.contains(question.axis))
                again << question.axis;
        }
    }
    return again;
}

QList<int> ScanLedger::closeSegment() {
    const QList<int> again = askAgain();
    if (open)
        closed << *std::exchange(open, std::nullopt);
    return again;
}

std::optional<ScanLedger::LateFinding> ScanLedger::firstLate(const PerAxis<bool> &present) const {
    std::optional<LateFinding> first;
    for (const Segment &segment : closed) {
        QList<Question> answered;
        for (const Question &question : segment.questions) {
            if (present[question.axis])
                answered << question;
        }
        // Lines and present-axis questions that do not match one to one cannot be paired, so the
        // segment is skipped.
        if (answered.size() != segment.lines.size())
            continue;
        for (qsizetype i = 0; i < answered.size(); ++i) {
            const Heard &line = segment.lines[i];
            const bool late = line.readMs - answered[i].askedMs > answered[i].timeoutMs;
            if (late && (!first || line.readMs < first->readMs))
                first =
                    LateFinding{answered[i].axis, answered[i].askedMs, line.readMs, line.waited};
        }
    }
    return first;
}
