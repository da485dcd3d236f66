// The base drawing's own runs of the construction: the same strategies as
// CPointArray::BuildFromLines and its siblings, with the rule that a measured
// diagonal runs inside the room (a measurer cannot take one through a wall).
#pragma once

#include <vector>

#include "model/line.h"
#include "model/pointarray.h"

class BuildProgress;

// A corner whose two places fit every length alike and keep every measured
// diagonal inside: it was put where the outline keeps its turn. `From` and
// `To` are the corners across whose line its other place lies.
struct UnsettledCorner {
  int Corner = -1;
  int From = -1;
  int To = -1;
};

// The measured lines as the placing of corners sees them.
namespace measured {
// A line seen from one of its corners.
struct Reach {
  int Other = -1;
  double Length = 0;
};
// Any line of the list; -1 is a corner that the polygon does not have.
struct Span {
  int A = -1;
  int B = -1;
  double Length = 0;
};
}  // namespace measured

struct RoomRule {
  // Off, a run is that of the plain builders, bit for bit.
  bool DiagonalsInside = false;
  // On, a corner whose two circles miss is placed where they come nearest,
  // however far apart: with a length typed wrong no run completes else.
  bool Bridge = false;
  // Filled by the run.
  std::vector<UnsettledCorner> Unsettled;
};

// strategy 1: CPointArray::BuildFromLines, 2: BuildFromLinesByArea (start 0),
// 3: BuildFromLinesNoCrossing; the start side from (0, 0) up the Y axis.
void BuildRoom(CPointArray& polygon, int strategy, int start, double length, int n, const CLineArray& lines,
               BuildProgress* progress, RoomRule* rule);

namespace measured {
// A length typed that a corner can be placed by: set, above zero, finite.
bool UsableLength(double length);
// The lines with a usable length between two corners of a room of n corners
// named A, B, ..., in list order.
std::vector<Span> Spans(int n, const CLineArray& lines);
// Each corner's lines to the other corners, in the order of the spans.
std::vector<std::vector<Reach>> Reaches(int n, const std::vector<Span>& spans);
std::vector<std::vector<Reach>> Reaches(int n, const CLineArray& lines);
// How many corners a run from the side that starts at corner `start` can
// place: that side's two, then each corner with two lines to corners placed
// before it. Whatever the lengths, a run places no more.
int Placeable(int start, const std::vector<std::vector<Reach>>& reaches);
}  // namespace measured
