// The base drawing: the room outline built from the corner count and the
// measured sides and diagonals, by the best of the construction strategies,
// in its standard position (A at the origin, B on the positive Y axis, the
// room on the positive-X side of AB).
#pragma once

#include <string>
#include <vector>

#include "model/pointarray.h"

class BuildProgress;
class CLineArray;

struct BaseBuildOptions {
  // "Строить при вводе значения": without it nothing is built.
  bool AutoBuild = true;
  // Mode of CLineArray::ComputeErrors used to compare the strategies.
  int ErrorType = 0;
  // The construction error the producer accepts (percent): a drawing that
  // does not cross itself and fits within it of a crossing one fits as well.
  double MaxError = 3.0;
  // Shown from 11 corners on.
  BuildProgress* Progress = nullptr;
  // Threads for the independent retries from other start sides; 0 takes
  // what the machine offers (at most 8). The drawing does not depend on it.
  int Threads = 0;
  // A diagonal is measured along a line of sight, so of the outlines that
  // fit the lengths the one where every measured diagonal runs inside the
  // room is built. Off, the choice is left to the lengths alone.
  bool DiagonalsInside = true;
};

// A corner of the built outline that the lengths leave free: its mirror
// image across the line through two other corners fits them as well and
// keeps every diagonal inside. It is built where the outline keeps its turn;
// a diagonal to `Partner` would settle it.
struct AmbiguousCorner {
  int Corner = -1;
  int Partner = -1;
};

// How much one build weighed: whatever the lengths, it stays bounded.
struct BaseBuildStats {
  // Runs of the strategies, from one start side each: a build of the room
  // apiece.
  int Runs = 0;
  // Complete outlines adjusted to every length and weighed as the room.
  int Candidates = 0;
  // Runs of the turn search.
  int Searches = 0;
  // Settlings of every placed corner in them: only where a loop of lengths
  // closed over a drift the last few corners could not take up.
  int SettledWhole = 0;
};

struct BaseBuildResult {
  enum class Outcome {
    // Building switched off or too few lines: N corners, none placed.
    Refused,
    // No corners: the caller keeps the drawing it has.
    NoCorners,
    Incomplete,
    Complete,
  };
  Outcome State = Outcome::Refused;
  // N corners named A, B, ...; the unplaced ones have no value.
  CPointArray Points;
  // 1 to 3: the strategy whose drawing was kept; 0 when none ran.
  int Strategy = 0;
  // Of a complete drawing; 0 otherwise.
  double Area = 0;
  // Of a complete drawing, in corner order.
  std::vector<AmbiguousCorner> Ambiguous;
  // The drawing crosses itself or puts a measured diagonal outside: the
  // lengths give no room, and this is what fits them best.
  bool NotARoom = false;
  // Of a drawing that is no room, the room weighed that fits the lengths
  // best, adjusted to them; none weighed, a drawing that meets every length
  // held on the room's side of each diagonal it runs outside. Empty when
  // neither is a room. What this room misses tells which length to check.
  CPointArray NearestRoom;
  // Partial outlines the turn search weighed.
  int Weighed = 0;
  BaseBuildStats Stats;
};

// Builds the outline of `cornerCount` corners from `lines` (the sides first,
// in corner order, then the diagonals). The lines keep the computed lengths
// and errors of the last drawing compared.
BaseBuildResult BuildBaseOutline(int cornerCount, CLineArray& lines, const BaseBuildOptions& options);

// A complete outline whose corners are known, as the builder leaves one
// built right: in the standard position, the room on the positive-X side.
BaseBuildResult PlacedOutline(CPointArray corners);

// Whether every measured diagonal of `lines` (a line between corners that
// are not neighbours) runs inside the outline: it crosses no wall, passes
// through no other corner and does not run outside; `taped`, by no more
// than a tape's error on it.
bool DiagonalsRunInside(const CPointArray& outline, const CLineArray& lines, bool taped = false);

// Whether a taped outline is a room: it does not cross itself and every
// measured diagonal runs inside it.
bool DrawnAsRoom(const CPointArray& outline, const CLineArray& lines);

// The usable length of the side from corner s to the next, found by its
// corners; 0 where it has none.
double StartLength(const CLineArray& lines, int s, int n);

// The first side, by its first corner, from which the lengths place every
// corner, each by two lines to corners placed before it; n when none does.
int WholeStartSide(int n, const CLineArray& lines);

// Shifted and turned, without mirroring, so that A is at the origin and B
// straight above it.
void StandOnSideAB(CPointArray& outline);

// Whether the lengths give a room: `outline` as it is drawn, or else an
// outline the strategies build from the lengths afresh and adjust to them,
// which then takes its place. A test for WorstLineForTape.
bool RoomOfTheLengths(CPointArray& outline, const CLineArray& lines);

// Whether `room`, adjusted to every length but line `k` of `lines`, stays a
// room and meets those lengths within the tape: the others give a room
// without that line.
bool RoomWithout(const CPointArray& room, const CLineArray& lines, int k);

// The names of the unplaced corners in corner order, each followed by a
// blank ("C E "), as the label and the status bar list them.
std::string UnplacedCornerNames(const CPointArray& outline);

// Of a drawing left incomplete, the measured line that misses most for its
// tape once every unplaced corner with two lengths to placed corners stands
// where they fit it best and the placed corners are adjusted to every length
// between them: where two circles never meet, the length most likely typed
// wrong. `Line` indexes `lines`, -1 when no unplaced corner has two lengths;
// `Miss` is how far the line is drawn from its length (cm).
struct LineOff {
  int Line = -1;
  double Miss = 0;
};
LineOff LineThatCannotClose(const CPointArray& outline, const CLineArray& lines);

// A corner that two of its lengths place where their circles barely meet,
// and the corners at their other ends: where a tape's allowance on a length
// would lay the triangle flat, the tape decides the corner's turn and how
// far it stands off the line through the other two.
struct ThinTriangle {
  int Corner, From, To;
};

// The thin triangles of an outline, the thinnest first (of two alike, by
// corner, then by the order of the lengths at it).
std::vector<ThinTriangle> ThinTriangles(const CPointArray& outline, const CLineArray& lines);
