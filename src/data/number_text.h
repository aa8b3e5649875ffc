#pragma once
// Reading numbers out of the game's text formats. Both readers take what they can
// from the front of the text and never fail: stored values may have been edited by
// hand, and a bad number must not stop a file from loading.

#include <optional>
#include <string_view>

// Leading whitespace, an optional sign, then decimal digits up to the first other
// character. No digits give 0; values beyond the range of int are clamped to it.
int ReadLeadingInt(std::string_view text);

// Leading whitespace, an optional sign, digits with an optional decimal point and an
// optional exponent. Text that does not start like that gives 0. Independent of the
// C locale, so a comma-decimal locale cannot change what a saved game means.
double ReadLeadingDouble(std::string_view text);
// The same, but nothing when the text does not start with a number, or with one
// beyond the range of double ("nan", "inf" and "1e999" among them).
std::optional<double> LeadingDouble(std::string_view text);
