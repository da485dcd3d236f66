// Least-squares adjustment of a drawn outline to every measured length, as
// a surveyor adjusts a measured network: each length weighs by one over a
// tape's error on it, A stays where it is and B on the line from A.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "model/pointarray.h"

class CLineArray;
namespace measured {
struct Span;
}

// A tape's error on one reading of a length (cm).
double TapeError(double length);

// The sum over the measured lines of (drawn - measured)^2 / TapeError^2; a
// line with a corner the outline lacks or leaves unplaced counts nothing.
double WeightedMisfit(const CPointArray& outline, const CLineArray& lines);

// The weighted misfit an adjustment of the outline reaches to first order
// (one Gauss-Newton step); infinite where the lengths do not hold it.
double ReachableMisfit(const CPointArray& outline, const CLineArray& lines);

// Whether every measured line between placed corners is met within twice a
// tape's error on it: what an adjusted outline of the room measured does.
bool MeetsWithinTape(const CPointArray& outline, const CLineArray& lines);

// Every line of `lines` but line `k`, measured as typed.
CLineArray LinesWithout(const CLineArray& lines, int k);

// Whether the lengths give a room, the outline adjusted to them first:
// where it is none, the test may put in its place a room it finds for them
// (a drawing bent by a length typed wrong stays bent once adjusted).
using RoomTest = std::function<bool(CPointArray& outline, const CLineArray& lines)>;

// The index in `lines` of the measured line that misses most for its tape
// and for how far the other lengths check it (its standardized residual,
// on a drawing adjusted to the lengths; of the few leading ones, the line
// without which the others fit best): a single length typed wrong among
// lengths that check each other. A line without which the others are met
// within the tape comes first; with `room`, of those, one without which
// they are drawn as a room before any without which they are not, and the
// lines are asked on, by their residuals, until one leaves a room met
// within the tape (one per corner of the room at most): a length typed
// wrong may bend the drawing out of a room where it fits well. A room that
// still misses the lengths clears no line. -1 when none has both corners
// placed.
int WorstLineForTape(const CPointArray& outline, const CLineArray& lines, const RoomTest& room = {});

// The corner of an adjusted outline the lengths fix least: its standard
// error along its weakest direction (cm, one tape's error a unit weight,
// free of where the drawing stands), that direction, and how the others
// follow it. Corner -1 when none has both coordinates placed.
struct WeakCorner {
  int Corner = -1;
  double Error = 0;
  double Dx = 0;
  double Dy = 0;
  // The motion of every corner (x and y by turns) the lengths resist least
  // that moves this one by 1 along (Dx, Dy); empty when none does.
  std::vector<double> Motion;
};
WeakCorner LeastFixedCorner(const CPointArray& outline, const CLineArray& lines);

// How far the lengths let a corner of an adjusted outline stray across the
// line through two others: the standard error of its distance off that
// line (cm, one tape's error a unit weight). The room measured stands
// about that far from the drawing, so a diagonal a tape must take past a
// corner clears it by more.
class SightErrors {
 public:
  SightErrors(const CPointArray& outline, const CLineArray& lines);
  // Of corner c off the line through corners i and k; 0 where the lengths
  // give the outline no error to speak of.
  double Across(int c, int i, int k) const;
  // How far (cm) corner c can be pushed off that line, to `side` (+1 left
  // of i-k, -1 right), the others following as the lengths resist least,
  // before a length misses by more than twice a tape's error, to first
  // order; 0 where the lengths give the outline no error to speak of.
  double Reach(int c, int i, int k, int side) const;

 private:
  struct Factored;
  const CPointArray& outline_;
  std::shared_ptr<const Factored> factored_;
};

// A corner that a measured diagonal from `From` to `To` must pass on the
// room's side: `Side` +1 where the corner belongs left of the diagonal,
// -1 where right.
struct Clearance {
  int Corner = -1;
  int From = -1;
  int To = -1;
  int Side = 1;
  // How far (cm) on the room's side it is held.
  double By = 0;
};

// Moves the corners of a complete outline to where the measured lengths
// fit best, with no corner of `clear` past its diagonal; false (the outline
// untouched) when it is not complete.
bool AdjustOutline(CPointArray& outline, const CLineArray& lines, const std::vector<Clearance>& clear = {});

// AdjustOutline of a candidate that matters only with a weighted misfit
// below `bar`, and only where it lands away from the valley of `valley`
// (an adjusted outline in the same frame; null for none): given up once its
// steps show it cannot come below, or once every corner has come within a
// small share of a tape of the valley's, the outline left where it stopped.
// False when given up or not complete. `clear` as for AdjustOutline. Given
// up too once `stop` is set (null for never): a run whose result may turn
// out not to be wanted.
bool AdjustOutlineBelow(CPointArray& outline, const CLineArray& lines, double bar,
                        const CPointArray* valley = nullptr, const std::vector<Clearance>& clear = {},
                        const std::atomic<bool>* stop = nullptr);

// AdjustOutline carried on to the floor of the misfit's valley, with the
// lengths' second derivatives: where thin triangles leave the valley long
// and bent, the plain adjustment stops on its slope. For the drawing shown.
bool SettleOutline(CPointArray& outline, const CLineArray& lines, const std::vector<Clearance>& clear = {});

// Moves the corners of a network of measured lengths between them (`A` and
// `B` index `xs` and `ys`) to where the lengths fit best, as AdjustOutline
// does an outline's: corner 0 stays, corner 1 stays on the line from it.
void AdjustNetwork(std::vector<double>& xs, std::vector<double>& ys, const std::vector<measured::Span>& lengths);
