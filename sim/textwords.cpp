/*
 * Text helpers for command lines and replies; the number conversions use from_chars and to_chars,
 * so they do not depend on the process locale.
 */
#include "textwords.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace smcsim {

std::vector<std::string> splitWords(std::string_view line) {
    std::vector<std::string> words;
    std::string current;
    bool inWord = false;
    bool quoted = false;
    for (char c : line) {
        // A quote switches quoting on or off and belongs to no word boundary, so a"b c"d gives the
        // single word "ab cd"; an unclosed quote makes the rest of the line one word.
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (inWord)
                words.push_back(std::move(current));
            current.clear();
            inWord = false;
        } else {
            current += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(std::move(current));
    return words;
}

std::string toLower(std::string_view text) {
    std::string out(text);
    for (char &c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view trimmed(std::string_view text) {
    // Every byte up to and including space counts as blank, so CR, LF and other control bytes are
    // stripped as well.
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ')
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ')
        text.remove_suffix(1);
    return text;
}

std::optional<double> parseNumber(std::string_view text) {
    // The "+" is removed because from_chars rejects it; "inf" and "nan", which from_chars accepts,
    // are then turned away by the isfinite test.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<long long> parseInteger(std::string_view text) {
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string formatReal(double value) {
    // Values that would print as negative zero at six decimals, such as -4e-7, become 0 first.
    if (std::abs(value) < 5e-7)
        value = 0.0; // never "-0.000000"
    // to_chars ignores the process locale, so replies always carry a decimal point.
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 6);
    // Only output longer than the 64-byte buffer fails here; 1e300 in fixed form needs over 300
    // digits, so it is replied as zero.
    if (ec != std::errc())
        return "0.000000";
    return std::string(buf, end);
}

std::string formatInt(long long value) {
    return std::to_string(value);
}

} // namespace smcsim
