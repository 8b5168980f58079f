/*
 * Turns the bus description text into a list of AxisConfig entries sorted by axis number, plus the
 * bus-wide settings, and stops at the first bad entry with an error that names its entry number.
 * splitEntries cuts the text into entries, and parseAxisRange reads the leading axis number or
 * range. applyAxisKey applies each remaining word to a fresh AxisConfig, and addAxis stores it so
 * that it replaces any earlier entry for that number. Partner axes of multi-axis devices are held
 * back until every entry is read, and are added only for numbers nobody described.
 */
#include "busconfig.h"

#include "textwords.h"

#include <algorithm>
#include <optional>

namespace smcsim {

namespace {

// Every newline or ";" closes an entry, so "a;;b" yields an empty middle entry and a trailing ";"
// an empty last one. The loop runs up to i == size so that the final piece is pushed even without
// a terminator.
std::vector<std::string_view> splitEntries(std::string_view text) {
    std::vector<std::string_view> entries;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n' || text[i] == ';') {
            entries.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return entries;
}

// "3" gives first = last = 3, because b reuses a when there is no dash; "2-5" gives 2 and 5.
// Reversed ranges such as "5-2", numbers outside 1..16 and non-numeric halves fail and leave first
// and last untouched.
bool parseAxisRange(std::string_view word, int &first, int &last) {
    const auto dash = word.find('-');
    const auto a = parseInteger(word.substr(0, dash));
    const auto b = dash == std::string_view::npos ? a : parseInteger(word.substr(dash + 1));
    if (!a || !b || *a < 1 || *b > 16 || *a > *b)
        return false;
    first = static_cast<int>(*a);
    last = static_cast<int>(*b);
    return true;
}

// Applies one key=value (or bare flag) word; returns an error text or "".
std::string applyAxisKey(AxisConfig &axis, const std::string &word) {
    // Only the key is lowercased; the value keeps its case. A word without "=" gets an empty
    // value, which the bare flags ignore and which identify and serial store as is.
    const auto eq = word.find('=');
    const std::string key = toLower(word.substr(0, eq));
    const std::string value = eq == std::string::npos ? std::string() : word.substr(eq + 1);
    // Checks the inclusive range [min, max] and writes target only when the value passes.
    auto integer = [&](int &target, int min, int max) -> std::string {
        const auto v = parseInteger(value);
        if (!v || *v < min || *v > max)
            return "bad value for " + key + ": " + value;
        target = static_cast<int>(*v);
        return {};
    };
    if (key == "identify") {
        axis.identify = value;
    } else if (key == "serial") {
        axis.serial = value;
    } else if (key == "options") {
        return integer(axis.options, 0, 255);
    } else if (key == "travel") {
        const auto v = parseNumber(value);
        if (!v || *v <= 0)
            return "bad value for travel: " + value;
        axis.travelMm = *v;
    } else if (key == "error") {
        return integer(axis.machineError, 0, 65535);
    } else if (key == "safety") {
        if (value == "active")
            axis.safety = SafetyState::Active;
        else if (value == "alarm")
            axis.safety = SafetyState::Alarm;
        else if (value == "off")
            axis.safety = SafetyState::Off;
        else
            return "bad value for safety: " + value;
    } else if (key == "delay") {
        return integer(axis.faults.delayMs, 0, 60000);
    } else if (key == "extra") {
        return integer(axis.faults.extraLines, 0, 100);
    } else if (key == "late") {
        // late=COMMAND:MS
        const auto colon = value.find(':');
        // "nm:500" gives lateCommand "nm" and lateMs 500. A missing colon, an empty command
        // (":500") or a time outside 0..60000 is rejected.
        const auto ms =
            colon == std::string::npos ? std::nullopt : parseInteger(value.substr(colon + 1));
        if (!ms || colon == 0 || *ms < 0 || *ms > 60000)
            return "bad value for late: " + value;
        axis.faults.lateCommand = toLower(value.substr(0, colon));
        axis.faults.lateMs = static_cast<int>(*ms);
    } else if (key == "silent") {
        axis.faults.silent = true;
    } else if (key == "garbage") {
        axis.faults.garbage = true;
    } else if (key == "nocrlf") {
        axis.faults.noCrLf = true;
    } else {
        return "unknown key: " + key;
    }
    return {};
}

// An axis described twice keeps only its last description; the final sort fixes its position.
void addAxis(BusConfig &bus, const AxisConfig &axis) {
    auto same = [&](const AxisConfig &a) { return a.axis == axis.axis; };
    bus.axes.erase(std::remove_if(bus.axes.begin(), bus.axes.end(), same), bus.axes.end());
    bus.axes.push_back(axis);
}

} // namespace

BusConfigResult parseBusConfig(std::string_view text) {
    BusConfigResult result;
    std::vector<AxisConfig> partners;
    // Blank and "#" entries are counted too, so the reported number matches the file line or the
    // position in the ";"-separated list.
    int entryNo = 0;
    for (std::string_view entry : splitEntries(text)) {
        ++entryNo;
        entry = trimmed(entry);
        if (entry.empty() || entry.front() == '#')
            continue;
        std::vector<std::string> words = splitWords(entry);
        // Returns the partly filled result with error set, so callers must test error before using
        // config.
        auto fail = [&](const std::string &why) {
            result.error = "entry " + std::to_string(entryNo) + ": " + why;
            return result;
        };
        if (toLower(words[0]) == "bus") {
            for (std::size_t i = 1; i < words.size(); ++i) {
                // For "drop-after=20" the key is "drop-after" and the value "20". std::min keeps
                // substr in bounds for a word with no "=". Any other key, or a negative or
                // non-numeric value, fails.
                const std::string key = toLower(words[i].substr(0, words[i].find('=')));
                const auto v =
                    parseInteger(words[i].substr(std::min(words[i].size(), key.size() + 1)));
                if (key != "drop-after" || !v || *v < 0)
                    return fail("bad bus setting: " + words[i]);
                result.config.dropAfterLines = static_cast<int>(*v);
            }
            continue;
        }
        if (toLower(words[0]) == "axis")
            words.erase(words.begin());
        int first = 0, last = 0;
        if (words.size() < 2 || !parseAxisRange(words[0], first, last))
            return fail("expected axis number (1..16) and type");
        const auto type = typeFromWord(toLower(words[1]));
        if (!type)
            return fail("unknown controller type: " + words[1]);
        // A range gives every number the same keys, e.g. "2-3 tarvex-nt" creates axes 2 and 3.
        for (int n = first; n <= last; ++n) {
            AxisConfig axis;
            axis.axis = n;
            axis.type = *type;
            for (std::size_t i = 2; i < words.size(); ++i) {
                if (std::string why = applyAxisKey(axis, words[i]); !why.empty())
                    return fail(why);
            }
            addAxis(result.config, axis);
            // For a two-axis type at axis 5, partner 6 copies axis 5's settings with deviceAxis 5;
            // partners beyond 16 are not created.
            for (int k = 1; k < axesPerDevice(*type) && n + k <= 16; ++k) {
                AxisConfig partner = axis;
                partner.axis = n + k;
                partner.deviceAxis = n;
                partners.push_back(partner);
            }
        }
    }
    // An explicit entry for a partner's number, even one later in the text, wins. When two
    // partners share a number, the first one pushed counts as described, so the later one is
    // skipped.
    for (const AxisConfig &partner : partners) {
        auto described = [&](const AxisConfig &a) { return a.axis == partner.axis; };
        if (std::none_of(result.config.axes.begin(), result.config.axes.end(), described))
            result.config.axes.push_back(partner);
    }
    std::sort(result.config.axes.begin(), result.config.axes.end(),
              [](const AxisConfig &a, const AxisConfig &b) { return a.axis < b.axis; });
    return result;
}

BusConfig demoBus() {
    // The error field is discarded; axis 1 gets options bit 4, axes 2 and 3 the defaults.
    return parseBusConfig("1 tarvex-nt options=4; 2-3 tarvex-nt").config;
}

} // namespace smcsim
