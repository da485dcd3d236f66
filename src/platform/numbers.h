// Number text without the C locale: one formatter, one rounding rule, one parser.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

namespace vx {

// The value that marks a length or coordinate that has none yet.
inline constexpr double kNoValue = 10000000.0;

// General format: at most 15 significant digits, "." as the separator, fixed
// notation from 1E-5 up to 15 integer digits, "1E-6" / "1.5E20" style beyond,
// zero (also -0) as "0", "INF", "-INF" and "NAN" for the special values.
std::string FormatFloat(double value);

// Rounds to the decimal digit `digit` (-2 rounds to 0.01, 1 to tens):
// Round(value / f) * f with f = 10^digit held as a double, halves to even.
double RoundTo(double value, int digit);

// Equal when the difference is at most 1e-12 times the smaller magnitude,
// so a comparison with 0 is exact.
bool SameValue(double a, double b);

// The same double to the last bit (0 and -0 differ; a NaN equals itself).
inline bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// SameValue of both values rounded to `digit` (see RoundTo).
bool SameAt(double a, double b, int digit);

// Strict decimal text: blanks around, optional sign, digits with at most one
// `separator`, optional exponent. No "inf", "nan", hex or thousands groups.
// False (and `out` untouched) when the text is not such a number or overflows.
bool TryParseDecimal(std::string_view text, char separator, double& out);

// "." first, then ","; false when neither reads the text.
bool TryParseFloat(std::string_view text, double& out);

// A 32-bit integer: blanks around, optional sign, decimal digits, or hex with
// "$" or "0x". False on anything else or on overflow.
bool TryParseInt(std::string_view text, int& out);

}  // namespace vx
