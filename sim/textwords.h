#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace smcsim {

// Splits a line at blanks; a double-quoted stretch stays one word (quotes removed).
std::vector<std::string> splitWords(std::string_view line);

std::string toLower(std::string_view text);
std::string_view trimmed(std::string_view text);

// Whole-text conversions; nullopt when the text is not entirely a number.
std::optional<double> parseNumber(std::string_view text);
std::optional<long long> parseInteger(std::string_view text);

// Number formats of the controllers' replies.
std::string formatReal(double value); // six decimals, "12.500000"
std::string formatInt(long long value);

} // namespace smcsim
