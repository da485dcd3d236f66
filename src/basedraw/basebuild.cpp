#include "basedraw/basebuild.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <cmath>
#include <functional>
#include <limits>
#include <mutex>
#include <numbers>
#include <optional>
#include <system_error>
#include <string_view>
#include <queue>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "basedraw/adjustment.h"
#include "basedraw/construction.h"
#include "basedraw/turnsearch.h"
#include "platform/progress.h"
#include "model/helpers.h"
#include "model/line.h"
#include "platform/numbers.h"

// The measured length of the side from corner s to the next one, as a
// start side; 0 (which builds nothing) when that side has no usable length.
// Found by its corners: where a side is missing, the line at its place in
// the list is another line.
double StartLength(const CLineArray& lines, int s, int n) {
  const int next = (s + 1) % std::max(n, 1);
  for (const CLine* line : lines) {
    const int a = ::CornerIndex(line->Point1) - 1;
    const int b = ::CornerIndex(line->Point2) - 1;
    if (!((a == s && b == next) || (a == next && b == s))) continue;
    if (measured::UsableLength(line->Length)) return line->Length;
  }
  return 0;
}

namespace {

// Whether a run from start side s can place every corner: the side has a
// length and the lines give each corner two to corners placed before it.
bool StartsWhole(int s, const std::vector<std::vector<measured::Reach>>& reaches, const CLineArray& lines, int n) {
  return measured::Placeable(s, reaches) == n && StartLength(lines, s, n) > 0;
}

bool CrossesItself(const CPointArray& outline) {
  // Only a side whose box meets the box of a side that is not its neighbour
  // can meet the outline away from its ends: the others are not asked, which
  // keeps a large outline's test near linear.
  const int n = outline.Count();
  struct Box {
    double LoX, HiX, LoY, HiY;
    int Side;
  };
  // Beyond the rounding of the intersection points.
  constexpr double kMargin = 0.001;
  std::vector<Box> boxes;
  boxes.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const CPoint& a = *outline.GetPoint(i);
    const CPoint& b = *outline.NextByIndex(i);
    boxes.push_back({std::min(a.X, b.X) - kMargin, std::max(a.X, b.X) + kMargin, std::min(a.Y, b.Y) - kMargin,
                     std::max(a.Y, b.Y) + kMargin, i});
  }
  std::sort(boxes.begin(), boxes.end(), [](const Box& x, const Box& y) { return x.LoX < y.LoX; });
  std::vector<char> suspect(static_cast<std::size_t>(n), 0);
  for (std::size_t k = 0; k < boxes.size(); ++k)
    for (std::size_t m = k + 1; m < boxes.size() && boxes[m].LoX <= boxes[k].HiX; ++m) {
      const int i = boxes[k].Side;
      const int j = boxes[m].Side;
      if ((i + 1) % n == j || (j + 1) % n == i || boxes[m].LoY > boxes[k].HiY || boxes[m].HiY < boxes[k].LoY) continue;
      suspect[static_cast<std::size_t>(i)] = suspect[static_cast<std::size_t>(j)] = 1;
    }
  // The closing side is not tested, as the stored drawings were checked.
  for (int i = 0; i + 1 < n; ++i) {
    if (!suspect[static_cast<std::size_t>(i)]) continue;
    const CPoint& from = *outline.GetPoint(i);
    const CPoint& to = *outline.GetPoint(i + 1);
    if (!outline.IntersectLine(ToFloatPoint(from), ToFloatPoint(to), true, true, true).Empty()) return true;
  }
  return false;
}

// Whether the outline turns one way only, once round: a straight run of
// corners counts as no turn.
bool Convex(const std::vector<double>& xs, const std::vector<double>& ys) {
  const std::size_t n = xs.size();
  int sign = 0;
  double turned = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t a = (k + n - 1) % n;
    const std::size_t c = (k + 1) % n;
    const double ux = xs[k] - xs[a], uy = ys[k] - ys[a];
    const double wx = xs[c] - xs[k], wy = ys[c] - ys[k];
    if (!(std::hypot(ux, uy) > 0) || !(std::hypot(wx, wy) > 0)) return false;
    const double cross = ux * wy - uy * wx;
    const double turn = std::atan2(cross, ux * wx + uy * wy);
    // A turn within rounding of straight is no turn; a turn back is none
    // of a convex room's.
    if (std::fabs(turn) > 1e-9) {
      const int s = turn > 0 ? 1 : -1;
      if (sign != 0 && s != sign) return false;
      sign = s;
    } else if (ux * wx + uy * wy < 0) {
      return false;
    }
    turned += turn;
  }
  constexpr double kTwoPi = 6.283185307179586;
  return sign != 0 && std::fabs(std::fabs(turned) - kTwoPi) < 1e-6;
}

// Corner indices by name, looked up once for a whole list of lines.
std::unordered_map<std::string_view, int> CornerIndex(const CPointArray& outline) {
  std::unordered_map<std::string_view, int> index;
  for (int k = 0; k < outline.Count(); ++k) index.emplace(outline.GetPoint(k)->Name, k);
  return index;
}

int IndexIn(const std::unordered_map<std::string_view, int>& index, const std::string& name) {
  const auto it = index.find(name);
  return it == index.end() ? -1 : it->second;
}

// A to the origin, then B turned onto the positive Y axis.
void ToStandardPosition(CPointArray& outline) {
  // An outline of one corner has no direction to turn by.
  if (outline.Count() < 2) return;
  const CPoint& a = *outline.GetPoint(0);
  const CPoint& b = *outline.GetPoint(1);
  if (a.X == 0 && a.Y == 0 && b.X == 0 && b.Y > 0) return;
  outline.Shift(a.X, a.Y);
  const CFloatPoint above(a.X, std::max(a.Y, b.Y) + 50.0);
  const double alpha = CPointArray::GetAngleBetween(ToFloatPoint(a), ToFloatPoint(b), above, false);
  // Clockwise from the positive Y direction to AB.
  const double theta = b.X >= a.X ? alpha : 360 - alpha;
  outline.Rotate(-theta, false);
}

// Clockwise, as y runs up: the room to the right of AB, which stands on
// the Y axis.
void TurnClockwise(CPointArray& outline) {
  double twice = 0;
  for (int i = 0; i < outline.Count(); ++i) {
    const CPoint& a = *outline.GetPoint(i);
    const CPoint& b = *outline.NextByIndex(i);
    twice += a.X * b.Y - b.X * a.Y;
  }
  if (twice > 0)
    for (CPoint* v : outline) v->X = -v->X;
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
  void Alive() override {
    if (progress_) progress_->Alive();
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
  std::vector<UnsettledCorner> Unsettled;
};

Run Finished(CPointArray points, std::vector<UnsettledCorner> unsettled = {}) {
  Run run;
  run.Crosses = points.Complete && CrossesItself(points);
  run.Points = std::move(points);
  run.Unsettled = std::move(unsettled);
  return run;
}

// One strategy's drawing with what the choice needs to know of it.
struct Found {
  CPointArray Points;
  int Strategy = 0;
  bool Complete = false;
  bool Crosses = false;
  double Error = 0;
  std::vector<UnsettledCorner> Unsettled;
  // Whether every measured diagonal runs inside: -1 until asked, as a large
  // room pays for the answer.
  int Inside = -1;
};

bool RunsInside(Found& f, const CLineArray& lines) {
  if (f.Inside < 0) f.Inside = DiagonalsRunInside(f.Points, lines) ? 1 : 0;
  return f.Inside != 0;
}

Found Measured(Run run, int strategy, CLineArray& lines, int errorType) {
  Found f;
  f.Complete = run.Points.Complete;
  f.Crosses = run.Crosses;
  f.Error = f.Complete ? lines.ComputeErrors(run.Points, errorType) : 0;
  f.Points = std::move(run.Points);
  f.Strategy = strategy;
  f.Unsettled = std::move(run.Unsettled);
  return f;
}

// The builder's worker threads live as long as the program: starting
// threads for every batch cost as much as a small batch's work, and each
// thread keeps the adjustment's layouts it laid out for the next build.
class Workers {
 public:
  static Workers& Shared() {
    static Workers workers;
    return workers;
  }

  // Runs work() on up to `extra` workers and this thread; false where the
  // pool is busy with another caller's batch or belongs to another process
  // (a forked child has none of its threads).
  bool Run(std::size_t extra, const std::function<void()>& work) {
    // A batch started within a batch's job (on its caller's thread or a
    // worker's) does not wait on the workers it is part of.
    if (inBatch_) return false;
    std::unique_lock batch(batch_, std::try_to_lock);
    if (!batch.owns_lock() || ::getpid() != owner_) return false;
    inBatch_ = true;
    struct Leave {
      ~Leave() { inBatch_ = false; }
    } leave;
    {
      std::lock_guard lock(mutex_);
      try {
        while (threads_.size() < extra) {
          const std::size_t index = threads_.size();
          threads_.emplace_back([this, index] { Serve(index); });
        }
      } catch (const std::system_error&) {
        // A machine out of threads: those that started share the work.
      }
      work_ = &work;
      wanted_ = std::min(extra, threads_.size());
      pending_ = wanted_;
      ++round_;
    }
    wake_.notify_all();
    // The workers hold `work` until they are done, whatever this thread's
    // share of it throws.
    std::exception_ptr failed;
    try {
      work();
    } catch (...) {
      failed = std::current_exception();
    }
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return pending_ == 0; });
    work_ = nullptr;
    if (failed) std::rethrow_exception(failed);
    return true;
  }

  ~Workers() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_)
      if (t.joinable()) t.join();
  }

 private:
  Workers() : owner_(::getpid()) {}

  void Serve(std::size_t index) {
    std::uint64_t seen = 0;
    for (;;) {
      const std::function<void()>* work = nullptr;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return stop_ || round_ != seen; });
        if (stop_) return;
        seen = round_;
        if (index >= wanted_) continue;
        work = work_;
      }
      inBatch_ = true;
      (*work)();
      inBatch_ = false;
      std::lock_guard lock(mutex_);
      if (--pending_ == 0) done_.notify_all();
    }
  }

  static thread_local bool inBatch_;
  const pid_t owner_;
  std::mutex batch_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::vector<std::thread> threads_;
  const std::function<void()>* work_ = nullptr;
  std::size_t wanted_ = 0, pending_ = 0;
  std::uint64_t round_ = 0;
  bool stop_ = false;
};

thread_local bool Workers::inBatch_ = false;

// Calls job(k) for each k below count, shared out among up to `threads`
// threads (this one among them); returns when all are done.
void ShareOut(std::size_t count, int threads, const std::function<void(std::size_t)>& job) {
  if (count == 0) return;
  std::atomic<std::size_t> next{0};
  const std::function<void()> work = [&] {
    for (std::size_t k; (k = next++) < count;) job(k);
  };
  const std::size_t extra = std::min(count, static_cast<std::size_t>(std::max(threads, 1))) - 1;
  if (extra == 0 || Workers::Shared().Run(extra, work)) {
    if (extra == 0) work();
    return;
  }
  // Another build holds the shared workers: this one starts its own.
  std::vector<std::jthread> workers;
  try {
    for (std::size_t t = 0; t < extra; ++t) workers.emplace_back(work);
  } catch (const std::system_error&) {
    // A machine out of threads: the jobs left go to those that started.
  }
  work();
}

// Runs of strategy 1 or 3 from the given start sides, each on its own
// polygon. The runs are independent and the lines only read, so with more
// than one thread they share out among worker threads; the wait box, which
// belongs to the user-interface thread, is told of them afterwards.
std::vector<Run> RunStartSides(int strategy, const std::vector<int>& starts, int n, const CLineArray& lines,
                               int threads, bool ruled, int& runs, bool bridge = false) {
  runs += static_cast<int>(starts.size());
  std::vector<Run> built(starts.size());
  ShareOut(starts.size(), threads, [&](std::size_t k) {
    const int s = starts[k];
    CPointArray points;
    RoomRule rule;
    rule.DiagonalsInside = ruled;
    rule.Bridge = bridge;
    BuildRoom(points, strategy, s, StartLength(lines, s, n), n, lines, nullptr, &rule);
    built[k] = Finished(std::move(points), std::move(rule.Unsettled));
  });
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

// Whether the lengths already gave a room by other means, so that the runs
// from the other start sides, a whole build each, have nothing to add.
using RoomFound = std::function<bool()>;

// Strategy 1 or 3 from start side `from` on, until a run places every corner
// (or the start sides run out: the last run then stands); `start` becomes
// that run's start side. Runs past the first complete one are left unseen,
// and so are all past the first when `found` says a room is there.
Run FirstComplete(int strategy, int from, int n, const CLineArray& lines, int threads, ProgressScope& scope,
                  int& start, bool ruled, int& runs, int sides = -1, const RoomFound* found = nullptr,
                  bool bridge = false) {
  const int limit = std::min({n, lines.Count(), sides < 0 ? n : from + sides});
  // A run places each corner from two lines to corners placed before it:
  // from a start side where the lines give no such order for every corner,
  // it leaves corners unplaced whatever the lengths, and costs a build. Of
  // those only the first runs, and the last, whose drawing stands where
  // none completes.
  const std::vector<std::vector<measured::Reach>> reaches = measured::Reaches(n, lines);
  const auto worthRunning = [&](int s) {
    return s == from || s == limit - 1 || StartsWhole(s, reaches, lines, n);
  };
  Run last;
  for (start = from; start < limit;) {
    // The first start side usually completes: it runs alone, the rest in
    // batches of one per thread.
    const int size = start == from ? 1 : std::max(threads, 1);
    std::vector<int> batch;
    int next = start;
    for (; next < limit && static_cast<int>(batch.size()) < size; ++next)
      if (worthRunning(next)) batch.push_back(next);
    std::vector<Run> built = RunStartSides(strategy, batch, n, lines, threads, ruled, runs, bridge);
    for (std::size_t k = 0; k < built.size(); ++k) {
      ReportSteps(scope, built[k].Points);
      if (built[k].Points.Complete) {
        start = batch[k];
        return std::move(built[k]);
      }
      last = std::move(built[k]);
    }
    start = next;
    if (start < limit && found && *found && (*found)()) return last;
  }
  return last;
}

int ThreadCount(const BaseBuildOptions& options, int n) {
  // Small rooms build in microseconds: threads would cost more than they save.
  if (n <= 10) return 1;
  if (options.Threads > 0) return options.Threads;
  // Asked once: the library reads it from the system on every call.
  static const int offered = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
  return offered;
}

// The farthest two drawings' corners lie apart once both are in the
// standard position.
double FarthestApart(const CPointArray& first, const CPointArray& second) {
  if (first.Count() != second.Count()) return std::numeric_limits<double>::infinity();
  CPointArray a(first);
  CPointArray b(second);
  ToStandardPosition(a);
  ToStandardPosition(b);
  double farthest = 0;
  for (int i = 0; i < a.Count(); ++i) {
    const CPoint& p = *a.GetPoint(i);
    const CPoint& q = *b.GetPoint(i);
    const double apart = std::hypot(p.X - q.X, p.Y - q.Y);
    // A corner not placed is as far apart as can be.
    if (std::isnan(apart)) return std::numeric_limits<double>::infinity();
    farthest = std::max(farthest, apart);
  }
  return farthest;
}

// Two complete drawings of one room, but for rounding, in whatever place
// their start sides put them.
bool SameRoom(const CPointArray& first, const CPointArray& second) {
  return first.Count() >= 2 && FarthestApart(first, second) < 1e-9;
}

// Half the hundredth of a centimetre lengths are typed to.
constexpr double kHalfHundredth = 0.005;

// A search that finds no outline within a tape's error looks again with
// this many times the allowance.
constexpr double kWideSlack = 5;

// Rooms up to this many corners retry the other start sides under the rule
// too; they build in milliseconds.
constexpr int kRuledRetriesUpTo = 60;
// Up to this many corners a run from every start side costs less than a
// turn search; beyond, where the first run leaves corners unplaced, the
// search runs first, as each run's cost grows with the square of the room.
constexpr int kRetriesBeforeSearchUpTo = 30;

// The pushes that look for a room over a ridge from the one shown adjust
// the whole room twice each: together they adjust no more corners than this
// many, one push per corner of the room at most. A room of 160 corners takes
// a push from each.
constexpr int kRidgePushWork = 160 * 160;
// Up to this many corners the label looks for rooms over a ridge, the work
// allowing 64 pushes or more, the thinnest triangles first. Beyond, one
// push alone, two adjustments of the whole room, costs about as much as the
// rest of the build: in the convex room of 1000 corners typed to the
// hundredth the first push, landing within a tape's reading of the room
// shown, cost some 20 ms a typed length.
constexpr int kRidgePushesUpTo = 400;

// The strategies' best drawing for the lengths, as chosen between them.
Found ChooseDrawing(int n, CLineArray& lines, const BaseBuildOptions& options, ProgressScope& scope, bool ruled,
                    int& runs, const RoomFound* found = nullptr, bool bridge = false) {
  // Strategy 1: from each side in turn until one completes the drawing.
  // Under the room's rules a large room tries AB alone, with the rule and
  // without it: each run costs a build, and where AB does not complete the
  // drawing (a length typed wrong), the turn search and the adjustment, both
  // bounded, weigh the outlines the other start sides would have tried.
  const int threads = ThreadCount(options, n);
  const bool large = n > kRuledRetriesUpTo;
  const bool firstSideOnly = options.DiagonalsInside && large;
  int firstStart = 0;
  Run work =
      FirstComplete(1, 0, n, lines, threads, scope, firstStart, ruled, runs, firstSideOnly ? 1 : -1, found, bridge);
  Found first = Measured(std::move(work), 1, lines, options.ErrorType);

  Found taken;
  Found other;
  // Without any line strategy 1 never ran; strategy 2's unplaced corners
  // then stand for the drawing.
  const bool firstRan = first.Complete || first.Points.Count() == n;
  if (first.Complete && first.Error <= 0) {
    taken = std::move(first);
  } else if (firstRan && (!(StartLength(lines, 0, n) > 0) || measured::Placeable(0, measured::Reaches(n, lines)) < n)) {
    // Strategy 2 starts from AB, and from there the lines do not reach every
    // corner: its drawing could not be taken.
    taken = std::move(first);
  } else {
    CPointArray byArea;
    RoomRule rule;
    rule.DiagonalsInside = ruled;
    rule.Bridge = bridge;
    BuildRoom(byArea, 2, 0, StartLength(lines, 0, n), n, lines, scope.ForRun(), &rule);
    ++runs;
    Found second = Measured(Finished(std::move(byArea), std::move(rule.Unsettled)), 2, lines, options.ErrorType);
    const bool takeSecond = second.Complete && (!first.Complete || second.Error <= first.Error);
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
  // Under the room's rules a large room is not rebuilt from every start
  // side, a whole build each: the turn search and the adjustment weigh the
  // other outlines.
  const bool quick = options.DiagonalsInside && large;
  if (taken.Complete && taken.Crosses && !quick) {
    // Rounded lengths fit two drawings a little differently; only a
    // difference beyond the accepted error makes the crossing one fit better.
    const double bound = taken.Error + std::max(options.MaxError, 0.0);
    const auto fits = [&](const Found& f) { return f.Complete && !f.Crosses && f.Error <= bound; };
    const int errorType = options.ErrorType;
    if (other.Complete && !other.Crosses) {
      taken = std::move(other);
    } else {
      int thirdStart = 0;
      Found third =
          Measured(FirstComplete(3, 0, n, lines, threads, scope, thirdStart, ruled, runs, -1, nullptr, bridge), 3,
                   lines, errorType);
      if (fits(third)) {
        taken = std::move(third);
      } else {
        // Every other start side runs, as one batch; the earliest wins ties.
        // Only a complete drawing can replace it: a side from which the
        // lines do not reach every corner is not run.
        const std::vector<std::vector<measured::Reach>> reaches = measured::Reaches(n, lines);
        std::vector<int> firstStarts;
        std::vector<int> thirdStarts;
        for (int s = 0; s < n && s < lines.Count(); ++s) {
          if (!StartsWhole(s, reaches, lines, n)) continue;
          if (s > firstStart) firstStarts.push_back(s);
          if (s > thirdStart) thirdStarts.push_back(s);
        }
        std::vector<Run> ones = RunStartSides(1, firstStarts, n, lines, threads, ruled, runs, bridge);
        std::vector<Run> threes = RunStartSides(3, thirdStarts, n, lines, threads, ruled, runs, bridge);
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
  return taken;
}

// The largest miss of a line in percent of its length.
double WorstLinePercent(const CPointArray& outline, const CLineArray& lines) {
  double worst = 0;
  const auto index = CornerIndex(outline);
  for (const CLine* line : lines) {
    const double length = line->Length;
    if (length == vx::kNoValue || !(length > 0) || !std::isfinite(length)) continue;
    const int ia = IndexIn(index, line->Point1);
    const int ib = IndexIn(index, line->Point2);
    if (ia < 0 || ib < 0) continue;
    const CPoint* a = outline.GetPoint(ia);
    const CPoint* b = outline.GetPoint(ib);
    const double d = CPointArray::Distance(a->X, a->Y, b->X, b->Y);
    worst = std::max(worst, std::fabs(d - length) / length * 100);
  }
  return worst;
}

// A drawing built under the rule stands when it is complete, does not cross
// itself and meets every length within the accepted error; else the rule
// asked for a room the lengths do not give, and the lengths decide alone.
bool Stands(Found& f, const CLineArray& lines, double maxError) {
  return f.Complete && !f.Crosses && WorstLinePercent(f.Points, lines) <= std::max(maxError, 0.0) &&
         RunsInside(f, lines);
}

// The corners on corner i's side of the line through p and q, walking round
// the outline from i both ways up to p or q.
std::vector<int> SideOf(int i, int p, int q, int n) {
  std::vector<int> side;
  for (int k = i; k != p && k != q; k = (k + 1) % n) side.push_back(k);
  for (int k = (i + n - 1) % n; k != p && k != q && k != i; k = (k + n - 1) % n) side.push_back(k);
  return side;
}

// Corner v mirrored across the line through a and b; left where a and b
// coincide.
void MirrorAcross(double& x, double& y, const CPoint& a, const CPoint& b) {
  const double dx = b.X - a.X;
  const double dy = b.Y - a.Y;
  const double len2 = dx * dx + dy * dy;
  if (!(len2 > 0)) return;
  const double t = ((x - a.X) * dx + (y - a.Y) * dy) / len2;
  x = 2 * (a.X + t * dx) - x;
  y = 2 * (a.Y + t * dy) - y;
}
void MirrorAcross(CPoint& v, const CPoint& a, const CPoint& b) { MirrorAcross(v.X, v.Y, a, b); }

// The outline with corner i's side of the line p-q mirrored across it: a
// corner placed from two lengths could stand there as well.
CPointArray MirroredSide(const CPointArray& outline, int i, int p, int q) {
  CPointArray mirrored(outline);
  for (const int k : SideOf(i, p, q, outline.Count()))
    MirrorAcross(*mirrored.GetPoint(k), *outline.GetPoint(p), *outline.GetPoint(q));
  return mirrored;
}

// The name of the diagonal from corner i to corner k where it is one (not a
// side) and not measured yet; empty otherwise.
std::string OpenDiagonal(int i, int k, const CPointArray& outline, const CLineArray& lines) {
  const int n = outline.Count();
  if (k == i || (k + 1) % n == i || (i + 1) % n == k) return {};
  std::string name = outline.GetPoint(std::min(i, k))->Name + outline.GetPoint(std::max(i, k))->Name;
  const CLine* line = lines.FindByName(name);
  return line && !line->IsNotMeasured() ? std::string() : name;
}

// How many times over a tape tells the room shown apart from the rooms
// `apart` by the diagonal from corner i to corner k: the most, over them, of
// the difference of its lengths over twice a tape's error (a wrong room
// then misses it beyond the tape); 0 where that is no more than once, where
// the diagonal is no open one, or where it runs outside the room shown or
// one of the rooms `rooms`, or within a tape's reading of a corner there,
// as a tape cannot be taken through a wall in whichever of them is the room;
// with `errors`, of the room shown, within a tape's reading and how far the
// lengths let the corner stray across it: the room measured stands about
// that far from the rooms drawn.
double TapeTells(int i, int k, const CPointArray& shown, const std::vector<CPointArray>& apart,
                 const std::vector<CPointArray>& rooms, const CLineArray& lines, const SightErrors* errors) {
  const auto length = [i, k](const CPointArray& room) {
    return std::hypot(room.GetPoint(k)->X - room.GetPoint(i)->X, room.GetPoint(k)->Y - room.GetPoint(i)->Y);
  };
  const double d = length(shown);
  double told = 0;
  for (const CPointArray& other : apart) told = std::max(told, std::fabs(length(other) - d) / (2 * TapeError(d)));
  // The lengths first: the list is searched by name.
  if (!(told > 1)) return 0;
  const std::string name = OpenDiagonal(i, k, shown, lines);
  if (name.empty()) return 0;
  CLineArray diagonal;
  diagonal.AddLine(name, d);
  // Clear of every corner by more than a tape reads: the room measured may
  // stand that far from the rooms drawn, and the diagonal pass it outside.
  const auto clearance = [&](int c) { return TapeError(d) + (errors ? errors->Across(c, i, k) : 0); };
  const auto inSight = [&](const CPointArray& room) {
    const CPoint& a = *room.GetPoint(i);
    const CPoint& b = *room.GetPoint(k);
    const double len2 = (b.X - a.X) * (b.X - a.X) + (b.Y - a.Y) * (b.Y - a.Y);
    for (int c = 0; c < room.Count() && len2 > 0; ++c) {
      if (c == i || c == k) continue;
      const CPoint& v = *room.GetPoint(c);
      const double t = ((v.X - a.X) * (b.X - a.X) + (v.Y - a.Y) * (b.Y - a.Y)) / len2;
      const double off = std::fabs((b.X - a.X) * (v.Y - a.Y) - (b.Y - a.Y) * (v.X - a.X)) / std::sqrt(len2);
      if (t > 0 && t < 1 && off <= clearance(c)) return false;
    }
    return DiagonalsRunInside(room, diagonal);
  };
  return inSight(shown) && std::all_of(rooms.begin(), rooms.end(), inSight) ? told : 0;
}

// The diagonal from corner i that a tape takes in the room shown and the
// other (`others` holds it alone) and tells them apart by, the nearest
// corner round the outline first (a short diagonal across the corners the
// rooms put apart), then the larger difference; -1 when none does.
int TellingPartner(int i, const CPointArray& shown, const std::vector<CPointArray>& others, const CLineArray& lines,
                   const SightErrors& errors) {
  const int n = shown.Count();
  if (others.size() != 1 || others.front().Count() != n || i < 0 || i >= n) return -1;
  int best = -1;
  int bestNear = 0;
  double bestTold = 0;
  for (int k = 0; k < n; ++k) {
    const int near = std::min((k - i + n) % n, (i - k + n) % n);
    if (best >= 0 && near > bestNear) continue;
    const double told = TapeTells(i, k, shown, others, others, lines, &errors);
    if (!(told > 0) || (best >= 0 && near == bestNear && told <= bestTold)) continue;
    best = k;
    bestNear = near;
    bestTold = told;
  }
  return best;
}

// The walls of an outline sorted into a square grid of about one cell per
// wall, so that a diagonal, a ray or a point meets only the walls near it:
// a large room's diagonals are then tested in near linear time. Each query
// visits a wall at most once.
class WallGrid {
 public:
  WallGrid(const std::vector<double>& xs, const std::vector<double>& ys) {
    const int n = static_cast<int>(xs.size());
    const auto [loX, hiX] = std::minmax_element(xs.begin(), xs.end());
    const auto [loY, hiY] = std::minmax_element(ys.begin(), ys.end());
    x0_ = *loX;
    y0_ = *loY;
    const double w = *hiX - x0_;
    const double h = *hiY - y0_;
    // Beyond the rounding of a wall's box and of a crossing point on it.
    margin_ = 1e-9 * (1 + std::max({w, h, std::fabs(x0_), std::fabs(y0_)}));
    cell_ = std::max({std::sqrt(w * h / std::max(n, 1)), std::max(w, h) / 512, margin_ * 1e3});
    cols_ = std::min(static_cast<int>(w / cell_) + 1, 1024);
    rows_ = std::min(static_cast<int>(h / cell_) + 1, 1024);
    std::vector<int> count(static_cast<std::size_t>(cols_ * rows_) + 1, 0);
    const auto each = [&](int k, auto&& f) {
      const auto s1 = static_cast<std::size_t>(k);
      const auto s2 = static_cast<std::size_t>((k + 1) % n);
      const int c1 = Col(std::min(xs[s1], xs[s2]) - margin_), c2 = Col(std::max(xs[s1], xs[s2]) + margin_);
      const int r1 = Row(std::min(ys[s1], ys[s2]) - margin_), r2 = Row(std::max(ys[s1], ys[s2]) + margin_);
      for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c) f(static_cast<std::size_t>(r * cols_ + c));
    };
    for (int k = 0; k < n; ++k) each(k, [&](std::size_t cell) { ++count[cell + 1]; });
    for (std::size_t c = 1; c < count.size(); ++c) count[c] += count[c - 1];
    start_ = count;
    walls_.resize(static_cast<std::size_t>(count.back()));
    for (int k = 0; k < n; ++k) each(k, [&](std::size_t cell) { walls_[static_cast<std::size_t>(count[cell]++)] = k; });
    seen_.assign(static_cast<std::size_t>(n), 0);
  }

  // Every wall with a point within `reach` of the segment from (ax, ay) to
  // (bx, by).
  template <class Visit>
  void AlongSegment(double ax, double ay, double bx, double by, double reach, Visit&& visit) {
    ++query_;
    // Column by column, the rows the segment widened by `reach` (and the
    // rounding margin) covers there.
    const double r = reach + margin_;
    const double minX = std::min(ax, bx), maxX = std::max(ax, bx);
    const double lo = minX - r, hi = maxX + r;
    const int c1 = Col(lo), c2 = Col(hi);
    for (int c = c1; c <= c2; ++c) {
      // The outer columns reach out to whatever lies beyond the grid.
      const double from = c == 0 ? lo : std::max(lo, x0_ + c * cell_);
      const double to = c == cols_ - 1 ? hi : std::min(hi, x0_ + (c + 1) * cell_);
      const double sx0 = std::clamp(from - r, minX, maxX);
      const double sx1 = std::clamp(to + r, minX, maxX);
      double y0 = std::min(ay, by), y1 = std::max(ay, by);
      if (bx != ax) {
        const double slope = (by - ay) / (bx - ax);
        y0 = ay + (sx0 - ax) * slope;
        y1 = ay + (sx1 - ax) * slope;
        if (y0 > y1) std::swap(y0, y1);
      }
      Cells(c, c, Row(y0 - r), Row(y1 + r), visit);
    }
  }

  // Every wall whose box holds a point of the ray from (x, y) to the right.
  template <class Visit>
  void RayToTheRight(double x, double y, Visit&& visit) {
    ++query_;
    Cells(Col(x - margin_), cols_ - 1, Row(y - margin_), Row(y + margin_), visit);
  }

  // Every wall with a point within `reach` of (x, y).
  template <class Visit>
  void Near(double x, double y, double reach, Visit&& visit) {
    ++query_;
    const double r = reach + margin_;
    Box(x - r, x + r, y - r, y + r, visit);
  }

 private:
  int Col(double x) const { return Index((x - x0_) / cell_, cols_); }
  int Row(double y) const { return Index((y - y0_) / cell_, rows_); }
  static int Index(double t, int count) {
    if (!(t >= 1)) return 0;
    return t >= count - 1 ? count - 1 : static_cast<int>(t);
  }

  template <class Visit>
  void Box(double loX, double hiX, double loY, double hiY, Visit& visit) {
    Cells(Col(loX), Col(hiX), Row(loY), Row(hiY), visit);
  }

  template <class Visit>
  void Cells(int c1, int c2, int r1, int r2, Visit& visit) {
    for (int r = r1; r <= r2; ++r)
      for (int c = c1; c <= c2; ++c) {
        const auto cell = static_cast<std::size_t>(r * cols_ + c);
        for (int i = start_[cell]; i < start_[cell + 1]; ++i) {
          const int k = walls_[static_cast<std::size_t>(i)];
          if (seen_[static_cast<std::size_t>(k)] == query_) continue;
          seen_[static_cast<std::size_t>(k)] = query_;
          visit(k);
        }
      }
  }

  double x0_ = 0;
  double y0_ = 0;
  double cell_ = 1;
  double margin_ = 0;
  int cols_ = 1;
  int rows_ = 1;
  std::vector<int> start_;
  std::vector<int> walls_;
  std::vector<int> seen_;
  int query_ = 0;
};

// Whether every measured diagonal runs inside, a corner allowed on its
// other side by `hair` of the diagonal's length.
template <class Hair>
bool RunInside(const CPointArray& outline, const CLineArray& lines, Hair&& hairOf) {
  const int n = outline.Count();
  if (n < 4) return true;
  std::vector<double> xs(static_cast<std::size_t>(n));
  std::vector<double> ys(static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k) {
    const CPoint& v = *outline.GetPoint(k);
    if (v.IsNotCalculated()) return true;
    xs[static_cast<std::size_t>(k)] = v.X;
    ys[static_cast<std::size_t>(k)] = v.Y;
  }
  // Every chord of a convex outline runs inside it.
  if (Convex(xs, ys)) return true;
  const auto index = CornerIndex(outline);
  const auto cross = [&](int a, int b, double px, double py) {
    const auto sa = static_cast<std::size_t>(a);
    const auto sb = static_cast<std::size_t>(b);
    return (xs[sb] - xs[sa]) * (py - ys[sa]) - (ys[sb] - ys[sa]) * (px - xs[sa]);
  };
  WallGrid grid(xs, ys);
  for (const CLine* line : lines) {
    if (line->IsNotMeasured() || !(line->Length > 0)) continue;
    const int a = IndexIn(index, line->Point1);
    const int b = IndexIn(index, line->Point2);
    if (a < 0 || b < 0 || a == b || (a + 1) % n == b || (b + 1) % n == a) continue;
    const auto sa = static_cast<std::size_t>(a);
    const auto sb = static_cast<std::size_t>(b);
    const double hair = hairOf(line->Length);
    const double len = std::hypot(xs[sb] - xs[sa], ys[sb] - ys[sa]);
    if (!(len > 0)) return false;
    // A wall crossing it, by more than the lengths are given to: a corner
    // of a nearly straight turn may stand a hair beyond the diagonal. Such a
    // wall meets the diagonal, so only the walls along it are asked.
    bool crossed = false;
    grid.AlongSegment(xs[sa], ys[sa], xs[sb], ys[sb], hair, [&](int k) {
      const int k2 = (k + 1) % n;
      if (crossed || k == a || k == b || k2 == a || k2 == b) return;
      const auto s1 = static_cast<std::size_t>(k);
      const auto s2 = static_cast<std::size_t>(k2);
      const double c1 = cross(a, b, xs[s1], ys[s1]) / len;
      const double c2 = cross(a, b, xs[s2], ys[s2]) / len;
      const double wall = std::hypot(xs[s2] - xs[s1], ys[s2] - ys[s1]);
      if (!(wall > 0)) return;
      const double c3 = cross(k, k2, xs[sa], ys[sa]) / wall;
      const double c4 = cross(k, k2, xs[sb], ys[sb]) / wall;
      const auto apart = [hair](double p, double q) { return (p > hair && q < -hair) || (p < -hair && q > hair); };
      crossed = apart(c1, c2) && apart(c3, c4);
    });
    if (crossed) return false;
    // Clear of the walls, it runs inside or outside as its midpoint does:
    // the walls its ray to the right crosses tell.
    const double mx = (xs[sa] + xs[sb]) / 2;
    const double my = (ys[sa] + ys[sb]) / 2;
    bool inside = false;
    grid.RayToTheRight(mx, my, [&](int k) {
      const auto s1 = static_cast<std::size_t>(k);
      const auto s2 = static_cast<std::size_t>((k + 1) % n);
      if ((ys[s1] > my) != (ys[s2] > my) && mx < xs[s1] + (my - ys[s1]) * (xs[s2] - xs[s1]) / (ys[s2] - ys[s1]))
        inside = !inside;
    });
    if (inside) continue;
    // Outside by no more than a hair is on the wall.
    bool onWall = false;
    grid.Near(mx, my, hair, [&](int k) {
      const auto s1 = static_cast<std::size_t>(k);
      const auto s2 = static_cast<std::size_t>((k + 1) % n);
      const double wx = xs[s2] - xs[s1];
      const double wy = ys[s2] - ys[s1];
      const double w2 = wx * wx + wy * wy;
      const double t = w2 > 0 ? std::clamp(((mx - xs[s1]) * wx + (my - ys[s1]) * wy) / w2, 0.0, 1.0) : 0;
      onWall = onWall || std::hypot(mx - xs[s1] - t * wx, my - ys[s1] - t * wy) <= hair;
    });
    if (!onWall) return false;
  }
  return true;
}

}  // namespace

bool DrawnAsRoom(const CPointArray& outline, const CLineArray& lines) {
  return !CrossesItself(outline) && DiagonalsRunInside(outline, lines, true);
}

bool DiagonalsRunInside(const CPointArray& outline, const CLineArray& lines, bool taped) {
  constexpr double kRounding = 0.01;
  // A taped diagonal may pass a corner a tape's error on its other side.
  if (taped) return RunInside(outline, lines, [](double length) { return TapeError(length); });
  return RunInside(outline, lines, [](double) { return kRounding; });
}

namespace {

// The strategies' drawing under the rule that diagonals run inside, or the
// lengths' alone where the rule asks for a room they do not give.
Found RuledDrawing(int n, CLineArray& lines, const BaseBuildOptions& options, ProgressScope& scope,
                   const RoomFound* found, int& runs) {
  Found taken = ChooseDrawing(n, lines, options, scope, options.DiagonalsInside, runs, found);
  if (options.DiagonalsInside && !Stands(taken, lines, options.MaxError)) {
    // The lengths alone, as they always chose; their drawing is taken unless
    // the ruled one is complete and it is not.
    Found plain = ChooseDrawing(n, lines, options, scope, false, runs, found);
    const bool keepRuled = taken.Complete && !taken.Crosses && (!plain.Complete || plain.Crosses);
    if (!keepRuled) {
      plain.Unsettled.clear();
      taken = std::move(plain);
    }
  } else if (options.DiagonalsInside && taken.Strategy != 1 && n <= kRuledRetriesUpTo) {
    // Another strategy than the first may place the same room by other
    // sums; where the lengths alone found that room, their bits stay. The
    // wait box does not count this look back.
    ProgressScope unseen(nullptr, n);
    Found plain = ChooseDrawing(n, lines, options, unseen, false, runs);
    if (plain.Complete && SameRoom(plain.Points, taken.Points)) {
      plain.Unsettled = std::move(taken.Unsettled);
      plain.Inside = taken.Inside;
      taken = std::move(plain);
    }
  }
  return taken;
}

// The lines in an order of their own, whatever order they were typed in:
// the sides in corner order, then the diagonals by their corners, a line
// measured twice by its length. The strategies and the search read the
// lines in list order; it is the set of lengths that decides the room.
CLineArray CanonicalLines(int n, const CLineArray& lines) {
  struct Keyed {
    int Group;
    int First;
    int Second;
    const CLine* Line;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(static_cast<std::size_t>(lines.Count()));
  for (const CLine* line : lines) {
    const int a = ::CornerIndex(line->Point1) - 1;
    const int b = ::CornerIndex(line->Point2) - 1;
    const int lo = std::min(a, b);
    const int hi = std::max(a, b);
    if (lo < 0 || hi >= n) keyed.push_back({2, 0, 0, line});
    else if (hi == lo + 1) keyed.push_back({0, lo, 0, line});
    else if (lo == 0 && hi == n - 1) keyed.push_back({0, n - 1, 0, line});
    else keyed.push_back({1, lo, hi, line});
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& x, const Keyed& y) {
    return std::tie(x.Group, x.First, x.Second, x.Line->Length, x.Line->Name) <
           std::tie(y.Group, y.First, y.Second, y.Line->Length, y.Line->Name);
  });
  CLineArray canonical;
  for (const Keyed& k : keyed) canonical.AddLine(k.Line->Name, k.Line->Length);
  return canonical;
}

// A drawing the builder weighs, once adjusted to every length, in the
// standard position and turned clockwise, where two of them compare corner
// by corner.
struct Candidate {
  CPointArray Points;
  double Misfit = 0;
  bool Crosses = false;
  // Every measured diagonal runs inside.
  bool Inside = false;
  // Every length is met within a tape's error.
  bool Fits = false;
  // Held to the room's side of a diagonal the best fit takes past a corner:
  // the nearest room to another candidate, not an outline of its own.
  bool Held = false;
  // The corners it is held by.
  std::vector<Clearance> Clear;
  // Its adjustment was given up above the misfit it had to come below.
  bool GivenUp = false;
  bool Room() const { return !Crosses && Inside; }
  // What the choice weighs, most telling first: an outline that crosses
  // itself is shown only when the lengths give nothing else, one that takes
  // a measured diagonal through a wall only when no room fits them within
  // a tape; then the fit.
  std::tuple<bool, bool, bool, double> Rank() const { return {!Crosses, Fits, Inside, -Misfit}; }
  // Misfits that differ by less than the adjustment's last step are alike.
  double Alike() const { return 1e-6 * (1 + Misfit); }
  // Ranked higher, by more than alike where only the fit differs.
  bool Outranks(const Candidate& other) const {
    auto bar = other.Rank();
    std::get<3>(bar) += other.Alike();
    return Rank() > bar;
  }
};

// The corners of a clockwise outline that a measured diagonal passes on
// the wrong side, by no more than the tape could have put them there: the
// corner the measurer sighted past. With `turns`, also the corner between
// two walls the diagonal closes a triangle with, however far: the
// triangle's lengths hold that corner only up to its turn. With `spare`,
// the misfit a hold may add, also a corner past by more, where holding it
// costs no more than that to first order: its distance past over how far
// the lengths let it stray across the diagonal, squared.
std::vector<Clearance> Grazed(const CPointArray& outline, const CLineArray& lines, bool turns = false,
                              double spare = 0) {
  std::vector<Clearance> grazed;
  const int n = outline.Count();
  const auto index = CornerIndex(outline);
  std::optional<SightErrors> errors;
  for (const CLine* line : lines) {
    if (line->IsNotMeasured() || !(line->Length > 0)) continue;
    const int from = std::min(IndexIn(index, line->Point1), IndexIn(index, line->Point2));
    const int to = std::max(IndexIn(index, line->Point1), IndexIn(index, line->Point2));
    if (from < 0 || to - from < 2 || (from == 0 && to == n - 1)) continue;
    const CPoint& a = *outline.GetPoint(from);
    const CPoint& b = *outline.GetPoint(to);
    const double dx = b.X - a.X;
    const double dy = b.Y - a.Y;
    const double len = std::hypot(dx, dy);
    if (!(len > 0)) continue;
    // As far as the chain of triangles' errors can carry a corner, at three
    // times the allowance a tape is held to.
    const double reach = 3 * TapeAllowance(line->Length);
    for (int v = 0; v < n; ++v) {
      if (v == from || v == to) continue;
      const CPoint& p = *outline.GetPoint(v);
      const double along = ((p.X - a.X) * dx + (p.Y - a.Y) * dy) / (len * len);
      const double across = (dx * (p.Y - a.Y) - dy * (p.X - a.X)) / len;
      // Clockwise, the corners between the diagonal's ends lie left of it.
      const int side = v > from && v < to ? 1 : -1;
      const bool walls = (v == from + 1 && to == from + 2) || ((v + 1) % n == from && (to + 1) % n == v);
      if (!(along > 0 && along < 1 && side * across < 0)) continue;
      const double past = -side * across;
      if ((turns && walls) || past <= reach) {
        grazed.push_back({v, from, to, side});
        continue;
      }
      if (!(spare > 0)) continue;
      if (!errors) errors.emplace(outline, lines);
      if (past <= errors->Across(v, from, to) * std::sqrt(spare)) grazed.push_back({v, from, to, side});
    }
  }
  return grazed;
}

Candidate Measured(CPointArray points, const CLineArray& lines) {
  Candidate c;
  c.Crosses = CrossesItself(points);
  c.Inside = DiagonalsRunInside(points, lines, true);
  c.Fits = MeetsWithinTape(points, lines);
  c.Misfit = WeightedMisfit(points, lines);
  c.Points = std::move(points);
  return c;
}

Candidate Adjusted(CPointArray points, const CLineArray& lines) {
  ToStandardPosition(points);
  TurnClockwise(points);
  AdjustOutline(points, lines);
  return Measured(std::move(points), lines);
}

// A room that meets every length as typed: another turn matches it at
// best, never betters it.
bool MeetsAsTyped(const Candidate& c, const CLineArray& lines) {
  double worst = 0;
  SquaredMisses(c.Points, lines, worst);
  return c.Room() && worst <= kHalfHundredth;
}

// A turn of `best` adjusted as far as it may still outrank it: only a room
// that fits within the tape outranks one, and then by its misfit alone.
// A run that comes back to `valley`, the best where it is a room at the
// floor of its valley, lands on the best again, which it cannot outrank,
// and is held to no sight: it stops there.
Candidate AdjustedToOutrank(CPointArray points, const CLineArray& lines, const Candidate& best,
                            const CPointArray* valley, const std::atomic<bool>* stop = nullptr) {
  const bool room = best.Room() && best.Fits;
  const double bar = room ? best.Misfit : std::numeric_limits<double>::infinity();
  ToStandardPosition(points);
  TurnClockwise(points);
  Candidate c;
  // A run given up is read by no one: it is not measured.
  c.GivenUp = !AdjustOutlineBelow(points, lines, bar, valley, {}, stop);
  if (!c.GivenUp) c = Measured(std::move(points), lines);
  return c;
}

// An outline held to the room's side of the diagonals it was taken past,
// and the corners it is held by.
struct HeldRoom {
  CPointArray Points;
  std::vector<Clearance> Clear;
};

// The fit adjusted again with each corner it takes a diagonal past held on
// the room's side of it, those past by more than a tape where holding them
// adds no more than `spare` to its misfit; empty when it takes none past or
// that gives no room.
std::vector<HeldRoom> HeldToSight(const Candidate& fit, const CLineArray& lines, double spare = 0) {
  std::vector<HeldRoom> room;
  std::vector<Clearance> clear;
  CPointArray points(fit.Points);
  for (int round = 0; round < 3; ++round) {
    const std::size_t before = clear.size();
    for (const Clearance& g : Grazed(points, lines, false, spare))
      if (std::none_of(clear.begin(), clear.end(), [&](const Clearance& k) {
            return k.Corner == g.Corner && k.From == g.From && k.To == g.To;
          }))
        clear.push_back(g);
    if (clear.size() == before) break;
    points = CPointArray(fit.Points);
    AdjustOutline(points, lines, clear);
  }
  if (!clear.empty() && !CrossesItself(points) && DiagonalsRunInside(points, lines, true))
    room.push_back({std::move(points), std::move(clear)});
  return room;
}

// Where the best fit takes a diagonal past a corner by a tape's error, the
// best fit that keeps the diagonal on the room's side of the corner: the
// corner the measurer sighted past. Empty when that gives no room.
std::vector<HeldRoom> SightedPast(const Candidate& fit, const CLineArray& lines, double spare = 0) {
  if (fit.Crosses || fit.Inside) return {};
  return HeldToSight(fit, lines, spare);
}

// The room a fit was held to, weighed as a candidate of its own.
Candidate HeldCandidate(HeldRoom room, const CLineArray& lines) {
  Candidate held = Measured(std::move(room.Points), lines);
  held.Held = true;
  held.Clear = std::move(room.Clear);
  return held;
}

// A turn's landing that meets the lengths within the tape but takes a
// diagonal past a corner by a tape's error: the room of its valley lies on
// the room's side of that diagonal, which the landing's own adjustment does
// not reach; farther past, where the held room may still come below
// `bar`. Whether it was held.
bool HoldToSight(Candidate& landing, const CLineArray& lines, double bar) {
  if (!landing.Fits) return false;
  std::vector<HeldRoom> room = SightedPast(landing, lines, bar - landing.Misfit);
  if (room.empty()) return false;
  landing = HeldCandidate(std::move(room.front()), lines);
  return true;
}

// Where the best fit takes a diagonal past a corner, the corners between
// the diagonal's ends on that corner's side folded the other way across it:
// the other turn of a thin triangle, in a misfit valley of its own that the
// adjustment of the fit does not reach. Once per side of each diagonal.
std::vector<CPointArray> FoldedPast(const Candidate& fit, const CLineArray& lines) {
  std::vector<CPointArray> folded;
  if (fit.Crosses || fit.Inside) return folded;
  const Clearance* last = nullptr;
  const std::vector<Clearance> grazed = Grazed(fit.Points, lines, true);
  for (const Clearance& g : grazed) {
    // A diagonal's grazed corners come together.
    if (last && last->From == g.From && last->To == g.To && last->Side == g.Side) continue;
    last = &g;
    folded.push_back(MirroredSide(fit.Points, g.Corner, g.From, g.To));
  }
  return folded;
}

constexpr double kPi = std::numbers::pi;

// A measured length at a corner: the corner at its other end, the length
// typed, and how the outline draws it from the corner.
struct LengthEnd {
  int Other = -1;
  double Typed = 0;
  double Drawn = 0;
  double Angle = 0;
};

// Indexes of `ends`, by the angle of their direction from the corner.
std::vector<std::size_t> ByAngle(const std::vector<LengthEnd>& ends) {
  std::vector<std::size_t> order(ends.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t i, std::size_t k) { return ends[i].Angle < ends[k].Angle; });
  return order;
}

// Calls `visit` with each end of `order` whose angle lies within `half` of
// `centre`, round the circle; each once.
template <typename Visit>
void WithinArc(const std::vector<LengthEnd>& ends, const std::vector<std::size_t>& order, double centre, double half,
               Visit&& visit) {
  if (half >= kPi) {
    for (const std::size_t i : order) visit(i);
    return;
  }
  const auto span = [&](double lo, double hi) {
    auto it = std::lower_bound(order.begin(), order.end(), lo,
                               [&](std::size_t i, double angle) { return ends[i].Angle < angle; });
    for (; it != order.end() && ends[*it].Angle <= hi; ++it) visit(*it);
  };
  // Angles run from -pi to pi: an arc over either end is two spans.
  centre = std::remainder(centre, 2 * kPi);
  const double lo = centre - half, hi = centre + half;
  if (lo < -kPi) {
    span(lo + 2 * kPi, kPi);
    span(-kPi, hi);
  } else if (hi > kPi) {
    span(lo, kPi);
    span(-kPi, hi - 2 * kPi);
  } else {
    span(lo, hi);
  }
}

// The pairs of ends at a corner (the earlier end first) that a thin
// triangle may join: a triangle is thin where one typed length would have
// to change by less than a tape's error T to lay it flat, x + y - base < T
// or base - |x - y| < T. Drawn from the corner as p <= q with e the most a
// drawn end misses its typed length, p + q - base < S, or base - (q - p)
// < S, with S = T + 2e. With d the angle between the directions,
// base^2 = (q - p)^2 + 4pq sin^2(d/2) and base <= q - p + 2p sin(d/2),
// so base - (q - p) >= 2p sin^2(d/2): the triangle is thin only where
// sin^2(d/2) < S / 2p; and p + q - base >= p cos^2(d/2): only where
// cos^2(d/2) < S / p. Each pair is looked for from its shorter end, within
// those angles of its direction and of the opposite one: the ends of a long
// fan fall in a narrow arc.
std::vector<std::pair<std::size_t, std::size_t>> NearlyFlatPairs(const std::vector<LengthEnd>& ends) {
  std::vector<std::pair<std::size_t, std::size_t>> pairs;
  double longest = 0, missed = 0;
  bool anyWay = false;
  for (const LengthEnd& end : ends) {
    longest = std::max(longest, end.Typed);
    const double miss = std::fabs(end.Drawn - end.Typed);
    if (std::isfinite(miss)) missed = std::max(missed, miss);
    anyWay = anyWay || !std::isfinite(miss) || !std::isfinite(end.Angle);
  }
  const std::vector<std::size_t> order = ByAngle(ends);
  const double slack = TapeError(longest) + 2 * missed;
  // A margin for the rounding of the angles and lengths.
  const auto half = [](double sine2) {
    return sine2 >= 1 ? kPi : 2 * std::asin(std::sqrt(sine2)) * (1 + 1e-9) + 1e-12;
  };
  for (std::size_t j = 0; j < ends.size(); ++j) {
    const LengthEnd& from = ends[j];
    const auto take = [&](std::size_t k) {
      const LengthEnd& to = ends[k];
      // From the shorter end; of two alike, from the earlier.
      if (to.Drawn < from.Drawn || (to.Drawn == from.Drawn && k <= j)) return;
      pairs.emplace_back(std::min(j, k), std::max(j, k));
    };
    const double p = from.Drawn;
    if (anyWay || !(p > 0)) {
      // An end drawn on the corner, or not drawn: every pair.
      for (std::size_t k = 0; k < ends.size(); ++k)
        if (k != j) pairs.emplace_back(std::min(j, k), std::max(j, k));
      continue;
    }
    const double along = half(slack / (2 * p));
    const double opposite = half(slack / p);
    if (along + opposite >= kPi) {
      for (const std::size_t k : order) take(k);
      continue;
    }
    WithinArc(ends, order, from.Angle, along, take);
    WithinArc(ends, order, from.Angle + kPi, opposite, take);
  }
  std::sort(pairs.begin(), pairs.end());
  pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
  return pairs;
}

}  // namespace

std::vector<ThinTriangle> ThinTriangles(const CPointArray& outline, const CLineArray& lines) {
  const int n = outline.Count();
  const auto index = CornerIndex(outline);
  std::vector<std::vector<LengthEnd>> ends(static_cast<std::size_t>(n));
  const auto drawn = [&](int from, int to, double typed) {
    const CPoint& v = *outline.GetPoint(from);
    const CPoint& a = *outline.GetPoint(to);
    return LengthEnd{to, typed, std::hypot(a.X - v.X, a.Y - v.Y), std::atan2(a.Y - v.Y, a.X - v.X)};
  };
  for (const CLine* line : lines) {
    if (line->IsNotMeasured() || !(line->Length > 0)) continue;
    const int a = IndexIn(index, line->Point1);
    const int b = IndexIn(index, line->Point2);
    if (a < 0 || b < 0 || a == b) continue;
    ends[static_cast<std::size_t>(a)].push_back(drawn(a, b, line->Length));
    ends[static_cast<std::size_t>(b)].push_back(drawn(b, a, line->Length));
  }
  std::vector<std::pair<double, ThinTriangle>> thin;
  for (int v = 0; v < n; ++v) {
    const auto& at = ends[static_cast<std::size_t>(v)];
    for (const auto& [j, k] : NearlyFlatPairs(at)) {
      const CPoint& a = *outline.GetPoint(at[j].Other);
      const CPoint& b = *outline.GetPoint(at[k].Other);
      const double base = std::hypot(b.X - a.X, b.Y - a.Y);
      if (!(base > 0)) continue;
      // How much one length of the triangle would have to change to lay
      // it flat.
      const double x = at[j].Typed, y = at[k].Typed;
      const double slack = std::min({x + y - base, x + base - y, y + base - x});
      if (slack < TapeError(std::max(x, y))) thin.push_back({slack, {v, at[j].Other, at[k].Other}});
    }
  }
  std::stable_sort(thin.begin(), thin.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  std::vector<ThinTriangle> thinnestFirst;
  for (const auto& [slack, t] : thin) thinnestFirst.push_back(t);
  return thinnestFirst;
}

namespace {

// Each thin triangle's corner mirrored across the line through the other
// two: the other turn lies in a misfit valley of its own that the
// adjustment of this one does not reach.
std::vector<CPointArray> ThinTurns(const CPointArray& outline, const CLineArray& lines) {
  std::vector<CPointArray> turned;
  for (const ThinTriangle& t : ThinTriangles(outline, lines)) {
    turned.push_back(CPointArray(outline));
    MirrorAcross(*turned.back().GetPoint(t.Corner), *outline.GetPoint(t.From), *outline.GetPoint(t.To));
  }
  return turned;
}

// The strategies' drawing and each corner it left to the turn of the
// outline mirrored.
std::vector<CPointArray> StrategyOutlines(int n, const Found& taken) {
  std::vector<CPointArray> outlines;
  if (!taken.Complete) return outlines;
  outlines.push_back(CPointArray(taken.Points));
  for (const UnsettledCorner& u : taken.Unsettled)
    if (u.Corner >= 0 && u.Corner < n && u.From >= 0 && u.From < n && u.To >= 0 && u.To < n)
      outlines.push_back(MirroredSide(taken.Points, u.Corner, u.From, u.To));
  return outlines;
}

// The turn search's best outlines, and the second one of a free corner;
// `reached`, when given, gets the partial outline of the most corners it
// placed.
std::vector<CPointArray> SearchedOutlines(int n, const CLineArray& lines, const CPointArray* hint,
                                          const TurnSearchOptions& options, int& weighed, BaseBuildStats& stats,
                                          CPointArray* reached = nullptr) {
  TurnSearchResult search = SearchTurns(n, lines, hint, options);
  if (reached) *reached = std::move(search.Reached);
  weighed += search.Weighed;
  ++stats.Searches;
  stats.SettledWhole += search.SettledWhole;
  std::vector<CPointArray> outlines = std::move(search.Kept);
  if (search.Other.Count() == n) outlines.push_back(std::move(search.Other));
  return outlines;
}

// Chain turns adjusted from one best candidate, those that keep the lengths
// best: each is an adjustment of the whole room, paid on every length typed.
constexpr int kChainTurns = 12;

// Rounds of adjusting the best candidate again; each moves it along a flat
// valley by a few millimetres at most.
constexpr int kSettleRounds = 12;

// The outline with the corners strictly between corners p and q (round the
// outline, upwards from p) mirrored across the line through p and q.
CPointArray MirroredArc(const CPointArray& outline, int p, int q) {
  return MirroredSide(outline, (p + 1) % outline.Count(), p, q);
}

// Each run of corners between two corners p and q mirrored across the line
// through them, the `count` that keep the measured lengths best (weighted
// by their tape, before any adjustment); a run on a straight line is no turn.
// The runs from each p are weighed on the builder's threads.
std::vector<CPointArray> ChainTurns(const CPointArray& outline, const CLineArray& lines, int count, int threads) {
  const int n = outline.Count();
  std::vector<CPointArray> turns;
  if (n < 4 || count <= 0) return turns;
  struct Tie {
    int A, B;
    double Length, Weight;
  };
  std::vector<Tie> ties;
  const auto index = CornerIndex(outline);
  for (const CLine* line : lines) {
    if (line->IsNotMeasured() || !(line->Length > 0) || !std::isfinite(line->Length)) continue;
    const int a = IndexIn(index, line->Point1);
    const int b = IndexIn(index, line->Point2);
    if (a >= 0 && b >= 0 && a != b) ties.push_back({a, b, line->Length, 1 / TapeError(line->Length)});
  }
  const auto squaredMiss = [](const Tie& t, double ax, double ay, double bx, double by) {
    const double r = (std::hypot(bx - ax, by - ay) - t.Length) * t.Weight;
    return r * r;
  };
  // Only the run's corners move: the lines that join it to the rest, or
  // join two of its corners, change; the others keep their misses.
  std::vector<double> unmoved(ties.size());
  for (std::size_t i = 0; i < ties.size(); ++i) {
    const CPoint& a = *outline.GetPoint(ties[i].A);
    const CPoint& b = *outline.GetPoint(ties[i].B);
    unmoved[i] = squaredMiss(ties[i], a.X, a.Y, b.X, b.Y);
  }
  // A run of one corner, on either side, is a single corner's turn.
  std::vector<std::vector<std::tuple<double, int, int>>> from(static_cast<std::size_t>(n));
  ShareOut(static_cast<std::size_t>(n), threads, [&](std::size_t start) {
    const int p = static_cast<int>(start);
    std::vector<double> xs(static_cast<std::size_t>(n)), ys(static_cast<std::size_t>(n));
    const CPoint& a = *outline.GetPoint(p);
    // The `count` least misfits of the runs from p so far: a run whose sum
    // has reached the largest of them while it adds up (its terms are never
    // negative) ranks after them all, as they come first by q too, and is
    // not kept; the runs that are keep their sums to the last bit.
    std::priority_queue<double> least;
    for (int q = p + 3; q < n; ++q) {
      if (q - p > n - 3) continue;
      const CPoint& b = *outline.GetPoint(q);
      bool moved = false;
      for (int k = p + 1; k < q; ++k) {
        const CPoint& v = *outline.GetPoint(k);
        double x = v.X, y = v.Y;
        MirrorAcross(x, y, a, b);
        moved = moved || std::hypot(x - v.X, y - v.Y) > kHalfHundredth;
        xs[static_cast<std::size_t>(k)] = x;
        ys[static_cast<std::size_t>(k)] = y;
      }
      if (!moved) continue;
      const auto in = [&](int k) { return k > p && k < q; };
      const auto at = [&](int k, double& x, double& y) {
        if (in(k)) {
          x = xs[static_cast<std::size_t>(k)];
          y = ys[static_cast<std::size_t>(k)];
        } else {
          x = outline.GetPoint(k)->X;
          y = outline.GetPoint(k)->Y;
        }
      };
      const double bar =
          static_cast<int>(least.size()) == count ? least.top() : std::numeric_limits<double>::infinity();
      double misfit = 0;
      for (std::size_t i = 0; i < ties.size() && !(misfit >= bar); ++i) {
        const Tie& t = ties[i];
        if (!in(t.A) && !in(t.B)) {
          misfit += unmoved[i];
          continue;
        }
        double ax, ay, bx, by;
        at(t.A, ax, ay);
        at(t.B, bx, by);
        misfit += squaredMiss(t, ax, ay, bx, by);
      }
      if (misfit >= bar) continue;
      if (!std::isnan(misfit)) {
        if (static_cast<int>(least.size()) == count) least.pop();
        least.push(misfit);
      }
      from[start].emplace_back(misfit, p, q);
    }
  });
  std::vector<std::tuple<double, int, int>> ranked;
  for (auto& runs : from) ranked.insert(ranked.end(), runs.begin(), runs.end());
  const std::size_t kept = std::min(ranked.size(), static_cast<std::size_t>(count));
  std::partial_sort(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(kept), ranked.end());
  for (std::size_t k = 0; k < kept; ++k) turns.push_back(MirroredArc(outline, std::get<1>(ranked[k]), std::get<2>(ranked[k])));
  return turns;
}

// Each corner turned alone across the line of its two neighbours, the
// `count` whose adjustment reaches the lowest misfit to first order, below
// `bar`: the turn keeps the corner's walls but throws its diagonals far
// off, so the misfit before any adjustment tells little of where the turn
// lands. A corner on a straight line is no turn. Weighed on the builder's
// threads.
std::vector<CPointArray> SingleTurns(const CPointArray& outline, const CLineArray& lines, int count, double bar,
                                     int threads) {
  const int n = outline.Count();
  std::vector<CPointArray> turns;
  if (n < 4 || count <= 0) return turns;
  std::vector<double> reached(static_cast<std::size_t>(n), std::numeric_limits<double>::infinity());
  ShareOut(static_cast<std::size_t>(n), threads, [&](std::size_t k) {
    const int v = static_cast<int>(k);
    CPointArray turned = MirroredSide(outline, v, (v + n - 1) % n, (v + 1) % n);
    const CPoint& was = *outline.GetPoint(v);
    const CPoint& is = *turned.GetPoint(v);
    if (std::hypot(is.X - was.X, is.Y - was.Y) > kHalfHundredth) reached[k] = ReachableMisfit(turned, lines);
  });
  std::vector<int> ranked;
  for (int v = 0; v < n; ++v)
    if (reached[static_cast<std::size_t>(v)] < bar) ranked.push_back(v);
  const std::size_t kept = std::min(ranked.size(), static_cast<std::size_t>(count));
  const auto lower = [&](int x, int y) {
    return reached[static_cast<std::size_t>(x)] < reached[static_cast<std::size_t>(y)];
  };
  std::partial_sort(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(kept), ranked.end(), lower);
  for (std::size_t k = 0; k < kept; ++k) {
    const int v = ranked[k];
    turns.push_back(MirroredSide(outline, v, (v + n - 1) % n, (v + 1) % n));
  }
  return turns;
}

// Every corner of the two outlines in the same place, to the last bit.
bool SameCorners(const CPointArray& first, const CPointArray& second) {
  if (first.Count() != second.Count()) return false;
  for (int k = 0; k < first.Count(); ++k) {
    const CPoint& p = *first.GetPoint(k);
    const CPoint& q = *second.GetPoint(k);
    if (!vx::SameBits(p.X, q.X) || !vx::SameBits(p.Y, q.Y)) return false;
  }
  return true;
}

// Whether two outlines are one to the last bit: every corner, its name and
// its other candidate. Weighing them does the same for both.
bool SameOutline(const CPointArray& first, const CPointArray& second) {
  if (!SameCorners(first, second) || first.Complete != second.Complete) return false;
  for (int k = 0; k < first.Count(); ++k) {
    const CPoint& p = *first.GetPoint(k);
    const CPoint& q = *second.GetPoint(k);
    if (p.Name != q.Name || p.HasAlternative != q.HasAlternative || p.Swapped != q.Swapped ||
        !vx::SameBits(p.X2, q.X2) || !vx::SameBits(p.Y2, q.Y2))
      return false;
  }
  return true;
}

// For each outline, the first of `outlines` that is the same one to the
// last bit (itself where none before is): turns of one outline found in
// different ways often coincide.
std::vector<std::size_t> FirstOfEach(const std::vector<CPointArray>& outlines) {
  std::vector<std::size_t> first(outlines.size());
  std::unordered_multimap<std::uint64_t, std::size_t> seen;
  for (std::size_t k = 0; k < outlines.size(); ++k) {
    std::uint64_t hash = 0;
    for (const CPoint* v : outlines[k])
      hash = (hash ^ std::bit_cast<std::uint64_t>(v->X) ^ (std::bit_cast<std::uint64_t>(v->Y) << 1)) * 0x9e3779b97f4a7c15ULL;
    first[k] = k;
    const auto [from, to] = seen.equal_range(hash);
    for (auto at = from; at != to; ++at)
      if (SameOutline(outlines[at->second], outlines[k])) {
        first[k] = at->second;
        break;
      }
    if (first[k] == k) seen.emplace(hash, k);
  }
  return first;
}

class Candidates {
 public:
  explicit Candidates(const CLineArray& lines) : lines_(lines) {}
  void Add(std::vector<CPointArray> outlines) {
    for (CPointArray& outline : outlines) {
      ++weighed_;
      Keep(Adjusted(std::move(outline), lines_));
    }
  }
  // Where no room meets the lengths within a tape, each outline that does
  // but takes a diagonal past a corner, held to the room's side of it, and
  // with that side folded across the diagonal.
  void HoldSightedCorners() {
    if (FittingRoom()) return;
    const std::size_t count = all_.size();
    for (std::size_t k = 0; k < count; ++k) {
      if (!all_[k].Fits) continue;
      // A fold is another candidate where it is a room within the tape, or
      // where the lengths fix it better than the fit it was folded from;
      // else the fit's own valley holds.
      for (CPointArray& outline : FoldedPast(all_[k], lines_)) {
        ++weighed_;
        Candidate folded = Adjusted(std::move(outline), lines_);
        if ((folded.Room() && folded.Fits) || folded.Misfit < all_[k].Misfit) Keep(std::move(folded));
      }
      std::vector<HeldRoom> room = SightedPast(all_[k], lines_);
      if (room.empty()) continue;
      ++weighed_;
      Keep(HeldCandidate(std::move(room.front()), lines_));
    }
  }
  // The best candidate folded across each diagonal it takes past a corner,
  // with each thin triangle's corner turned the other way, the thinnest
  // first, and with the corners whose turn across their neighbours' line an
  // adjustment takes lowest turned alone; kept where the lengths fit it
  // better, and again from a better one. One turn per corner of the room at
  // most: the work stays bounded by the room whatever the lengths.
  void TurnTheBest(int n, int threads) {
    int budget = n;
    for (bool better = true; better && budget > 0;) {
      const Candidate* best = Best();
      if (!best) return;
      // A room that meets every length as typed is matched by another turn
      // at best, never bettered.
      if (MeetsAsTyped(*best)) return;
      // A turn that comes back to the same valley is no other room: each
      // kept one outranks the best before it.
      std::vector<CPointArray> turns = FoldedPast(*best, lines_);
      for (CPointArray& turned : ThinTurns(best->Points, lines_)) turns.push_back(std::move(turned));
      const std::size_t foldsAndThin = turns.size();
      // Only a turn an adjustment may take below the best can outrank it.
      const double reachBelow = best->Room() && best->Fits ? best->Misfit : std::numeric_limits<double>::infinity();
      for (CPointArray& turned : SingleTurns(best->Points, lines_, kChainTurns, reachBelow, threads))
        turns.push_back(std::move(turned));
      std::size_t bar = static_cast<std::size_t>(best - all_.data());
      turns.resize(std::min(turns.size(), static_cast<std::size_t>(budget)));
      budget -= static_cast<int>(turns.size());
      // Where none of these turns is kept, the chain turns of this same
      // best are weighed next: they are adjusted in the same batch, so the
      // threads left idle by a turn that creeps on take them up, and kept
      // for TurnTheChains; wasted where a turn is kept.
      std::vector<CPointArray> chains;
      aheadFor_ = std::min(budget, kChainTurns);
      if (budget > 0) chains = ChainTurns(best->Points, lines_, aheadFor_, threads);
      const std::size_t own = turns.size();
      for (CPointArray& chain : chains) turns.push_back(std::move(chain));
      aheadLeft_.clear();
      std::vector<Candidate> adjusted = AdjustAll(std::move(turns), *best, threads, own, &aheadSkipped_, &aheadLeft_);
      aheadSkipped_.erase(aheadSkipped_.begin(), aheadSkipped_.begin() + static_cast<std::ptrdiff_t>(own));
      if (!aheadLeft_.empty()) aheadBest_ = Candidate(*best);
      ahead_.assign(std::make_move_iterator(adjusted.begin() + static_cast<std::ptrdiff_t>(own)),
                    std::make_move_iterator(adjusted.end()));
      adjusted.resize(own);
      weighed_ += static_cast<int>(own) + HoldAll(adjusted, *best, threads);
      // A corner turned across its neighbours' line keeps its walls but not
      // its diagonals: like a chain's turn, another room only within the
      // tape, not merely an outline that does not cross.
      const auto split = adjusted.begin() + static_cast<std::ptrdiff_t>(std::min(foldsAndThin, own));
      std::vector<Candidate> alone(std::make_move_iterator(split), std::make_move_iterator(adjusted.end()));
      adjusted.erase(split, adjusted.end());
      better = KeepBetter(std::move(adjusted), bar, false);
      if (better) bar = static_cast<std::size_t>(Best() - all_.data());
      better = KeepBetter(std::move(alone), bar, true, true) || better;
      // Other rooms kept leave the best as it was.
      aheadOf_ = all_.size();
      if (better) ahead_.clear();
    }
  }
  // Adjusts `turns` of `best`, each on its own on the builder's threads.
  // Those from `ahead` on are wanted only later, if at all: one is taken up
  // only while a turn before `ahead` is still being adjusted, so that they
  // fill threads that would wait, and never hold the batch up. Those not
  // taken up are left out of the result, their turns in `left` (`skipped`
  // marks them).
  std::vector<Candidate> AdjustAll(std::vector<CPointArray> turns, const Candidate& best, int threads,
                                   std::size_t ahead = std::numeric_limits<std::size_t>::max(),
                                   std::vector<char>* skipped = nullptr, std::vector<CPointArray>* left = nullptr) const {
    std::vector<Candidate> adjusted(turns.size());
    // A best on a valley's slope is passed by a run going on down; one held
    // to sight has a valley of its own that an unheld run does not find.
    const bool floor = best.Room() && best.Fits && !best.Held && AtFloor(best);
    // A turn that is another to the last bit lands where that one does: it
    // is adjusted once.
    const std::vector<std::size_t> first = FirstOfEach(turns);
    std::vector<std::size_t> own;
    for (std::size_t k = 0; k < turns.size(); ++k)
      if (first[k] == k) own.push_back(k);
    std::atomic<std::size_t> needed{static_cast<std::size_t>(
        std::count_if(own.begin(), own.end(), [&](std::size_t k) { return k < ahead; }))};
    // Set once those before `ahead` are done: one taken up then stops.
    std::atomic<bool> done{needed.load() == 0};
    std::vector<char> untaken(turns.size(), 0);
    ShareOut(own.size(), threads, [&](std::size_t j) {
      const std::size_t k = own[j];
      const CPointArray* valley = floor ? &best.Points : nullptr;
      if (k < ahead) {
        adjusted[k] = AdjustedToOutrank(std::move(turns[k]), lines_, best, valley);
        if (--needed == 0) done = true;
        return;
      }
      // Where it stopped, it is adjusted again when it is wanted.
      if (!done.load()) adjusted[k] = AdjustedToOutrank(CPointArray(turns[k]), lines_, best, valley, &done);
      untaken[k] = done.load() ? 1 : 0;
    });
    for (std::size_t k = 0; k < turns.size(); ++k) {
      if (first[k] != k) untaken[k] = untaken[first[k]];
      if (untaken[k] && left) left->push_back(std::move(turns[k]));
      else if (first[k] != k) adjusted[k] = Candidate(adjusted[first[k]]);
    }
    if (skipped) *skipped = std::move(untaken);
    return adjusted;
  }
  // Whether the candidate carried on to the floor of its valley gains
  // nothing that would rank above it: where thin triangles bend the valley,
  // a plain adjustment from it stops on the slope a run from elsewhere
  // goes on down.
  bool AtFloor(const Candidate& c) const {
    CPointArray again(c.Points);
    SettleOutline(again, lines_);
    return !(WeightedMisfit(again, lines_) < c.Misfit - c.Alike());
  }
  // Each landing that takes a diagonal past a corner held to sight, on the
  // builder's threads; how many were. Turns of different corners often
  // land in one valley: it is held once.
  int HoldAll(std::vector<Candidate>& landings, const Candidate& best, int threads) const {
    // Held deeper than a tape, only as far as it may still outrank the best.
    const double bar = best.Room() && best.Fits ? best.Misfit : 0;
    std::vector<std::size_t> past;
    for (std::size_t k = 0; k < landings.size(); ++k) {
      const Candidate& c = landings[k];
      if (c.GivenUp || !c.Fits || c.Crosses || c.Inside) continue;
      if (std::none_of(past.begin(), past.end(), [&](std::size_t j) {
            return FarthestApart(landings[j].Points, c.Points) < kHalfHundredth;
          }))
        past.push_back(k);
    }
    std::vector<char> held(past.size(), 0);
    ShareOut(past.size(), threads,
             [&](std::size_t k) { held[k] = HoldToSight(landings[past[k]], lines_, bar) ? 1 : 0; });
    return static_cast<int>(std::count(held.begin(), held.end(), 1));
  }
  // Weighs adjusted turns in order: each kept one outranks the best before
  // it, from the candidate `bar`; `withinTape` keeps only those that meet
  // every length within the tape, `others` also the rooms within it that
  // outrank no best. Whether one was kept.
  bool KeepBetter(std::vector<Candidate> adjusted, std::size_t bar, bool withinTape, bool others = false) {
    bool better = false;
    for (Candidate& turned : adjusted) {
      if (turned.GivenUp) continue;
      if (!turned.Outranks(all_[bar])) {
        // A landing held to the room's side of a diagonal it took past a
        // corner is another room, and so, with `others`, is one in a valley
        // of its own: where it fits within the tape too, the label tells the
        // two apart.
        if ((turned.Held || others) && turned.Room() && turned.Fits) Keep(std::move(turned));
        continue;
      }
      if ((withinTape && !turned.Fits) || !Keep(std::move(turned))) continue;
      better = true;
      bar = all_.size() - 1;
    }
    return better;
  }
  // The best candidate with each run of corners between two others
  // mirrored across the line through those two: where a chain of triangles
  // closes on few lengths, the tape may bend the whole chain either way,
  // which no single corner's turn reaches. The mirrors that keep the
  // lengths best, and again from a better one, within `budget` turns.
  void TurnTheChains(int budget, int threads) {
    for (bool better = true; better && budget > 0;) {
      const Candidate* best = Best();
      if (!best || MeetsAsTyped(*best)) return;
      const std::size_t bar = static_cast<std::size_t>(best - all_.data());
      // The turns adjusted ahead with the last single turns, where none was
      // kept since: the same best, the same budget.
      std::vector<Candidate> adjusted;
      if (!ahead_.empty() && aheadOf_ == all_.size() && aheadFor_ == std::min(budget, kChainTurns)) {
        adjusted = std::move(ahead_);
        // Those the batch ahead did not take up, adjusted as it would have.
        if (!aheadLeft_.empty()) {
          std::vector<Candidate> rest = AdjustAll(std::move(aheadLeft_), aheadBest_, threads);
          auto from = rest.begin();
          for (std::size_t k = 0; k < adjusted.size(); ++k)
            if (aheadSkipped_[k]) adjusted[k] = std::move(*from++);
        }
      } else
        adjusted = AdjustAll(ChainTurns(best->Points, lines_, std::min(budget, kChainTurns), threads), *best, threads);
      ahead_.clear();
      aheadLeft_.clear();
      budget -= static_cast<int>(adjusted.size());
      weighed_ += static_cast<int>(adjusted.size());
      // Another room within the tape, not merely an outline that does not
      // cross.
      better = KeepBetter(std::move(adjusted), bar, true);
    }
  }
  // The best candidate adjusted again until its fit stops improving: along
  // a long, nearly flat valley one adjustment stops short of the floor.
  void SettleTheBest() {
    const Candidate* best = Best();
    if (!best) return;
    const std::size_t at = static_cast<std::size_t>(best - all_.data());
    for (int round = 0; round < kSettleRounds; ++round) {
      Candidate& c = all_[at];
      CPointArray points(c.Points);
      AdjustOutline(points, lines_);
      Candidate settled = Measured(std::move(points), lines_);
      settled.Held = c.Held;
      settled.Clear = c.Clear;
      if (!(settled.Misfit < c.Misfit - c.Alike()) || settled.Rank() < c.Rank()) return;
      c = std::move(settled);
    }
  }
  // Whether a room that meets every length within a tape is among them;
  // with `sight` off, an outline that crosses no wall.
  bool FittingRoom(bool sight = true) const {
    return std::any_of(all_.begin(), all_.end(),
                       [&](const Candidate& c) { return c.Fits && !c.Crosses && (c.Inside || !sight); });
  }
  // Of rooms that fit alike, but for rounding, the larger: a corner the
  // lengths leave free keeps the outline's turn rather than folding in.
  // Those `passedOver` are not weighed.
  const Candidate* Best(const std::vector<const Candidate*>& passedOver = {}) const {
    const Candidate* best = nullptr;
    for (const Candidate& c : all_) {
      if (std::find(passedOver.begin(), passedOver.end(), &c) != passedOver.end()) continue;
      if (!best) {
        best = &c;
        continue;
      }
      const auto [crossFree, fits, inside, misfit] = c.Rank();
      const auto [bestCrossFree, bestFits, bestInside, bestMisfit] = best->Rank();
      if (std::tie(crossFree, fits, inside) != std::tie(bestCrossFree, bestFits, bestInside)) {
        if (std::tie(crossFree, fits, inside) > std::tie(bestCrossFree, bestFits, bestInside)) best = &c;
        continue;
      }
      const double alike = best->Alike();
      if (misfit > bestMisfit + alike || (misfit >= bestMisfit - alike && c.Points.GetArea() > best->Points.GetArea()))
        best = &c;
    }
    return best;
  }
  const std::vector<Candidate>& All() const { return all_; }
  // Outlines adjusted, the same room found twice counted twice.
  int Weighed() const { return weighed_; }

 private:
  bool MeetsAsTyped(const Candidate& c) const { return ::MeetsAsTyped(c, lines_); }
  // False when the same room is there already.
  bool Keep(Candidate c) {
    const bool seen =
        std::any_of(all_.begin(), all_.end(), [&](const Candidate& o) { return SameRoom(o.Points, c.Points); });
    if (!seen) all_.push_back(std::move(c));
    return !seen;
  }

  const CLineArray& lines_;
  std::vector<Candidate> all_;
  int weighed_ = 0;
  // The best's chain turns adjusted ahead, `aheadFor_` of them asked for,
  // while the candidates numbered `aheadOf_`.
  std::vector<Candidate> ahead_;
  std::size_t aheadOf_ = 0;
  int aheadFor_ = 0;
  // Of those, the ones the batch did not take up (`aheadSkipped_` marks
  // them), their turns, and the best they were turns of.
  std::vector<char> aheadSkipped_;
  std::vector<CPointArray> aheadLeft_;
  Candidate aheadBest_;
};

// Candidates from the strategies and the turn search. Small rooms are always
// searched; a large one when the strategies' drawing is no room within a
// tape of the lengths. Where no room meets them within a tape, the search
// looks again with a wider allowance, as thin triangles carry the tape's
// error far, settling each corner whose lines miss within it so that the
// error is not carried on, and the adjustment takes what it finds the rest
// of the way;
// where still no outline meets them, it lets diagonals run outside. The
// leaves a settling search adjusts share out among `threads`.
void Gather(int n, Found& taken, const CLineArray& lines, Candidates& candidates, int& weighed, BaseBuildStats& stats,
            int threads) {
  candidates.Add(StrategyOutlines(n, taken));
  if (n < 4) return;
  // A large room whose drawing is a room within a tape of the lengths is
  // not searched: its retries alone cost a build each.
  const bool large = n > kRuledRetriesUpTo;
  const bool valid = taken.Complete && !taken.Crosses && RunsInside(taken, lines);
  if (large && valid && WithinTape(taken.Points, lines)) return;
  const CPointArray* hint = taken.Complete ? &taken.Points : nullptr;
  TurnSearchOptions plain;
  plain.Share = [threads](std::size_t count, const std::function<void(std::size_t)>& job) {
    ShareOut(count, threads, job);
  };
  candidates.Add(SearchedOutlines(n, lines, hint, plain, weighed, stats));
  if (candidates.FittingRoom() || (large && candidates.Best() && candidates.Best()->Room())) return;
  TurnSearchOptions wide = plain;
  wide.Slack = kWideSlack;
  wide.Settle = true;
  // A large room's doubting search would run to its bound wherever the
  // lengths give no room, as its search with diagonals outside would.
  wide.Doubt = !large;
  CPointArray reached;
  candidates.Add(SearchedOutlines(n, lines, hint, wide, weighed, stats, &reached));
  if (candidates.FittingRoom(false)) return;
  // A large room with any outline to adjust stops here: the search with
  // diagonals outside runs to its bound. Where neither search completed one
  // (a chain of thin triangles drifted past the sight checks, every turn of
  // a corner then rejected), it is the adjustment's only start: without it
  // lengths that fix a room leave it unbuilt. Where the searches placed no
  // corner (from no start side do the lines reach every one), it places
  // none either.
  if (large && (candidates.Best() || reached.Count() != n)) return;
  // A diagonal taken round a corner: the lengths say where the walls are.
  // Without the strategies' drawing, the turns that kept the diagonals
  // inside as far as that search came are weighed first.
  wide.Sight = false;
  candidates.Add(SearchedOutlines(n, lines, hint ? hint : &reached, wide, weighed, stats));
}

// A candidate carried on to the floor of its valley, each corner it was
// held by still held: the adjusted minimum, not where the weighing's
// adjustment stopped along a long flat valley. Settled again while that
// gains: a held corner that comes onto its diagonal and off it again
// bends the valley, and one settling may stop at the bend. Kept as it was
// where that loses what it ranked by.
Candidate Settled(const Candidate& c, const CLineArray& lines) {
  Candidate settled = c;
  for (int round = 0; round < kSettleRounds; ++round) {
    CPointArray points(settled.Points);
    SettleOutline(points, lines, c.Clear);
    // At the floor already: weighing the same corners again gives the same.
    if (SameCorners(points, settled.Points)) break;
    Candidate next = Measured(std::move(points), lines);
    next.Held = c.Held;
    next.Clear = c.Clear;
    if (next.Rank() < settled.Rank()) break;
    const bool gained = next.Misfit < settled.Misfit - settled.Alike();
    settled = std::move(next);
    if (!gained) break;
  }
  return settled;
}

// Whether a tape could tell two rooms apart by some diagonal: two corners
// that moved, one against the other, by more than twice a tape's least
// error. Where none did, no length between corners differs by that much.
bool TapeMayTell(const CPointArray& one, const CPointArray& other) {
  if (one.Count() != other.Count()) return true;
  double loX = 0, hiX = 0, loY = 0, hiY = 0;
  for (int k = 0; k < one.Count(); ++k) {
    const double dx = other.GetPoint(k)->X - one.GetPoint(k)->X;
    const double dy = other.GetPoint(k)->Y - one.GetPoint(k)->Y;
    if (k == 0 || dx < loX) loX = dx;
    if (k == 0 || dx > hiX) hiX = dx;
    if (k == 0 || dy < loY) loY = dy;
    if (k == 0 || dy > hiY) hiY = dy;
  }
  return !(std::hypot(hiX - loX, hiY - loY) <= 2 * TapeError(0));
}

// Whether the misfit rises between two adjusted outlines, halfway, above
// both by more than the adjustment's last step: two valleys, not one.
bool RidgeBetween(const Candidate& one, const Candidate& other, const CLineArray& lines) {
  CPointArray between(one.Points);
  for (int k = 0; k < between.Count(); ++k) {
    between.GetPoint(k)->X = (one.Points.GetPoint(k)->X + other.Points.GetPoint(k)->X) / 2;
    between.GetPoint(k)->Y = (one.Points.GetPoint(k)->Y + other.Points.GetPoint(k)->Y) / 2;
  }
  const Candidate& higher = one.Misfit > other.Misfit ? one : other;
  return WeightedMisfit(between, lines) > higher.Misfit + higher.Alike();
}

// Where the lengths say on which side of a line a corner stands but hardly
// how far off it, a room may close in another misfit valley over a ridge
// from the one shown: where the room shown is held to the room's side of a
// diagonal the fit took past a corner, how far in; where two lengths place
// a corner by a thin triangle, how far off the line through their other
// ends. The corner pushed off the line farther than it stands, by a tape's
// reading or as far as the tape's errors on the two lengths move it, then
// twice as far each time while every length is still met within the tape
// and within the push's first-order reach, and let go, settles in each such
// valley. The first room found there that meets the lengths within the
// tape: one is enough to name a corner; none where it lands within a
// tape's reading of the room shown (lengths rounded to the hundredth lay a
// long fan's first triangles flat, and the pushes settle a few millimetres
// off: no diagonal tells that room apart), or where the room shown meets
// every length as typed, which another room matches at best. `weighed`
// counts the outlines pushed.
std::optional<Candidate> RoomOverARidge(const Candidate& shown, const CLineArray& lines, int& weighed) {
  if (MeetsAsTyped(shown, lines)) return std::nullopt;
  // Each push and its first step: a thin triangle's corner is pushed first
  // as far as the tape's errors on its two lengths move it.
  std::vector<std::pair<Clearance, double>> pushes;
  if (shown.Held)
    for (const Clearance& c : shown.Clear) pushes.emplace_back(c, TapeError(0));
  for (const ThinTriangle& t : ThinTriangles(shown.Points, lines)) {
    const CPoint& a = *shown.Points.GetPoint(t.From);
    const CPoint& b = *shown.Points.GetPoint(t.To);
    const CPoint& v = *shown.Points.GetPoint(t.Corner);
    const double across = (b.X - a.X) * (v.Y - a.Y) - (b.Y - a.Y) * (v.X - a.X);
    if (across == 0) continue;
    const double loose = PlacementLooseness(v.X, v.Y, a.X, a.Y, std::hypot(v.X - a.X, v.Y - a.Y), b.X, b.Y,
                                            std::hypot(v.X - b.X, v.Y - b.Y));
    pushes.emplace_back(Clearance{t.Corner, t.From, t.To, across > 0 ? 1 : -1}, std::max(loose, TapeError(0)));
  }
  // No corner is pushed farther off than the room is wide.
  double width = 0;
  const CPoint& origin = *shown.Points.GetPoint(0);
  for (const CPoint* v : shown.Points) width = std::max(width, std::hypot(v->X - origin.X, v->Y - origin.Y));
  if (pushes.empty()) return std::nullopt;
  // One factorisation tells, to first order, how far each corner goes off
  // its line within the tape and how the others follow it.
  const SightErrors errors(shown.Points, lines);
  // The thinnest triangles first, as many pushes as the work allows: it
  // stays bounded whatever the lengths and the room.
  const int n = shown.Points.Count();
  int budget = std::min(n, kRidgePushWork / std::max(n, 1));
  for (const auto& [push, first] : pushes) {
    if (budget <= 0) break;
    // Beyond its first-order reach the tape stops a push: one the lengths
    // stop short of its first step lands nowhere new.
    const double reach = std::min(errors.Reach(push.Corner, push.From, push.To, push.Side), 2 * width);
    if (!(reach >= first)) continue;
    const CPoint& a = *shown.Points.GetPoint(push.From);
    const CPoint& b = *shown.Points.GetPoint(push.To);
    const CPoint& v = *shown.Points.GetPoint(push.Corner);
    const double off = std::max(0.0, push.Side * ((b.X - a.X) * (v.Y - a.Y) - (b.Y - a.Y) * (v.X - a.X)) /
                                         std::hypot(b.X - a.X, b.Y - a.Y));
    std::vector<Clearance> held = shown.Held ? shown.Clear : std::vector<Clearance>();
    held.push_back(push);
    for (double by = first; by <= reach && budget > 0; by *= 2) {
      --budget;
      ++weighed;
      held.back().By = off + by;
      CPointArray pushed(shown.Points);
      AdjustOutline(pushed, lines, held);
      if (!MeetsWithinTape(pushed, lines)) break;
      // Let go, most pushes slide back into the valley of the room shown:
      // given up there.
      if (!AdjustOutlineBelow(pushed, lines, std::numeric_limits<double>::infinity(), &shown.Points,
                              shown.Held ? shown.Clear : std::vector<Clearance>()))
        continue;
      Candidate landed = Measured(std::move(pushed), lines);
      if (landed.Room() && landed.Fits && RidgeBetween(shown, landed, lines))
        return TapeMayTell(shown.Points, landed.Points) ? std::optional<Candidate>(std::move(landed)) : std::nullopt;
    }
  }
  return std::nullopt;
}

// The corner that lies farthest apart in two rooms and a diagonal from it,
// not measured, that a tape takes in both and tells them apart by; none
// when no such diagonal does.
AmbiguousCorner TellingApart(const CPointArray& shown, const CPointArray& other, const CLineArray& lines,
                             const SightErrors& errors) {
  const int n = shown.Count();
  if (!TapeMayTell(shown, other)) return {};
  std::vector<CPointArray> others;
  others.push_back(CPointArray(other));
  std::vector<std::pair<double, int>> moved;
  for (int i = 0; i < n; ++i) {
    const CPoint& p = *shown.GetPoint(i);
    const CPoint& q = *other.GetPoint(i);
    moved.emplace_back(-std::hypot(p.X - q.X, p.Y - q.Y), i);
  }
  std::sort(moved.begin(), moved.end());
  for (const auto& [apart, i] : moved) {
    if (!(apart < 0)) break;
    const int partner = TellingPartner(i, shown, others, lines, errors);
    if (partner >= 0) return {i, partner};
  }
  return {};
}

// The shown room moved by `by` along the motion its lengths resist least
// that carries the weak corner along its weak direction.
CPointArray Drifted(const CPointArray& shown, const WeakCorner& weak, double by) {
  CPointArray room(shown);
  for (int k = 0; k < room.Count(); ++k) {
    room.GetPoint(k)->X += by * weak.Motion[static_cast<std::size_t>(2 * k)];
    room.GetPoint(k)->Y += by * weak.Motion[static_cast<std::size_t>(2 * k + 1)];
  }
  return room;
}

// How far the weak corner moves before the bend of its measured lines alone
// takes a tape's error off one of them: a line at right angles to the motion
// lengthens by the square of the move over twice its length. A corner the
// lines fix to first order cannot go that far within the tape; one that
// only a flat triangle, or a chain of them, holds goes farther.
double CurvatureReach(const CPointArray& shown, const CLineArray& lines, const WeakCorner& weak) {
  const CPoint& a = *shown.GetPoint(weak.Corner);
  double reach = std::numeric_limits<double>::infinity();
  for (const CLine* line : lines) {
    if (line->IsNotMeasured() || (line->Point1 != a.Name && line->Point2 != a.Name)) continue;
    const CPoint* b = shown.FindByName(line->Point1 == a.Name ? line->Point2 : line->Point1);
    if (!b || b->IsNotCalculated()) continue;
    const double d = std::hypot(b->X - a.X, b->Y - a.Y);
    if (!(d > 0)) continue;
    const double along = ((b->X - a.X) * weak.Dx + (b->Y - a.Y) * weak.Dy) / d;
    const double across = std::max(1 - along * along, 1e-12);
    reach = std::min(reach, std::sqrt(2 * TapeError(line->Length) * d / across));
  }
  return reach;
}

// A corner of the shown room that another room, fitting the lengths within
// the tape too, puts elsewhere. Its standard error along its weakest
// direction, to first order, is more than the room it stands in: its lines
// hold it to second order only (a triangle of lengths laid flat, closed or
// not). Moved along the motion the lengths resist least as far as the bend
// of its lines takes a tape's error off one of them, the room meets the
// lengths within the tape still, or better than before (lengths that cannot
// close the flat triangle): the second room lies that way, and a diagonal
// a tape takes in the room shown and in each drift that is a room tells
// them apart. None where the lengths fix every corner.
AmbiguousCorner LooseCorner(const CPointArray& shown, const CLineArray& lines) {
  const WeakCorner weak = LeastFixedCorner(shown, lines);
  const int n = shown.Count();
  const int i = weak.Corner;
  if (i < 0 || weak.Motion.size() != static_cast<std::size_t>(2 * n)) return {};
  const CPoint& a = *shown.GetPoint(i);
  double size = 0;
  for (const CPoint* v : shown) size = std::max(size, std::hypot(v->X - a.X, v->Y - a.Y));
  if (!(weak.Error > size)) return {};
  const double reach = CurvatureReach(shown, lines, weak);
  if (!std::isfinite(reach)) return {};
  const double misfit = WeightedMisfit(shown, lines);
  // The drifts that fit say how far the diagonals change; those that are
  // rooms, where a tape must reach.
  std::vector<CPointArray> drifts;
  std::vector<CPointArray> rooms;
  for (const double side : {1.0, -1.0}) {
    CPointArray moved = Drifted(shown, weak, side * reach);
    if (!MeetsWithinTape(moved, lines) && !(WeightedMisfit(moved, lines) < misfit)) continue;
    if (!CrossesItself(moved) && DiagonalsRunInside(moved, lines, true)) rooms.push_back(CPointArray(moved));
    drifts.push_back(std::move(moved));
  }
  // The diagonal that changes most along the corner's freedom settles it.
  AmbiguousCorner best;
  double bestTold = 0;
  for (int k = 0; k < n; ++k) {
    const double told = TapeTells(i, k, shown, drifts, rooms, lines, nullptr);
    if (told > bestTold) {
      best = {i, k};
      bestTold = told;
    }
  }
  return best;
}

// The room shown of the candidates: the best, where it keeps each corner
// within a tape's reading of every measured diagonal's side, or else held
// there. A room only by a diagonal let past a corner, which no hold brings
// back to the room's side, is none: the best of the others is weighed in
// its place. Where none is a room in sight, the best stands, said to be
// none.
struct SightedRoom {
  const Candidate* Chosen = nullptr;
  // The chosen candidate held to sight, shown in its place.
  std::optional<Candidate> Held;
  bool Outside = false;
  // Whether what is shown keeps to sight, where that was asked: asked once
  // per outline, as on a large room each answer is a pass over every
  // diagonal.
  std::optional<bool> InSight;
};

template <class Sighted>
SightedRoom RoomInSight(const Candidates& candidates, const CLineArray& lines, Sighted&& sighted) {
  SightedRoom room;
  room.Chosen = candidates.Best();
  std::vector<const Candidate*> unsighted;
  for (const Candidate* c = room.Chosen; c && c->Room(); c = candidates.Best(unsighted)) {
    room.InSight = sighted(c->Points);
    if (!*room.InSight) {
      std::vector<HeldRoom> held = HeldToSight(*c, lines);
      if (held.empty() || !sighted(held.front().Points)) {
        unsighted.push_back(c);
        continue;
      }
      room.Held = HeldCandidate(std::move(held.front()), lines);
      room.InSight = true;
    }
    room.Chosen = c;
    return room;
  }
  room.Outside = !unsighted.empty();
  return room;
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
  if (n == 0) {
    result.State = Outcome::NoCorners;
    return result;
  }
  // Under the room's rules the typing order must not matter; the plain
  // builders read the lines as they stand.
  CLineArray sorted = options.DiagonalsInside ? CanonicalLines(n, lines) : CLineArray();
  CLineArray& canonical = options.DiagonalsInside ? sorted : lines;
  ProgressScope scope(options.Progress, n);
  // Where the strategies' first run leaves corners unplaced, the turn search
  // runs before the runs from the other start sides: where it finds a room
  // within a tape of every length, they are spared.
  Candidates searched(canonical);
  int searchedWeighed = 0;
  BaseBuildStats searchedStats;
  int probed = -1;
  const bool searchFirst = options.DiagonalsInside && n > kRetriesBeforeSearchUpTo;
  const RoomFound found = [&] {
    if (probed < 0) {
      Found none;
      Gather(n, none, canonical, searched, searchedWeighed, searchedStats, ThreadCount(options, n));
      scope.Alive();
      probed = searched.FittingRoom() ? 1 : 0;
    }
    return probed == 1;
  };
  Found taken = RuledDrawing(n, canonical, options, scope, searchFirst ? &found : nullptr, result.Stats.Runs);
  scope.Alive();
  // The runs' drawing where only bridging completed one: shown where that
  // gives no room either.
  CPointArray unclosed;
  result.Strategy = taken.Strategy;

  const Candidate* shown = nullptr;
  Candidates fresh(canonical);
  // Without a complete drawing to start from the search is the one run ahead.
  const bool reuse = probed == 1 || (probed == 0 && !taken.Complete);
  Candidates& candidates = reuse ? searched : fresh;
  if (options.DiagonalsInside) {
    if (probed >= 0) {
      result.Weighed += searchedWeighed;
      result.Stats.Searches += searchedStats.Searches;
      result.Stats.SettledWhole += searchedStats.SettledWhole;
    }
    if (reuse) candidates.Add(StrategyOutlines(n, taken));
    else Gather(n, taken, canonical, candidates, result.Weighed, result.Stats, ThreadCount(options, n));
    scope.Alive();
    if (!candidates.Best() && !taken.Complete) {
      // Where no run completes the drawing, the strategies under the rule
      // place each corner where its two circles come nearest, however far
      // they miss: a length typed wrong leaves them apart by more than the
      // runs bridge, and the drawing so completed, adjusted to every
      // length, may give the room.
      Found bridged = ChooseDrawing(n, canonical, options, scope, true, result.Stats.Runs, nullptr, true);
      if (bridged.Complete) {
        unclosed = CPointArray(taken.Points);
        // The searches ran already and found no outline the lengths give.
        candidates.Add(StrategyOutlines(n, bridged));
      }
    }
    candidates.HoldSightedCorners();
    // A room that builds in milliseconds: the best candidate's other turns
    // cost no more than its retries.
    if (n <= kRuledRetriesUpTo) {
      // One turn per corner of the room at most, of single corners and of
      // chains together.
      const int before = candidates.Weighed();
      candidates.TurnTheBest(n, ThreadCount(options, n));
      scope.Alive();
      candidates.TurnTheChains(n - (candidates.Weighed() - before), ThreadCount(options, n));
      scope.Alive();
      candidates.SettleTheBest();
      scope.Alive();
    }
    result.Stats.Candidates = candidates.Weighed();
    shown = candidates.Best();
  } else if (taken.Complete) {
    // The plain builders' drawing as it was built.
    ToStandardPosition(taken.Points);
    result.Points = std::move(taken.Points);
    result.Area = result.Points.GetArea();
    result.State = Outcome::Complete;
    return result;
  }
  const auto incomplete = [&](CPointArray points) {
    result.Points = std::move(points);
    result.State = Outcome::Incomplete;
    lines.ComputeErrors(result.Points, options.ErrorType);
    return result;
  };
  if (!shown) return incomplete(std::move(taken.Points));
  // The choice lets a taped diagonal pass a corner by a tape's error, the
  // stretch of a long one too; the room shown keeps each corner within a
  // tape's reading of every measured diagonal's side, held there where the
  // fit took one past, or is said to be no room.
  const auto sighted = [&](const CPointArray& outline) {
    return RunInside(outline, canonical, [](double) { return TapeError(0); });
  };
  SightedRoom inSight = RoomInSight(candidates, canonical, sighted);
  const Candidate* chosen = inSight.Chosen;
  shown = inSight.Held ? &*inSight.Held : chosen;
  const bool outside = inSight.Outside;
  std::optional<bool> shownInSight = inSight.InSight;
  // The drawing shown is the floor of its valley, held where it was held,
  // unless that takes a corner past a diagonal it kept clear of.
  Candidate settled = Settled(*shown, canonical);
  scope.Alive();
  if (!shownInSight) shownInSight = sighted(shown->Points);
  if (!*shownInSight || SameCorners(settled.Points, shown->Points) || sighted(settled.Points)) shown = &settled;
  result.NotARoom = outside || !shown->Room();
  // Where the lengths contradict past any room, the corners the runs could
  // not place say where, and the triangles that do not close.
  if (result.NotARoom && unclosed.Count() == n) return incomplete(std::move(unclosed));
  if (result.NotARoom) {
    const Candidate* nearest = nullptr;
    for (const Candidate& c : candidates.All())
      if (c.Room() && (!nearest || c.Misfit < nearest->Misfit)) nearest = &c;
    if (nearest) {
      result.NearestRoom = CPointArray(nearest->Points);
    } else if (shown->Fits) {
      // None weighed: the drawing itself held on the room's side of every
      // diagonal it takes past a corner, however far.
      std::vector<HeldRoom> room = SightedPast(*shown, canonical, std::numeric_limits<double>::infinity());
      if (!room.empty()) result.NearestRoom = std::move(room.front().Points);
    }
  }
  // Another room that fits within a tape as well, held to sight or not, or
  // over a ridge from the one shown: a diagonal that tells the two apart
  // settles it.
  std::optional<SightErrors> errors;
  const auto tellApart = [&](const Candidate& c) {
    if (&c == chosen || !c.Room() || !c.Fits) return;
    if (!errors) errors.emplace(shown->Points, canonical);
    const AmbiguousCorner free = TellingApart(shown->Points, c.Points, canonical, *errors);
    const bool named = std::any_of(result.Ambiguous.begin(), result.Ambiguous.end(),
                                   [&](const AmbiguousCorner& a) { return a.Corner == free.Corner; });
    if (free.Corner >= 0 && !named) result.Ambiguous.push_back(free);
  };
  for (const Candidate& c : candidates.All()) tellApart(c);
  // Where no candidate weighed names a corner, one room over a ridge does;
  // pushed from a drawing that is no room, a corner lands in no room.
  if (result.Ambiguous.empty() && !result.NotARoom && n <= kRidgePushesUpTo)
    if (const std::optional<Candidate> over = RoomOverARidge(*shown, canonical, result.Stats.Candidates)) tellApart(*over);
  // No other candidate, but a corner the lengths hold no better than a
  // thin triangle does: another room fits them within a tape too.
  if (result.Ambiguous.empty() && !result.NotARoom) {
    const AmbiguousCorner loose = LooseCorner(shown->Points, canonical);
    if (loose.Corner >= 0) result.Ambiguous.push_back(loose);
  }
  std::sort(result.Ambiguous.begin(), result.Ambiguous.end(),
            [](const AmbiguousCorner& x, const AmbiguousCorner& y) { return x.Corner < y.Corner; });
  result.Points = CPointArray(shown->Points);
  result.Points.Complete = true;
  result.Area = result.Points.GetArea();
  result.State = Outcome::Complete;
  lines.ComputeErrors(result.Points, options.ErrorType);
  return result;
}

int WholeStartSide(int n, const CLineArray& lines) {
  const std::vector<std::vector<measured::Reach>> reaches = measured::Reaches(n, lines);
  int start = 0;
  while (start < n && !StartsWhole(start, reaches, lines, n)) ++start;
  return start;
}

void StandOnSideAB(CPointArray& outline) { ToStandardPosition(outline); }

bool RoomOfTheLengths(CPointArray& outline, const CLineArray& lines) {
  const bool drawn = DrawnAsRoom(outline, lines);
  if (drawn && MeetsWithinTape(outline, lines)) return true;
  // A drawing bent by a length typed wrong keeps its bend however it is
  // adjusted: the strategies place the corners afresh from the lengths, from
  // the first start side that reaches every corner, and their room stands
  // where it fits them better.
  const int n = outline.Count();
  const CLineArray canonical = CanonicalLines(n, lines);
  const int start = WholeStartSide(n, canonical);
  if (start == n) return drawn;
  for (const int strategy : {1, 3}) {
    CPointArray built;
    RoomRule rule;
    rule.DiagonalsInside = true;
    BuildRoom(built, strategy, start, StartLength(canonical, start, n), n, canonical, nullptr, &rule);
    if (!built.Complete || CrossesItself(built) || !AdjustOutline(built, canonical) || !DrawnAsRoom(built, canonical))
      continue;
    if (!drawn || WeightedMisfit(built, canonical) < WeightedMisfit(outline, lines)) outline = std::move(built);
    return true;
  }
  return drawn;
}

bool RoomWithout(const CPointArray& room, const CLineArray& lines, int k) {
  const CLineArray others = LinesWithout(lines, k);
  CPointArray refit(room);
  return AdjustOutline(refit, others) && DrawnAsRoom(refit, others) && MeetsWithinTape(refit, others);
}

BaseBuildResult PlacedOutline(CPointArray corners) {
  BaseBuildResult result;
  result.Points = std::move(corners);
  result.State = BaseBuildResult::Outcome::Complete;
  if (result.Points.Count() < 2) return result;
  ToStandardPosition(result.Points);
  TurnClockwise(result.Points);
  result.Points.Complete = true;
  result.Area = result.Points.GetArea();
  return result;
}

std::string UnplacedCornerNames(const CPointArray& outline) {
  std::string names;
  for (const CPoint* v : outline)
    if (v->IsNotCalculated()) names += v->Name + " ";
  return names;
}

namespace {

// Where a corner fits its lengths to placed corners best, to start the
// adjustment from: on the line through the centres of its first two
// circles, the point that splits what they miss by in proportion to their
// tapes; where they meet, one of the points they meet in.
std::pair<double, double> StartingPoint(const CPointArray& outline, const std::vector<measured::Span>& reach) {
  const CPoint& p = *outline.GetPoint(reach[0].B);
  const CPoint& q = *outline.GetPoint(reach[1].B);
  const double rp = reach[0].Length;
  const double rq = reach[1].Length;
  double x = 0, y = 0, x2 = 0, y2 = 0;
  if (CPointArray::IntersectCircles(p.X, p.Y, rp, q.X, q.Y, rq, x, y, x2, y2) > 0) return {x, y};
  const double d = std::hypot(q.X - p.X, q.Y - p.Y);
  if (!(d > 0)) return {p.X + rp, p.Y};
  const double ux = (q.X - p.X) / d;
  const double uy = (q.Y - p.Y) / d;
  const double wp = 1 / (TapeError(rp) * TapeError(rp));
  const double wq = 1 / (TapeError(rq) * TapeError(rq));
  // The best point along the line beyond q, between the centres, or
  // behind p.
  double best = 0, bestCost = std::numeric_limits<double>::infinity();
  for (const double s : {(wp * rp + wq * (d + rq)) / (wp + wq), (wp * rp + wq * (d - rq)) / (wp + wq),
                         (wq * (d - rq) - wp * rp) / (wp + wq)}) {
    const double cost = wp * std::pow(std::fabs(s) - rp, 2) + wq * std::pow(std::fabs(s - d) - rq, 2);
    if (cost < bestCost) {
      best = s;
      bestCost = cost;
    }
  }
  return {p.X + best * ux, p.Y + best * uy};
}

}  // namespace

LineOff LineThatCannotClose(const CPointArray& outline, const CLineArray& lines) {
  const int n = outline.Count();
  const auto index = CornerIndex(outline);
  // Each measured line once, by its corners; the lengths of each unplaced
  // corner to placed ones (B the placed corner).
  std::vector<std::pair<int, measured::Span>> measuredLines;
  std::vector<std::vector<measured::Span>> reach(static_cast<std::size_t>(n));
  for (int k = 0; k < lines.Count(); ++k) {
    const CLine* line = lines.GetLine(k);
    const int a = IndexIn(index, line->Point1);
    const int b = IndexIn(index, line->Point2);
    if (line->IsNotMeasured() || !measured::UsableLength(line->Length) || a < 0 || b < 0 || a == b) continue;
    measuredLines.push_back({k, {a, b, line->Length}});
    const bool aPlaced = !outline.GetPoint(a)->IsNotCalculated();
    const bool bPlaced = !outline.GetPoint(b)->IsNotCalculated();
    if (aPlaced != bPlaced)
      reach[static_cast<std::size_t>(aPlaced ? b : a)].push_back({aPlaced ? b : a, aPlaced ? a : b, line->Length});
  }
  CPointArray drawn(outline);
  bool any = false;
  for (int i = 0; i < n; ++i) {
    if (reach[static_cast<std::size_t>(i)].size() < 2) continue;
    const auto [x, y] = StartingPoint(outline, reach[static_cast<std::size_t>(i)]);
    drawn.SetCoordsAt(i, x, y);
    any = true;
  }
  if (!any) return {};
  // The placed corners as a network of their own, in corner order.
  std::vector<int> at(static_cast<std::size_t>(n), -1);
  std::vector<double> xs, ys;
  for (int i = 0; i < n; ++i) {
    const CPoint& v = *drawn.GetPoint(i);
    if (v.IsNotCalculated()) continue;
    at[static_cast<std::size_t>(i)] = static_cast<int>(xs.size());
    xs.push_back(v.X);
    ys.push_back(v.Y);
  }
  std::vector<measured::Span> network;
  std::vector<int> named;
  for (const auto& [k, s] : measuredLines) {
    const int a = at[static_cast<std::size_t>(s.A)];
    const int b = at[static_cast<std::size_t>(s.B)];
    if (a < 0 || b < 0) continue;
    network.push_back({a, b, s.Length});
    named.push_back(k);
  }
  AdjustNetwork(xs, ys, network);
  LineOff worst;
  double worstForTape = -1;
  for (std::size_t k = 0; k < network.size(); ++k) {
    const measured::Span& s = network[k];
    const double miss = std::fabs(std::hypot(xs[static_cast<std::size_t>(s.B)] - xs[static_cast<std::size_t>(s.A)],
                                             ys[static_cast<std::size_t>(s.B)] - ys[static_cast<std::size_t>(s.A)]) -
                                  s.Length);
    if (miss / TapeError(s.Length) > worstForTape) {
      worstForTape = miss / TapeError(s.Length);
      worst = {named[k], miss};
    }
  }
  // Lengths that close within the tape: the corners are left for want of
  // lengths, not for a wrong one.
  return worstForTape > 2 ? worst : LineOff();
}
