/*
 * Tests of the number helpers. FormatFloat writes at most fifteen significant digits and switches
 * to an E form for very small or very large magnitudes. RoundTo rounds to a power of ten with
 * halves going to even. SameValue compares with a tolerance relative to the values, and SameAt
 * compares at a decimal place. The TryParse functions accept only whole, well-formed text, and
 * TryParseDecimal leaves its output untouched when it fails.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/numbers.h"

namespace {

// The switch points: 1e-5 is still written out in full while 1e-6 uses the E form, and 1e14 with
// fifteen digits stays plain while 1e15 switches. The exponent has no plus sign and no leading
// zeros.
TEST(FormatFloat, Table) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {130, "130"},
      {0.05, "0.05"},
      {-0.05, "-0.05"},
      {1e-5, "0.00001"},
      {1.5e-5, "0.000015"},
      {1e-6, "1E-6"},
      {-2.5e-7, "-2.5E-7"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3.0, "0.333333333333333"},
      {2.0 / 3.0, "0.666666666666667"},
      {123456789012345.0, "123456789012345"},
      {1e14, "100000000000000"},
      {1e15, "1E15"},
      {1.5e20, "1.5E20"},
      {-1234.5678, "-1234.5678"},
      {0.0, "0"},
      {-0.0, "0"},
      {10000000.0, "10000000"},
      {399.99999999999994, "400"},
      {12.345, "12.345"},
      {std::numeric_limits<double>::infinity(), "INF"},
      {-std::numeric_limits<double>::infinity(), "-INF"},
      {std::nan(""), "NAN"},
  };
  // Rounding to fifteen digits hides last-bit errors: 0.1 + 0.2 prints as 0.3 and
  // 399.99999999999994 as 400. Negative zero prints as 0, and non-finite values print as
  // upper-case words.
  for (const auto& c : cases) EXPECT_EQ(vx::FormatFloat(c.value), c.text) << c.value;
}

TEST(FormatFloat, ReadsBackToTheSameFifteenDigits) {
  // Fifteen digits are fewer than a double holds, so the value read back is only required to lie
  // within a relative 1e-14 of the original.
  for (double v : {0.1, 123.456, 3.141592653589793, 1e-9, 987654.321, 0.07}) {
    double back = 0;
    ASSERT_TRUE(vx::TryParseFloat(vx::FormatFloat(v), back));
    EXPECT_NEAR(back, v, std::fabs(v) * 1e-14);
  }
}

// A negative digit rounds to that many decimal places and a positive one to that power of ten. For
// example, 1250 at 2 is a half between 1200 and 1300, and it goes to the even 1200.
TEST(RoundTo, HalvesGoToEven) {
  struct Case {
    double value;
    int digit;
    double expected;
  } cases[] = {
      {2.5, 0, 2},      {3.5, 0, 4},      {-2.5, 0, -2},    {-3.5, 0, -4},  {2.4999, 0, 2},
      {12.345, -1, 12.3}, {12.36, -1, 12.4}, {0.125, -2, 0.12}, {0.135, -2, 0.14},
      {1250, 2, 1200},  {1350, 2, 1400},  {0.00005, -4, 0.0}, {-0.0, -2, 0.0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(vx::RoundTo(c.value, c.digit), c.expected) << c.value << " " << c.digit;
  EXPECT_TRUE(std::isinf(vx::RoundTo(std::numeric_limits<double>::infinity(), -2)));
}

TEST(SameValue, RelativeToTheSmallerMagnitude) {
  // Near 1000 a gap of 1e-10 counts as the same value and 1e-8 does not.
  EXPECT_TRUE(vx::SameValue(1000.0, 1000.0 + 1e-10));
  EXPECT_FALSE(vx::SameValue(1000.0, 1000.0 + 1e-8));
  EXPECT_FALSE(vx::SameValue(0.0, 1e-300));  // against zero the test is exact
  EXPECT_TRUE(vx::SameValue(0.0, -0.0));
  // At -2 a gap of 0.004 counts as equal and 0.006 does not.
  EXPECT_TRUE(vx::SameAt(10.004, 10.0, -2));
  EXPECT_FALSE(vx::SameAt(10.006, 10.0, -2));
}

// Only the given separator is a decimal mark, so 1,234.5 fails with either one. An overflow such
// as 1e400 is refused, while an underflow is taken as 0. Words like inf and nan, and hex text, are
// refused.
TEST(TryParseDecimal, AcceptsOnlyPlainDecimalText) {
  struct Case {
    const char* text;
    char sep;
    bool ok;
    double value;
  } cases[] = {
      {"7.25", '.', true, 7.25},   {"  7.25  ", '.', true, 7.25}, {"7,25", ',', true, 7.25},
      {"7,25", '.', false, 0},     {"-3", '.', true, -3},         {"+3", '.', true, 3},
      {"1e3", '.', true, 1000},    {"1E-2", '.', true, 0.01},     {".5", '.', true, 0.5},
      {"5.", '.', true, 5},        {"", '.', false, 0},           {" ", '.', false, 0},
      {".", '.', false, 0},        {"-", '.', false, 0},          {"7.2.5", '.', false, 0},
      {"1,234.5", '.', false, 0},  {"1,234.5", ',', false, 0},    {"abc", '.', false, 0},
      {"inf", '.', false, 0},      {"nan", '.', false, 0},        {"0x10", '.', false, 0},
      {"1e", '.', false, 0},       {"1e+", '.', false, 0},        {"1e400", '.', false, 0},
      {"1e-400", '.', true, 0},    {"12a", '.', false, 0},        {"1 2", '.', false, 0},
      // Exponents past any integer type: the huge ones are refused, never 0.
      {"1e9223372036854775807", '.', false, 0},  {"=1e9223372036854775807;", '.', false, 0},
      {"1e99999999999999999999999", '.', false, 0}, {"0.000001e99999999999999999999", '.', false, 0},
      {"1e-9223372036854775808", '.', true, 0},     {"100000e-99999999999999999999", '.', true, 0},
      {"0e99999999999999999999", '.', true, 0},
  };
  for (const auto& c : cases) {
    // Starting from -99 shows whether a refused text left the output untouched.
    double v = -99;
    EXPECT_EQ(vx::TryParseDecimal(c.text, c.sep, v), c.ok) << '"' << c.text << '"';
    if (c.ok) {
      EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    } else {
      EXPECT_EQ(v, -99) << c.text;
    }
  }
}

// A leading $ or 0x marks hexadecimal. The value must fit an int, so 2147483648 and a twenty-digit
// number are refused.
TEST(TryParseInt, DecimalAndHexWithinRange) {
  struct Case {
    const char* text;
    bool ok;
    int value;
  } cases[] = {
      {"0", true, 0},          {" 42 ", true, 42},        {"-17", true, -17},
      {"$1F", true, 31},       {"0x10", true, 16},        {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483647 - 1},             {"2147483648", false, 0},
      {"", false, 0},          {"1.0", false, 0},         {"abc", false, 0},
      {"12abc", false, 0},     {"0x", false, 0},          {"99999999999999999999", false, 0},
  };
  for (const auto& c : cases) {
    int v = -99;
    EXPECT_EQ(vx::TryParseInt(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

}  // namespace
