#include "model/line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/outline_shapes.h"
#include "platform/textio.h"

namespace {

constexpr double kNone = 10000000.0;

CLineArray MakeLines(const std::vector<std::string>& names) {
  CLineArray lines;
  for (const std::string& name : names) lines.AddLine(name, 100);
  return lines;
}

std::vector<std::string> LineNames(const CLineArray& lines) {
  std::vector<std::string> names;
  for (const CLine* line : lines) names.push_back(line->Name);
  return names;
}

using Strings = std::vector<std::string>;

TEST(CLine, NameSplitsIntoTwoCornersLowerFirst) {
  const struct {
    const char* text;
    const char* name;
    const char* point1;
    const char* point2;
  } cases[] = {
      {"AB", "AB", "A", "B"},       {"BA", "AB", "A", "B"},     {"DA", "AD", "A", "D"},
      {"A1B2", "A1B2", "A1", "B2"}, {"B2A1", "A1B2", "A1", "B2"}, {"AB1", "AB1", "A", "B1"},
      {"Z1A", "AZ1", "A", "Z1"},    {"A10B", "BA10", "B", "A10"}, {"", "", "", ""},
      {"A", "A", "", "A"},  // an empty second label ranks first
      // Characters, not bytes: a Cyrillic name is never cut inside a letter.
      {"\xD0\x90\xD0\x91", "\xD0\x90\xD0\x91", "\xD0\x90", "\xD0\x91"},
  };
  for (const auto& c : cases) {
    CLine line(c.text, 300);
    EXPECT_EQ(line.Name, c.name) << c.text;
    EXPECT_EQ(line.Point1, c.point1) << c.text;
    EXPECT_EQ(line.Point2, c.point2) << c.text;
  }
  CLine line("DA", 300);
  EXPECT_EQ(line.Length, 300);
  EXPECT_EQ(line.CalcLength, 300);
  EXPECT_EQ(line.ErrorPercent, 0);
  EXPECT_EQ(line.OtherVertex("A"), "D");
  EXPECT_EQ(line.OtherVertex("D"), "A");
  EXPECT_EQ(line.ToText(), "AD=300;");
  EXPECT_FALSE(line.IsNotMeasured());
  EXPECT_TRUE(CLine("AB", kNone).IsNotMeasured());
}

TEST(CLineArray, LookUpsTakeEitherOrder) {
  CLineArray lines = MakeLines({"AB", "A1B2", "AC", "BC"});
  EXPECT_EQ(lines.IndexOfName("A1B2"), 1);
  EXPECT_EQ(lines.IndexOfName("B2A1"), 1);
  EXPECT_EQ(lines.IndexOfName("a1b2"), -1);
  EXPECT_EQ(lines.IndexOfName("A"), -1);
  EXPECT_EQ(lines.FindByName("CA"), lines.GetLine(2));
  EXPECT_EQ(lines.FindByVertices("C", "A"), lines.GetLine(2));
  EXPECT_EQ(lines.FindByVertices("C", "D"), nullptr);

  {
    CObectView<CLine> atC = lines.LinesAtVertex("C");
    ASSERT_EQ(atC.Count(), 2);
    EXPECT_EQ(atC.Get(0), lines.GetLine(2));
    EXPECT_EQ(atC.Get(1), lines.GetLine(3));
  }
  // The view is gone; the lines are not.
  EXPECT_EQ(LineNames(lines), (Strings{"AB", "A1B2", "AC", "BC"}));
}

TEST(CLineArray, ComputeErrorsAgainstTheBuiltOutline) {
  CPointArray square = MakeSquare();
  CLineArray lines;
  lines.AddLine("AB", 101);
  lines.AddLine("BC", 100);
  lines.AddLine("CD", kNone);
  lines.AddLine("AC", 141.42);
  // Each line keeps its signed error; the totals count sizes.
  EXPECT_NEAR(lines.ComputeErrors(square, 0), 0.990099, 1e-6);
  EXPECT_DOUBLE_EQ(lines.GetLine(3)->CalcLength, 141.42);
  EXPECT_NEAR(lines.GetLine(0)->ErrorPercent, -0.990099, 1e-6);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(lines.GetLine(i)->ErrorPercent, 0) << i;
  EXPECT_NEAR(lines.ComputeErrors(square, 1), 0.990099, 1e-6);
  EXPECT_NEAR(lines.ComputeErrors(square, 2), 0.990099, 1e-6);

  // One line built short and one built long do not cancel out.
  lines.AddLine("BD", 140);
  EXPECT_NEAR(lines.ComputeErrors(square, 0), 0.990099 + 1.014286, 1e-6);
  EXPECT_NEAR(lines.ComputeErrors(square, 1), (0.990099 + 1.014286) / 2, 1e-6);
  EXPECT_NEAR(lines.ComputeErrors(square, 2), 1.014286, 1e-6);
}

TEST(CLineArray, ComputeErrorsWithoutCornersOrLength) {
  CPointArray square = MakeSquare();
  square.GetPoint(2)->Name.clear();  // C not calculated
  CLineArray lines;
  lines.AddLine("BC", 90);
  lines.AddLine("AE", 50);  // E is not in the outline
  lines.AddLine("AB", 0);   // a typed zero: no percentage, no infinity
  EXPECT_EQ(lines.ComputeErrors(square, 0), 0);
  EXPECT_EQ(lines.GetLine(0)->CalcLength, 0);
  EXPECT_EQ(lines.GetLine(1)->CalcLength, 0);
  EXPECT_EQ(lines.GetLine(2)->CalcLength, 100);
  EXPECT_EQ(lines.GetLine(2)->ErrorPercent, 0);

  CLineArray empty;
  EXPECT_EQ(empty.ComputeErrors(square, 0), 0);
  EXPECT_EQ(empty.ComputeErrors(square, 1), 0);
  EXPECT_EQ(empty.ComputeErrors(square, 2), kNone);
}

TEST(CLineArrayOrderSides, SidesFirstInCornerOrder) {
  CLineArray lines = MakeLines({"AC", "CD", "AB", "AD", "BC", "BD"});
  lines.OrderSides(4);
  Strings names = LineNames(lines);
  EXPECT_EQ(Strings(names.begin(), names.begin() + 4), (Strings{"AB", "BC", "CD", "AD"}));
  Strings rest(names.begin() + 4, names.end());
  std::sort(rest.begin(), rest.end());
  EXPECT_EQ(rest, (Strings{"AC", "BD"}));
}

TEST(CLineArrayOrderSides, EndsOnEveryList) {
  const struct {
    int n;
    Strings before;
    Strings sidesFirst;  // the expected front of the result
  } cases[] = {
      {2, {"BC", "AB"}, {"BC", "AB"}},                    // too few to order: unchanged
      {5, {"BC", "AB"}, {"BC", "AB"}},                    // only two lines to order
      {3, {"AC", "BC", "AB"}, {"AB", "BC", "AC"}},
      {3, {"BC", "AC", "BC", "CD", "BC", "XY"}, {}},      // the same side more than once
      {3, {"AC", "BD", "AC"}, {}},
      {4, {"CD", "XY", "AB", "AB", "AD"}, {"AB"}},        // BC missing
  };
  for (const auto& c : cases) {
    CLineArray lines = MakeLines(c.before);
    lines.OrderSides(c.n);
    Strings names = LineNames(lines);
    ASSERT_EQ(names.size(), c.before.size());
    EXPECT_TRUE(std::is_permutation(names.begin(), names.end(), c.before.begin(), c.before.end()));
    for (std::size_t i = 0; i < c.sidesFirst.size(); ++i) EXPECT_EQ(names[i], c.sidesFirst[i]) << c.n << " " << i;
  }
}

std::string Written(const CLineArray& lines) {
  vx::TextWriter writer;
  lines.WriteToFile(writer);
  return writer.Bytes();
}

TEST(CLineRecord, WritesNameAndLengthLines) {
  CLineArray lines;
  lines.AddLine("AB", 350.5);
  lines.AddLine("BC", kNone);
  lines.AddLine("A1B2", 0.1 + 0.2);
  EXPECT_EQ(Written(lines), "AB\n350.5\nBC\n10000000\nA1B2\n0.3\n");
}

TEST(CLineRecord, ReadsBackWhatWasWritten) {
  CLineArray lines;
  lines.AddLine("AB", 350.5);
  lines.AddLine("CD", kNone);
  lines.AddLine("A10B10", 1234.56789);
  vx::LineReader reader(Written(lines));
  CLineArray read;
  ASSERT_TRUE(read.ReadFromFile(reader, 3));
  EXPECT_EQ(Written(read), Written(lines));
  EXPECT_EQ(read.GetLine(2)->Point2, "B10");
  EXPECT_TRUE(read.GetLine(1)->IsNotMeasured());
}

TEST(CLineRecord, ReaderCases) {
  const struct {
    const char* bytes;
    int count;
    bool ok;
    const char* name;  // of the last line read when ok
    double length;
  } cases[] = {
      {"AB\n350.5\n", 1, true, "AB", 350.5},
      {"AB\r\n350,5\r\n", 1, true, "AB", 350.5},
      {"AB\n10000000\n", 1, true, "AB", kNone},
      {"AB\n100000\n", 1, true, "AB", 100000},
      // A length the writer could not have written is damage, not "no value".
      {"AB\n\n", 1, false, "", 0},
      {"BA\nabc\n", 1, false, "", 0},
      {"AB\n0\n", 1, false, "", 0},
      {"AB\n-350\n", 1, false, "", 0},
      {"AB\n100000.5\n", 1, false, "", 0},
      {"AB\n0x10\n", 1, false, "", 0},
      {"AB\n1e308\n", 1, false, "", 0},
      {"AB\n350.5", 1, true, "AB", 350.5},               // no final line feed
      // A name longer than any buffer reads whole.
      {"Z82595523Y82595523\n7\n", 1, true, "Y82595523Z82595523", 7},
      // A name that joins a corner to itself, or names no corner, is damage.
      {"AA\n7\n", 1, false, "", 0},
      {"A1A1\n7\n", 1, false, "", 0},
      {"A123456789012345678B98765432109876543\n7\n", 1, false, "", 0},
      {"ab\n7\n", 1, false, "", 0},
      {"A\n7\n", 1, false, "", 0},
      {"\n7\n", 1, false, "", 0},
      {"AB\n350.5\nBC\n", 2, false, "", 0},              // ends inside a record
      {"AB\n350.5\n", 2, false, "", 0},
      {"", 1, false, "", 0},
      {"AB\n350.5\n", -1, false, "", 0},
      {"", 0, true, "", 0},
  };
  for (const auto& c : cases) {
    vx::LineReader reader(c.bytes);
    CLineArray lines;
    lines.AddLine("XY", 1);
    ASSERT_EQ(lines.ReadFromFile(reader, c.count), c.ok) << c.bytes;
    if (!c.ok) {
      EXPECT_EQ(lines.Count(), 1) << "a damaged file adds nothing: " << c.bytes;
      continue;
    }
    ASSERT_EQ(lines.Count(), 1 + c.count);
    if (c.count == 0) continue;
    EXPECT_EQ(lines.GetLine(c.count)->Name, c.name);
    EXPECT_EQ(lines.GetLine(c.count)->Length, c.length);
  }
}

// Names are written in Windows-1251 as they stand; Cyrillic letters, even
// those drawn like Latin ones, name no corner, and such a line read back is
// damage.
TEST(CLineRecord, NamesTravelAsWindows1251) {
  CLineArray lines;
  lines.AddLine("\xD0\x90\xD0\x92", 5);  // Cyrillic А В
  const std::string bytes = Written(lines);
  EXPECT_EQ(bytes, "\xC0\xC2\n5\n");
  vx::LineReader reader(bytes);
  CLine line;
  EXPECT_FALSE(line.ReadFromFile(reader));
  EXPECT_FALSE(line.ReadFromFile(reader));
}

}  // namespace
