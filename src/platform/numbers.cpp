/*
 * Number text that does not depend on the C locale. FormatFloat takes std::to_chars' 15-digit
 * scientific form and lays its digits out again in fixed or E notation. RoundTo rounds halves to
 * even at a decimal digit, and SameValue and SameAt compare with a relative tolerance.
 * TryParseDecimal checks the text by hand while building a '.'-separated copy for std::from_chars,
 * and it handles out-of-range results itself. TryParseFloat and TryParseInt are built on the same
 * blank trimming.
 */
#include "platform/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace vx {

namespace {

// Only space and tab count as blanks, so a trailing newline makes a number unreadable.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string FormatFloat(double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  if (value == 0) return "0";

  // 15 significant digits, correctly rounded, independent of any locale.
  char buf[64];
  // Precision 14 after the point gives 15 significant digits: 0.1 becomes "1.00000000000000e-01".
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
  std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
  bool negative = sci.front() == '-';
  if (negative) sci.remove_prefix(1);
  std::size_t e = sci.find('e');
  std::string digits;
  // Keeps the mantissa's digits and drops its '.', leaving one digit before the implied point.
  for (char c : sci.substr(0, e))
    if (IsDigit(c)) digits += c;
  int exponent = 0;
  // The integer from_chars does not take a leading '+', so it is skipped. Trailing zeros are then
  // cut, leaving "1" for 0.1.
  std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exponent);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = negative ? "-" : "";
  // Fixed notation for exponents -5 to 14. With digits "12345" and exponent 3 there are 4 integer
  // digits, giving "1234.5"; 1e15 gives "1E15".
  if (exponent >= -5 && exponent < 15) {
    if (exponent < 0) {
      out += "0.";
      // -exponent - 1 zeros follow "0.": 1.5e-5 (digits "15", exponent -5) gives "0.000015".
      out.append(static_cast<std::size_t>(-exponent - 1), '0');
      out += digits;
    } else {
      auto intDigits = static_cast<std::size_t>(exponent) + 1;
      if (digits.size() <= intDigits) {
        out += digits;
        // Pads whole numbers: 1200 has digits "12" and 4 integer digits, so two zeros are
        // appended.
        out.append(intDigits - digits.size(), '0');
      } else {
        out += digits.substr(0, intDigits);
        out += '.';
        out += digits.substr(intDigits);
      }
    }
  } else {
    out += digits.substr(0, 1);
    if (digits.size() > 1) {
      out += '.';
      out += digits.substr(1);
    }
    out += 'E';
    // std::to_string gives the minus sign and no plus sign: "1E-6", "1.5E20".
    out += std::to_string(exponent);
  }
  return out;
}

double RoundTo(double value, int digit) {
  double f = 1.0;
  // f is built by repeated multiplication and inverted for negative digits: digit -2 makes 100,
  // then 0.01.
  for (int i = 0; i < std::abs(digit); ++i) f *= 10.0;
  if (digit < 0) f = 1.0 / f;
  double q = value / f;
  // A NaN or infinite value, or an overflowing quotient, comes back unchanged.
  if (!std::isfinite(q)) return value;
  double r = std::floor(q);
  double diff = q - r;
  // Halves go to the even neighbour. 2.5 gives floor 2 and stays 2, while 3.5 gives 4. For -2.5
  // the floor is -3, whose fmod is -1, so the result is -2.
  if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
  return r * f;
}

bool SameValue(double a, double b) {
  if (a == b) return true;
  // When either value is 0, eps is 0 and only exact equality passes.
  double eps = std::min(std::fabs(a), std::fabs(b)) * 1e-12;
  return std::fabs(a - b) <= eps;
}

bool SameAt(double a, double b, int digit) { return SameValue(RoundTo(a, digit), RoundTo(b, digit)); }

bool TryParseDecimal(std::string_view text, char separator, double& out) {
  std::string_view s = Trim(text);
  // The text as from_chars reads it: '.' as the separator and no '+' sign, since from_chars
  // refuses a leading '+'.
  std::string normal;
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    if (s[i] == '-') normal += '-';
    ++i;
  }
  std::size_t intDigits = 0, fracDigits = 0;
  while (i < s.size() && IsDigit(s[i])) normal += s[i++], ++intDigits;
  if (i < s.size() && s[i] == separator) {
    normal += '.';
    ++i;
    while (i < s.size() && IsDigit(s[i])) normal += s[i++], ++fracDigits;
  }
  // At least one mantissa digit is required: "." and "-" fail, while ".5" and "5." pass.
  if (intDigits + fracDigits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    normal += 'e';
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) normal += s[i++];
    std::size_t expDigits = 0;
    while (i < s.size() && IsDigit(s[i])) normal += s[i++], ++expDigits;
    // An exponent mark needs digits: "1e" and "1e+" fail.
    if (expDigits == 0) return false;
  }
  // Anything left over, such as a second separator, letters or an inner blank, rejects the text.
  if (i != s.size()) return false;
  if (normal.back() == '.') normal.pop_back();  // "5." is five
  double v = 0;
  auto res = std::from_chars(normal.data(), normal.data() + normal.size(), v);
  // Out of range means the magnitude is below the smallest or above the largest double.
  if (res.ec == std::errc::result_out_of_range) {
    // Too small to hold is zero; too large is not a number we take. The
    // exponent is read saturated, so no text can overflow the arithmetic.
    constexpr std::int64_t kCap = 1'000'000'000;
    std::int64_t exp10 = 0;
    std::size_t e = normal.find('e');
    if (e != std::string::npos) {
      std::size_t k = e + 1;
      bool negativeExp = k < normal.size() && normal[k] == '-';
      if (k < normal.size() && (normal[k] == '-' || normal[k] == '+')) ++k;
      // Saturates at kCap, so an exponent of any length stays a small int64.
      for (; k < normal.size(); ++k) exp10 = std::min(kCap, exp10 * 10 + (normal[k] - '0'));
      if (negativeExp) exp10 = -exp10;
    }
    std::size_t mantissaEnd = std::min(e, normal.size());
    // No nonzero digit before the exponent means a zero mantissa.
    std::size_t firstDigit = normal.find_first_of("123456789");
    if (firstDigit >= mantissaEnd) {
      out = 0.0;
      return true;
    }
    std::size_t point = normal.find('.');
    if (point == std::string::npos || point > mantissaEnd) point = mantissaEnd;
    // shift places the leading digit against the point. For "123.4e400", shift is 3 and 403 > 0,
    // so the number is too large and refused. For "0.001e-400", shift is -3 and -403 <= 0, so it
    // underflows to 0.
    std::int64_t shift = firstDigit < point ? static_cast<std::int64_t>(point - firstDigit)
                                            : -static_cast<std::int64_t>(firstDigit - point);
    if (exp10 + shift > 0) return false;
    out = 0.0;
    return true;
  }
  // Refuses any other error, or text from_chars did not read to the end.
  if (res.ec != std::errc() || res.ptr != normal.data() + normal.size()) return false;
  if (!std::isfinite(v)) return false;
  out = v;
  return true;
}

bool TryParseFloat(std::string_view text, double& out) {
  // "1,5" fails with '.' and then reads 1.5 with ','. "1,234" reads as 1.234, not as a thousands
  // group.
  return TryParseDecimal(text, '.', out) || TryParseDecimal(text, ',', out);
}

bool TryParseInt(std::string_view text, int& out) {
  std::string_view s = Trim(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  int base = 10;
  // The sign comes before the hex prefix: "-$FF" is -255. "0x" needs at least one more character;
  // alone it fails as decimal, because from_chars stops after "0".
  if (!s.empty() && s.front() == '$') {
    base = 16;
    s.remove_prefix(1);
  } else if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s.remove_prefix(2);
  }
  if (s.empty()) return false;
  std::uint64_t magnitude = 0;
  auto res = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
  if (res.ec != std::errc() || res.ptr != s.data() + s.size()) return false;
  constexpr std::uint64_t kMaxPositive = std::numeric_limits<int>::max();
  // A negative number may reach one past INT_MAX: "-2147483648" and "-$80000000" pass, while
  // "2147483648" fails.
  if (magnitude > kMaxPositive + (negative ? 1 : 0)) return false;
  auto signedValue = static_cast<std::int64_t>(magnitude);
  // Negating in int64 keeps the magnitude 2147483648 from overflowing int before the cast.
  out = static_cast<int>(negative ? -signedValue : signedValue);
  return true;
}

}  // namespace vx
