// Lamps: a point with the number shown next to it, grouped as the user
// placed them. A ceiling holds a list of groups.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "model/floatpoint.h"
#include "model/lists.h"

namespace vx {
class Chart;
}  // namespace vx

struct CLamp : CFloatPoint {
  int Number = 0;

  CLamp() = default;
  CLamp(int number, double x, double y) : CFloatPoint(x, y), Number(number) {}
};

class CLampArray : public CObectArray<CLamp> {
 public:
  // Index in the forms list of the lamp-group form that made the group.
  int GroupId = 0;
  // The highest lamp number when the group was made; its lamps count on from it.
  int FirstNumber = 0;

  CLamp* GetLamp(int index) const { return Get(index); }
  int Add(std::unique_ptr<CLamp> lamp) { return Append(std::move(lamp)); }
  // A lamp at (x, y), numbered FirstNumber + i.
  void AddLamp(double x, double y, int i) { Add(std::make_unique<CLamp>(FirstNumber + i, x, y)); }

  // The first lamp whose pixel on the chart lies within size / 2 (halved
  // toward zero) of (x, y) on both axes, bounds included.
  CLamp* HitTest(int x, int y, const vx::Chart& chart, int size) const;
  // The first lamp at (x, y), both compared at 0.01.
  CLamp* FindByCoords(double x, double y) const;
  // The first lamp whose number the text writes; none for text that is no
  // whole number.
  CLamp* FindByNumber(std::string_view text) const;
};

// A lamp by place: the index of its group in the list and its index there.
struct LampPlace {
  int Group = -1;
  int Lamp = -1;
};

// Lamps one group may hold: a count from a damaged file or a slip of the
// keyboard must not fill the ceiling for minutes.
inline constexpr int kMaxGroupLamps = 1000;

class CLampArrayArray : public CObectArray<CLampArray> {
 public:
  CLampArrayArray() = default;
  CLampArrayArray(CLampArrayArray&&) noexcept = default;
  CLampArrayArray& operator=(CLampArrayArray&&) noexcept = default;
  // A deep copy: the groups and their lamps.
  CLampArrayArray(const CLampArrayArray& other) : CObectArray<CLampArray>() {
    for (const CLampArray* group : other) {
      auto copy = std::make_unique<CLampArray>();
      copy->GroupId = group->GroupId;
      copy->FirstNumber = group->FirstNumber;
      for (const CLamp* lamp : *group) copy->Add(std::make_unique<CLamp>(*lamp));
      Add(std::move(copy));
    }
  }

  CLampArray* GetGroup(int index) const { return Get(index); }
  int Add(std::unique_ptr<CLampArray> group) { return Append(std::move(group)); }

  // `count` lamps (at most kMaxGroupLamps) evenly spaced on the middle
  // line across the box from corner1 (least x and y) to corner2, none on
  // its edges, in a new group of form `groupId`. The lamps number on from
  // the highest number in use, so no number is given twice after a delete.
  void AddGroup(int count, const CFloatPoint& corner1, const CFloatPoint& corner2, int groupId);
  int GetLampCount() const;
  // The highest lamp number; 0 without lamps.
  int GetMaxNumber() const;

  // Every lamp about the origin, as points turn (clockwise in degrees).
  void Rotate(double angle, bool radians) {
    if (angle == 0) return;
    for (CLampArray* group : *this)
      for (CLamp* lamp : *group) lamp->Rotate(angle, radians);
  }
  // Moves the origin to (dx, dy), as points shift.
  void Shift(double dx, double dy) {
    for (CLampArray* group : *this)
      for (CLamp* lamp : *group) lamp->Shift(dx, dy);
  }
  // Removes the first group made by form `groupId`; its index in the list,
  // or -1 when no group has that id.
  int DeleteGroup(int groupId);

  // The look-ups of a group over all groups in order: the first group that
  // finds a lamp gives it.
  CLamp* HitTest(int x, int y, const vx::Chart& chart, int size) const;
  CLamp* FindByCoords(double x, double y) const;
  CLamp* FindByNumber(std::string_view text) const;
  // Where a lamp of this list lies; none for a lamp the list does not hold.
  std::optional<LampPlace> PlaceOf(const CLamp* lamp) const;
  CLamp* LampAt(const LampPlace& place) const;
  // Form `index` left the forms list: the groups of later forms follow
  // their forms, so each group id stays the index of its form.
  void FormRemoved(int index);
};

