#include "model/valueline.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(CValueLineArray, LineChangesKeepTheirMarkers) {
  const struct {
    double oldLength, newLength;
  } cases[] = {{-1, 350}, {350, -1}, {350, 360}};
  CValueLineArray undo;
  for (const auto& c : cases) undo.AddValueLine("AB", c.oldLength, c.newLength);
  ASSERT_EQ(undo.Count(), 3);
  for (int i = 0; i < 3; ++i) {
    const CValueLine* record = undo.UndoListItem(i);
    EXPECT_EQ(record->Name, "AB");
    EXPECT_EQ(record->OldValue, cases[i].oldLength);
    EXPECT_EQ(record->NewValue, cases[i].newLength);
    EXPECT_FALSE(record->IsPointMove);
    EXPECT_EQ(record->OldPos.X, 0);
    EXPECT_EQ(record->NewPos.Name, "");
  }
}

TEST(CValueLineArray, CornerDragCopiesBothPositions) {
  CValueLineArray undo;
  CFloatPoint from(100, 50, "C");
  from.HoleStart = true;
  undo.AddPointMove("C", from, CFloatPoint(120, 55));
  const CValueLine* record = undo.UndoListItem(0);
  EXPECT_TRUE(record->IsPointMove);
  EXPECT_EQ(record->Name, "C");
  EXPECT_EQ(record->OldPos.X, 100);
  EXPECT_EQ(record->OldPos.Y, 50);
  EXPECT_EQ(record->OldPos.Name, "C");
  EXPECT_TRUE(record->OldPos.HoleStart);
  EXPECT_EQ(record->NewPos.X, 120);
  EXPECT_EQ(record->NewPos.Y, 55);
}

// Undo takes the newest record out of one list and hands the same object to
// the other; under the sanitizer a record owned twice or by none shows up.
TEST(CValueLineArray, RecordsMoveBetweenListsWithOneOwner) {
  auto undo = std::make_unique<CValueLineArray>();
  CValueLineArray redo;
  undo->AddValueLine("AB", -1, 350);
  undo->AddPointMove("C", CFloatPoint(1, 2), CFloatPoint(3, 4));
  const CValueLine* newest = undo->UndoListItem(1);

  redo.UndoListAdd(undo->RemoveAt(undo->Count() - 1));
  EXPECT_EQ(undo->Count(), 1);
  ASSERT_EQ(redo.Count(), 1);
  EXPECT_EQ(redo.UndoListItem(0), newest);
  EXPECT_EQ(undo->RemoveAt(5), nullptr);

  // Back again, then the undo list goes away with both records in it.
  undo->UndoListAdd(redo.RemoveAt(0));
  EXPECT_EQ(redo.Count(), 0);
  EXPECT_EQ(undo->UndoListItem(1), newest);
  undo.reset();
  EXPECT_EQ(redo.Count(), 0);
}

}  // namespace
