/*
 * Models a bus of simulated axes. SmcBus owns one AxisState per configured axis and splits each
 * command line into parameter words, an optional address and a command word. It runs the command
 * on each addressed axis and returns replies as Emissions carrying delays shaped by the axis's
 * configured faults. BusSession cuts a byte stream into lines, queues emissions in order with due
 * times, and hands out bytes once due. Flash parameters load from statePath at construction and
 * are saved on each writeFlash.
 */
#include "smcbus.h"

#include "statefile.h"
#include "textwords.h"

#include <algorithm>
#include <utility>

namespace smcsim {

namespace {
// Characters beyond this length are dropped; the truncated line still runs at its terminator.
constexpr std::size_t kMaxLineLength = 4096;
// Leftover parameters an axis may accumulate before machineError is set.
constexpr int kStackLimit = 30;
} // namespace

SmcBus::SmcBus(const BusConfig &config, const Clock &clock, std::string statePath)
    : m_config(config), m_clock(clock), m_statePath(std::move(statePath)) {
    if (!m_statePath.empty())
        m_flashStore = loadFlashStore(m_statePath);
    for (const AxisConfig &axisConfig : m_config.axes) {
        const auto stored = m_flashStore.find(axisConfig.axis);
        // Axes with no stored flash start from factory parameters.
        const ParamSet flash = stored != m_flashStore.end() ? stored->second : factoryParams();
        m_axes.push_back(std::make_unique<AxisState>(axisConfig, flash, m_clock.nowUs()));
    }
}

SmcBus::~SmcBus() = default;

AxisState *SmcBus::axis(int number) {
    for (auto &a : m_axes) {
        if (a->number() == number)
            return a.get();
    }
    return nullptr;
}

// Picks the lowest-numbered axis, which answers lines without an address; null on an empty bus.
AxisState *SmcBus::frontAxis() {
    AxisState *front = nullptr;
    for (auto &a : m_axes) {
        if (!front || a->number() < front->number())
            front = a.get();
    }
    return front;
}

std::vector<AxisState *> SmcBus::deviceAxes(const AxisState &member) {
    std::vector<AxisState *> members;
    for (auto &a : m_axes) {
        if (a->device() == member.device())
            members.push_back(a.get());
    }
    return members;
}

// The whole parameter set becomes flash, and the state file is rewritten on every call when a path
// is set.
void SmcBus::writeFlash(AxisState &axis) {
    axis.flash = axis.params;
    m_flashStore[axis.number()] = axis.flash;
    if (!m_statePath.empty())
        saveFlashStore(m_statePath, m_flashStore);
}

// Rejects numbers outside 1–16 or already taken. The same number succeeds with no change. Other
// axes whose deviceAxis pointed at the old number follow the move.
bool SmcBus::renumber(AxisState &axis, int newNumber) {
    if (newNumber < 1 || newNumber > 16)
        return false;
    if (newNumber == axis.number())
        return true;
    if (this->axis(newNumber))
        return false;
    const int old = axis.number();
    for (auto &a : m_axes) {
        if (a->config.deviceAxis == old)
            a->config.deviceAxis = newNumber;
    }
    axis.config.axis = newNumber;
    return true;
}

void SmcBus::advanceAll() {
    const std::int64_t now = m_clock.nowUs();
    for (auto &a : m_axes)
        a->motion.advanceTo(now);
}

void SmcBus::stopAll() {
    advanceAll();
    for (auto &a : m_axes)
        a->motion.stop(a->param("stopdecel"));
}

// Positive: one axis; negative: minus the bit sum of a group (-65535 all).
std::vector<AxisState *> SmcBus::targets(long long address, bool &group) {
    std::vector<AxisState *> found;
    group = address < 0;
    if (address > 0) {
        // Clamped to 1000 so the cast to int cannot overflow; such a number matches no axis.
        if (AxisState *a = axis(static_cast<int>(std::min(address, 1000LL))))
            found.push_back(a);
    } else if (address < 0 && address >= -65535) {
        // Bit n-1 selects axis n: address -5 gives mask 5, so axes 1 and 3, sorted ascending. Zero
        // or below -65535 selects nothing.
        const long long mask = -address;
        for (auto &a : m_axes) {
            if (mask & (1LL << (a->number() - 1)))
                found.push_back(a.get());
        }
        std::sort(found.begin(), found.end(),
                  [](AxisState *x, AxisState *y) { return x->number() < y->number(); });
    }
    return found;
}

std::vector<Emission> SmcBus::execute(std::string_view line) {
    std::vector<Emission> out;
    std::vector<std::string> words = splitWords(line);
    if (words.empty())
        return out;
    // The command word is last and matched case-insensitively.
    const std::string word = toLower(words.back());
    words.pop_back();
    // Motion is brought up to the current time before any command reads positions.
    advanceAll();

    const SimCommand *cmd = findCommand(word);
    std::vector<AxisState *> addressed;
    bool group = false;
    // An unknown word still looks for an address, so its error flag lands on the addressed axis.
    const bool axisWord = !cmd || cmd->takesAxis;
    // A last word that is not an integer stays a parameter, and the front axis is addressed.
    const auto address =
        (axisWord && !words.empty()) ? parseInteger(words.back()) : std::optional<long long>();
    if (address) {
        words.pop_back();
        addressed = targets(*address, group);
    } else if (AxisState *front = frontAxis()) {
        addressed.push_back(front);
    }
    for (AxisState *a : addressed) {
        // A group address cannot be answered by several controllers at once,
        // so queries sent to a group are ignored.
        if (group && cmd && cmd->replies > 0)
            continue;
        // A command the axis's type does not know runs as null, which flags kUnknownCommand on
        // that axis.
        run(*a, cmd && knows(a->type(), *cmd) ? cmd : nullptr, words, !group, out);
    }
    return out;
}

void SmcBus::run(AxisState &axis, const SimCommand *cmd, const std::vector<std::string> &params,
                 bool answer, std::vector<Emission> &out) {
    const int given = static_cast<int>(params.size());
    if (!cmd) {
        axis.flagError(kUnknownCommand, given);
        return;
    }
    if (given < cmd->minParams) {
        axis.flagError(kBadParameter, given);
        return;
    }
    // Parameters are a stack: the command takes the ones nearest to it and
    // leaves any earlier ones behind.
    const int taken = std::min(given, cmd->maxParams);
    CommandCall call{axis, *this, {}, m_clock.nowUs()};
    for (int i = given - taken; i < given; ++i) {
        const auto value = parseNumber(params[static_cast<std::size_t>(i)]);
        if (!value) {
            axis.flagError(kBadParameter, given);
            return;
        }
        call.params.push_back(*value);
    }
    // Depth accumulates across commands; past 30 machineError is set, yet the command still runs.
    axis.stackDepth += given - taken;
    if (axis.stackDepth > kStackLimit)
        axis.machineError = kStackOverflow;
    const CommandOutcome outcome = cmd->run(call);
    if (outcome.error != 0) {
        axis.flagError(outcome.error, taken);
        return;
    }
    // Group addresses pass answer false, so their commands never reply.
    if (answer && outcome.reply)
        emit(axis, *cmd, *outcome.reply, out);
}

void SmcBus::emit(AxisState &axis, const SimCommand &cmd, const std::string &reply,
                  std::vector<Emission> &out) {
    const AxisFaults &f = axis.config.faults;
    if (f.silent)
        return;
    int delayMs = f.delayMs;
    // The extra delay applies only to the first matching reply since the last beginConnection.
    if (!axis.lateReplyGiven && !f.lateCommand.empty() && f.lateCommand == cmd.name) {
        axis.lateReplyGiven = true;
        delayMs += f.lateMs;
    }
    std::string text = reply;
    if (f.garbage) {
        text.clear();
        for (int i = 0; i < 6; ++i) {
            // A linear congruential step whose seed lives in the bus, so successive garbage
            // replies differ; characters range from '!' to 'z', followed by a 0xFF byte.
            m_garbageSeed = m_garbageSeed * 1103515245u + 12345u;
            text += static_cast<char>('!' + (m_garbageSeed >> 16) % 90);
        }
        text += '\xff';
    }
    if (!f.noCrLf)
        text += "\r\n";
    // Sends extraLines + 1 copies: extraLines 2 gives three identical lines.
    for (int i = 0; i <= f.extraLines; ++i)
        out.push_back({text, delayMs});
}

// Lets each new connection receive its one late reply again.
void SmcBus::beginConnection() {
    for (auto &a : m_axes)
        a->lateReplyGiven = false;
}

BusSession::BusSession(SmcBus &bus) : m_bus(bus) {
    m_bus.beginConnection();
}

// Stops consuming once a drop is requested, so later bytes are ignored; returns only the output
// already due.
std::string BusSession::feed(std::string_view bytes) {
    for (char c : bytes) {
        if (m_dropRequested)
            break;
        // Stops every axis at once without ending the line, so the partial line survives.
        if (c == '\x03') {
            m_bus.stopAll(); // acts at once, also in the middle of a line
        } else if (c == '\r' || c == '\n') {
            handleLine(m_partial);
            m_partial.clear();
        } else if (m_partial.size() < kMaxLineLength) {
            m_partial += c;
        }
    }
    return takeOutput();
}

void BusSession::handleLine(std::string_view line) {
    if (trimmed(line).empty())
        return;
    const std::int64_t now = m_bus.clock().nowUs();
    // An answer is owed when its last reply is not yet due and fewer than ReplyTimeoutMs have
    // passed since the question.
    const bool owed = now < m_answeredUs && now - m_askedUs < ReplyTimeoutMs * 1000LL;
    if (m_holdMs > 0 && owed)
        m_reports.push_back("interleaved: \"" + std::string(line) + "\" came while \"" +
                            m_question + "\" waited for its answer");
    std::vector<Emission> emissions = m_bus.execute(line);
    for (Emission &e : emissions) {
        // Replies leave in order: a late one holds back those behind it.
        std::int64_t due = now + std::int64_t(e.delayMs + m_holdMs) * 1000;
        if (!m_pending.empty())
            due = std::max(due, m_pending.back().dueUs);
        m_pending.push_back({due, std::move(e.bytes)});
    }
    if (!emissions.empty()) {
        m_question = std::string(line);
        m_askedUs = now;
        m_answeredUs = m_pending.back().dueUs;
    }
    const int dropAfter = m_bus.config().dropAfterLines;
    // Only non-blank lines count; with 3 the drop is requested after the third line.
    if (dropAfter > 0 && ++m_lines >= dropAfter)
        m_dropRequested = true;
}

std::string BusSession::takeOutput() {
    std::string out;
    const std::int64_t now = m_bus.clock().nowUs();
    // Checking only the front is enough because due times in the queue never decrease.
    while (!m_pending.empty() && m_pending.front().dueUs <= now) {
        out += m_pending.front().bytes;
        m_pending.pop_front();
    }
    return out;
}

std::vector<std::string> BusSession::takeReports() {
    return std::exchange(m_reports, {});
}

std::optional<std::int64_t> BusSession::nextDueUs() const {
    if (m_pending.empty())
        return std::nullopt;
    return m_pending.front().dueUs;
}

} // namespace smcsim
