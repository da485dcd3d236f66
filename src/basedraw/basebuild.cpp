#include "basedraw/basebuild.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/progress.h"
#include "model/line.h"
#include "platform/numbers.h"

namespace {

// Length of line s as a start side; 0 (which builds nothing) when there is
// no such line or it has no usable length.
double StartLength(const CLineArray& lines, int s) {
  if (s >= lines.Count()) return 0;
  const double length = lines.GetLine(s)->Length;
  return length != vx::kNoValue && length > 0 && std::isfinite(length) ? length : 0;
}

bool CrossesItself(const CPointArray& outline) {
  // The closing side is not tested, as the stored drawings were checked.
  for (int i = 0; i + 1 < outline.Count(); ++i) {
    const CPoint& from = *outline.GetPoint(i);
    const CPoint& to = *outline.GetPoint(i + 1);
    if (!outline.IntersectLine(ToFloatPoint(from), ToFloatPoint(to), true, true, true).Empty()) return true;
  }
  return false;
}

// A to the origin, then B turned onto the positive Y axis.
void ToStandardPosition(CPointArray& outline) {
  const CPoint& a = *outline.GetPoint(0);
  if (a.X == 0 && a.Y == 0) return;
  outline.Shift(a.X, a.Y);
  const CPoint& b = *outline.GetPoint(1);
  const CFloatPoint above(a.X, std::max(a.Y, b.Y) + 50.0);
  const double alpha = CPointArray::GetAngleBetween(ToFloatPoint(a), ToFloatPoint(b), above, false);
  // Clockwise from the positive Y direction to AB.
  const double theta = b.X >= a.X ? alpha : 360 - alpha;
  outline.Rotate(-theta, false);
}

// The wait box for one build, from 11 corners on. Its total starts at 3N
// and grows before a run that could step past it, so the bar reaches its
// end with the last retry instead of running past it after the first ones.
class ProgressScope final : public BuildProgress {
 public:
  ProgressScope(BuildProgress* progress, int cornerCount)
      : progress_(cornerCount > 10 ? progress : nullptr), perRun_(std::max(cornerCount - 2, 0)) {
    if (progress_) progress_->Begin(total_ = 3 * cornerCount);
  }
  ~ProgressScope() override {
    if (progress_) progress_->End();
  }
  ProgressScope(const ProgressScope&) = delete;
  ProgressScope& operator=(const ProgressScope&) = delete;

  // What a builder run reports to; null without a box.
  BuildProgress* ForRun() {
    if (!progress_) return nullptr;
    if (done_ + perRun_ > total_) progress_->SetTotal(total_ = done_ + perRun_);
    return this;
  }
  void Begin(int) override {}
  void Step() override {
    ++done_;
    progress_->Step();
  }
  void End() override {}

 private:
  BuildProgress* progress_;
  int perRun_;
  int total_ = 0;
  int done_ = 0;
};

// One strategy's drawing with what the choice needs to know of it.
struct Found {
  CPointArray Points;
  int Strategy = 0;
  bool Complete = false;
  double Error = 0;
};

Found Measured(CPointArray points, int strategy, CLineArray& lines, int errorType) {
  Found f;
  f.Complete = points.Complete;
  f.Error = f.Complete ? lines.ComputeErrors(points, errorType) : 0;
  f.Points = std::move(points);
  f.Strategy = strategy;
  return f;
}

// One run of strategy 1 or 3 from start side s.
Found RunFrom(int strategy, int s, int n, CLineArray& lines, int errorType, ProgressScope& progress) {
  CPointArray work;
  if (strategy == 3) work.BuildFromLinesNoCrossing(s, 0, 0, 0, StartLength(lines, s), n, lines, progress.ForRun());
  else work.BuildFromLines(s, 0, 0, 0, StartLength(lines, s), n, lines, progress.ForRun());
  return Measured(std::move(work), strategy, lines, errorType);
}

}  // namespace

BaseBuildResult BuildBaseOutline(int cornerCount, CLineArray& lines, const BaseBuildOptions& options) {
  using Outcome = BaseBuildResult::Outcome;
  BaseBuildResult result;
  const int n = std::max(cornerCount, 0);
  if (!options.AutoBuild || lines.Count() < 2 * n - 5) {
    result.Points = CPointArray(n, 0);
    result.State = Outcome::Refused;
    return result;
  }
  ProgressScope scope(options.Progress, n);
  if (n == 0) {
    result.State = Outcome::NoCorners;
    return result;
  }

  // Strategy 1: from each side in turn until one completes the drawing.
  CPointArray work;
  int firstStart = 0;
  for (; firstStart < n && firstStart < lines.Count(); ++firstStart) {
    work.BuildFromLines(firstStart, 0, 0, 0, StartLength(lines, firstStart), n, lines, scope.ForRun());
    if (work.Complete) break;
  }
  Found first = Measured(std::move(work), 1, lines, options.ErrorType);

  Found taken;
  Found other;
  if (first.Complete && first.Error <= 0) {
    taken = std::move(first);
  } else {
    CPointArray byArea;
    byArea.BuildFromLinesByArea(0, 0, 0, StartLength(lines, 0), n, lines, scope.ForRun());
    Found second = Measured(std::move(byArea), 2, lines, options.ErrorType);
    const bool takeSecond = second.Complete && (!first.Complete || second.Error <= first.Error);
    // Without any line strategy 1 never ran; strategy 2's unplaced corners
    // then stand for the drawing.
    const bool firstRan = first.Complete || first.Points.Count() == n;
    if (takeSecond || !firstRan) {
      taken = std::move(second);
      other = std::move(first);
    } else {
      taken = std::move(first);
      other = std::move(second);
    }
  }

  // A room never crosses itself: a complete drawing that does not is
  // preferred. A crossing drawing is replaced only by one that is complete,
  // does not cross and fits the lengths as well: the other strategy's, then
  // strategy 3's as it always ran, then the best fitting of strategy 1 from
  // the later start sides and strategy 3 from the other ones. Else it stays,
  // and its construction error tells how far it is off.
  if (taken.Complete && CrossesItself(taken.Points)) {
    // Rounded lengths fit two drawings a little differently; only a
    // difference beyond the accepted error makes the crossing one fit better.
    const double bound = taken.Error + std::max(options.MaxError, 0.0);
    const auto fits = [&](const Found& f) { return f.Complete && !CrossesItself(f.Points) && f.Error <= bound; };
    const int errorType = options.ErrorType;
    if (other.Complete && !CrossesItself(other.Points)) {
      taken = std::move(other);
    } else {
      int thirdStart = 0;
      Found third;
      for (; thirdStart < n && thirdStart < lines.Count(); ++thirdStart) {
        third = RunFrom(3, thirdStart, n, lines, errorType, scope);
        if (third.Complete) break;
      }
      if (fits(third)) {
        taken = std::move(third);
      } else {
        Found best;
        const auto consider = [&](Found f) {
          if (fits(f) && (!best.Complete || f.Error < best.Error)) best = std::move(f);
        };
        for (int s = firstStart + 1; s < n && s < lines.Count(); ++s) consider(RunFrom(1, s, n, lines, errorType, scope));
        for (int s = thirdStart + 1; s < n && s < lines.Count(); ++s) consider(RunFrom(3, s, n, lines, errorType, scope));
        if (best.Complete) taken = std::move(best);
      }
    }
  }

  result.Points = std::move(taken.Points);
  result.Strategy = taken.Strategy;
  if (!taken.Complete) {
    result.State = Outcome::Incomplete;
    return result;
  }
  ToStandardPosition(result.Points);
  result.Area = result.Points.GetArea();
  result.State = Outcome::Complete;
  return result;
}

std::string UnplacedCornerNames(const CPointArray& outline) {
  std::string names;
  for (const CPoint* v : outline)
    if (v->IsNotCalculated()) names += v->Name + " ";
  return names;
}
