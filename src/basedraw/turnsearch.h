// The other turns of a room's corners. Each corner past the start side is
// placed from two measured lengths, where two circles meet; when the
// strategies' drawing misses a measured line by far more than a tape allows,
// crosses itself or puts a measured diagonal outside, the other point of
// each such pair is weighed, depth first, and a partial outline is dropped
// as soon as it crosses itself, puts a measured diagonal outside or misses a
// length between corners already placed.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "model/pointarray.h"

class CLineArray;

// How far a line between placed corners may miss its length and still be
// the tape's doing: half-centimetre tapes add up along a chain of
// triangles, so the allowance grows with the length.
double TapeAllowance(double length);

// How far a corner at (x, y), placed where the circles about (ax, ay) and
// (bx, by) of the lengths `ra` and `rb` meet, can move while each length
// stays within a tape's error: along a thin triangle, far. The room checks
// of a settling search allow for it.
double PlacementLooseness(double x, double y, double ax, double ay, double ra, double bx, double by, double rb);

struct TurnSearchOptions {
  // Partial outlines weighed at most: the search is bounded whatever the
  // lengths, and gives what it found by then.
  int MaxWeighed = 6000;
  // Times the tape's allowance a line may miss by in a partial outline.
  double Slack = 1;
  // Outlines kept, best fitting first: the best by the plain misses need not
  // be the best once every length is weighed by its tape.
  int Keep = 4;
  // Off, a measured diagonal may run outside: only walls must not cross.
  bool Sight = true;
  // On, a corner whose lines miss within the allowance moves, with the
  // corners placed just before it, to where the lengths between placed
  // corners fit best: a chain of thin triangles then does not carry the
  // tape's errors on to every corner placed after.
  bool Settle = false;
  // On, with `Settle`, where the plain search finds no outline: a turn
  // that the checks that the drawing is a room reject only within how far
  // its corners can move with the tape's errors on the lengths that placed
  // them is weighed too, outlines needing fewest such turns first.
  bool Doubt = false;
  // Calls job(k) for each k below a count, on the builder's threads; empty,
  // the search calls them in turn. A settling search adjusts each leaf it
  // reaches to every length, and the leaves of a descent are independent:
  // they are adjusted together once it ends.
  std::function<void(std::size_t, const std::function<void(std::size_t)>&)> Share;
};

struct TurnSearchResult {
  // Whether an outline was found that does not cross itself, keeps every
  // measured diagonal inside and meets every length within the allowance.
  bool Found = false;
  // That outline, the best fitting one; its start side from (0, 0) up the
  // Y axis with the room on the positive-X side.
  CPointArray Points;
  // Its sum of squared misses over the measured lines (cm2).
  double Score = 0;
  // Partial outlines weighed.
  int Weighed = 0;
  // Times a settling of the last few corners left a loop of lengths
  // missing and the whole placed network was settled instead.
  int SettledWhole = 0;
  // A corner whose other turn gives a second outline that fits as well, and
  // the two corners it was placed from; -1 when none was seen.
  int FreeCorner = -1;
  int FreeFrom = -1;
  int FreeTo = -1;
  // That second outline, in the frame of `Points`; empty when none was seen.
  CPointArray Other;
  // The best fitting outlines found, `Points` first.
  std::vector<CPointArray> Kept;
  // The partial outline of the most corners placed, in the frame of
  // `Points`; the corners it has not placed are not calculated.
  CPointArray Reached;
};

// `hint`, when complete, is the strategies' drawing: its turns are weighed
// first, so that where it fits it is found again. A partial one is another
// search's `Reached`, its turns weighed first where it placed the corners.
TurnSearchResult SearchTurns(int n, const CLineArray& lines, const CPointArray* hint,
                             const TurnSearchOptions& options = {});

// The sum of squared misses of the measured lines on a complete outline
// (cm2), and the worst miss (cm).
double SquaredMisses(const CPointArray& outline, const CLineArray& lines, double& worst);

// Whether every measured length of `lines` is met by the outline within the
// tape's allowance.
bool WithinTape(const CPointArray& outline, const CLineArray& lines);
// The measured line the outline misses by the most beyond the tape's
// allowance (a corner not calculated misses every line to it); null when
// every measured length is met.
const CLine* WorstLineBeyondTape(const CPointArray& outline, const CLineArray& lines);
