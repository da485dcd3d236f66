// Corner positions from measured lengths. Every corner past the start side
// lies where two circles about placed corners meet; which of the two points
// it takes is decided by completing the rest of the drawing on a copy and
// measuring how badly that completion disagrees with the lengths.
//
// The rules below decide every stored drawing, so they are kept to the
// letter, down to the order in which errors are summed; the speed comes from
// the representation and from not computing a thing twice: corner names are
// mapped to indices once, each corner has its own list of lines, the
// completions run on flat arrays that are reused, never allocated anew, the
// error of a line between two corners the builder has fixed is computed
// once, and a completion that the builder's next corner follows is not run
// again (see Completion).

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "basedraw/construction.h"
#include "platform/progress.h"
#include "model/line.h"
#include "model/pointarray.h"
#include "platform/numbers.h"

namespace {

enum class Strategy { Lines, ByArea, NoCrossing };

// The height search of the orientation test finds a free height within a
// few tries on any real drawing; near a zero reference height it never
// would.
constexpr int kMaxHeightTries = 100;

using Position = CPointArray::CirclePlace;

struct Corner : Position {
  bool Placed = false;
  bool Swapped = false;

  Corner() {
    X = vx::kNoValue;
    Y = vx::kNoValue;
  }

  void SwapCandidates() {
    if (!HasAlternative) return;
    Exchange();
    Swapped = !Swapped;
  }

  void Take(const Position& p) {
    static_cast<Position&>(*this) = p;
    Placed = true;
  }

  static Corner Of(const CPoint& v) {
    Corner c;
    c.X = v.X;
    c.Y = v.Y;
    c.X2 = v.X2;
    c.Y2 = v.Y2;
    c.HasAlternative = v.HasAlternative;
    c.Swapped = v.Swapped;
    c.Placed = !v.IsNotCalculated();
    return c;
  }

  void CopyTo(CPoint& v) const {
    v.X = X;
    v.Y = Y;
    v.X2 = X2;
    v.Y2 = Y2;
    v.HasAlternative = HasAlternative;
    v.Swapped = Swapped;
  }
};

using measured::Reach;
using measured::Span;

using measured::UsableLength;

using vx::SameBits;

// vx::SameAt(a, b, -2), without rounding values far apart: rounding moves
// each by at most 0.005, and below 1e9 two values 0.01 apart are never the
// same to SameValue.
bool SameAtHundredth(double a, double b) {
  if (std::fabs(a - b) > 0.02 && std::fabs(a) < 1e9 && std::fabs(b) < 1e9) return false;
  return vx::SameAt(a, b, -2);
}

// A completion the builder ran from its drawing with one more corner placed
// on trial: the corners it placed after that one, in order, where it put
// them, and its score. A completion only ever depends on where the placed
// corners are. So when the builder then places the first of those corners
// at the same point, the completion from there is the rest of this one, and
// its score is this score.
struct Completion {
  int Corner = -1;
  double X = 0;
  double Y = 0;
  std::vector<int> Order;
  std::vector<double> At;  // x, y of each corner of Order
  std::size_t Next = 0;
  double Score = 0;
  bool Valid = false;

  bool Follows(int corner, double x, double y) const {
    return Valid && Next < Order.size() && Order[Next] == corner && SameBits(At[2 * Next], x) &&
           SameBits(At[2 * Next + 1], y);
  }
};

class Construction {
 public:
  // Works on the first `n` corners of the polygon (fewer when it has fewer);
  // lines naming any other corner count as unplaced.
  Construction(const CPointArray& polygon, const CLineArray& lines, int n);

  // The builder's runs keep every measured diagonal inside the room; what
  // it leaves to the turn of the outline goes to `unsettled`.
  void KeepDiagonalsInside(std::vector<UnsettledCorner>* unsettled) {
    ruled_ = true;
    unsettled_ = unsettled;
  }

  void BridgeGaps() { bridge_ = true; }

  int Size() const { return n_; }
  std::vector<Corner> Corners;

  // A run of a builder on Corners.
  void Build(Strategy strategy, BuildProgress* progress) { Sweep(Corners, strategy, true, progress); }
  // Completion error of `w` under the scorer rules of the strategy; `w` is
  // not changed.
  double Score(const std::vector<Corner>& w, Strategy strategy);
  // The measured lines of corner i whose other corner is placed, in line
  // order.
  void Usable(const std::vector<Corner>& w, int i, std::vector<Reach>& out) const;
  void Choose(std::vector<Corner>& w, int i, const Position& candidate, const std::vector<Reach>& usable, bool byX);
  int IndexOfName(std::string_view name) const;

 private:
  struct Scratch {
    std::vector<Reach> usable;
    std::vector<Position> candidates;
    std::vector<int> ring;
    // Per unplaced corner, its lines to placed corners; and, as bits, the
    // corners with two or more of them.
    std::vector<int> known;
    std::vector<std::uint64_t> ready;

    void SetReady(int i) { ready[static_cast<std::size_t>(i) / 64] |= std::uint64_t{1} << (i % 64); }
    void ClearReady(int i) { ready[static_cast<std::size_t>(i) / 64] &= ~(std::uint64_t{1} << (i % 64)); }
    // The first ready corner from i on, or -1.
    int NextReady(int i) const {
      for (std::size_t word = static_cast<std::size_t>(i) / 64; word < ready.size(); ++word) {
        std::uint64_t bits = ready[word];
        if (word == static_cast<std::size_t>(i) / 64) bits &= ~std::uint64_t{0} << (i % 64);
        if (bits) return static_cast<int>(word * 64) + std::countr_zero(bits);
      }
      return -1;
    }
  };

  void Sweep(std::vector<Corner>& w, Strategy strategy, bool builder, BuildProgress* progress);
  // Score of the builder's drawing `w` with corner i placed on trial,
  // noting the completion among the step's trials.
  double TrialScore(const std::vector<Corner>& w, int i, Strategy strategy);
  // The builder placed corner i for good: the completion from its drawing
  // is the trial at that point, or what is left of the one known before.
  void Commit(const std::vector<Corner>& w, int i);
  // The areas of the placed corners with corner i at its position and at
  // its second one.
  void PlacedAreas(const std::vector<Corner>& w, int i, double& first, double& second, std::vector<int>& ring) const;
  bool Place(std::vector<Corner>& w, int i, Strategy strategy, bool builder, bool& byX, Scratch& s);
  bool PlaceNoCrossing(std::vector<Corner>& w, int i, bool builder, Scratch& s);
  bool PairCandidate(const std::vector<Corner>& w, const Reach& j, const Reach& k, bool fallback, Position& out) const;
  // Where the builder places a corner whose two circles miss. Bridging, at
  // the point that fits both lengths best, however far apart: the
  // adjustment to every length then decides where the corners stand, and
  // the line that misses most names a length typed wrong, where stopping
  // at the gap would leave the rest of the room unplaced and nothing to
  // name. Else a circle inside another is bridged only across a small gap.
  bool Near(const Corner& p, double rp, const Corner& q, double rq, double& x, double& y) const {
    return bridge_ ? CPointArray::NearestToCircles(p.X, p.Y, rp, q.X, q.Y, rq, x, y)
                   : CPointArray::IntersectCirclesNear(p.X, p.Y, rp, q.X, q.Y, rq, x, y);
  }
  // The same for CPointArray::PlaceOnCircles; the scorer's completions
  // leave a corner whose circles miss unplaced.
  CPointArray::CircleMiss Miss(bool builder) const {
    using CircleMiss = CPointArray::CircleMiss;
    return !builder ? CircleMiss::Skip : bridge_ ? CircleMiss::Nearest : CircleMiss::Near;
  }
  // Keeps whichever of the corner's two positions the scorer likes better;
  // `keepOnTie` leaves the current one when both score the same, and the
  // result tells whether they did.
  bool KeepBetterByScore(std::vector<Corner>& w, int i, Strategy strategy, bool keepOnTie);
  // The builder's choice between the two places of corner i, which mirror
  // each other across the line through corners p and q.
  void Settle(std::vector<Corner>& w, int i, int p, int q, Strategy strategy, bool keepOnTie);
  // +1 when the triangle of corner i with p and q must turn the other way
  // than it does for a diagonal to stay inside, -1 when it turns the right
  // way, 0 when nothing is known: the triangle is not closed by measured
  // lines or the room's turn is not known yet.
  int WrongTurn(const std::vector<Corner>& w, int i, int p, int q, double x, double y) const;
  // The turn of the room (the sign of a wall's turn towards the inside),
  // from the first closed triangle.
  void NoteTurn(const std::vector<Corner>& w, int i, int p, int q);
  bool Adjacent(int a, int b) const { return (a + 1) % n_ == b || (b + 1) % n_ == a; }
  bool Measured(int a, int b) const { return pairs_.count(PairKey(a, b)) != 0; }
  static std::uint64_t PairKey(int a, int b) {
    if (a > b) std::swap(a, b);
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) | static_cast<std::uint32_t>(b);
  }

  int n_ = 0;
  std::unordered_map<std::string_view, int> index_;
  std::vector<std::vector<Reach>> reaches_;
  std::vector<Span> spans_;
  std::array<Scratch, 2> scratch_;  // builder level, scorer level
  std::vector<Corner> copy_;
  // Where a completion notes the corners it places, when it does.
  std::vector<int>* trail_ = nullptr;
  // The completion from the builder's drawing, and the trials of this step.
  Completion known_;
  std::vector<Completion> trials_;
  std::size_t trialCount_ = 0;
  // The error of each line, once both its corners are fixed by the builder.
  std::vector<double> spanError_;
  std::vector<char> spanFixed_;
  // The rule that diagonals run inside, for the base drawing's runs.
  bool ruled_ = false;
  bool bridge_ = false;
  int turn_ = 0;
  std::vector<UnsettledCorner>* unsettled_ = nullptr;
  std::unordered_set<std::uint64_t> pairs_;
};

Construction::Construction(const CPointArray& polygon, const CLineArray& lines, int n)
    : n_(std::clamp(n, 0, polygon.Count())) {
  Corners.resize(static_cast<std::size_t>(n_));
  reaches_.resize(static_cast<std::size_t>(n_));
  for (int i = 0; i < n_; ++i) {
    const CPoint& v = *polygon.GetPoint(i);
    Corners[static_cast<std::size_t>(i)] = Corner::Of(v);
    if (!v.Name.empty()) index_.emplace(v.Name, i);
  }
  for (const CLine* line : lines) {
    const int a = IndexOfName(line->Point1);
    const int b = IndexOfName(line->Point2);
    spans_.push_back({a, b, line->Length});
    // A line from a corner to itself never joins two placed corners.
    if (!UsableLength(line->Length) || a < 0 || b < 0 || a == b) continue;
    reaches_[static_cast<std::size_t>(a)].push_back({b, line->Length});
    reaches_[static_cast<std::size_t>(b)].push_back({a, line->Length});
    pairs_.insert(PairKey(a, b));
  }
  copy_.reserve(static_cast<std::size_t>(n_));
  spanError_.assign(spans_.size(), 0);
  spanFixed_.assign(spans_.size(), 0);
}

int Construction::IndexOfName(std::string_view name) const {
  const auto it = index_.find(name);
  return it == index_.end() ? -1 : it->second;
}

void Construction::Usable(const std::vector<Corner>& w, int i, std::vector<Reach>& out) const {
  out.clear();
  for (const Reach& r : reaches_[static_cast<std::size_t>(i)])
    if (w[static_cast<std::size_t>(r.Other)].Placed) out.push_back(r);
}

void Construction::Sweep(std::vector<Corner>& w, Strategy strategy, bool builder, BuildProgress* progress) {
  Scratch& s = scratch_[builder ? 0 : 1];
  const int first = strategy == Strategy::ByArea ? 2 : 0;
  // Only the first corner of a run placed from two lines takes the larger X.
  bool byX = builder;
  // Each scan tries, in corner order, the unplaced corners with two lines to
  // placed ones; they are kept as bits rather than looked for.
  s.known.assign(static_cast<std::size_t>(n_), 0);
  s.ready.assign((static_cast<std::size_t>(n_) + 63) / 64, 0);
  for (int i = first; i < n_; ++i) {
    if (w[static_cast<std::size_t>(i)].Placed) continue;
    int known = 0;
    for (const Reach& r : reaches_[static_cast<std::size_t>(i)])
      if (w[static_cast<std::size_t>(r.Other)].Placed) ++known;
    s.known[static_cast<std::size_t>(i)] = known;
    if (known >= 2) s.SetReady(i);
  }
  for (;;) {
    int placed = -1;
    for (int i = s.NextReady(0); i >= 0 && placed < 0; i = s.NextReady(i + 1)) {
      Usable(w, i, s.usable);
      if (strategy == Strategy::NoCrossing ? PlaceNoCrossing(w, i, builder, s)
                                           : Place(w, i, strategy, builder, byX, s))
        placed = i;
    }
    if (placed < 0) return;
    s.ClearReady(placed);
    for (const Reach& r : reaches_[static_cast<std::size_t>(placed)]) {
      if (r.Other < first || w[static_cast<std::size_t>(r.Other)].Placed) continue;
      if (++s.known[static_cast<std::size_t>(r.Other)] >= 2) s.SetReady(r.Other);
    }
    if (builder) Commit(w, placed);
    else if (trail_) trail_->push_back(placed);
    if (builder && progress && n_ > 10) progress->Step();
  }
}

bool Construction::PairCandidate(const std::vector<Corner>& w, const Reach& j, const Reach& k, bool fallback,
                                 Position& out) const {
  const Corner& a = w[static_cast<std::size_t>(j.Other)];
  const Corner& b = w[static_cast<std::size_t>(k.Other)];
  out = Position();
  switch (CPointArray::IntersectCircles(a.X, a.Y, j.Length, b.X, b.Y, k.Length, out.X, out.Y, out.X2, out.Y2)) {
    case 2:
      out.HasAlternative = true;
      return true;
    case 1:
      out.X2 = out.Y2 = 0;
      return true;
    default:
      break;
  }
  if (!fallback) return false;
  const bool jFirst = j.Other <= k.Other;
  const Reach& lo = jFirst ? j : k;
  const Reach& hi = jFirst ? k : j;
  const Corner& p = w[static_cast<std::size_t>(lo.Other)];
  const Corner& q = w[static_cast<std::size_t>(hi.Other)];
  out = Position();
  return Near(p, lo.Length, q, hi.Length, out.X, out.Y);
}

double LocalError(double x, double y, const std::vector<Reach>& usable, const std::vector<Corner>& w) {
  double sum = 0;
  for (const Reach& r : usable) {
    const Corner& o = w[static_cast<std::size_t>(r.Other)];
    sum += std::fabs(CPointArray::Distance(x, y, o.X, o.Y) - r.Length) / r.Length;
  }
  return sum;
}

bool Construction::Place(std::vector<Corner>& w, int i, Strategy strategy, bool builder, bool& byX, Scratch& s) {
  Corner& p = w[static_cast<std::size_t>(i)];
  if (s.usable.size() == 2) {
    Position candidate;
    if (!PairCandidate(w, s.usable[0], s.usable[1], builder, candidate)) return false;
    if (builder && ruled_ && !byX && candidate.HasAlternative) {
      // The rule decides between the two points: the chooser's rules, which
      // only order them, need not run over the whole drawing.
      const int p0 = s.usable[0].Other;
      const int q0 = s.usable[1].Other;
      const int here = WrongTurn(w, i, p0, q0, candidate.X, candidate.Y);
      const int there = WrongTurn(w, i, p0, q0, candidate.X2, candidate.Y2);
      if (here != 0 && there != 0 && here != there) {
        Position pos = candidate;
        if (here > 0) pos.Exchange();
        p.Take(pos);
        return true;
      }
    }
    if (builder) {
      Choose(w, i, candidate, s.usable, byX);
      byX = false;
      Settle(w, i, s.usable[0].Other, s.usable[1].Other, strategy, true);
    } else if (strategy == Strategy::Lines) {
      p.Take(candidate);
    } else {
      Choose(w, i, candidate, s.usable, false);
    }
    return true;
  }

  s.candidates.clear();
  for (std::size_t j = 0; j < s.usable.size(); ++j)
    for (std::size_t k = j + 1; k < s.usable.size(); ++k) {
      Position c;
      if (PairCandidate(w, s.usable[j], s.usable[k], builder, c)) s.candidates.push_back(c);
    }
  if (s.candidates.empty()) return false;

  if (builder && strategy == Strategy::Lines) {
    // Every position of every candidate is weighed by a full completion.
    std::size_t best = 0;
    bool bestSecond = false;
    double bestError = 0;
    for (std::size_t c = 0; c < s.candidates.size(); ++c) {
      p.Take(s.candidates[c]);
      const double e = TrialScore(w, i, strategy);
      if (c == 0 || e < bestError) {
        bestError = e;
        best = c;
        bestSecond = false;
      }
      if (!p.HasAlternative) continue;
      p.SwapCandidates();
      const double e2 = TrialScore(w, i, strategy);
      if (e2 < bestError) {
        bestError = e2;
        best = c;
        bestSecond = true;
      }
    }
    Position chosen = s.candidates[best];
    if (bestSecond) chosen.Exchange();
    p.Take(chosen);
    NoteTurn(w, i, s.usable[0].Other, s.usable[1].Other);
    return true;
  }

  // The candidate closest to its own lines wins; the earliest on ties.
  std::size_t winner = 0;
  double winnerScore = 0;
  for (std::size_t c = 0; c < s.candidates.size(); ++c) {
    Position& cand = s.candidates[c];
    const double e1 = LocalError(cand.X, cand.Y, s.usable, w);
    double score = e1;
    if (e1 > 0 && cand.HasAlternative) {
      cand.Exchange();
      const double e2 = LocalError(cand.X, cand.Y, s.usable, w);
      if (e1 < e2) cand.Exchange();
      score = std::min(e1, e2);
    }
    if (c == 0 || score < winnerScore) {
      winner = c;
      winnerScore = score;
    }
  }
  p.Take(s.candidates[winner]);
  if (builder) {
    KeepBetterByScore(w, i, strategy, false);
    NoteTurn(w, i, s.usable[0].Other, s.usable[1].Other);
  }
  return true;
}

bool Construction::PlaceNoCrossing(std::vector<Corner>& w, int i, bool builder, Scratch& s) {
  for (std::size_t j = 0; j < s.usable.size(); ++j)
    for (std::size_t k = j + 1; k < s.usable.size(); ++k) {
      const Reach& rj = s.usable[j];
      const Reach& rk = s.usable[k];
      const Corner& oj = w[static_cast<std::size_t>(rj.Other)];
      const Corner& ok = w[static_cast<std::size_t>(rk.Other)];
      if (CPointArray::Distance(oj.X, oj.Y, ok.X, ok.Y) > rj.Length + rk.Length) continue;
      const bool jFirst = rj.Other <= rk.Other;
      const Reach& lo = jFirst ? rj : rk;
      const Reach& hi = jFirst ? rk : rj;
      const Corner& a = w[static_cast<std::size_t>(lo.Other)];
      const Corner& b = w[static_cast<std::size_t>(hi.Other)];
      const std::optional<CPointArray::CirclePlace> at = CPointArray::PlaceOnCircles(
          a.X, a.Y, lo.Length, b.X, b.Y, hi.Length, lo.Other < i && i < hi.Other, Miss(builder));
      if (!at) continue;
      w[static_cast<std::size_t>(i)].Take(*at);
      if (builder) Settle(w, i, lo.Other, hi.Other, Strategy::NoCrossing, true);
      return true;
    }
  return false;
}

bool Construction::KeepBetterByScore(std::vector<Corner>& w, int i, Strategy strategy, bool keepOnTie) {
  Corner& p = w[static_cast<std::size_t>(i)];
  if (!p.HasAlternative) return false;
  const double e1 = TrialScore(w, i, strategy);
  p.SwapCandidates();
  const double e2 = TrialScore(w, i, strategy);
  if (keepOnTie ? !(e1 > e2) : e1 < e2) p.SwapCandidates();
  return e1 == e2;
}

// Twice the signed area of the triangle a, b, c, or 0 when it is too thin to
// tell a side (the corner lies on the line, to rounding).
double Turn(double ax, double ay, double bx, double by, double cx, double cy) {
  const double cross = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
  const double scale = std::hypot(bx - ax, by - ay) * std::hypot(cx - ax, cy - ay);
  return std::fabs(cross) <= 1e-9 * scale ? 0 : cross;
}

int SignOf(double v) { return (v > 0) - (v < 0); }

int Construction::WrongTurn(const std::vector<Corner>& w, int i, int p, int q, double x, double y) const {
  if (turn_ == 0 || !(Adjacent(p, q) || Measured(p, q))) return 0;
  // A triangle of measured lines runs inside the room when its diagonals
  // do, so the room lies on its side of each of its walls.
  const auto at = [&](int k, double& kx, double& ky) {
    if (k == i) {
      kx = x;
      ky = y;
    } else {
      kx = w[static_cast<std::size_t>(k)].X;
      ky = w[static_cast<std::size_t>(k)].Y;
    }
  };
  const int corners[3][3] = {{p, q, i}, {i, p, q}, {i, q, p}};
  for (const auto& t : corners) {
    int u = t[0];
    int v = t[1];
    if (!Adjacent(u, v)) continue;
    if ((u + 1) % n_ != v) std::swap(u, v);
    double ux = 0, uy = 0, vx_ = 0, vy = 0, tx = 0, ty = 0;
    at(u, ux, uy);
    at(v, vx_, vy);
    at(t[2], tx, ty);
    const int side = SignOf(Turn(ux, uy, vx_, vy, tx, ty));
    if (side == 0) return 0;
    return side == turn_ ? -1 : 1;
  }
  // A triangle of diagonals alone lies inside the room as well: its corners
  // taken in the outline's order turn as the room's walls do.
  int order[3] = {i, p, q};
  std::sort(std::begin(order), std::end(order));
  double ax = 0, ay = 0, bx = 0, by = 0, cx = 0, cy = 0;
  at(order[0], ax, ay);
  at(order[1], bx, by);
  at(order[2], cx, cy);
  const int side = SignOf(Turn(ax, ay, bx, by, cx, cy));
  if (side == 0) return 0;
  return side == turn_ ? -1 : 1;
}

void Construction::NoteTurn(const std::vector<Corner>& w, int i, int p, int q) {
  if (!ruled_ || turn_ != 0) return;
  // The first such triangle is placed before the room's side is known: the
  // turn it has is the room's, whichever it is.
  turn_ = 1;
  const Corner& c = w[static_cast<std::size_t>(i)];
  const int wrong = WrongTurn(w, i, p, q, c.X, c.Y);
  turn_ = wrong == 0 ? 0 : (wrong > 0 ? -1 : 1);
}

void Construction::Settle(std::vector<Corner>& w, int i, int p, int q, Strategy strategy, bool keepOnTie) {
  if (!ruled_) {
    KeepBetterByScore(w, i, strategy, keepOnTie);
    return;
  }
  Corner& c = w[static_cast<std::size_t>(i)];
  if (c.HasAlternative) {
    const int here = WrongTurn(w, i, p, q, c.X, c.Y);
    const int there = WrongTurn(w, i, p, q, c.X2, c.Y2);
    if (here != 0 && there != 0 && here != there) {
      // A diagonal would leave the room at one of the two places: the
      // lengths need not be asked.
      if (here > 0) c.SwapCandidates();
    } else if (KeepBetterByScore(w, i, strategy, keepOnTie)) {
      // Both places fit alike. With nothing placed off the line p-q, they
      // are one drawing and its mirror image, which the end sets right.
      const Corner& cp = w[static_cast<std::size_t>(p)];
      const Corner& cq = w[static_cast<std::size_t>(q)];
      bool offLine = false;
      for (int k = 0; k < n_ && !offLine; ++k) {
        const Corner& o = w[static_cast<std::size_t>(k)];
        offLine = k != i && o.Placed && Turn(cp.X, cp.Y, cq.X, cq.Y, o.X, o.Y) != 0;
      }
      if (offLine) {
        const int prev = (i + n_ - 1) % n_;
        const int next = (i + 1) % n_;
        const Corner& a = w[static_cast<std::size_t>(prev)];
        const Corner& b = w[static_cast<std::size_t>(next)];
        if (turn_ != 0 && a.Placed && b.Placed && prev != i && next != i) {
          // A room's wall turns towards the inside at a convex corner.
          const int now = SignOf(Turn(a.X, a.Y, c.X, c.Y, b.X, b.Y));
          const int other = SignOf(Turn(a.X, a.Y, c.X2, c.Y2, b.X, b.Y));
          if (now != turn_ && other == turn_) c.SwapCandidates();
        }
        if (unsettled_) unsettled_->push_back({i, p, q});
      }
    }
  }
  NoteTurn(w, i, p, q);
}

void Construction::PlacedAreas(const std::vector<Corner>& w, int i, double& first, double& second,
                               std::vector<int>& ring) const {
  ring.clear();
  for (int k = 0; k < n_; ++k)
    if (w[static_cast<std::size_t>(k)].Placed) ring.push_back(k);
  const std::size_t r = ring.size();
  first = second = 0;
  if (r < 2) return;
  // The shoelace of CPointArray::GetArea, over the placed corners only, for
  // both positions of corner i at once; the terms and their order are those
  // of two separate passes.
  const Corner& p = w[static_cast<std::size_t>(i)];
  const auto x = [&](int k, bool alt) { return k == i ? (alt ? p.X2 : p.X) : w[static_cast<std::size_t>(k)].X; };
  const auto y = [&](int k, bool alt) { return k == i ? (alt ? p.Y2 : p.Y) : w[static_cast<std::size_t>(k)].Y; };
  double s1 = 0;
  double s2 = 0;
  for (std::size_t t = 0; t < r; ++t) {
    const int cur = ring[t];
    const int prev = ring[(t + r - 1) % r];
    const int next = ring[(t + 1) % r];
    s1 += x(cur, false) * (y(prev, false) - y(next, false));
    s2 += x(cur, true) * (y(prev, true) - y(next, true));
  }
  first = std::fabs(s1 * 0.5);
  second = std::fabs(s2 * 0.5);
}

void Construction::Choose(std::vector<Corner>& w, int i, const Position& candidate, const std::vector<Reach>& usable,
                          bool byX) {
  Corner& p = w[static_cast<std::size_t>(i)];
  if (byX) {
    Position pos = candidate;
    if (pos.HasAlternative && pos.X2 > pos.X) pos.Exchange();
    p.Take(pos);
    return;
  }
  if (!candidate.HasAlternative) {
    // A stale second position must not come back through the coincidence
    // swap below.
    p.Take(Position{candidate.X, candidate.Y, p.X2, p.Y2, false});
  } else {
    p.Take(candidate);
    // The side that gives the placed corners the larger area; equal areas
    // give the second position.
    double a1 = 0;
    double a2 = 0;
    PlacedAreas(w, i, a1, a2, scratch_[1].ring);
    if (!(a1 > a2)) p.SwapCandidates();
    // Then the position that misses its own lines by less, in two passes.
    auto misfit = [&]() {
      double sum = 0;
      for (const Reach& r : usable) {
        const Corner& o = w[static_cast<std::size_t>(r.Other)];
        const double d = CPointArray::Distance(p.X, p.Y, o.X, o.Y);
        if (d == 0) break;
        if (!vx::SameValue(vx::RoundTo(d, -2), r.Length)) sum += std::fabs(d - r.Length) / d;
      }
      return sum;
    };
    const double first = misfit();
    if (first != 0) {
      p.SwapCandidates();
      const double second = misfit();
      if (second != 0 && second > first) p.SwapCandidates();
    }
  }
  // A corner that lands on another one takes its other position.
  int here = 0;
  for (int k = 0; k < n_; ++k) {
    const Corner& o = w[static_cast<std::size_t>(k)];
    if (SameAtHundredth(o.X, p.X) && SameAtHundredth(o.Y, p.Y)) ++here;
  }
  if (here >= 2) p.SwapCandidates();
  p.HasAlternative = candidate.HasAlternative;
}

double Construction::Score(const std::vector<Corner>& w, Strategy strategy) {
  copy_.assign(w.begin(), w.end());
  Sweep(copy_, strategy, false, nullptr);
  const Corner missing;
  double sum = 0;
  for (const Span& line : spans_) {
    // Lengths of 0 or less have no relative error (and would divide by 0).
    if (!(line.Length > 0) || !std::isfinite(line.Length)) continue;
    const Corner& a = line.A >= 0 ? copy_[static_cast<std::size_t>(line.A)] : missing;
    const Corner& b = line.B >= 0 ? copy_[static_cast<std::size_t>(line.B)] : missing;
    const double d = vx::RoundTo(CPointArray::Distance(a.X, a.Y, b.X, b.Y), -1);
    if (!vx::SameValue(d, line.Length)) sum += std::fabs(d - line.Length) / line.Length;
  }
  return sum;
}

double Construction::TrialScore(const std::vector<Corner>& w, int i, Strategy strategy) {
  if (trialCount_ == trials_.size()) trials_.emplace_back();
  Completion& trial = trials_[trialCount_++];
  const Corner& p = w[static_cast<std::size_t>(i)];
  trial.Corner = i;
  trial.X = p.X;
  trial.Y = p.Y;
  trial.Valid = true;
  if (known_.Follows(i, p.X, p.Y)) {
    trial.Order.assign(known_.Order.begin(), known_.Order.end());
    trial.At.assign(known_.At.begin(), known_.At.end());
    trial.Next = known_.Next + 1;
    trial.Score = known_.Score;
    return trial.Score;
  }

  copy_.assign(w.begin(), w.end());
  trial.Order.clear();
  trail_ = &trial.Order;
  Sweep(copy_, strategy, false, nullptr);
  trail_ = nullptr;
  trial.At.clear();
  for (const int k : trial.Order) {
    trial.At.push_back(copy_[static_cast<std::size_t>(k)].X);
    trial.At.push_back(copy_[static_cast<std::size_t>(k)].Y);
  }
  trial.Next = 0;

  // Score's sum, term by term in the same order; a term of 0 adds nothing.
  const Corner missing;
  const auto fixed = [&](int k) { return k < 0 || (k != i && w[static_cast<std::size_t>(k)].Placed); };
  double sum = 0;
  for (std::size_t k = 0; k < spans_.size(); ++k) {
    if (spanFixed_[k]) {
      sum += spanError_[k];
      continue;
    }
    const Span& line = spans_[k];
    double error = 0;
    if (line.Length > 0 && std::isfinite(line.Length)) {
      const Corner& a = line.A >= 0 ? copy_[static_cast<std::size_t>(line.A)] : missing;
      const Corner& b = line.B >= 0 ? copy_[static_cast<std::size_t>(line.B)] : missing;
      const double d = vx::RoundTo(CPointArray::Distance(a.X, a.Y, b.X, b.Y), -1);
      if (!vx::SameValue(d, line.Length)) error = std::fabs(d - line.Length) / line.Length;
    }
    if (fixed(line.A) && fixed(line.B)) {
      spanError_[k] = error;
      spanFixed_[k] = 1;
    }
    sum += error;
  }
  trial.Score = sum;
  return sum;
}

void Construction::Commit(const std::vector<Corner>& w, int i) {
  const Corner& p = w[static_cast<std::size_t>(i)];
  bool found = false;
  for (std::size_t t = 0; t < trialCount_ && !found; ++t) {
    Completion& trial = trials_[t];
    if (trial.Corner == i && SameBits(trial.X, p.X) && SameBits(trial.Y, p.Y)) {
      std::swap(known_, trial);
      found = true;
    }
  }
  if (!found) {
    if (trialCount_ == 0 && known_.Follows(i, p.X, p.Y)) ++known_.Next;
    else known_.Valid = false;
  }
  trialCount_ = 0;
}

// Turns the polygon over when its interior lies on the negative-X side of
// the start side: a horizontal ray from just right of the Y axis crosses
// the outline an odd number of times only when the room is on its side.
void FaceRoomRight(CPointArray& polygon, int second) {
  const double ry = polygon.GetPoint(second)->Y;
  double k = 2.0;
  for (int tries = 0; tries < kMaxHeightTries && !polygon.SelectByXY(0, ry / k, true, false).Empty(); ++tries)
    k += 0.3;
  const double y = ry / k;
  CFloatPoint lo;
  CFloatPoint hi;
  polygon.GetBounds(lo, hi);
  const CFloatPointArray cuts =
      polygon.IntersectLine(CFloatPoint(1.0, y), CFloatPoint(hi.X + 100.0, y), true, false, false);
  if (cuts.Count() % 2 != 0) return;
  // Unplaced corners keep their no-value mark.
  for (CPoint* v : polygon)
    if (!v->IsNotCalculated()) v->X = -v->X;
}

void RunBuilder(CPointArray& polygon, Strategy strategy, int start, double x1, double y1, double x2, double y2, int n,
                const CLineArray& lines, BuildProgress* progress, RoomRule* rule = nullptr) {
  polygon.Clear();
  polygon.NameOffset = 0;
  polygon.UnnamedCount = 0;
  polygon.Complete = false;
  for (int i = 0; i < n; ++i) polygon.Append(std::make_unique<CPoint>(CPointArray::PointNameByIndex(i)));
  if (n <= 0 || start < 0 || start >= n) return;
  // A start side without a length fixes nothing.
  const bool noValue = x1 == vx::kNoValue || y1 == vx::kNoValue || x2 == vx::kNoValue || y2 == vx::kNoValue;
  if (noValue || !(CPointArray::Distance(x1, y1, x2, y2) > 0)) return;

  Construction c(polygon, lines, n);
  if (rule && rule->DiagonalsInside) c.KeepDiagonalsInside(&rule->Unsettled);
  if (rule && rule->Bridge) c.BridgeGaps();
  const int second = (start + 1) % n;
  c.Corners[static_cast<std::size_t>(start)].Take(Position{x1, y1, 0, 0, false});
  if (second != start) c.Corners[static_cast<std::size_t>(second)].Take(Position{x2, y2, 0, 0, false});
  c.Build(strategy, progress);

  bool complete = true;
  for (int i = 0; i < n; ++i) {
    const Corner& built = c.Corners[static_cast<std::size_t>(i)];
    complete = complete && built.Placed;
    if (built.Placed) built.CopyTo(*polygon.GetPoint(i));
  }
  if (strategy != Strategy::NoCrossing) FaceRoomRight(polygon, second);
  polygon.Complete = complete;
}

}  // namespace

void BuildRoom(CPointArray& polygon, int strategy, int start, double length, int n, const CLineArray& lines,
               BuildProgress* progress, RoomRule* rule) {
  if (rule) rule->Unsettled.clear();
  const Strategy kind = strategy == 2 ? Strategy::ByArea : strategy == 3 ? Strategy::NoCrossing : Strategy::Lines;
  RunBuilder(polygon, kind, kind == Strategy::ByArea ? 0 : start, 0, 0, 0, length, n, lines, progress, rule);
}

void CPointArray::BuildFromLines(int start, double x1, double y1, double x2, double y2, int n,
                                 const CLineArray& lines, BuildProgress* progress) {
  RunBuilder(*this, Strategy::Lines, start, x1, y1, x2, y2, n, lines, progress);
}

void CPointArray::BuildFromLinesByArea(double x1, double y1, double x2, double y2, int n, const CLineArray& lines,
                                       BuildProgress* progress) {
  RunBuilder(*this, Strategy::ByArea, 0, x1, y1, x2, y2, n, lines, progress);
}

void CPointArray::BuildFromLinesNoCrossing(int start, double x1, double y1, double x2, double y2, int n,
                                           const CLineArray& lines, BuildProgress* progress) {
  RunBuilder(*this, Strategy::NoCrossing, start, x1, y1, x2, y2, n, lines, progress);
}

double CPointArray::CompletionError(int n, const CLineArray& lines) const {
  Construction c(*this, lines, n);
  return c.Score(c.Corners, Strategy::Lines);
}

double CPointArray::CompletionErrorByArea(int n, const CLineArray& lines) const {
  Construction c(*this, lines, n);
  return c.Score(c.Corners, Strategy::ByArea);
}

double CPointArray::CompletionErrorNoCrossing(int n, const CLineArray& lines) const {
  Construction c(*this, lines, n);
  return c.Score(c.Corners, Strategy::NoCrossing);
}

void CPointArray::ChooseVertexCandidate(CPoint& corner, const CPoint& candidate, const CObectView<CLine>& usable,
                                        bool byX) {
  const int i = IndexOf(&corner);
  if (i < 0) return;
  const CLineArray none;
  Construction c(*this, none, Count());
  std::vector<Reach> reaches;
  for (const CLine* line : usable) {
    const int other = c.IndexOfName(line->OtherVertex(corner.Name));
    if (other >= 0) reaches.push_back({other, line->Length});
  }
  c.Choose(c.Corners, i, Position{candidate.X, candidate.Y, candidate.X2, candidate.Y2, candidate.HasAlternative},
           reaches, byX);
  c.Corners[static_cast<std::size_t>(i)].CopyTo(corner);
}

std::string CPointArray::ListUnbuiltTriangles(const CLineArray& lines, int perRow) const {
  Construction c(*this, lines, Count());
  std::vector<Reach> usable;
  std::string text;
  int onRow = 0;
  for (int i = 0; i < c.Size(); ++i) {
    if (c.Corners[static_cast<std::size_t>(i)].Placed) continue;
    c.Usable(c.Corners, i, usable);
    for (std::size_t j = 0; j < usable.size(); ++j)
      for (std::size_t k = j + 1; k < usable.size(); ++k) {
        std::array<std::string, 3> names{GetPoint(i)->Name, GetPoint(usable[j].Other)->Name,
                                         GetPoint(usable[k].Other)->Name};
        std::sort(names.begin(), names.end());
        if (!text.empty() && onRow > 0) text += ", ";
        text += names[0] + names[1] + names[2];
        if (++onRow == perRow) {
          onRow = 0;
          text += "\n";
        }
      }
  }
  return text;
}

namespace measured {

bool UsableLength(double length) { return !(length == vx::kNoValue) && length > 0 && std::isfinite(length); }

std::vector<Span> Spans(int n, const CLineArray& lines) {
  std::unordered_map<std::string, int> index;
  for (int k = 0; k < n; ++k) index.emplace(CPointArray::PointNameByIndex(k), k);
  const auto at = [&](const std::string& name) {
    const auto it = index.find(name);
    return it == index.end() ? -1 : it->second;
  };
  std::vector<Span> spans;
  for (const CLine* line : lines) {
    const int a = at(line->Point1);
    const int b = at(line->Point2);
    if (UsableLength(line->Length) && a >= 0 && b >= 0 && a != b) spans.push_back({a, b, line->Length});
  }
  return spans;
}

std::vector<std::vector<Reach>> Reaches(int n, const std::vector<Span>& spans) {
  std::vector<std::vector<Reach>> reaches(static_cast<std::size_t>(std::max(n, 0)));
  for (const Span& s : spans) {
    reaches[static_cast<std::size_t>(s.A)].push_back({s.B, s.Length});
    reaches[static_cast<std::size_t>(s.B)].push_back({s.A, s.Length});
  }
  return reaches;
}

std::vector<std::vector<Reach>> Reaches(int n, const CLineArray& lines) { return Reaches(n, Spans(n, lines)); }

int Placeable(int start, const std::vector<std::vector<Reach>>& reaches) {
  const int n = static_cast<int>(reaches.size());
  if (start < 0 || start >= n) return 0;
  std::vector<char> placed(static_cast<std::size_t>(n), 0);
  std::vector<int> known(static_cast<std::size_t>(n), 0);
  std::vector<int> ready = {start};
  if (n > 1) ready.push_back((start + 1) % n);
  for (const int v : ready) placed[static_cast<std::size_t>(v)] = 1;
  // Each corner is taken once, each of its lines counted once from each
  // end: linear in the lines.
  for (std::size_t k = 0; k < ready.size(); ++k)
    for (const Reach& r : reaches[static_cast<std::size_t>(ready[k])]) {
      const auto so = static_cast<std::size_t>(r.Other);
      if (!placed[so] && ++known[so] >= 2) {
        placed[so] = 1;
        ready.push_back(r.Other);
      }
    }
  return static_cast<int>(ready.size());
}

}  // namespace measured
