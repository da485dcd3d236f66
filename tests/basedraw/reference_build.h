// The construction rules written out plainly, step by step as they read:
// names looked up in the lists, a deep copy of the polygon for every
// completion, temporary polygons for the areas. Slow, and for that reason
// a good witness that the fast construction gives the same drawings.
#pragma once

#include <cmath>
#include <memory>
#include <vector>

#include "model/line.h"
#include "model/pointarray.h"
#include "platform/numbers.h"

namespace reference {

enum class Kind { Lines, ByArea, NoCrossing };

// A corner counts as placed as soon as IsNotCalculated is false, so Build marks a corner placed
// just by writing its coordinates.
inline bool Placed(const CPoint& v) { return !v.IsNotCalculated(); }

// Measured lines of the corner whose other corner is placed, in list order.
inline std::vector<const CLine*> Usable(const CPointArray& poly, const CPoint& v, const CLineArray& lines) {
  std::vector<const CLine*> usable;
  for (const CLine* line : lines.LinesAtVertex(v.Name)) {
    // Unmeasured lines are skipped, and so is any length that is not above zero; the negated
    // comparison also rejects NaN.
    if (line->IsNotMeasured() || !(line->Length > 0)) continue;
    const CPoint* other = poly.FindByName(line->OtherVertex(v.Name));
    // A line is usable only when its far corner exists in the polygon and already has a position,
    // because that corner is the centre of a circle.
    if (other && Placed(*other)) usable.push_back(line);
  }
  return usable;
}

// Callers pass only lines returned by Usable, so the far corner was found there.
inline const CPoint& OtherOf(const CPointArray& poly, const CPoint& v, const CLine* line) {
  return *poly.FindByName(line->OtherVertex(v.Name));
}

// Copies both candidate positions and the alternative flag, leaving the name and every other field
// of v untouched.
inline void TakePositions(CPoint& v, const CPoint& c) {
  v.X = c.X;
  v.Y = c.Y;
  v.X2 = c.X2;
  v.Y2 = c.Y2;
  v.HasAlternative = c.HasAlternative;
}

// Intersects the circles around the two far corners, with the line lengths as radii. Two meeting
// points give a candidate with an alternative, one gives a single position. With no meeting point,
// only the builder (fallback) takes the nearest approach, centred on whichever corner comes first
// in the list. Otherwise it returns false.
inline bool PairCandidate(const CPointArray& poly, const CPoint& v, const CLine* j, const CLine* k, bool fallback,
                          CPoint& c) {
  const CPoint& a = OtherOf(poly, v, j);
  const CPoint& b = OtherOf(poly, v, k);
  c = CPoint();
  c.X2 = c.Y2 = 0;
  const int meet = CPointArray::IntersectCircles(a.X, a.Y, j->Length, b.X, b.Y, k->Length, c.X, c.Y, c.X2, c.Y2);
  if (meet == 2) {
    c.HasAlternative = true;
    return true;
  }
  // IntersectCircles may have written the second pair, so it is cleared for the single-point and
  // no-point results.
  c.X2 = c.Y2 = 0;
  if (meet == 1) return true;
  if (!fallback) return false;
  const bool aFirst = poly.IndexOf(&a) <= poly.IndexOf(&b);
  return aFirst ? CPointArray::IntersectCirclesNear(a.X, a.Y, j->Length, b.X, b.Y, k->Length, c.X, c.Y)
                : CPointArray::IntersectCirclesNear(b.X, b.Y, k->Length, a.X, a.Y, j->Length, c.X, c.Y);
}

// Builds the area only from placed corners, copied in list order into a temporary polygon.
inline double PlacedArea(const CPointArray& poly) {
  CPointArray placed;
  for (const CPoint* v : poly)
    if (Placed(*v)) placed.AddCopy(*v);
  return placed.GetArea();
}

// With byX, the candidate with the larger X becomes the main one: X=10, X2=30 ends with p.X=30.
// Otherwise the larger placed area decides first. Then a misfit pass may swap to the other
// candidate, and a final swap avoids a position already occupied.
inline void Choose(CPointArray& poly, CPoint& p, const CPoint& c, const std::vector<const CLine*>& usable, bool byX) {
  if (byX) {
    TakePositions(p, c);
    if (c.HasAlternative && c.X2 > c.X) {
      std::swap(p.X, p.X2);
      std::swap(p.Y, p.Y2);
    }
  } else {
    if (!c.HasAlternative) {
      p.X = c.X;
      p.Y = c.Y;
    } else {
      TakePositions(p, c);
      const double a1 = PlacedArea(poly);
      p.SwapCandidates();
      const double a2 = PlacedArea(poly);
      if (a1 > a2) p.SwapCandidates();
      auto pass = [&] {
        double sum = 0;
        for (const CLine* line : usable) {
          const CPoint& o = OtherOf(poly, p, line);
          const double d = CPointArray::Distance(p.X, p.Y, o.X, o.Y);
          // A far corner lying exactly on the candidate ends the sum early rather than dividing by
          // zero.
          if (d == 0) break;
          if (!vx::SameValue(vx::RoundTo(d, -2), line->Length)) sum += std::fabs(d - line->Length) / d;
        }
        return sum;
      };
      const double first = pass();
      // The alternative is only tried when the first candidate misfits. It is kept unless it
      // misfits by more, so a zero-misfit alternative always wins.
      if (first != 0) {
        p.SwapCandidates();
        const double second = pass();
        if (second != 0 && second > first) p.SwapCandidates();
      }
    }
    // Two or more corners found at the chosen position means the candidate coincides with another
    // corner, so the other candidate is taken.
    if (poly.SelectByXY(p.X, p.Y, false, false).Count() >= 2) p.SwapCandidates();
  }
  // SwapCandidates leaves the flag as it was, so it is restored from the candidate here, also in
  // the byX branch.
  p.HasAlternative = c.HasAlternative;
}

// Relative misfit of the position at against each usable line of v. For a line of 100 whose far
// corner is 103 away, this adds 0.03.
inline double LocalError(const CPointArray& poly, const CPoint& at, const CPoint& v,
                         const std::vector<const CLine*>& usable) {
  double sum = 0;
  for (const CLine* line : usable) {
    const CPoint& o = OtherOf(poly, v, line);
    sum += std::fabs(CPointArray::Distance(at.X, at.Y, o.X, o.Y) - line->Length) / line->Length;
  }
  return sum;
}

// Declared ahead because Score sweeps and the sweep places corners that Score again. With builder
// false, Place and PlaceNoCrossing never score, so the nesting stops at one level.
void Sweep(CPointArray& poly, int n, const CLineArray& lines, Kind kind, bool builder);

// Completes a deep copy by the scorer rules and sums the relative misfits.
inline double Score(const CPointArray& poly, int n, const CLineArray& lines, Kind kind) {
  // The trial completion runs on a deep copy, so scoring never moves a corner of poly.
  CPointArray copy(poly);
  Sweep(copy, n, lines, kind, false);
  double sum = 0;
  for (const CLine* line : lines) {
    if (!(line->Length > 0)) continue;
    const CPoint* a = copy.FindByName(line->Point1);
    const CPoint* b = copy.FindByName(line->Point2);
    // A corner missing from the copy is measured as a default-constructed point.
    const CPoint none;
    if (!a) a = &none;
    if (!b) b = &none;
    // Distances are rounded with RoundTo(…, -1) before comparing, so a near match costs nothing.
    // Each misfit is divided by the line length.
    const double d = vx::RoundTo(CPointArray::Distance(a->X, a->Y, b->X, b->Y), -1);
    if (!vx::SameValue(d, line->Length)) sum += std::fabs(d - line->Length) / line->Length;
  }
  return sum;
}

// Scores a full completion with each candidate. With keepOnTie, the first is kept unless the
// second is strictly better. Without it, the second stays unless the first is strictly better. For
// e1=e2=0.2, the first case keeps the first candidate and the second case keeps the second.
inline void KeepBetter(CPointArray& poly, CPoint& p, int n, const CLineArray& lines, Kind kind, bool keepOnTie) {
  if (!p.HasAlternative) return;
  const double e1 = Score(poly, n, lines, kind);
  p.SwapCandidates();
  const double e2 = Score(poly, n, lines, kind);
  if (keepOnTie ? !(e1 > e2) : e1 < e2) p.SwapCandidates();
}

inline bool Place(CPointArray& poly, CPoint& p, const std::vector<const CLine*>& usable, int n,
                  const CLineArray& lines, Kind kind, bool builder, bool& byX) {
  // Exactly two usable lines give one pair. byX is true only for the first corner the builder
  // places in a sweep.
  if (usable.size() == 2) {
    CPoint c;
    if (!PairCandidate(poly, p, usable[0], usable[1], builder, c)) return false;
    if (builder) {
      Choose(poly, p, c, usable, byX);
      byX = false;
      KeepBetter(poly, p, n, lines, kind, true);
    } else if (kind == Kind::Lines) {
      // The scorer for strategy 1 takes the intersection as it comes, with no choosing between
      // candidates.
      TakePositions(p, c);
    } else {
      Choose(poly, p, c, usable, false);
    }
    return true;
  }
  // With three or more usable lines, every pair of lines gives a candidate, except pairs that fail
  // in PairCandidate.
  std::vector<CPoint> candidates;
  for (std::size_t j = 0; j < usable.size(); ++j)
    for (std::size_t k = j + 1; k < usable.size(); ++k) {
      CPoint c;
      if (PairCandidate(poly, p, usable[j], usable[k], builder, c)) candidates.push_back(c);
    }
  if (candidates.empty()) return false;
  // The builder of strategy 1 scores every candidate and its alternative by a full completion and
  // keeps the lowest. The earliest candidate wins ties.
  if (builder && kind == Kind::Lines) {
    CPoint best;
    // Set on the first candidate, where c == 0, so the zero start is never compared against.
    double bestError = 0;
    for (std::size_t c = 0; c < candidates.size(); ++c) {
      TakePositions(p, candidates[c]);
      const double e = Score(poly, n, lines, kind);
      if (c == 0 || e < bestError) {
        bestError = e;
        best = candidates[c];
      }
      // TakePositions has just copied the candidate's flag into p.
      if (!p.HasAlternative) continue;
      p.SwapCandidates();
      const double e2 = Score(poly, n, lines, kind);
      if (e2 < bestError) {
        bestError = e2;
        best = candidates[c];
        std::swap(best.X, best.X2);
        std::swap(best.Y, best.Y2);
      }
    }
    TakePositions(p, best);
    return true;
  }
  // Other cases rank candidates by LocalError, the misfit at this corner alone. The alternative is
  // only tried when the main position misfits.
  std::size_t winner = 0;
  double winnerScore = 0;
  for (std::size_t c = 0; c < candidates.size(); ++c) {
    CPoint& cand = candidates[c];
    const double e1 = LocalError(poly, cand, p, usable);
    double score = e1;
    if (e1 > 0 && cand.HasAlternative) {
      cand.SwapCandidates();
      const double e2 = LocalError(poly, cand, p, usable);
      if (e1 < e2) cand.SwapCandidates();
      score = std::min(e1, e2);
    }
    if (c == 0 || score < winnerScore) {
      winner = c;
      winnerScore = score;
    }
  }
  TakePositions(p, candidates[winner]);
  // The builder then still weighs the winner's alternative by full completions, giving it
  // preference on ties.
  if (builder) KeepBetter(poly, p, n, lines, kind, false);
  return true;
}

// Takes the first pair of usable lines, in list order, that yields a position. Pairs whose centres
// are farther apart than the two radii together are skipped before any fallback. Centres are
// ordered by list index; the second intersection becomes the main candidate, swapped when p lies
// between the two centres in the list.
inline bool PlaceNoCrossing(CPointArray& poly, CPoint& p, const std::vector<const CLine*>& usable, int n,
                            const CLineArray& lines, bool builder) {
  const int self = poly.IndexOf(&p);
  for (std::size_t j = 0; j < usable.size(); ++j)
    for (std::size_t k = j + 1; k < usable.size(); ++k) {
      const CPoint* a = &OtherOf(poly, p, usable[j]);
      const CPoint* b = &OtherOf(poly, p, usable[k]);
      double ra = usable[j]->Length, rb = usable[k]->Length;
      if (CPointArray::Distance(a->X, a->Y, b->X, b->Y) > ra + rb) continue;
      if (poly.IndexOf(a) > poly.IndexOf(b)) {
        std::swap(a, b);
        std::swap(ra, rb);
      }
      double x = 0, y = 0, x2 = 0, y2 = 0;
      const int meet = CPointArray::IntersectCircles(a->X, a->Y, ra, b->X, b->Y, rb, x, y, x2, y2);
      if (meet == 2) {
        p.X = x2, p.Y = y2, p.X2 = x, p.Y2 = y, p.HasAlternative = true;
        if (poly.IndexOf(a) < self && self < poly.IndexOf(b)) {
          std::swap(p.X, p.X2);
          std::swap(p.Y, p.Y2);
        }
      } else if (meet == 1 || (builder && CPointArray::IntersectCirclesNear(a->X, a->Y, ra, b->X, b->Y, rb, x, y))) {
        p.X = x, p.Y = y, p.X2 = 0, p.Y2 = 0, p.HasAlternative = false;
      } else {
        continue;
      }
      if (builder) KeepBetter(poly, p, n, lines, Kind::NoCrossing, true);
      return true;
    }
  return false;
}

// Each pass places at most one corner, then restarts from the lowest index, so earlier corners
// take priority as they become reachable. A pass that places nothing ends the sweep. Strategy 2
// starts at corner 2, leaving the start side it was given as is.
inline void Sweep(CPointArray& poly, int n, const CLineArray& lines, Kind kind, bool builder) {
  bool byX = builder;
  const int first = kind == Kind::ByArea ? 2 : 0;
  for (;;) {
    bool placed = false;
    for (int i = first; i < n && !placed; ++i) {
      CPoint& p = *poly.GetPoint(i);
      if (Placed(p)) continue;
      const std::vector<const CLine*> usable = Usable(poly, p, lines);
      if (usable.size() < 2) continue;
      placed = kind == Kind::NoCrossing ? PlaceNoCrossing(poly, p, usable, n, lines, builder)
                                        : Place(poly, p, usable, n, lines, kind, builder, byX);
    }
    if (!placed) return;
  }
}

// A fresh polygon of n corners with the start side placed, swept, and for
// the first two strategies turned over when the room lies left of it.
inline CPointArray Build(Kind kind, int start, double length, int n, const CLineArray& lines) {
  CPointArray poly;
  for (int i = 0; i < n; ++i) poly.AddCopy(CPoint(CPointArray::PointNameByIndex(i)));
  // A start side without a length fixes nothing.
  if (length == vx::kNoValue || !(length > 0)) return poly;
  // The side wraps around: with n=4 and start=3 the second corner is 0.
  const int second = (start + 1) % n;
  // The start side is laid upwards along the Y axis from the origin.
  poly.GetPoint(start)->X = 0;
  poly.GetPoint(start)->Y = 0;
  poly.GetPoint(second)->X = 0;
  poly.GetPoint(second)->Y = length;
  Sweep(poly, n, lines, kind, true);
  // For strategies 1 and 2, a horizontal ray starts just right of the start side at height ry/k
  // and runs past the bounds. An even number of cuts means the right side is outside the outline,
  // so the placed corners are mirrored in X. For ry=300 the ray first sits at 150, and it moves
  // while SelectByXY reports a corner at (0, ry/k), for at most 100 tries.
  if (kind != Kind::NoCrossing) {
    const double ry = poly.GetPoint(second)->Y;
    double k = 2.0;
    for (int tries = 0; tries < 100 && !poly.SelectByXY(0, ry / k, true, false).Empty(); ++tries) k += 0.3;
    CFloatPoint lo, hi;
    poly.GetBounds(lo, hi);
    const CFloatPointArray cuts =
        poly.IntersectLine(CFloatPoint(1.0, ry / k), CFloatPoint(hi.X + 100.0, ry / k), true, false, false);
    if (cuts.Count() % 2 == 0)
      for (CPoint* v : poly)
        if (Placed(*v)) v->X = -v->X;
  }
  return poly;
}

inline bool AllPlaced(const CPointArray& poly) {
  for (const CPoint* v : poly)
    if (!Placed(*v)) return false;
  return true;
}

// Strategy holds 1, 2 or 3 for the Kind that produced Points, and stays 0 when nothing was chosen.
struct BaseOutline {
  CPointArray Points;
  int Strategy = 0;
  bool Complete = false;
};

// The builder's crossing test: every side but the closing one against the
// whole outline, end points excluded.
inline bool Crosses(const CPointArray& poly) {
  // The bound i + 1 < Count leaves out the side from the last corner back to the first.
  for (int i = 0; i + 1 < poly.Count(); ++i)
    if (!poly.IntersectLine(ToFloatPoint(*poly.GetPoint(i)), ToFloatPoint(*poly.GetPoint(i + 1)), true, true, true)
             .Empty())
      return true;
  return false;
}

// The choice between the strategies, the crossing test and the standard
// position, for at least one line and one corner.
inline BaseOutline BuildBase(int n, CLineArray& lines, int errorType, double maxError = 3.0) {
  // The s-th line of the list gives the length of the start side from corner s.
  auto startLength = [&](int s) { return lines.GetLine(s)->Length; };
  BaseOutline result;
  CPointArray first;
  bool complete1 = false;
  int firstStart = -1;
  // Stops at the first start side that places every corner. If none does, the last attempt and its
  // start side remain.
  for (int s = 0; s < n && s < lines.Count() && !complete1; ++s) {
    first = Build(Kind::Lines, s, startLength(s), n, lines);
    complete1 = AllPlaced(first);
    firstStart = s;
  }
  // An incomplete drawing carries no error value.
  const double e1 = complete1 ? lines.ComputeErrors(first, errorType) : 0;
  result.Points = std::move(first);
  result.Strategy = 1;
  double error = e1;
  // The drawing of the strategy not taken, when strategy 2 ran.
  BaseOutline other;
  // Strategy 2 is skipped only when strategy 1 is complete with zero error. It wins when strategy
  // 1 is incomplete, and on equal errors.
  if (!(complete1 && e1 <= 0)) {
    CPointArray second = Build(Kind::ByArea, 0, startLength(0), n, lines);
    const bool complete2 = AllPlaced(second);
    const double e2 = complete2 ? lines.ComputeErrors(second, errorType) : 0;
    if (complete2 && (!complete1 || e2 <= e1)) {
      other.Points = std::move(result.Points);
      other.Strategy = 1;
      result.Points = std::move(second);
      result.Strategy = 2;
      error = e2;
    } else {
      other.Points = std::move(second);
      other.Strategy = 2;
    }
    other.Complete = AllPlaced(other.Points);
  }
  result.Complete = AllPlaced(result.Points);
  if (result.Complete && Crosses(result.Points)) {
    // A complete drawing that does not cross is preferred; another one only
    // replaces the crossing one when it is complete, does not cross and fits
    // within the accepted error of it.
    if (other.Complete && !Crosses(other.Points)) {
      result = std::move(other);
    } else {
      const auto fits = [&](const CPointArray& p) {
        return AllPlaced(p) && !Crosses(p) && lines.ComputeErrors(p, errorType) <= error + maxError;
      };
      // Strategy 3 as it always ran: from the first start side that places
      // every corner.
      CPointArray third;
      // If no start side completes, the last attempt remains in third.
      int thirdStart = -1;
      for (int s = 0; s < n && s < lines.Count(); ++s) {
        third = Build(Kind::NoCrossing, s, startLength(s), n, lines);
        thirdStart = s;
        if (AllPlaced(third)) break;
      }
      if (fits(third)) {
        result.Points = std::move(third);
        result.Strategy = 3;
      } else {
        // The best fitting of strategy 1 from the later start sides and
        // strategy 3 from the other ones; the earliest on ties.
        double bestError = 0;
        bool found = false;
        // A strictly lower error is needed to replace an earlier find, so strategy 1 candidates
        // are preferred on ties, and lower start sides within each strategy.
        const auto consider = [&](CPointArray p, int strategy) {
          if (!fits(p)) return;
          const double e = lines.ComputeErrors(p, errorType);
          if (found && !(e < bestError)) return;
          found = true;
          bestError = e;
          result.Points = std::move(p);
          result.Strategy = strategy;
        };
        for (int s = firstStart + 1; s < n && s < lines.Count(); ++s)
          consider(Build(Kind::Lines, s, startLength(s), n, lines), 1);
        for (int s = thirdStart + 1; s < n && s < lines.Count(); ++s)
          consider(Build(Kind::NoCrossing, s, startLength(s), n, lines), 3);
      }
    }
  }
  // Only a complete drawing is moved into the standard position. A corner 0 already at the origin
  // leaves the drawing unrotated too.
  if (!result.Complete) return result;
  CPointArray& p = result.Points;
  // A copy, because Shift changes the stored corner.
  const CPoint a = *p.GetPoint(0);
  if (a.X == 0 && a.Y == 0) return result;
  p.Shift(a.X, a.Y);
  const CPoint& origin = *p.GetPoint(0);
  const CPoint& b = *p.GetPoint(1);
  // Angle between side 0–1 and a reference point 50 above the higher of its two ends.
  const double alpha = CPointArray::GetAngleBetween(
      ToFloatPoint(origin), ToFloatPoint(b), CFloatPoint(origin.X, std::max(origin.Y, b.Y) + 50.0), false);
  // The turn depends on which side of corner 0 the point b lies, so that side 0–1 ends in one
  // fixed direction.
  p.Rotate(-(b.X >= origin.X ? alpha : 360 - alpha), false);
  return result;
}

}  // namespace reference
