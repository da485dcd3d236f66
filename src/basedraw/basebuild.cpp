#include "basedraw/basebuild.h"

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

class ProgressScope {
 public:
  ProgressScope(BuildProgress* progress, int cornerCount)
      : progress_(cornerCount > 10 ? progress : nullptr) {
    if (progress_) progress_->Begin(3 * cornerCount);
  }
  ~ProgressScope() {
    if (progress_) progress_->End();
  }
  ProgressScope(const ProgressScope&) = delete;
  ProgressScope& operator=(const ProgressScope&) = delete;

 private:
  BuildProgress* progress_;
};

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
  CPointArray first;
  for (int s = 0; s < n && s < lines.Count(); ++s) {
    first.BuildFromLines(s, 0, 0, 0, StartLength(lines, s), n, lines, options.Progress);
    if (first.Complete) break;
  }
  const bool complete1 = first.Complete;
  const double e1 = complete1 ? lines.ComputeErrors(first, options.ErrorType) : 0;

  if (complete1 && e1 <= 0) {
    result.Points = std::move(first);
    result.Strategy = 1;
  } else {
    CPointArray second;
    second.BuildFromLinesByArea(0, 0, 0, StartLength(lines, 0), n, lines, options.Progress);
    const bool complete2 = second.Complete;
    const double e2 = complete2 ? lines.ComputeErrors(second, options.ErrorType) : 0;
    if (complete2 && (!complete1 || e2 <= e1)) {
      result.Points = std::move(second);
      result.Strategy = 2;
    } else if (complete1 || first.Count() == n) {
      result.Points = std::move(first);
      result.Strategy = 1;
    } else {
      // Strategy 1 never ran (no lines); the unplaced corners of strategy 2
      // stand for the drawing.
      result.Points = std::move(second);
      result.Strategy = 2;
    }
  }
  bool complete = result.Points.Complete;

  if (complete && CrossesItself(result.Points)) {
    CPointArray third;
    for (int s = 0; s < n && s < lines.Count(); ++s) {
      third.BuildFromLinesNoCrossing(s, 0, 0, 0, StartLength(lines, s), n, lines, options.Progress);
      if (third.Complete) break;
    }
    result.Points = std::move(third);
    result.Strategy = 3;
    complete = result.Points.Complete;
  }

  if (!complete) {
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
