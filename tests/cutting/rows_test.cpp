/*
 * Checks how seam points are grouped into rows by height, how the material-index list looks up and
 * sums its entries, and how a point keeps a second position.
 */
#include "cutting/rows.h"

#include <gtest/gtest.h>

#include "model/records.h"

namespace {

TEST(SeamRows, OneRowPerSeamLineEachPlaceOnce) {
  CPointArray seams;
  seams.AddPoint("E", 0, 120.5);
  seams.AddPoint("", 150, 120.5);
  // F is 0.004 from the unnamed point at 150, so it merges into that place and the row keeps the
  // earlier, empty name.
  seams.AddPoint("F", 150.004, 120.5);  // the same place at 0.01
  seams.AddPoint("G", 400, 120.5);
  seams.AddPoint("", 0, 0);
  seams.AddPoint("", 400, 0);
  const auto rows = cutting::GroupPointsIntoRows(seams);
  ASSERT_EQ(rows->Count(), 2);
  ASSERT_EQ(rows->GetContour(0)->Count(), 3);
  EXPECT_EQ(rows->GetContour(0)->GetPoint(1)->Name, "");
  EXPECT_EQ(rows->GetContour(1)->Count(), 2);
  EXPECT_EQ(rows->GetContour(1)->GetPoint(1)->X, 400);

  EXPECT_TRUE(cutting::GroupPointsIntoRows(CPointArray())->Empty());
}

TEST(MultiTextureIndex, LookUpsAndSums) {
  CIndexMultiFactureArray groups;
  groups.AddEntry(0, 1);
  groups.AddEntry(1, 2);
  groups.AddEntry(2, 1);
  // The sum adds the values: 1 + 2 + 1 = 4.
  EXPECT_EQ(groups.SumValues(), 4);
  EXPECT_EQ(groups.FindByKey(1)->MaterialIndex, 2);
  // A missing key gives nullptr.
  EXPECT_EQ(groups.FindByKey(7), nullptr);
}

TEST(AlternativePoint, KeepsBothPositions) {
  CPointArray points;
  points.AddPoint("A", 1, 1);
  points.AddPointWithAlternative("A", 2, 3, 4, 5);
  const CPoint& p = *points.GetPoint(1);
  EXPECT_TRUE(p.HasAlternative);
  EXPECT_EQ(p.X2, 4);
  EXPECT_EQ(p.Y2, 5);
}

}  // namespace
