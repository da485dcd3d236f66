/*
 * Tests three form-editor helpers against fixed inputs: key filtering for number fields, naming of
 * the sides and corners of an outline with a hole, and the figure check. Each test builds its own
 * contour, so they share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/form_shapes.h"
#include "forms/formeditors.h"
#include "platform/controls.h"

namespace {

struct KeyCase {
  const char* text;
  const char* key;
  const char* passed;  // "" when the key is dropped
};

// A point or comma passes, as ".", only after text that is not empty and has no point yet. For
// example, "," after "1.5" is dropped, and "0" after "" passes.
const KeyCase kKeys[] = {
    {"1", ",", "."},  {"1", ".", "."},  {"", ".", ""},   {"1.5", ".", ""}, {"1.5", ",", ""},
    {"12", "7", "7"}, {"", "0", "0"},   {"1", "\b", "\b"}, {"1", "a", ""},  {"1", "-", ""},
    {"1", "\r", ""},  {"1", "е", ""},
};

TEST(NumberKeys, CommaBecomesPointAndOnlyDigitsPass) {
  for (const KeyCase& c : kKeys) {
    std::string key = c.key;
    // The key is changed in place, so each case starts from a fresh copy.
    vx::FilterNumberKey(key, c.text);
    EXPECT_EQ(key, c.passed) << "typing '" << c.key << "' after '" << c.text << "'";
  }
}

TEST(PointNames, HolesGiveCornersAndSidesButNotOutlineCorners) {
  CPointArray contour = MakeClockwiseSquare();
  contour.Holes->Add(MakeHole({{"E", 20, 20}, {"F", 20, 40}, {"G", 40, 40}}));
  const PointNameLists names = CollectPointNames(contour);
  // Each closing side puts its letters in order, as in "AD" and "EG".
  EXPECT_EQ(names.Segments, (std::vector<std::string>{"AB", "BC", "CD", "AD", "EF", "FG", "EG"}));
  EXPECT_EQ(names.Corners, (std::vector<std::string>{"A", "B", "C", "D", "E", "F", "G"}));
  EXPECT_EQ(names.Outline, (std::vector<std::string>{"A", "B", "C", "D"}));
}

TEST(PointNames, EmptyContourGivesEmptyLists) {
  const PointNameLists names = CollectPointNames(CPointArray());
  EXPECT_TRUE(names.Segments.empty());
  EXPECT_TRUE(names.Corners.empty());
}

TEST(CheckFigure, KindsWithoutACheckHereGiveNone) {
  CPointArray contour = MakeClockwiseSquare();
  CFigure lamps("", FigureKind::LampGroup, FigureSubKind::None, 0);
  EXPECT_FALSE(CheckFigure(contour, lamps).has_value());
  CFigure cut("B", FigureKind::CutCorner, FigureSubKind::None, 20);
  cut.L2 = 101;
  ASSERT_TRUE(CheckFigure(contour, cut).has_value());
  // The check is called again here, so a second call must give the same result.
  EXPECT_EQ(CheckFigure(contour, cut)->Message, 26);
}

}  // namespace
