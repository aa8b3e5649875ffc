/*
 * Reads a number from the front of a text by scanning the characters by hand. The integer reader
 * accumulates digits and clamps the result. The double reader finds the extent of a decimal
 * literal and hands only that span to std::from_chars.
 */
#include "data/number_text.h"

#include <charconv>
#include <climits>

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipBlanks(std::string_view text, std::size_t pos) {
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  return pos;
}

std::size_t SkipDigits(std::string_view text, std::size_t pos) {
  while (pos < text.size() && IsDigit(text[pos])) ++pos;
  return pos;
}

}  // namespace

int ReadLeadingInt(std::string_view text) {
  std::size_t pos = SkipBlanks(text, 0);
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
  long long value = 0;
  for (; pos < text.size() && IsDigit(text[pos]); ++pos) {
    value = value * 10 + (text[pos] - '0');
    // Stopping just past INT_MAX + 1 keeps the long long from overflowing on long digit runs and
    // still lets -2147483648 reach INT_MIN exactly; "99999999999" stops at 9999999999 and clamps
    // to INT_MAX.
    if (value > static_cast<long long>(INT_MAX) + 1) break;  // clamped below either way
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

double ReadLeadingDouble(std::string_view text) { return LeadingDouble(text).value_or(0.0); }

std::optional<double> LeadingDouble(std::string_view text) {
  const std::size_t signAt = SkipBlanks(text, 0);
  const bool hasSign = signAt < text.size() && (text[signAt] == '+' || text[signAt] == '-');
  // from_chars takes only '-', so a '+' is stepped over; one sign at most either way.
  const std::size_t start = hasSign && text[signAt] == '+' ? signAt + 1 : signAt;
  // Digits are sought after at most one sign, so "+-5" finds none and gives nothing.
  const std::size_t pos = hasSign ? signAt + 1 : signAt;
  const std::size_t intEnd = SkipDigits(text, pos);
  std::size_t end = intEnd;
  bool hasDigits = intEnd > pos;
  // A point counts with digits on only one side of it, so ".5" and "5." both read, while "." alone
  // does not.
  if (end < text.size() && text[end] == '.') {
    const std::size_t fracEnd = SkipDigits(text, end + 1);
    hasDigits = hasDigits || fracEnd > end + 1;
    end = fracEnd;
  }
  if (!hasDigits) return std::nullopt;
  // The exponent is taken only when digits follow it, so "2e" and "2e+" read as 2.
  if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
    std::size_t exp = end + 1;
    if (exp < text.size() && (text[exp] == '+' || text[exp] == '-')) ++exp;
    const std::size_t expEnd = SkipDigits(text, exp);
    if (expEnd > exp) end = expEnd;
  }
  double value = 0.0;
  const auto result = std::from_chars(text.data() + start, text.data() + end, value);
  if (result.ec != std::errc{}) return std::nullopt;  // out of the range of double
  return value;
}
