#include "basedraw/basebuild.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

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
  void Steps(int count) override {
    if (count <= 0) return;
    done_ += count;
    progress_->Steps(count);
  }
  void End() override {}

 private:
  BuildProgress* progress_;
  int perRun_;
  int total_ = 0;
  int done_ = 0;
};

// A run's drawing; whether a complete one crosses itself is worked out on
// the thread that built it.
struct Run {
  CPointArray Points;
  bool Crosses = false;
};

Run Finished(CPointArray points) {
  Run run;
  run.Crosses = points.Complete && CrossesItself(points);
  run.Points = std::move(points);
  return run;
}

// One strategy's drawing with what the choice needs to know of it.
struct Found {
  CPointArray Points;
  int Strategy = 0;
  bool Complete = false;
  bool Crosses = false;
  double Error = 0;
};

Found Measured(Run run, int strategy, CLineArray& lines, int errorType) {
  Found f;
  f.Complete = run.Points.Complete;
  f.Crosses = run.Crosses;
  f.Error = f.Complete ? lines.ComputeErrors(run.Points, errorType) : 0;
  f.Points = std::move(run.Points);
  f.Strategy = strategy;
  return f;
}

// Runs of strategy 1 or 3 from the given start sides, each on its own
// polygon. The runs are independent and the lines only read, so with more
// than one thread they share out among worker threads; the wait box, which
// belongs to the user-interface thread, is told of them afterwards.
std::vector<Run> RunStartSides(int strategy, const std::vector<int>& starts, int n, const CLineArray& lines,
                               int threads) {
  std::vector<Run> built(starts.size());
  if (starts.empty()) return built;
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t k; (k = next++) < starts.size();) {
      const int s = starts[k];
      CPointArray points;
      if (strategy == 3) points.BuildFromLinesNoCrossing(s, 0, 0, 0, StartLength(lines, s), n, lines);
      else points.BuildFromLines(s, 0, 0, 0, StartLength(lines, s), n, lines);
      built[k] = Finished(std::move(points));
    }
  };
  {
    std::vector<std::jthread> workers;
    const std::size_t extra = std::min(starts.size(), static_cast<std::size_t>(std::max(threads, 1))) - 1;
    try {
      for (std::size_t t = 0; t < extra; ++t) workers.emplace_back(work);
    } catch (const std::system_error&) {
      // A machine out of threads: the runs left go to those that started.
    }
    work();
  }
  return built;
}

// The steps a run would have shown: one per corner placed past its start side.
void ReportSteps(ProgressScope& scope, const CPointArray& built) {
  BuildProgress* progress = scope.ForRun();
  if (!progress) return;
  int placed = 0;
  for (const CPoint* v : built) placed += v->IsNotCalculated() ? 0 : 1;
  progress->Steps(placed - 2);
}

// Strategy 1 or 3 from start side `from` on, until a run places every corner
// (or the start sides run out: the last run then stands); `start` becomes
// that run's start side. Runs past the first complete one are left unseen.
Run FirstComplete(int strategy, int from, int n, const CLineArray& lines, int threads, ProgressScope& scope,
                  int& start) {
  const int limit = std::min(n, lines.Count());
  Run last;
  for (start = from; start < limit;) {
    // The first start side usually completes: it runs alone, the rest in
    // batches of one per thread.
    const int size = start == from ? 1 : std::max(threads, 1);
    std::vector<int> batch;
    for (int s = start; s < limit && static_cast<int>(batch.size()) < size; ++s) batch.push_back(s);
    std::vector<Run> built = RunStartSides(strategy, batch, n, lines, threads);
    for (Run& run : built) {
      ReportSteps(scope, run.Points);
      if (run.Points.Complete) return std::move(run);
      last = std::move(run);
      ++start;
    }
  }
  return last;
}

int ThreadCount(const BaseBuildOptions& options, int n) {
  // Small rooms build in microseconds: threads would cost more than they save.
  if (n <= 10) return 1;
  if (options.Threads > 0) return options.Threads;
  return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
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
  const int threads = ThreadCount(options, n);
  int firstStart = 0;
  Run work = FirstComplete(1, 0, n, lines, threads, scope, firstStart);
  Found first = Measured(std::move(work), 1, lines, options.ErrorType);

  Found taken;
  Found other;
  if (first.Complete && first.Error <= 0) {
    taken = std::move(first);
  } else {
    CPointArray byArea;
    byArea.BuildFromLinesByArea(0, 0, 0, StartLength(lines, 0), n, lines, scope.ForRun());
    Found second = Measured(Finished(std::move(byArea)), 2, lines, options.ErrorType);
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
  if (taken.Complete && taken.Crosses) {
    // Rounded lengths fit two drawings a little differently; only a
    // difference beyond the accepted error makes the crossing one fit better.
    const double bound = taken.Error + std::max(options.MaxError, 0.0);
    const auto fits = [&](const Found& f) { return f.Complete && !f.Crosses && f.Error <= bound; };
    const int errorType = options.ErrorType;
    if (other.Complete && !other.Crosses) {
      taken = std::move(other);
    } else {
      int thirdStart = 0;
      Found third = Measured(FirstComplete(3, 0, n, lines, threads, scope, thirdStart), 3, lines, errorType);
      if (fits(third)) {
        taken = std::move(third);
      } else {
        // Every other start side runs, as one batch; the earliest wins ties.
        std::vector<int> firstStarts;
        std::vector<int> thirdStarts;
        for (int s = firstStart + 1; s < n && s < lines.Count(); ++s) firstStarts.push_back(s);
        for (int s = thirdStart + 1; s < n && s < lines.Count(); ++s) thirdStarts.push_back(s);
        std::vector<Run> ones = RunStartSides(1, firstStarts, n, lines, threads);
        std::vector<Run> threes = RunStartSides(3, thirdStarts, n, lines, threads);
        Found best;
        const auto consider = [&](Run built, int strategy) {
          ReportSteps(scope, built.Points);
          Found f = Measured(std::move(built), strategy, lines, errorType);
          if (fits(f) && (!best.Complete || f.Error < best.Error)) best = std::move(f);
        };
        for (Run& built : ones) consider(std::move(built), 1);
        for (Run& built : threes) consider(std::move(built), 3);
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
