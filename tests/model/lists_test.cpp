/*
 * Tests the owning list CObectArray, the non-owning CObectView and two record lists. A Tracked
 * item bumps a shared counter when it is destroyed, so each test sees exactly when the owning list
 * frees items. RemoveAt hands an item out instead of freeing it, views free nothing, and Move
 * keeps every item once. An out-of-range Get throws std::out_of_range, while an out-of-range
 * RemoveAt returns null.
 */
#include "model/lists.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "model/records.h"

namespace {

// Counts its own destruction, so a test sees who frees an item and when.
struct Tracked {
  // Stores the fixture's counter, which must outlive every Tracked pointing at it.
  explicit Tracked(int* freed) : Freed(freed) {}
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  ~Tracked() { ++*Freed; }
  int* Freed;
};

class ListBase : public ::testing::Test {
 protected:
  // Appends n items that all report to the fixture's freed counter.
  void Fill(CObectArray<Tracked>& list, int n) {
    for (int i = 0; i < n; ++i) list.Append(std::make_unique<Tracked>(&freed));
  }
  int freed = 0;
};

TEST_F(ListBase, RemoveAtCountOrBeyondChangesNothing) {
  CObectArray<Tracked> list;
  Fill(list, 3);
  Tracked* last = list.Get(2);
  for (int index : {3, 4, -1}) {
    // Index 3 is one past the end; each out-of-range index yields null and leaves the count, the
    // order and the items alone.
    EXPECT_EQ(list.RemoveAt(index), nullptr) << index;
    EXPECT_EQ(list.Count(), 3);
  }
  EXPECT_EQ(list.Get(2), last);
  EXPECT_EQ(freed, 0);
}

TEST_F(ListBase, RemoveAtHandsTheItemOverWithoutFreeingIt) {
  auto from = std::make_unique<CObectArray<Tracked>>();
  Fill(*from, 3);
  Tracked* middle = from->Get(1);
  Tracked* last = from->Get(2);

  CObectArray<Tracked> to;
  to.Append(from->RemoveAt(1));
  EXPECT_EQ(freed, 0);
  EXPECT_EQ(from->Count(), 2);
  EXPECT_EQ(from->Get(1), last);  // later entries move up
  EXPECT_EQ(to.Get(0), middle);

  // Destroying the source list frees only its two remaining items.
  from.reset();
  EXPECT_EQ(freed, 2);  // the removed item lives on in `to`
  to.Clear();
  EXPECT_EQ(freed, 3);
}

TEST_F(ListBase, ViewsFreeNothing) {
  CObectArray<Tracked> owner;
  Fill(owner, 3);
  {
    CObectView<Tracked> view;
    // The view holds the same pointers as the owner, so destroying it must leave freed untouched.
    for (Tracked* item : owner) view.Append(item);
    EXPECT_EQ(view.Get(2), owner.Get(2));
  }
  EXPECT_EQ(freed, 0);
  EXPECT_EQ(owner.Count(), 3);
}

TEST_F(ListBase, GetOutsideTheListThrows) {
  CObectArray<Tracked> list;
  EXPECT_THROW(list.Get(0), std::out_of_range);
  Fill(list, 2);
  EXPECT_THROW(list.Get(2), std::out_of_range);
  EXPECT_THROW(list.Get(-1), std::out_of_range);
}

TEST_F(ListBase, MoveKeepsEveryItemOnce) {
  CObectArray<Tracked> list;
  Fill(list, 4);
  Tracked* first = list.Get(0);
  Tracked* second = list.Get(1);
  // Moving index 0 to 3 shifts the others up by one, so the old second item becomes first.
  list.Move(0, 3);
  EXPECT_EQ(list.Get(3), first);
  EXPECT_EQ(list.Get(0), second);
  EXPECT_EQ(list.Count(), 4);
  EXPECT_EQ(freed, 0);
}

TEST(Records, SeamCopiesAreIndependentOfTheDefaultSeam) {
  CVectorShovArray seams;
  ASSERT_NE(seams.DefaultSeam, nullptr);
  EXPECT_EQ(seams.DefaultSeam->MaterialIndex, -1);
  EXPECT_EQ(seams.DefaultSeam->KoefX, 0.07);
  EXPECT_EQ(seams.DefaultSeam->KoefY, 0.07);

  seams.DefaultSeam->Name = "AB";
  seams.DefaultSeam->Text2 = "kept";
  seams.DefaultSeam->ShiftUp = true;
  // AddCopy stores a separate copy, so renaming the default afterwards leaves the stored seam as
  // AB with its other fields kept.
  const int index = seams.AddCopy(*seams.DefaultSeam);
  seams.DefaultSeam->Name = "CD";

  const CVectorShov* copy = seams.GetSeam(index);
  EXPECT_NE(copy, seams.DefaultSeam.get());
  EXPECT_EQ(copy->Name, "AB");
  EXPECT_EQ(copy->Text2, "kept");
  EXPECT_TRUE(copy->ShiftUp);
}

TEST(Records, ReferenceListHoldsProfilesAsEntries) {
  CSpravochnikArray list;
  auto profile = std::make_unique<CBaget>();
  profile->ID = "7";
  profile->Articul = "P-12";
  profile->Length = 250;
  list.Append(std::move(profile));
  list.Append(std::make_unique<CSpravochnik>());

  // GetEntry returns the base type; dynamic_cast tells a CBaget profile from a plain CSpravochnik
  // entry.
  const auto* baget = dynamic_cast<const CBaget*>(list.GetEntry(0));
  ASSERT_NE(baget, nullptr);
  EXPECT_EQ(baget->Articul, "P-12");
  EXPECT_EQ(dynamic_cast<const CBaget*>(list.GetEntry(1)), nullptr);
}

}  // namespace
