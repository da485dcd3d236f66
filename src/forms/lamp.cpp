/*
 * Keeps lamps in groups, one group per lamp-group form, with each group's GroupId equal to that
 * form's index in the forms list. AddGroup places and numbers a group's lamps, and DeleteGroup and
 * FormRemoved keep the ids in step when forms go. The look-ups scan the groups in list order
 * through FirstLamp and return the first match.
 */
#include "forms/lamp.h"

#include <algorithm>
#include <cstdlib>

#include "platform/chart.h"
#include "platform/numbers.h"

// Only the first group with the id is removed. The index it had before removal is returned.
int CLampArrayArray::DeleteGroup(int groupId) {
  for (int i = 0; i < Count(); ++i) {
    if (GetGroup(i)->GroupId == groupId) {
      RemoveAt(i);
      return i;
    }
  }
  return -1;
}

void CLampArrayArray::FormRemoved(int index) {
  // Only ids above the removed index shift: after form 1 leaves, the group of form 3 becomes 2. A
  // group whose id equals index is left unchanged.
  for (CLampArray* group : *this)
    if (group->GroupId > index) --group->GroupId;
}

namespace {

constexpr int kLampDigit = -2;  // lamps count as one place at 0.01

// Runs match on each group in turn and stops at the first lamp it returns.
template <class Match>
CLamp* FirstLamp(const CLampArrayArray& groups, Match match) {
  for (const CLampArray* group : groups)
    if (CLamp* lamp = match(*group)) return lamp;
  return nullptr;
}

}  // namespace

CLamp* CLampArray::HitTest(int x, int y, const vx::Chart& chart, int size) const {
  // A size of 7 gives half 3: a lamp counts when its pixel lies within 3 of (x, y) on each axis, a
  // 7 by 7 square.
  const int half = size / 2;
  for (CLamp* lamp : *this) {
    const int px = chart.XPos(lamp->X);
    const int py = chart.YPos(lamp->Y);
    if (std::abs(px - x) <= half && std::abs(py - y) <= half) return lamp;
  }
  return nullptr;
}

CLamp* CLampArray::FindByCoords(double x, double y) const {
  for (CLamp* lamp : *this)
    if (vx::SameAt(lamp->X, x, kLampDigit) && vx::SameAt(lamp->Y, y, kLampDigit)) return lamp;
  return nullptr;
}

CLamp* CLampArray::FindByNumber(std::string_view text) const {
  int number = 0;
  // Text that is not a whole number finds nothing, rather than matching a lamp numbered 0.
  if (!vx::TryParseInt(text, number)) return nullptr;
  for (CLamp* lamp : *this)
    if (lamp->Number == number) return lamp;
  return nullptr;
}

CLamp* CLampArrayArray::HitTest(int x, int y, const vx::Chart& chart, int size) const {
  return FirstLamp(*this, [&](const CLampArray& g) { return g.HitTest(x, y, chart, size); });
}

CLamp* CLampArrayArray::FindByCoords(double x, double y) const {
  return FirstLamp(*this, [&](const CLampArray& g) { return g.FindByCoords(x, y); });
}

CLamp* CLampArrayArray::FindByNumber(std::string_view text) const {
  return FirstLamp(*this, [&](const CLampArray& g) { return g.FindByNumber(text); });
}

std::optional<LampPlace> CLampArrayArray::PlaceOf(const CLamp* lamp) const {
  for (int g = 0; g < Count(); ++g) {
    const CLampArray* group = GetGroup(g);
    // Compares pointers, so only the very same lamp object is found, not an equal one.
    for (int i = 0; i < group->Count(); ++i)
      if (group->GetLamp(i) == lamp) return LampPlace{g, i};
  }
  return std::nullopt;
}

CLamp* CLampArrayArray::LampAt(const LampPlace& place) const {
  if (place.Group < 0 || place.Group >= Count()) return nullptr;
  const CLampArray* group = GetGroup(place.Group);
  if (place.Lamp < 0 || place.Lamp >= group->Count()) return nullptr;
  return group->GetLamp(place.Lamp);
}

void CLampArrayArray::AddGroup(int count, const CFloatPoint& corner1, const CFloatPoint& corner2, int groupId) {
  auto group = std::make_unique<CLampArray>();
  group->GroupId = groupId;
  // Numbers continue after the highest in use: with lamps up to 7, a group of 3 gets 8, 9 and 10.
  group->FirstNumber = GetMaxNumber();
  // A negative count gives an empty group, which is still added.
  const int n = std::clamp(count, 0, kMaxGroupLamps);
  const double y = corner1.Y + (corner2.Y - corner1.Y) / 2;
  // Lamp i sits i / (n + 1) of the way across: corners at x 0 and 100 with n of 3 give x 25, 50
  // and 75, all at the middle y.
  for (int i = 1; i <= n; ++i) group->AddLamp(corner1.X + i * (corner2.X - corner1.X) / (n + 1), y, i);
  Add(std::move(group));
}

int CLampArrayArray::GetLampCount() const {
  int count = 0;
  for (const CLampArray* group : *this) count += group->Count();
  return count;
}

int CLampArrayArray::GetMaxNumber() const {
  int number = 0;
  for (const CLampArray* group : *this)
    for (const CLamp* lamp : *group) number = std::max(number, lamp->Number);
  return number;
}
