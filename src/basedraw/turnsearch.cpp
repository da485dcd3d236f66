#include "basedraw/turnsearch.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <Eigen/Dense>

#include "basedraw/adjustment.h"
#include "basedraw/basebuild.h"
#include "basedraw/construction.h"
#include "model/line.h"
#include "platform/numbers.h"

namespace {

// A tape read to the half centimetre, over a chain of triangles.
constexpr double kTapeSlack = 1.0;
constexpr double kTapeShare = 0.005;
// Beyond the rounding of positions: a wall touching a corner is no crossing.
constexpr double kHair = 0.01;
// How near a corner may come to another corner or a wall not its own (cm):
// nearer, it is a fold of the drawing, not a corner of a room.
constexpr double kClear = 1.0;
constexpr double kTwoPi = 6.283185307179586;
// Pairs of lines whose meeting points the other lines fit within this of
// the best fitting pair's (sum of misses, cm) agree.
constexpr double kAgreement = 0.05;

using measured::Reach;
using measured::Span;

// Sum over the spans of their squared misses, each in tape errors.
double SpansMisfit(const std::vector<Span>& spans, const std::vector<double>& x, const std::vector<double>& y) {
  double sum = 0;
  for (const Span& h : spans) {
    const auto sa = static_cast<std::size_t>(h.A);
    const auto sb = static_cast<std::size_t>(h.B);
    const double r = (std::hypot(x[sb] - x[sa], y[sb] - y[sa]) - h.Length) / TapeError(h.Length);
    sum += r * r;
  }
  return sum;
}

struct XYPair {
  double X;
  double Y;
};

// The corners placed in this many steps before a strained one move with it:
// enough to take up a thin triangle's slack, few enough that settling costs
// the same whatever the room.
constexpr std::size_t kSettleWindow = 12;
// Steps of a settling at most; a window near its fit takes a few.
constexpr int kSettleSteps = 5;
// A step that gains less than this share of the misfit leaves the rest to
// the adjustment of the whole outline.
constexpr double kSettledGain = 1e-3;
// Adjusted outlines no farther apart at any corner than this (cm) are one
// room: an adjustment stops wherever a step gains next to nothing.
constexpr double kSameRoom = 0.05;
// Typed to the hundredth: a miss below this is rounding.
constexpr double kTyped = 0.01;

double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

int SignOf(double v) { return (v > 0) - (v < 0); }

// The counter-clockwise angle from direction a to direction b, in [0, 2 pi).
double TurnFrom(double ax, double ay, double bx, double by) {
  double angle = std::atan2(Cross(ax, ay, bx, by), ax * bx + ay * by);
  if (angle < 0) angle += kTwoPi;
  return angle;
}

class TurnSearch {
 public:
  TurnSearch(int n, const CLineArray& lines, const CPointArray* hint, const TurnSearchOptions& options);
  TurnSearchResult Run();

 private:
  bool Plan(int start);
  void Descend(std::size_t step);
  void Leaf();
  void Keep(double score, const std::vector<double>& xs, const std::vector<double>& ys);
  // A complete outline as placed, by its score, with the turns and the
  // corners that placed it: the best so far, or the second that fits as well.
  void Weigh(double score, const std::vector<double>& xs, const std::vector<double>& ys, const std::vector<int>& turns,
             const std::vector<int>& order, const std::vector<int>& fromP, const std::vector<int>& fromQ);
  // Settling, a leaf is weighed as the candidate it gives: adjusted to
  // every length, by its misfit for the tape. A chain of thin triangles
  // leaves it strained where the settlings stopped, and the strain says
  // little of the room it settles into. The leaves a descent reaches wait
  // in `pending_` and are adjusted together when it ends (the descent
  // reads nothing their adjustment gives), then weighed in the order
  // reached, as they would have been one by one.
  struct PendingLeaf {
    // As placed, and what Weigh reads of it.
    std::vector<double> PlacedX;
    std::vector<double> PlacedY;
    double Score = 0;
    std::vector<int> Turns;
    std::vector<int> Order;
    std::vector<int> FromP;
    std::vector<int> FromQ;
    bool InSight = true;
    // Adjusted: its corners, misfit, and whether it stays a candidate
    // (false where it takes a measured diagonal outside and the leaf as
    // placed did too).
    std::vector<double> X;
    std::vector<double> Y;
    double Misfit = 0;
    bool Candidate = false;
  };
  void Adjust(PendingLeaf& leaf) const;
  void WeighPending();
  // Whether the adjusted leaf is a candidate; kept among the best fitting.
  bool KeepAdjusted(const PendingLeaf& leaf);
  bool Fits(int i) const;
  // Keeps the placed corners as the partial outline of the most steps.
  void KeepReached(std::size_t steps);
  // Where diagonals may run outside: which of corner i's two turns keeps
  // them inside the more surely, -1 the first, 1 the second, 0 neither.
  // The room is judged by them in the end, so the turn that keeps them
  // inside as placed, or within how far its corners can move, is weighed
  // first: a room of thin triangles that the sight checks reject only for
  // the tape's errors carried along its chains is found before the folds.
  int SightOrder(int i, const double px[2], const double py[2], const double loose[2]);
  bool SegmentClear(int a, int b, bool wall) const;
  bool ConeHolds(int v, int o) const;
  // Whether corner i keeps clear of the other placed corners and walls, and
  // its walls of the other corners: two circles' second point can fold a
  // wall back over its neighbour, a spike no room has.
  bool Apart(int i) const;
  bool NeighboursPlaced(int v) const { return placed_[Prev(v)] && placed_[Next(v)]; }
  int Prev(int v) const { return (v + n_ - 1) % n_; }
  int Next(int v) const { return (v + 1) % n_; }
  bool Adjacent(int a, int b) const { return Next(a) == b || Next(b) == a; }
  // The side of the line p-q corner i lies on in the hint, as turned in
  // this search's outline; 0 without a hint.
  int HintSide(int i, int p, int q) const;
  bool Crossing(int a, int b, int c, int d) const;
  // The corner to place next: of those with two lines to placed corners,
  // the one whose circles meet at the widest angle, where the tape's error
  // moves the point least.
  int NextCorner() const;
  // Where the circles about the placed corners of two lines meet: 2, 1 or
  // (apart by more than a tape's error) 0 points. Settling, circles that
  // miss or touch give two points, one to either side.
  int Meet(const Reach& j, const Reach& k, double px[2], double py[2]) const;
  // Whether corner i misses a line to a placed corner by more than the
  // lengths are typed to.
  bool Strained(int i) const;
  // How far a corner placed at (x, y) from the circles of two lines can
  // move while those lines stay within a tape's error: along a thin
  // triangle, far.
  double Looseness(double x, double y, const Reach& j, const Reach& k) const;
  // Corner i placed where two circles just miss, or where its lines to
  // placed corners disagree: the corners placed in the last few steps move
  // with it to where the lengths between placed corners fit best, so that
  // the tape's errors carried by a chain of thin triangles do not grow with
  // every corner placed after. The moved corners' old places go to `moved`.
  // False when the lengths between placed corners still miss by more than
  // the tape allows: the corner is placed wrong, not strained.
  bool Settle(std::size_t step, std::vector<std::pair<int, XYPair>>& moved);
  // A settling of the last few corners that leaves a length missing: the
  // chain of thin triangles drifted before them, and a check or a long
  // diagonal closed a loop over the drift. Every placed corner moves, the
  // start side but for its length staying, to where all the lengths
  // between placed corners fit best. False when one still misses by more
  // than the tape allows for it.
  bool SettleWhole(std::vector<std::pair<int, XYPair>>& moved);
  // The placed corners adjusted to every length between them, in the order
  // returned (the start side first), into `xs` and `ys`; `held` gets those
  // lengths. The search's own corners stay.
  std::vector<int> AdjustPlaced(std::vector<double>& xs, std::vector<double>& ys, std::vector<Span>& held);
  // The same of corners at `x`, `y`, those with `placed` set.
  std::vector<int> AdjustPlaced(const std::vector<double>& x, const std::vector<double>& y,
                                const std::vector<char>& placed, std::vector<double>& xs, std::vector<double>& ys,
                                std::vector<Span>& held) const;
  // Whether every line between placed corners among `spans` is met within
  // the allowance.
  bool HeldWithinTape(const std::vector<Span>& spans) const;

  int n_;
  const CLineArray& lines_;
  const CPointArray* hint_;
  int hintTurn_ = 0;
  TurnSearchOptions options_;
  std::vector<std::vector<Reach>> reaches_;
  std::vector<Span> spans_;
  std::vector<int> order_;
  std::vector<double> xs_;
  std::vector<double> ys_;
  std::vector<char> placed_;
  // Per placed corner, how far it can move within the tape's error on the
  // two lines it was placed from: a check at placement that the drawing
  // is a room does not reject what lies within it.
  std::vector<double> loose_;
  // Whether the room checks allow for `loose_`: where a turn fails them
  // only within it, it is weighed after the turns that pass them as they
  // stand, so that the doubt costs nothing where the drawing needs none.
  bool doubt_ = false;
  // Turns that pass only with the doubt a path may still take: a doubting
  // search that found no outline descends again allowing one, then two,
  // and so on, so that outlines needing few doubts are weighed first; its
  // weighing goes on from where the plain descent stopped.
  int doubts_ = 0;
  // Whether a descent passed over a turn that passes only with the doubt
  // for want of doubts left.
  bool doubtsRanOut_ = false;
  double Doubt(std::size_t k) const { return doubt_ ? loose_[k] : 0; }
  // Per corner, its lines to placed corners.
  std::vector<int> known_;
  // Measured diagonals with both corners placed.
  std::vector<Span> diagonals_;
  // Per step of the order: the side taken and the corners placed from.
  std::vector<int> turns_;
  std::vector<int> fromP_;
  std::vector<int> fromQ_;
  int start_ = 0;
  int weighed_ = 0;
  int settledWhole_ = 0;
  bool stopped_ = false;
  // The best outline so far.
  bool found_ = false;
  double bestScore_ = 0;
  std::vector<double> bestX_;
  std::vector<double> bestY_;
  std::vector<int> bestTurns_;
  int freeCorner_ = -1;
  int freeFrom_ = -1;
  int freeTo_ = -1;
  std::vector<double> otherX_;
  std::vector<double> otherY_;
  struct KeptLeaf {
    double Score;
    std::vector<double> X;
    std::vector<double> Y;
  };
  std::vector<KeptLeaf> kept_;
  std::vector<PendingLeaf> pending_;
  std::vector<int> column_;
  std::size_t reachedSteps_ = 0;
  std::vector<double> reachedX_;
  std::vector<double> reachedY_;
  std::vector<char> reachedPlaced_;
};

TurnSearch::TurnSearch(int n, const CLineArray& lines, const CPointArray* hint, const TurnSearchOptions& options)
    : n_(n), lines_(lines), hint_(hint), options_(options) {
  spans_ = measured::Spans(n_, lines);
  reaches_ = measured::Reaches(n_, spans_);
  if (hint_ && hint_->Count() != n_) hint_ = nullptr;
  // A partial hint is another search's, in this search's frame.
  hintTurn_ = 1;
  if (hint_ && hint_->Complete) {
    double twice = 0;
    for (int k = 0; k < n_; ++k) {
      const CPoint& a = *hint_->GetPoint(k);
      const CPoint& b = *hint_->NextByIndex(k);
      twice += a.X * b.Y - b.X * a.Y;
    }
    // This search builds clockwise, the room right of its start side.
    hintTurn_ = twice < 0 ? 1 : -1;
  }
}

bool TurnSearch::Plan(int start) {
  placed_.assign(static_cast<std::size_t>(n_), 0);
  // The descent takes the corners in an order of its own.
  order_.assign(static_cast<std::size_t>(std::max(n_ - 2, 0)), -1);
  return measured::Placeable(start, reaches_) == n_;
}

TurnSearchResult TurnSearch::Run() {
  TurnSearchResult result;
  if (n_ < 3) return result;
  for (int start = 0; start < n_; ++start) {
    double length = 0;
    for (const Reach& r : reaches_[static_cast<std::size_t>(start)])
      if (r.Other == Next(start)) {
        length = r.Length;
        break;
      }
    if (!(length > 0) || !Plan(start)) continue;
    start_ = start;
    xs_.assign(static_cast<std::size_t>(n_), 0);
    ys_.assign(static_cast<std::size_t>(n_), 0);
    loose_.assign(static_cast<std::size_t>(n_), 0);
    placed_[static_cast<std::size_t>(start)] = 1;
    placed_[static_cast<std::size_t>(Next(start))] = 1;
    ys_[static_cast<std::size_t>(Next(start))] = length;
    known_.assign(static_cast<std::size_t>(n_), 0);
    for (const int placed : {start, Next(start)})
      for (const Reach& r : reaches_[static_cast<std::size_t>(placed)]) ++known_[static_cast<std::size_t>(r.Other)];
    diagonals_.clear();
    turns_.assign(order_.size(), 0);
    fromP_.assign(order_.size(), -1);
    fromQ_.assign(order_.size(), -1);
    Descend(0);
    WeighPending();
    // Where no turn failed only within the doubt, another descent would
    // weigh the same outlines again.
    for (int limit = 1; !found_ && !stopped_ && doubtsRanOut_; ++limit) {
      doubts_ = limit;
      doubtsRanOut_ = false;
      Descend(0);
      WeighPending();
    }
    break;
  }
  result.Weighed = weighed_;
  result.SettledWhole = settledWhole_;
  if (reachedSteps_ > 0) {
    result.Reached = CPointArray(n_, 0);
    for (int k = 0; k < n_; ++k) {
      const auto sk = static_cast<std::size_t>(k);
      if (reachedPlaced_[sk]) result.Reached.SetCoordsAt(k, reachedX_[sk], reachedY_[sk]);
      else result.Reached.SetCoordsAt(k, vx::kNoValue, vx::kNoValue);
    }
  }
  if (!found_) return result;
  result.Found = true;
  result.Points = CPointArray(n_, 0);
  for (int k = 0; k < n_; ++k) result.Points.SetCoordsAt(k, bestX_[static_cast<std::size_t>(k)], bestY_[static_cast<std::size_t>(k)]);
  result.Points.Complete = true;
  result.Score = bestScore_;
  result.FreeCorner = freeCorner_;
  result.FreeFrom = freeFrom_;
  result.FreeTo = freeTo_;
  if (freeCorner_ >= 0) {
    result.Other = CPointArray(n_, 0);
    for (int k = 0; k < n_; ++k)
      result.Other.SetCoordsAt(k, otherX_[static_cast<std::size_t>(k)], otherY_[static_cast<std::size_t>(k)]);
    result.Other.Complete = true;
  }
  for (const auto& leaf : kept_) {
    CPointArray kept(n_, 0);
    for (int k = 0; k < n_; ++k)
      kept.SetCoordsAt(k, leaf.X[static_cast<std::size_t>(k)], leaf.Y[static_cast<std::size_t>(k)]);
    kept.Complete = true;
    result.Kept.push_back(std::move(kept));
  }
  return result;
}

int TurnSearch::HintSide(int i, int p, int q) const {
  if (!hint_) return 0;
  const CPoint& a = *hint_->GetPoint(p);
  const CPoint& b = *hint_->GetPoint(q);
  const CPoint& c = *hint_->GetPoint(i);
  if (a.IsNotCalculated() || b.IsNotCalculated() || c.IsNotCalculated()) return 0;
  return hintTurn_ * SignOf(Cross(b.X - a.X, b.Y - a.Y, c.X - a.X, c.Y - a.Y));
}

void TurnSearch::Descend(std::size_t step) {
  if (stopped_) return;
  if (step == order_.size()) {
    Leaf();
    return;
  }
  const int i = NextCorner();
  if (i < 0) return;
  order_[step] = i;
  const auto si = static_cast<std::size_t>(i);
  // Of its lines to placed corners, the first pair in the order the lines
  // were typed whose meeting point the others agree with: a pair that holds
  // a line measured wrong, or meets at a glancing angle, does not.
  const std::vector<Reach>& reach = reaches_[si];
  std::vector<const Reach*> usable;
  for (const Reach& r : reach)
    if (placed_[static_cast<std::size_t>(r.Other)]) usable.push_back(&r);
  struct Choice {
    const Reach* J;
    const Reach* K;
    int Count;
    double X[2];
    double Y[2];
    double Miss;
  };
  std::vector<Choice> choices;
  double leastMiss = 0;
  for (std::size_t a = 0; a < usable.size(); ++a)
    for (std::size_t b = a + 1; b < usable.size(); ++b) {
      Choice c{};
      c.J = usable[a]->Other < usable[b]->Other ? usable[a] : usable[b];
      c.K = usable[a]->Other < usable[b]->Other ? usable[b] : usable[a];
      c.Count = Meet(*c.J, *c.K, c.X, c.Y);
      if (c.Count == 0) continue;
      c.Miss = -1;
      for (int p = 0; p < c.Count; ++p) {
        double miss = 0;
        for (const Reach* r : usable) {
          const auto so = static_cast<std::size_t>(r->Other);
          miss += std::fabs(std::hypot(xs_[so] - c.X[p], ys_[so] - c.Y[p]) - r->Length);
        }
        // Its better point first, unless two lines are all there is.
        if (c.Miss < 0 || miss < c.Miss) {
          if (p == 1 && usable.size() > 2) {
            std::swap(c.X[0], c.X[1]);
            std::swap(c.Y[0], c.Y[1]);
          }
          c.Miss = miss;
        }
      }
      leastMiss = choices.empty() ? c.Miss : std::min(leastMiss, c.Miss);
      choices.push_back(c);
    }
  const Choice* chosen = nullptr;
  for (const Choice& c : choices)
    if (c.Miss <= leastMiss + kAgreement) {
      chosen = &c;
      break;
    }
  if (!chosen) return;
  const Reach* bestJ = chosen->J;
  const Reach* bestK = chosen->K;
  const int count = chosen->Count;
  double px[2] = {chosen->X[0], chosen->X[1]};
  double py[2] = {chosen->Y[0], chosen->Y[1]};
  if (!bestJ) return;
  const Reach& j = *bestJ;
  const Reach& k = *bestK;
  const auto sj = static_cast<std::size_t>(j.Other);
  const auto sk = static_cast<std::size_t>(k.Other);
  int sides[2] = {0, 0};
  for (int c = 0; c < count; ++c)
    sides[c] = SignOf(Cross(xs_[sk] - xs_[sj], ys_[sk] - ys_[sj], px[c] - xs_[sj], py[c] - ys_[sj]));
  // The strategies' turn first: where it fits, it is what is found first.
  // Without one, the first corner on the room's side of the start side
  // first: where diagonals may run outside, only the last check rejects the
  // room's mirror image, and a search begun on it spends its bound there.
  const bool roomSide = !hint_ && step == 0 && count == 2 && px[1] > 0 && !(px[0] > 0);
  if (roomSide ||
      (usable.size() == 2 && count == 2 && sides[1] != 0 && sides[1] == HintSide(i, j.Other, k.Other))) {
    std::swap(px[0], px[1]);
    std::swap(py[0], py[1]);
    std::swap(sides[0], sides[1]);
  }
  fromP_[step] = j.Other;
  fromQ_[step] = k.Other;
  double loose[2] = {0, 0};
  for (int c = 0; c < count; ++c) loose[c] = Looseness(px[c], py[c], j, k);
  if (count == 2 && SightOrder(i, px, py, loose) > 0) {
    std::swap(px[0], px[1]);
    std::swap(py[0], py[1]);
    std::swap(sides[0], sides[1]);
    std::swap(loose[0], loose[1]);
  }
  // Doubting, a turn the room checks reject only within how far the
  // corners can move is weighed too, after the others, while the path has
  // doubts left.
  bool done[2] = {false, false};
  for (int pass = 0; pass < 2 && !stopped_; ++pass) {
    for (int c = 0; c < count && !stopped_; ++c) {
      if (done[c]) continue;
      if (pass > 0 && doubts_ == 0) {
        doubtsRanOut_ = true;
        break;
      }
      if (weighed_ >= options_.MaxWeighed) {
        stopped_ = true;
        return;
      }
      ++weighed_;
      xs_[si] = px[c];
      ys_[si] = py[c];
      loose_[si] = loose[c];
      placed_[si] = 1;
      std::vector<std::pair<int, XYPair>> moved;
      const bool held = !options_.Settle || !Strained(i) || Settle(step, moved);
      doubt_ = pass > 0;
      const bool fits = held && Fits(i);
      if (held && !fits && !doubt_ && options_.Doubt) {
        doubt_ = true;
        done[c] = !Fits(i);
      } else {
        done[c] = true;
      }
      if (fits) {
        if (step + 1 > reachedSteps_) KeepReached(step + 1);
        const std::size_t before = diagonals_.size();
        for (const Reach& r : reach)
          if (placed_[static_cast<std::size_t>(r.Other)] && !Adjacent(i, r.Other)) diagonals_.push_back({i, r.Other, r.Length});
        turns_[step] = sides[c];
        for (const Reach& r : reach) ++known_[static_cast<std::size_t>(r.Other)];
        doubts_ -= pass;
        Descend(step + 1);
        doubts_ += pass;
        for (const Reach& r : reach) --known_[static_cast<std::size_t>(r.Other)];
        diagonals_.resize(before);
      }
      // Last moved first: a corner moved twice gets its first place back.
      for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
        xs_[static_cast<std::size_t>(it->first)] = it->second.X;
        ys_[static_cast<std::size_t>(it->first)] = it->second.Y;
      }
      placed_[si] = 0;
    }
  }
}

int TurnSearch::SightOrder(int i, const double px[2], const double py[2], const double loose[2]) {
  if (options_.Sight) return 0;
  const auto si = static_cast<std::size_t>(i);
  const bool wasDoubt = doubt_;
  int rank[2] = {0, 0};
  options_.Sight = true;
  placed_[si] = 1;
  for (int c = 0; c < 2; ++c) {
    xs_[si] = px[c];
    ys_[si] = py[c];
    loose_[si] = loose[c];
    doubt_ = false;
    if (Fits(i)) continue;
    doubt_ = true;
    rank[c] = Fits(i) ? 1 : 2;
  }
  placed_[si] = 0;
  options_.Sight = false;
  doubt_ = wasDoubt;
  return SignOf(rank[0] - rank[1]);
}

int TurnSearch::NextCorner() const {
  int best = -1;
  double bestQuality = -1;
  for (int v = 0; v < n_; ++v) {
    const auto sv = static_cast<std::size_t>(v);
    if (placed_[sv] || known_[sv] < 2) continue;
    const std::vector<Reach>& reach = reaches_[sv];
    double quality = 0;
    for (std::size_t a = 0; a < reach.size(); ++a) {
      const auto sa = static_cast<std::size_t>(reach[a].Other);
      if (!placed_[sa]) continue;
      for (std::size_t b = a + 1; b < reach.size(); ++b) {
        const auto sb = static_cast<std::size_t>(reach[b].Other);
        if (!placed_[sb] || sa == sb) continue;
        const double d = std::hypot(xs_[sb] - xs_[sa], ys_[sb] - ys_[sa]);
        const double r1 = reach[a].Length;
        const double r2 = reach[b].Length;
        const double cosine = (r1 * r1 + r2 * r2 - d * d) / (2 * r1 * r2);
        if (std::fabs(cosine) < 1) quality = std::max(quality, std::sqrt(1 - cosine * cosine));
      }
    }
    if (quality > bestQuality) {
      bestQuality = quality;
      best = v;
    }
  }
  return best;
}

int TurnSearch::Meet(const Reach& j, const Reach& k, double px[2], double py[2]) const {
  const auto sj = static_cast<std::size_t>(j.Other);
  const auto sk = static_cast<std::size_t>(k.Other);
  const int count =
      CPointArray::IntersectCircles(xs_[sj], ys_[sj], j.Length, xs_[sk], ys_[sk], k.Length, px[0], py[0], px[1], py[1]);
  if (count > 1) return count;
  const double d = std::hypot(xs_[sk] - xs_[sj], ys_[sk] - ys_[sj]);
  if (!(d > 0)) return 0;
  const double ux = (xs_[sk] - xs_[sj]) / d;
  const double uy = (ys_[sk] - ys_[sj]) / d;
  if (count == 0) {
    // Circles that miss meet where they come nearest: thin triangles carry
    // the tape's error far.
    const double gap = d > j.Length + k.Length ? d - j.Length - k.Length : std::fabs(j.Length - k.Length) - d;
    // Settling, the circles meet whatever the gap: a check closing a loop
    // over a chain of thin triangles finds its centres drifted apart by
    // the tape's errors the chain carried, and the settling of the placed
    // corners, which drops the turn unless every length between them then
    // fits within the tape, is the test of whether they can come together.
    if (!options_.Settle && gap > options_.Slack * TapeAllowance(std::max(j.Length, k.Length))) return 0;
    // On the line through the centres, where both lengths miss by half the gap.
    double t = 0;
    if (d > j.Length + k.Length) t = (j.Length + d - k.Length) / 2;
    else if (j.Length >= k.Length) t = (j.Length + d + k.Length) / 2;
    else t = -(j.Length + k.Length - d) / 2;
    px[0] = xs_[sj] + t * ux;
    py[0] = ys_[sj] + t * uy;
  }
  if (!options_.Settle) return 1;
  // Settling moves the corners placed before until the circles meet, and
  // then they meet twice: the corner starts a lens's width to either side
  // of the line through the centres, the spread a tape's error on the
  // shorter length gives where two circles just touch.
  const double shorter = std::min(j.Length, k.Length);
  const double off = std::sqrt(2 * shorter * TapeAllowance(shorter));
  px[1] = px[0] + off * uy;
  py[1] = py[0] - off * ux;
  px[0] -= off * uy;
  py[0] += off * ux;
  return 2;
}

double TurnSearch::Looseness(double x, double y, const Reach& j, const Reach& k) const {
  const auto sj = static_cast<std::size_t>(j.Other);
  const auto sk = static_cast<std::size_t>(k.Other);
  return PlacementLooseness(x, y, xs_[sj], ys_[sj], j.Length, xs_[sk], ys_[sk], k.Length);
}

bool TurnSearch::Strained(int i) const {
  const auto si = static_cast<std::size_t>(i);
  for (const Reach& r : reaches_[si]) {
    const auto so = static_cast<std::size_t>(r.Other);
    if (placed_[so] && std::fabs(std::hypot(xs_[so] - xs_[si], ys_[so] - ys_[si]) - r.Length) > kTyped) return true;
  }
  return false;
}

bool TurnSearch::Settle(std::size_t step, std::vector<std::pair<int, XYPair>>& moved) {
  // The corner just placed and those placed in the steps before it; the
  // start side stays where it stands.
  std::vector<int> moving;
  for (std::size_t k = step + 1; k-- > 0 && moving.size() < kSettleWindow + 1;) moving.push_back(order_[k]);
  // Columns of the moving corners, kept for the whole search so that a
  // settling costs nothing that grows with the room.
  std::vector<int>& column = column_;
  column.resize(static_cast<std::size_t>(n_), -1);
  for (std::size_t k = 0; k < moving.size(); ++k) column[static_cast<std::size_t>(moving[k])] = static_cast<int>(k);
  // The lines between placed corners that hold a moving corner, each once.
  std::vector<Span> held;
  for (const int f : moving)
    for (const Reach& r : reaches_[static_cast<std::size_t>(f)]) {
      const auto so = static_cast<std::size_t>(r.Other);
      if (!placed_[so] || (column[so] >= 0 && r.Other < f)) continue;
      held.push_back({f, r.Other, r.Length});
    }
  for (const int f : moving) moved.push_back({f, {xs_[static_cast<std::size_t>(f)], ys_[static_cast<std::size_t>(f)]}});
  const int m = 2 * static_cast<int>(moving.size());
  const auto misfit = [&] { return SpansMisfit(held, xs_, ys_); };
  // Levenberg-Marquardt: a thin triangle's corner moves far for little
  // change of length, where plain Gauss-Newton steps overshoot.
  double cost = misfit();
  double damping = 1e-3;
  Eigen::MatrixXd normal(m, m);
  Eigen::MatrixXd damped(m, m);
  Eigen::VectorXd rhs(m);
  Eigen::VectorXd delta(m);
  Eigen::LDLT<Eigen::MatrixXd> solver(m);
  for (int iteration = 0; iteration < kSettleSteps && cost > 0; ++iteration) {
    normal.setZero();
    rhs.setZero();
    for (const Span& h : held) {
      const auto sa = static_cast<std::size_t>(h.A);
      const auto sb = static_cast<std::size_t>(h.B);
      const double dx = xs_[sb] - xs_[sa];
      const double dy = ys_[sb] - ys_[sa];
      const double d = std::hypot(dx, dy);
      if (!(d > 0)) continue;
      const double w = 1 / TapeError(h.Length);
      const double g[4] = {-dx / d * w, -dy / d * w, dx / d * w, dy / d * w};
      const int cols[4] = {column[sa] < 0 ? -1 : 2 * column[sa], column[sa] < 0 ? -1 : 2 * column[sa] + 1,
                           column[sb] < 0 ? -1 : 2 * column[sb], column[sb] < 0 ? -1 : 2 * column[sb] + 1};
      const double r = (h.Length - d) * w;
      for (int u = 0; u < 4; ++u) {
        if (cols[u] < 0) continue;
        rhs[cols[u]] += g[u] * r;
        for (int v = 0; v < 4; ++v)
          if (cols[v] >= 0) normal(cols[u], cols[v]) += g[u] * g[v];
      }
    }
    const Eigen::VectorXd scale = normal.diagonal().array() + 1e-9;
    bool better = false;
    while (!better && damping < 1e9) {
      damped = normal;
      damped.diagonal() += damping * scale;
      delta = solver.compute(damped).solve(rhs);
      if (!delta.allFinite()) break;
      for (std::size_t k = 0; k < moving.size(); ++k) {
        xs_[static_cast<std::size_t>(moving[k])] += delta[static_cast<Eigen::Index>(2 * k)];
        ys_[static_cast<std::size_t>(moving[k])] += delta[static_cast<Eigen::Index>(2 * k + 1)];
      }
      const double tried = misfit();
      if (tried < cost) {
        better = true;
        damping = std::max(damping / 4, 1e-9);
        const bool settled = cost - tried < kSettledGain * (1 + cost) || delta.cwiseAbs().maxCoeff() < kTyped;
        cost = tried;
        if (settled) iteration = kSettleSteps;
      } else {
        for (std::size_t k = 0; k < moving.size(); ++k) {
          xs_[static_cast<std::size_t>(moving[k])] -= delta[static_cast<Eigen::Index>(2 * k)];
          ys_[static_cast<std::size_t>(moving[k])] -= delta[static_cast<Eigen::Index>(2 * k + 1)];
        }
        damping *= 8;
      }
    }
    if (!better) break;
  }
  for (const int f : moving) column[static_cast<std::size_t>(f)] = -1;
  return HeldWithinTape(held) || SettleWhole(moved);
}

bool TurnSearch::HeldWithinTape(const std::vector<Span>& spans) const {
  return std::all_of(spans.begin(), spans.end(), [&](const Span& h) {
    const auto sa = static_cast<std::size_t>(h.A);
    const auto sb = static_cast<std::size_t>(h.B);
    return std::fabs(std::hypot(xs_[sb] - xs_[sa], ys_[sb] - ys_[sa]) - h.Length) <=
           options_.Slack * TapeAllowance(h.Length);
  });
}

std::vector<int> TurnSearch::AdjustPlaced(std::vector<double>& xs, std::vector<double>& ys,
                                          std::vector<Span>& held) {
  return AdjustPlaced(xs_, ys_, placed_, xs, ys, held);
}

std::vector<int> TurnSearch::AdjustPlaced(const std::vector<double>& x, const std::vector<double>& y,
                                          const std::vector<char>& placed, std::vector<double>& xs,
                                          std::vector<double>& ys, std::vector<Span>& held) const {
  // The start side first, as the adjustment keeps it.
  std::vector<int> corners{start_, Next(start_)};
  for (int k = 0; k < n_; ++k)
    if (placed[static_cast<std::size_t>(k)] && k != start_ && k != Next(start_)) corners.push_back(k);
  // Leaves are adjusted on several threads at once: each its own columns.
  std::vector<int> column(static_cast<std::size_t>(n_), -1);
  xs.resize(corners.size());
  ys.resize(corners.size());
  for (std::size_t k = 0; k < corners.size(); ++k) {
    const auto sc = static_cast<std::size_t>(corners[k]);
    column[sc] = static_cast<int>(k);
    xs[k] = x[sc];
    ys[k] = y[sc];
  }
  held.clear();
  std::vector<Span> network;
  for (const Span& s : spans_) {
    const int a = column[static_cast<std::size_t>(s.A)];
    const int b = column[static_cast<std::size_t>(s.B)];
    if (a < 0 || b < 0) continue;
    held.push_back(s);
    network.push_back({a, b, s.Length});
  }
  AdjustNetwork(xs, ys, network);
  return corners;
}

bool TurnSearch::SettleWhole(std::vector<std::pair<int, XYPair>>& moved) {
  // It costs what settling each window of the network would: weighed so,
  // the search stays bounded whatever the room.
  const int placed = static_cast<int>(std::count(placed_.begin(), placed_.end(), 1));
  weighed_ += std::max(1, placed / static_cast<int>(kSettleWindow + 1));
  if (weighed_ >= options_.MaxWeighed) {
    stopped_ = true;
    return false;
  }
  ++settledWhole_;
  std::vector<double> xs;
  std::vector<double> ys;
  std::vector<Span> held;
  const std::vector<int> corners = AdjustPlaced(xs, ys, held);
  for (std::size_t k = 0; k < corners.size(); ++k) {
    const auto sc = static_cast<std::size_t>(corners[k]);
    moved.push_back({corners[k], {xs_[sc], ys_[sc]}});
    xs_[sc] = xs[k];
    ys_[sc] = ys[k];
  }
  return HeldWithinTape(held);
}

bool TurnSearch::Crossing(int a, int b, int c, int d) const {
  if (a == c || a == d || b == c || b == d) return false;
  const auto sa = static_cast<std::size_t>(a), sb = static_cast<std::size_t>(b);
  const auto sc = static_cast<std::size_t>(c), sd = static_cast<std::size_t>(d);
  if (std::max(xs_[sa], xs_[sb]) < std::min(xs_[sc], xs_[sd]) || std::max(xs_[sc], xs_[sd]) < std::min(xs_[sa], xs_[sb]) ||
      std::max(ys_[sa], ys_[sb]) < std::min(ys_[sc], ys_[sd]) || std::max(ys_[sc], ys_[sd]) < std::min(ys_[sa], ys_[sb]))
    return false;
  const double ab = std::hypot(xs_[sb] - xs_[sa], ys_[sb] - ys_[sa]);
  const double cd = std::hypot(xs_[sd] - xs_[sc], ys_[sd] - ys_[sc]);
  if (!(ab > 0) || !(cd > 0)) return false;
  const auto side = [&](std::size_t p, std::size_t q, std::size_t r, double len) {
    return Cross(xs_[q] - xs_[p], ys_[q] - ys_[p], xs_[r] - xs_[p], ys_[r] - ys_[p]) / len;
  };
  // A corner's side of a line is in doubt by as far as it and the line's
  // ends can move within the tape.
  const double la = Doubt(sa), lb = Doubt(sb), lc = Doubt(sc), ld = Doubt(sd);
  const auto apart = [](double p, double q, double hp, double hq) {
    return (p > kHair + hp && q < -kHair - hq) || (p < -kHair - hp && q > kHair + hq);
  };
  const double lab = std::max(la, lb), lcd = std::max(lc, ld);
  return apart(side(sa, sb, sc, ab), side(sa, sb, sd, ab), lc + lab, ld + lab) &&
         apart(side(sc, sd, sa, cd), side(sc, sd, sb, cd), la + lcd, lb + lcd);
}

bool TurnSearch::SegmentClear(int a, int b, bool wall) const {
  for (int k = 0; k < n_; ++k) {
    const int k2 = Next(k);
    if (!placed_[static_cast<std::size_t>(k)] || !placed_[static_cast<std::size_t>(k2)]) continue;
    if (Crossing(a, b, k, k2)) return false;
  }
  // Diagonals may cross each other, never a wall.
  if (wall)
    for (const Span& d : diagonals_)
      if (Crossing(a, b, d.A, d.B)) return false;
  return true;
}

bool TurnSearch::ConeHolds(int v, int o) const {
  const auto sv = static_cast<std::size_t>(v);
  const auto su = static_cast<std::size_t>(Prev(v));
  const auto sw = static_cast<std::size_t>(Next(v));
  const auto so = static_cast<std::size_t>(o);
  const double ux = xs_[su] - xs_[sv], uy = ys_[su] - ys_[sv];
  const double wx = xs_[sw] - xs_[sv], wy = ys_[sw] - ys_[sv];
  const double dx = xs_[so] - xs_[sv], dy = ys_[so] - ys_[sv];
  const double len = std::hypot(dx, dy);
  if (!(len > 0)) return false;
  if (!(std::hypot(ux, uy) > 0) || !(std::hypot(wx, wy) > 0)) return true;
  // Clockwise, the room lies counter-clockwise from the wall back to the
  // previous corner round to the wall on to the next one.
  const double span = TurnFrom(ux, uy, wx, wy);
  const double at = TurnFrom(ux, uy, dx, dy);
  // The diagonal's direction is in doubt by as far as its ends can move
  // within the tape, the walls' by as far as theirs can.
  const double walls =
      std::max((Doubt(sv) + Doubt(su)) / std::hypot(ux, uy), (Doubt(sv) + Doubt(sw)) / std::hypot(wx, wy));
  const double slack = (0.5 * TapeAllowance(len) + Doubt(sv) + Doubt(so)) / len + walls;
  return at <= span + slack || at >= kTwoPi - slack;
}

bool TurnSearch::Fits(int i) const {
  const auto si = static_cast<std::size_t>(i);
  for (const Reach& r : reaches_[si]) {
    const auto so = static_cast<std::size_t>(r.Other);
    if (!placed_[so]) continue;
    const double d = std::hypot(xs_[so] - xs_[si], ys_[so] - ys_[si]);
    if (std::fabs(d - r.Length) > options_.Slack * TapeAllowance(r.Length)) return false;
  }
  if (!options_.Sight) return Apart(i) && ((!placed_[static_cast<std::size_t>(Prev(i))] || SegmentClear(i, Prev(i), false)) &&
                                           (!placed_[static_cast<std::size_t>(Next(i))] || SegmentClear(i, Next(i), false)));
  // Each measured diagonal leaves its corners into the room.
  for (const int v : {Prev(i), i, Next(i)}) {
    if (!placed_[static_cast<std::size_t>(v)] || !NeighboursPlaced(v)) continue;
    for (const Reach& r : reaches_[static_cast<std::size_t>(v)])
      if (placed_[static_cast<std::size_t>(r.Other)] && !Adjacent(v, r.Other) && !ConeHolds(v, r.Other)) return false;
  }
  for (const Reach& r : reaches_[si])
    if (placed_[static_cast<std::size_t>(r.Other)] && !Adjacent(i, r.Other) && NeighboursPlaced(r.Other) &&
        !ConeHolds(r.Other, i))
      return false;
  if (!Apart(i)) return false;
  // The walls and diagonals it brings cross no wall: the dearest test last.
  for (const int other : {Prev(i), Next(i)})
    if (placed_[static_cast<std::size_t>(other)] && !SegmentClear(i, other, true)) return false;
  for (const Reach& r : reaches_[si])
    if (placed_[static_cast<std::size_t>(r.Other)] && !Adjacent(i, r.Other) && !SegmentClear(i, r.Other, false))
      return false;
  return true;
}

bool TurnSearch::Apart(int i) const {
  const auto si = static_cast<std::size_t>(i);
  const auto nearWall = [&](std::size_t p, std::size_t a, std::size_t b) {
    const double wx = xs_[b] - xs_[a], wy = ys_[b] - ys_[a];
    const double w2 = wx * wx + wy * wy;
    const double t = w2 > 0 ? std::clamp(((xs_[p] - xs_[a]) * wx + (ys_[p] - ys_[a]) * wy) / w2, 0.0, 1.0) : 0;
    const double near = std::hypot(xs_[p] - xs_[a] - t * wx, ys_[p] - ys_[a] - t * wy);
    return near + Doubt(p) + std::max(Doubt(a), Doubt(b)) < kClear;
  };
  for (int k = 0; k < n_; ++k) {
    const auto sk = static_cast<std::size_t>(k);
    if (k == i || !placed_[sk]) continue;
    if (std::hypot(xs_[sk] - xs_[si], ys_[sk] - ys_[si]) + Doubt(sk) + Doubt(si) < kClear) return false;
    const int k2 = Next(k);
    const auto sk2 = static_cast<std::size_t>(k2);
    if (k2 != i && placed_[sk2] && nearWall(si, sk, sk2)) return false;
    for (const int end : {Prev(i), Next(i)}) {
      const auto se = static_cast<std::size_t>(end);
      if (k != end && placed_[se] && nearWall(sk, si, se)) return false;
    }
  }
  return true;
}

void TurnSearch::KeepReached(std::size_t steps) {
  reachedSteps_ = steps;
  reachedX_ = xs_;
  reachedY_ = ys_;
  reachedPlaced_ = placed_;
}

void TurnSearch::Leaf() {
  CPointArray outline(n_, 0);
  double twice = 0;
  for (int k = 0; k < n_; ++k) {
    outline.SetCoordsAt(k, xs_[static_cast<std::size_t>(k)], ys_[static_cast<std::size_t>(k)]);
    const auto a = static_cast<std::size_t>(k);
    const auto b = static_cast<std::size_t>(Next(k));
    twice += xs_[a] * ys_[b] - xs_[b] * ys_[a];
  }
  if (!(twice < 0)) return;
  // Doubting, the leaf's corners are known only as well as the tape lets
  // thin triangles place them: diagonals it takes outside are judged again
  // once it is adjusted to every length.
  const bool inSight = !options_.Sight || DiagonalsRunInside(outline, lines_, true);
  if (!inSight && !options_.Doubt) return;
  double score = 0;
  for (const Span& s : spans_) {
    const auto a = static_cast<std::size_t>(s.A);
    const auto b = static_cast<std::size_t>(s.B);
    const double miss = std::hypot(xs_[b] - xs_[a], ys_[b] - ys_[a]) - s.Length;
    score += miss * miss;
  }
  if (options_.Settle) {
    pending_.push_back({xs_, ys_, score, turns_, order_, fromP_, fromQ_, inSight, {}, {}, 0, false});
    return;
  }
  Keep(score, xs_, ys_);
  Weigh(score, xs_, ys_, turns_, order_, fromP_, fromQ_);
}

void TurnSearch::Weigh(double score, const std::vector<double>& xs, const std::vector<double>& ys,
                       const std::vector<int>& turns, const std::vector<int>& order, const std::vector<int>& fromP,
                       const std::vector<int>& fromQ) {
  // Outlines that differ by a free corner fit alike, but for rounding.
  const double tie = 1e-9 * (1 + bestScore_);
  if (!found_ || score < bestScore_ - tie) {
    found_ = true;
    bestScore_ = score;
    bestX_ = xs;
    bestY_ = ys;
    bestTurns_ = turns;
    freeCorner_ = freeFrom_ = freeTo_ = -1;
    return;
  }
  if (freeCorner_ >= 0 || score > bestScore_ + tie) return;
  for (std::size_t step = 0; step < turns.size(); ++step)
    if (turns[step] != bestTurns_[step]) {
      freeCorner_ = order[step];
      freeFrom_ = fromP[step];
      freeTo_ = fromQ[step];
      otherX_ = xs;
      otherY_ = ys;
      return;
    }
}

void TurnSearch::WeighPending() {
  if (pending_.empty()) return;
  const std::function<void(std::size_t)> adjust = [this](std::size_t k) { Adjust(pending_[k]); };
  if (options_.Share) {
    options_.Share(pending_.size(), adjust);
  } else {
    for (std::size_t k = 0; k < pending_.size(); ++k) adjust(k);
  }
  for (const PendingLeaf& leaf : pending_)
    if (KeepAdjusted(leaf)) Weigh(leaf.Score, leaf.PlacedX, leaf.PlacedY, leaf.Turns, leaf.Order, leaf.FromP, leaf.FromQ);
  pending_.clear();
}

void TurnSearch::Keep(double score, const std::vector<double>& xs, const std::vector<double>& ys) {
  const std::size_t keep = static_cast<std::size_t>(std::max(options_.Keep, 1));
  if (kept_.size() >= keep && !(score < kept_.back().Score)) return;
  const auto at = std::upper_bound(kept_.begin(), kept_.end(), score,
                                   [](double s, const TurnSearch::KeptLeaf& leaf) { return s < leaf.Score; });
  kept_.insert(at, {score, xs, ys});
  if (kept_.size() > keep) kept_.pop_back();
}

void TurnSearch::Adjust(PendingLeaf& leaf) const {
  std::vector<double> xs;
  std::vector<double> ys;
  std::vector<Span> held;
  // Every corner of a leaf is placed.
  const std::vector<int> corners =
      AdjustPlaced(leaf.PlacedX, leaf.PlacedY, std::vector<char>(static_cast<std::size_t>(n_), 1), xs, ys, held);
  std::vector<double>& x = leaf.X;
  std::vector<double>& y = leaf.Y;
  x.assign(static_cast<std::size_t>(n_), 0);
  y.assign(static_cast<std::size_t>(n_), 0);
  for (std::size_t k = 0; k < corners.size(); ++k) {
    x[static_cast<std::size_t>(corners[k])] = xs[k];
    y[static_cast<std::size_t>(corners[k])] = ys[k];
  }
  if (!leaf.InSight) {
    CPointArray adjusted(n_, 0);
    for (int k = 0; k < n_; ++k) adjusted.SetCoordsAt(k, x[static_cast<std::size_t>(k)], y[static_cast<std::size_t>(k)]);
    if (!DiagonalsRunInside(adjusted, lines_, true)) return;
  }
  leaf.Misfit = SpansMisfit(held, x, y);
  leaf.Candidate = true;
}

bool TurnSearch::KeepAdjusted(const PendingLeaf& leaf) {
  if (!leaf.Candidate) return false;
  const std::vector<double>& x = leaf.X;
  const std::vector<double>& y = leaf.Y;
  const double misfit = leaf.Misfit;
  // Leaves that settle into one room are kept once, the best fitting.
  for (auto it = kept_.begin(); it != kept_.end(); ++it) {
    double apart = 0;
    for (std::size_t k = 0; k < x.size(); ++k) apart = std::max(apart, std::hypot(it->X[k] - x[k], it->Y[k] - y[k]));
    if (apart >= kSameRoom) continue;
    if (!(misfit < it->Score)) return true;
    kept_.erase(it);
    break;
  }
  Keep(misfit, x, y);
  return true;
}

}  // namespace

double TapeAllowance(double length) { return kTapeSlack + kTapeShare * std::fabs(length); }

double PlacementLooseness(double x, double y, double ax, double ay, double ra, double bx, double by, double rb) {
  const double d = std::hypot(bx - ax, by - ay);
  if (!(d > 0)) return 0;
  // In the frame of the line through the centres: how far along it the
  // corner lies, and how high above it.
  const double along = ((x - ax) * (bx - ax) + (y - ay) * (by - ay)) / d;
  const double high = std::fabs(Cross(bx - ax, by - ay, x - ax, y - ay)) / d;
  const double da = std::hypot(x - ax, y - ay);
  const double db = std::hypot(x - bx, y - by);
  const double ea = TapeError(ra);
  const double eb = TapeError(rb);
  // The circles meet where along = (a2 - b2 + d2) / 2d and high2 = a2 -
  // along2: the errors move the meeting along the line a little, and
  // change the square of its height by up to `square`; near touching, the
  // height, and the corner with it, moves by its root.
  const double shift = (da * ea + db * eb) / d;
  const double square = 2 * (da * ea * std::fabs(1 - along / d) + std::fabs(along) * db * eb / d);
  const double h2 = high * high;
  const double rise = h2 >= square ? high - std::sqrt(h2 - square) : std::max(high, std::sqrt(h2 + square) - high);
  return std::hypot(shift, rise);
}

TurnSearchResult SearchTurns(int n, const CLineArray& lines, const CPointArray* hint, const TurnSearchOptions& options) {
  TurnSearch search(n, lines, hint, options);
  return search.Run();
}

double SquaredMisses(const CPointArray& outline, const CLineArray& lines, double& worst) {
  std::unordered_map<std::string_view, int> index;
  for (int k = 0; k < outline.Count(); ++k) index.emplace(outline.GetPoint(k)->Name, k);
  double sum = 0;
  worst = 0;
  for (const CLine* line : lines) {
    if (!measured::UsableLength(line->Length)) continue;
    const auto a = index.find(line->Point1);
    const auto b = index.find(line->Point2);
    if (a == index.end() || b == index.end() || a->second == b->second) continue;
    const CPoint& p = *outline.GetPoint(a->second);
    const CPoint& q = *outline.GetPoint(b->second);
    const double miss = std::fabs(std::hypot(q.X - p.X, q.Y - p.Y) - line->Length);
    sum += miss * miss;
    worst = std::max(worst, miss);
  }
  return sum;
}

const CLine* WorstLineBeyondTape(const CPointArray& outline, const CLineArray& lines) {
  std::unordered_map<std::string_view, int> index;
  for (int k = 0; k < outline.Count(); ++k) index.emplace(outline.GetPoint(k)->Name, k);
  const CLine* worst = nullptr;
  double worstBeyond = 0;
  for (const CLine* line : lines) {
    if (!measured::UsableLength(line->Length)) continue;
    const auto a = index.find(line->Point1);
    const auto b = index.find(line->Point2);
    if (a == index.end() || b == index.end()) continue;
    const CPoint& p = *outline.GetPoint(a->second);
    const CPoint& q = *outline.GetPoint(b->second);
    const double beyond = p.IsNotCalculated() || q.IsNotCalculated()
                              ? std::numeric_limits<double>::infinity()
                              : std::fabs(std::hypot(q.X - p.X, q.Y - p.Y) - line->Length) - TapeAllowance(line->Length);
    if (beyond > worstBeyond) {
      worst = line;
      worstBeyond = beyond;
    }
  }
  return worst;
}

bool WithinTape(const CPointArray& outline, const CLineArray& lines) { return !WorstLineBeyondTape(outline, lines); }
