/*
 * Keeps the terminal's command lines and a cursor for Up and Down. add moves the cursor to the
 * newest line. up and down return a line only when the cursor moved, except Down at the end, which
 * shows the last line again.
 */
#include "common/history.h"

namespace {
constexpr int ScrollFromLines = 8;
constexpr int VisibleLines = 10;
} // namespace

bool CommandHistory::add(QString line) {
    line.replace(',', '.');
    all.append(line);
    bool dropped = false;
    while (all.size() > MaxLines) {
        all.removeFirst();
        dropped = true;
    }
    at = int(all.size()) - 1;
    return dropped;
}

void CommandHistory::clear() {
    all.clear();
    at = -1;
}

int CommandHistory::topLine() const {
    // With 8 lines or fewer, the list starts at the top. With 15 lines it starts at index 5; with
    // 9 lines, 9 - 10 is clamped to 0.
    if (all.size() <= ScrollFromLines)
        return 0;
    return qMax(0, int(all.size()) - VisibleLines);
}

std::optional<QString> CommandHistory::up() {
    const int old = at;
    if (at > 0)
        --at;
    return shownAfterMove(old);
}

std::optional<QString> CommandHistory::down() {
    int old = at;
    if (at < int(all.size()) - 1)
        ++at;
    else
        old = -1; // at the end Down shows the last line again
    return shownAfterMove(old);
}

std::optional<QString> CommandHistory::shownAfterMove(int oldIndex) const {
    if (at == oldIndex || at < 0 || at >= all.size())
        return std::nullopt;
    return all[at].trimmed();
}
