/*
 * Checks the free helpers that parse numbers, split line names, convert between corner indices and
 * letter labels, and stretch a size, mostly through tables of input and expected result. A failed
 * parse is compared with kNone. The label tests run both ways and include a round trip over the
 * first thousand indices.
 */
#include "model/helpers.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

// ParseNumber returns this when the text holds no single finite number.
constexpr double kNone = 10000000.0;

struct ParseCase {
  const char* text;
  double expected;
};

TEST(ParseNumber, ReadsPointThenCommaAndGivesNoValueOtherwise) {
  // Either a point or a comma may be the decimal mark, and surrounding white space, a sign and an
  // exponent are allowed. Two marks, both kinds together, trailing text, infinities, NaN, hex,
  // overflow past double, or a bare sign, point or exponent all give kNone.
  const ParseCase cases[] = {
      {" 7.25 ", 7.25},   {"\t7.25", 7.25},  {"7,25", 7.25},     {"12.5", 12.5},   {"12,5", 12.5},
      {"-3", -3},         {"+4", 4},         {"1e3", 1000},      {"2,5E-1", 0.25}, {"5.", 5},
      {"", kNone},        {"   ", kNone},    {"7.2.5", kNone},   {"7,2,5", kNone}, {"1,234.5", kNone},
      {"abc", kNone},     {"12abc", kNone},  {"inf", kNone},     {"-INF", kNone},  {"nan", kNone},
      {"0x10", kNone},    {"1e400", kNone},  {"-1e400", kNone},  {"1e", kNone},    {"-", kNone},
      {".", kNone},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseNumber(c.text), c.expected) << '"' << c.text << '"';
}

TEST(ConcatText, JoinsInOrder) {
  EXPECT_EQ(ConcatText("A", "B1"), "AB1");
  EXPECT_EQ(ConcatText("", ""), "");
}

TEST(DistanceXY, IsEuclideanAndSymmetric) {
  EXPECT_DOUBLE_EQ(DistanceXY(1, 2, 4, 6), 5);
  EXPECT_DOUBLE_EQ(DistanceXY(4, 6, 1, 2), 5);
  EXPECT_EQ(DistanceXY(-3, 7, -3, 7), 0);
}

struct LabelCase {
  int index;
  const char* label;
};

TEST(SplitLineName, SplitsAtTheSecondCapitalElseAfterTheFirstCharacter) {
  struct Case {
    const char* name;
    const char* first;
    const char* second;
  };
  // The second capital starts the second part; without one, the second part is only the next
  // character, so "A12" gives "1". "Ж" is taken as one character on either side, and the x and y
  // starting values are always overwritten.
  for (const Case& c : {Case{"AB", "A", "B"}, Case{"A1B2", "A1", "B2"}, Case{"A1", "A", "1"}, Case{"A12", "A", "1"},
                        Case{"A", "A", ""}, Case{"", "", ""}, Case{"ЖA", "Ж", "A"}, Case{"AЖ", "A", "Ж"}}) {
    std::string first = "x", second = "y";
    SplitLineName(c.name, first, second);
    EXPECT_EQ(first, c.first) << c.name;
    EXPECT_EQ(second, c.second) << c.name;
  }
}

TEST(CornerLabel, FollowsTheLabelSequence) {
  // Labels run A to Z, then the letter for (n − 1) mod 26 followed by (n − 1) / 26 when that is
  // not zero: 27 is A1 and 261 is A10. The largest int, with remainder 22 and quotient 82595524,
  // is W82595524. Zero and negatives give an empty label.
  const LabelCase cases[] = {
      {1, "A"},   {2, "B"},    {26, "Z"},    {27, "A1"},         {52, "Z1"},
      {53, "A2"}, {260, "Z9"}, {261, "A10"}, {0, ""},            {-3, ""},
      {std::numeric_limits<int>::min(), ""}, {std::numeric_limits<int>::max(), "W82595524"},
  };
  for (const auto& c : cases) EXPECT_EQ(CornerLabel(c.index), c.label) << c.index;
}

TEST(CornerIndex, AcceptsOnlyLabelsOfTheSequence) {
  // Lowercase letters read like capitals. Leading zeros, a zero number, signs, spaces, a second
  // letter, non-letters, and a label past the largest int all give 0.
  const LabelCase cases[] = {
      {1, "A"},
      {1, "a"},
      {26, "Z"},
      {52, "Z1"},
      {54, "b2"},
      {261, "A10"},
      {std::numeric_limits<int>::max(), "W82595524"},
      {0, ""},
      {0, "1A"},
      {0, "A0"},
      {0, "AB"},
      {0, "A01"},
      {0, "A-1"},
      {0, "A+1"},
      {0, " A"},
      {0, "A1 "},
      {0, "@"},
      {0, "["},
      {0, "\xD0\x90"},        // Cyrillic A
      {0, "X82595524"},       // one past the largest int
      {0, "A99999999999999999999999"},
  };
  for (const auto& c : cases) EXPECT_EQ(CornerIndex(c.label), c.index) << '"' << c.label << '"';
}

TEST(CornerIndex, InvertsCornerLabel) {
  // A round trip over the first thousand indices must come back unchanged.
  for (int n = 1; n <= 1000; ++n) ASSERT_EQ(CornerIndex(CornerLabel(n)), n);
}

struct StretchCase {
  double value;
  double k;
  int method;
  bool enlarge;
  double expected;
};

TEST(StretchSize, AppliesBothMethodsInBothDirections) {
  // Method 0 multiplies by 1 + k to enlarge and divides to shrink. Method 1 divides by 1 − k to
  // enlarge and multiplies to shrink, so at 0.07 the value 93 grows to 100.
  const StretchCase cases[] = {
      {100, 0.07, 0, true, 107},
      {107, 0.07, 0, false, 100},
      {93, 0.07, 1, true, 100},
      {100, 0.07, 1, false, 93},
      {100, 0, 0, true, 100},
      {100, 0, 1, false, 100},
      {-50, 0.1, 0, true, -55},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(StretchSize(c.value, c.k, c.method, c.enlarge), c.expected, 1e-9)
        << c.value << " k " << c.k << " method " << c.method << " enlarge " << c.enlarge;
}

TEST(StretchSize, EachDirectionInvertsTheOther) {
  for (int method : {0, 1})
    for (double k : {0.01, 0.05, 0.07, 0.3, 0.9}) {
      const double there = StretchSize(123.45, k, method, true);
      EXPECT_NEAR(StretchSize(there, k, method, false), 123.45, 1e-9) << method << ' ' << k;
    }
}

TEST(StretchSize, LeavesTheValueWhenTheFactorIsNotPositiveOrTheMethodUnknown) {
  // When the factor would be zero or negative (1 − k for method 1, 1 + k for method 0), or the
  // method is unknown, the value comes back unchanged, so exact equality holds.
  const StretchCase cases[] = {
      {100, 1, 1, true, 100},    {100, 1, 1, false, 100},   {100, 1.5, 1, true, 100},
      {100, 1.5, 1, false, 100}, {100, -1, 0, false, 100},  {100, -2, 0, true, 100},
      {100, 0.07, 2, true, 100}, {100, 0.07, -1, false, 100},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StretchSize(c.value, c.k, c.method, c.enlarge), c.expected)
        << "k " << c.k << " method " << c.method << " enlarge " << c.enlarge;
}

}  // namespace
