/*
 * Checks that a CUserPolotno built from a polygon keeps Outline and OutlineCopy, holes included,
 * apart from the source and from each other. A new piece has no material, contours or seams but a
 * default seam, and the array starts with no base polygon.
 */
#include "model/userpiece.h"

#include <gtest/gtest.h>

#include "model/outline_shapes.h"

namespace {

TEST(CUserPolotno, OwnsTwoSeparateCopiesOfItsPolygon) {
  CPointArray square = MakeSquare();
  square.Holes->Add(MakeHole({{"P", 10, 10}, {"Q", 20, 10}, {"R", 20, 20}}));
  CUserPolotnoArray pieces;
  pieces.Append(std::make_unique<CUserPolotno>(square));
  square.GetPoint(0)->X = -1;

  CUserPolotno* piece = pieces.GetPiece(0);
  EXPECT_EQ(piece->MaterialIndex, -1);
  EXPECT_EQ(piece->Outline.GetPoint(0)->X, 0);
  EXPECT_EQ(piece->OutlineCopy.Holes->GetHole(0)->Count(), 3);
  piece->Outline.GetPoint(1)->X = 7;
  EXPECT_EQ(piece->OutlineCopy.GetPoint(1)->X, 100);
  EXPECT_EQ(piece->Contours.Count(), 0);
  EXPECT_EQ(piece->Seams.Count(), 0);
  EXPECT_NE(piece->Seams.DefaultSeam, nullptr);

  EXPECT_EQ(pieces.BasePolygon, nullptr);
  EXPECT_FALSE(pieces.DirSet);
  EXPECT_EQ(pieces.BaseVertexCount, 0);
}

}  // namespace
