// Generated rooms with forms of every outline kind and cut-outs of every
// kind, some overlapping, some repeated, in random order: the holes that
// count, the area and the cut-out perimeter equal the test's own account
// (the finished outline less the union of the holes that lie inside it and
// share film with no other), and which cut-outs count does not depend on
// the order of the rows.
#include <gtest/gtest.h>

#include "forms/hole_cases.h"

using namespace holecases;

TEST(HoleOrderProperty, HolesCountOnceAndWhateverTheOrder) {
  std::mt19937 rng(5501);
  const int cases = CaseCount(300);
  int withOverlap = 0;
  int withOutside = 0;
  for (int c = 0; c < cases; ++c) {
    Generated g = Generate(rng);
    Account expected = Expect(g);
    // Two outline forms that cross give no room to judge holes in (the
    // forms tab refuses most such forms); another room is drawn.
    while (!SimpleOutline(expected.Outline)) {
      g = Generate(rng);
      expected = Expect(g);
    }
    std::set<int> firstCounted;
    for (int shuffle = 0; shuffle < 3; ++shuffle) {
      std::vector<int> order(g.CutOuts.size());
      for (std::size_t k = 0; k < order.size(); ++k) order[k] = static_cast<int>(k);
      std::shuffle(order.begin(), order.end(), rng);
      std::vector<int> cutOutRow;
      const CFigureArray rows = Rows(g, order, rng, cutOutRow);
      CPointArray contour = RoomOf(g);
      double c1 = 0, c2 = 0;
      int cp = 0;
      COptionPointArray levels;
      std::vector<FormFailure> failures;
      const double area = contour.ApplyFigures(rows, rows.Count(), c1, c2, cp, levels, &failures);
      const std::string where = "case " + std::to_string(c) + " order " + std::to_string(shuffle) + ": " +
                                Describe(contour);
      // Clipper's whole thousandths of a centimetre move a long outline's
      // area by a square centimetre or so.
      EXPECT_NEAR(area, expected.Area, 2) << where;
      ASSERT_EQ(contour.Count(), expected.Outline.Count()) << where;
      const int holes = contour.Holes ? contour.Holes->Count() : 0;
      EXPECT_EQ(holes, static_cast<int>(expected.Counted.size())) << where;
      EXPECT_NEAR(contour.GetHolesPerimeter(), expected.HolePerimeter, 0.05) << where;
      // The rows left out are exactly the cut-outs the account leaves out.
      std::set<int> counted;
      for (std::size_t k = 0; k < g.CutOuts.size(); ++k) {
        const int row = cutOutRow[k];
        const bool failed = std::any_of(failures.begin(), failures.end(),
                                        [row](const FormFailure& f) { return f.Figure == row; });
        if (!failed) counted.insert(static_cast<int>(k));
      }
      EXPECT_EQ(counted, expected.Counted) << where;
      if (shuffle == 0) firstCounted = counted;
      EXPECT_EQ(counted, firstCounted) << where;
    }
    withOverlap += expected.Counted.size() + 1 < g.CutOuts.size() ? 1 : 0;
    withOutside += expected.Counted.size() < g.CutOuts.size() ? 1 : 0;
  }
  RecordProperty("cases", cases);
  RecordProperty("with_shared_film", withOverlap);
  RecordProperty("with_hole_left_out", withOutside);
  // The generator reaches the cases the rule is about.
  EXPECT_GT(withOverlap, cases / 20);
  EXPECT_GT(withOutside, cases / 5);
}
