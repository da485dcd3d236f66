// Lamps: a point with the number shown next to it, grouped as the user
// placed them. A ceiling holds a list of groups.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "model/floatpoint.h"
#include "model/lists.h"

struct CLamp : CFloatPoint {
  int Number = 0;

  CLamp() = default;
  CLamp(int number, double x, double y) : CFloatPoint(x, y), Number(number) {}
};

class CLampArray : public CObectArray<CLamp> {
 public:
  // Index in the forms list of the lamp-group form that made the group.
  int GroupId = 0;
  // Lamps the ceiling had when the group was made; its lamps count on from it.
  int FirstNumber = 0;

  CLamp* GetLamp(int index) const { return Get(index); }
  int Add(std::unique_ptr<CLamp> lamp) { return Append(std::move(lamp)); }
};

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
  // Form `index` left the forms list: the groups of later forms follow
  // their forms, so each group id stays the index of its form.
  void FormRemoved(int index);
};

// A lamp by place: the index of its group in the list and its index there.
struct LampPlace {
  int Group = -1;
  int Lamp = -1;
};
