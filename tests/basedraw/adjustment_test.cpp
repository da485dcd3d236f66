// The adjustment of an outline to its lengths depends on the outline and
// the lengths alone: the builder adjusts many outlines of one set of lengths
// in a row, on several threads, and each thread keeps what it laid out for
// the lengths it met last.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "basedraw/adjusted_truth.h"
#include "basedraw/adjustment.h"
#include "basedraw/rooms.h"
#include "model/helpers.h"
#include "model/line.h"
#include "model/pointarray.h"
#include "platform/numbers.h"

namespace {

// One outline to adjust: a room measured with a crossing diagonal per
// corner and checks, taped, drawn a little off the truth.
struct Job {
  std::vector<XY> room;
  CLineArray lines;
  CPointArray start;
  std::vector<Clearance> clear;
};

Job MakeJob(int corners, unsigned seed, bool clearances, double drawnOff = 2.0) {
  Job job;
  std::mt19937 rng(seed);
  std::vector<std::pair<int, int>> diagonals;
  while (diagonals.empty()) {
    job.room = RandomRoom(rng, corners, 450.0, 0.0);
    diagonals = OneDiagonalPerCorner(job.room, rng);
  }
  AddChecks(job.room, diagonals, rng, 3);
  job.lines = MeasureRoom(job.room, diagonals, 0.5);
  // A on the origin and B on the Y axis, where the adjustment holds them;
  // every other corner up to `drawnOff` cm off.
  const std::vector<XY> placed = StandardPosition(job.room);
  std::uniform_real_distribution<double> off(-drawnOff, drawnOff);
  job.start = CPointArray(corners, 0);
  for (int i = 0; i < corners; ++i) {
    const XY& p = placed[static_cast<std::size_t>(i)];
    job.start.SetCoordsAt(i, i == 0 ? 0 : i == 1 ? p.x : p.x + off(rng), i == 0 ? 0 : p.y + off(rng));
  }
  // Corners held to a side of the diagonal past their two walls: rows of
  // their own in the normal equations.
  if (clearances)
    for (int k = 0; k + 2 < corners; k += 7) job.clear.push_back({k + 1, k, k + 2, 1});
  return job;
}

std::vector<XY> Adjusted(const Job& job) {
  CPointArray outline(job.start);
  EXPECT_TRUE(AdjustOutline(outline, job.lines, job.clear));
  return Corners(outline);
}

}  // namespace

// More sets of lengths than a thread keeps laid out (rooms of 12 to 60
// corners: factors of few and of much fill), with and without held
// corners, adjusted in three orders on one thread: each outline comes out
// to the last bit as on a thread of its own, and where no corner is held,
// at the least-squares fit of the test's own dense adjustment.
TEST(Adjustment, AnOutlineAdjustsAlikeWhateverWasAdjustedBefore) {
  // Each set of lengths twice: the held corners alone tell the two apart.
  std::vector<Job> jobs;
  unsigned seed = 7100;
  for (const int corners : {12, 20, 27, 33, 40, 60}) {
    for (const bool clearances : {false, true}) jobs.push_back(MakeJob(corners, seed, clearances));
    ++seed;
  }

  std::vector<std::vector<XY>> alone(jobs.size());
  for (std::size_t k = 0; k < jobs.size(); ++k) std::thread([&, k] { alone[k] = Adjusted(jobs[k]); }).join();

  std::vector<std::size_t> order(jobs.size());
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
  std::mt19937 rng(7199);
  for (int pass = 0; pass < 3; ++pass) {
    if (pass == 1) std::reverse(order.begin(), order.end());
    if (pass == 2) std::shuffle(order.begin(), order.end(), rng);
    for (const std::size_t k : order) {
      SCOPED_TRACE(testing::Message() << "job " << k << ", pass " << pass);
      const std::vector<XY> again = Adjusted(jobs[k]);
      ASSERT_EQ(again.size(), alone[k].size());
      for (std::size_t i = 0; i < again.size(); ++i) {
        EXPECT_EQ(again[i].x, alone[k][i].x) << "corner " << i;
        EXPECT_EQ(again[i].y, alone[k][i].y) << "corner " << i;
      }
    }
  }

  for (std::size_t k = 0; k < jobs.size(); ++k) {
    if (!jobs[k].clear.empty()) continue;
    SCOPED_TRACE(testing::Message() << "job " << k);
    const std::vector<XY> truth = AdjustedTruth(jobs[k].room, jobs[k].lines);
    double farthest = 0;
    for (std::size_t i = 0; i < truth.size(); ++i)
      farthest = std::max(farthest, std::hypot(alone[k][i].x - truth[i].x, alone[k][i].y - truth[i].y));
    EXPECT_LT(farthest, 0.01);
  }
}

// Rooms round a centre of 30 to 60 corners, taped, measured with a crossing
// diagonal per corner and checks, drawn up to 6 cm off the truth and
// adjusted: settled, each lies at the floor the test's own dense adjustment
// of the true room reaches, and fits no worse than before.
TEST(Adjustment, SettlingReachesTheFloorOfTheValley) {
  unsigned seed = 7300;
  for (const int corners : {30, 38, 45, 52, 60}) {
    for (int k = 0; k < 2; ++k) {
      const Job job = MakeJob(corners, seed++, false, 6.0);
      SCOPED_TRACE(testing::Message() << corners << " corners, seed " << seed - 1);
      CPointArray outline(job.start);
      ASSERT_TRUE(AdjustOutline(outline, job.lines));
      const double adjusted = WeightedMisfit(outline, job.lines);
      ASSERT_TRUE(SettleOutline(outline, job.lines));
      EXPECT_LE(WeightedMisfit(outline, job.lines), adjusted);
      const std::vector<XY> settled = Corners(outline);
      const std::vector<XY> truth = AdjustedTruth(job.room, job.lines);
      double farthest = 0;
      for (std::size_t i = 0; i < truth.size(); ++i)
        farthest = std::max(farthest, std::hypot(settled[i].x - truth[i].x, settled[i].y - truth[i].y));
      EXPECT_LT(farthest, 0.05);
    }
  }
}

// A weighed turn's adjustment is given up only where it cannot come below
// its bar: rooms of 20 to 60 corners, taped, drawn a little off the truth
// and with one corner turned across the line through its neighbours, are
// adjusted in full, and again against a bar just above and a tenth of the
// misfit the full adjustment reaches. Above it, none is given up and each
// comes below the bar; at a tenth, where one is given up, its misfit is
// still above.
TEST(Adjustment, AnAdjustmentIsGivenUpOnlyWhereItCannotComeBelowItsBar) {
  const auto misfit = [](const CPointArray& outline, const CLineArray& lines) {
    double sum = 0;
    for (const CLine* line : lines) {
      const CPoint* a = outline.FindByName(line->Point1);
      const CPoint* b = outline.FindByName(line->Point2);
      const double r = (std::hypot(b->X - a->X, b->Y - a->Y) - line->Length) / (0.5 + 0.001 * line->Length);
      sum += r * r;
    }
    return sum;
  };
  unsigned seed = 7500;
  int givenUp = 0;
  for (const int corners : {20, 30, 40, 50, 60}) {
    const Job job = MakeJob(corners, seed++, false);
    for (int turned = 2; turned < corners - 1; turned += 5) {
      SCOPED_TRACE(testing::Message() << corners << " corners, corner " << turned << " turned");
      CPointArray start(job.start);
      const CPoint& a = *start.GetPoint(turned - 1);
      const CPoint& b = *start.GetPoint(turned + 1);
      CPoint& v = *start.GetPoint(turned);
      const double dx = b.X - a.X, dy = b.Y - a.Y;
      const double t = ((v.X - a.X) * dx + (v.Y - a.Y) * dy) / (dx * dx + dy * dy);
      v.X = 2 * (a.X + t * dx) - v.X;
      v.Y = 2 * (a.Y + t * dy) - v.Y;
      CPointArray full(start);
      ASSERT_TRUE(AdjustOutline(full, job.lines));
      const double reached = misfit(full, job.lines);
      CPointArray above(start);
      EXPECT_TRUE(AdjustOutlineBelow(above, job.lines, reached * 1.01 + 1e-6));
      EXPECT_LT(misfit(above, job.lines), reached * 1.01 + 1e-6);
      CPointArray tenth(start);
      if (AdjustOutlineBelow(tenth, job.lines, reached / 10)) continue;
      ++givenUp;
      EXPECT_GT(misfit(tenth, job.lines), reached / 10);
    }
  }
  // Turns that cannot win are cut short.
  EXPECT_GT(givenUp, 0);
}

// A run whose result may not be wanted stops when told: rooms of 20 to 60
// corners, taped and drawn off the truth. Told before it starts, it is
// given up with no corner moved; never told, it ends where a run with
// nothing to tell it ends, to the last bit.
TEST(Adjustment, ARunToldToStopIsGivenUpAndOneNeverToldRunsOn) {
  unsigned seed = 7600;
  for (const int corners : {20, 40, 60}) {
    SCOPED_TRACE(testing::Message() << corners << " corners");
    const Job job = MakeJob(corners, seed++, false);
    const double kNoBar = std::numeric_limits<double>::infinity();
    CPointArray plain(job.start);
    ASSERT_TRUE(AdjustOutlineBelow(plain, job.lines, kNoBar));
    const std::atomic<bool> never{false};
    CPointArray untold(job.start);
    ASSERT_TRUE(AdjustOutlineBelow(untold, job.lines, kNoBar, nullptr, {}, &never));
    const std::atomic<bool> told{true};
    CPointArray stopped(job.start);
    EXPECT_FALSE(AdjustOutlineBelow(stopped, job.lines, kNoBar, nullptr, {}, &told));
    double moved = 0;
    for (int i = 0; i < corners; ++i) {
      moved = std::max(moved, std::hypot(plain.GetPoint(i)->X - job.start.GetPoint(i)->X,
                                         plain.GetPoint(i)->Y - job.start.GetPoint(i)->Y));
      EXPECT_TRUE(vx::SameBits(untold.GetPoint(i)->X, plain.GetPoint(i)->X)) << i;
      EXPECT_TRUE(vx::SameBits(untold.GetPoint(i)->Y, plain.GetPoint(i)->Y)) << i;
      EXPECT_TRUE(vx::SameBits(stopped.GetPoint(i)->X, job.start.GetPoint(i)->X)) << i;
      EXPECT_TRUE(vx::SameBits(stopped.GetPoint(i)->Y, job.start.GetPoint(i)->Y)) << i;
    }
    // The plain run moved the corners: the stopped one was stopped.
    EXPECT_GT(moved, 1e-3);
  }
}

// A line is read between the corners it names, whatever the outline calls
// its corners and in whatever order it lists them: rooms of 12 to 60
// corners, taped and drawn off the truth, as the builder names them, listed
// from another corner, named past the alphabet (A1, B1, ..., the lines
// with them) and with a corner left out. The misfit and whether every
// length is met within the tape are the test's own, over the lines whose
// two corners the outline has.
TEST(Adjustment, ALineIsReadBetweenTheCornersItNames) {
  const auto own = [](const CPointArray& outline, const CLineArray& lines, bool& withinTape) {
    double sum = 0;
    withinTape = true;
    for (const CLine* line : lines) {
      const CPoint* a = outline.FindByName(line->Point1);
      const CPoint* b = outline.FindByName(line->Point2);
      if (!a || !b) continue;
      const double r = (std::hypot(b->X - a->X, b->Y - a->Y) - line->Length) / (0.5 + 0.001 * line->Length);
      sum += r * r;
      withinTape = withinTape && std::fabs(r) <= 2;
    }
    return sum;
  };
  // The outline with corner k called `name(k)` and listed from corner
  // `first` on, without corner `left` (-1 for none).
  const auto listed = [](const CPointArray& outline, int first, int left, const auto& name) {
    const int n = outline.Count();
    CPointArray other(n - (left >= 0 ? 1 : 0), 0);
    int at = 0;
    for (int j = 0; j < n; ++j) {
      const int k = (first + j) % n;
      if (k == left) continue;
      other.GetPoint(at)->Name = name(k);
      other.SetCoordsAt(at++, outline.GetPoint(k)->X, outline.GetPoint(k)->Y);
    }
    return other;
  };
  const auto builders = [](int k) { return CornerLabel(k + 1); };
  const auto pastTheAlphabet = [](int k) { return CornerLabel(k + 27); };
  unsigned seed = 7700;
  for (const int corners : {12, 30, 60}) {
    const Job job = MakeJob(corners, seed++, false, 1.0);
    CLineArray renamed;
    for (const CLine* line : job.lines)
      renamed.AddLine(CornerLabel(CornerIndex(line->Point1) + 26) + CornerLabel(CornerIndex(line->Point2) + 26),
                      line->Length);
    struct Case {
      const char* what;
      CPointArray outline;
      const CLineArray* lines;
    };
    Case cases[] = {{"as the builder names them", listed(job.start, 0, -1, builders), &job.lines},
                    {"listed from another corner", listed(job.start, 5, -1, builders), &job.lines},
                    {"named past the alphabet", listed(job.start, 0, -1, pastTheAlphabet), &renamed},
                    {"a corner left out", listed(job.start, 0, 3, builders), &job.lines}};
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << corners << " corners, " << c.what);
      bool withinTape = false;
      const double expected = own(c.outline, *c.lines, withinTape);
      EXPECT_NEAR(WeightedMisfit(c.outline, *c.lines), expected, 1e-9 * (1 + expected));
      EXPECT_EQ(MeetsWithinTape(c.outline, *c.lines), withinTape);
    }
  }
}

// A weighed turn's run is stopped in the valley of an adjusted outline only
// where it would end there: rooms of 20 to 60 corners, taped, with the
// floor of the true room's valley by the test's own dense adjustment; each
// corner and each run of three to eight corners of that floor mirrored
// across the line through its neighbours, adjusted in full and again
// stopped in the floor's valley. Each run stopped lands, in full, on that
// floor; the stop saves runs, and runs that land elsewhere go on.
TEST(Adjustment, ARunIsStoppedInAValleyOnlyWhereItWouldEndThere) {
  const auto outlineOf = [](const std::vector<XY>& corners) {
    CPointArray outline(static_cast<int>(corners.size()), 0);
    for (std::size_t i = 0; i < corners.size(); ++i)
      outline.SetCoordsAt(static_cast<int>(i), corners[i].x, corners[i].y);
    return outline;
  };
  // The corners strictly between p and q mirrored across the line p-q.
  const auto mirrored = [](std::vector<XY> corners, std::size_t p, std::size_t q) {
    const XY a = corners[p], b = corners[q];
    const double dx = b.x - a.x, dy = b.y - a.y;
    for (std::size_t k = p + 1; k < q; ++k) {
      XY& v = corners[k];
      const double t = ((v.x - a.x) * dx + (v.y - a.y) * dy) / (dx * dx + dy * dy);
      v = {2 * (a.x + t * dx) - v.x, 2 * (a.y + t * dy) - v.y};
    }
    return corners;
  };
  constexpr double kInfinite = std::numeric_limits<double>::infinity();
  unsigned seed = 7600;
  int stopped = 0;
  int elsewhere = 0;
  for (const int corners : {20, 30, 40, 50, 60}) {
    const Job job = MakeJob(corners, seed++, false);
    const std::vector<XY> floor = AdjustedTruth(job.room, job.lines);
    const CPointArray valley = outlineOf(floor);
    const auto n = static_cast<std::size_t>(corners);
    for (std::size_t p = 1; p + 2 < n; ++p)
      for (const std::size_t run : {1, 3, 8}) {
        const std::size_t q = p + run + 1;
        if (q >= n) continue;
        SCOPED_TRACE(testing::Message() << corners << " corners, corners " << p + 1 << " to " << q - 1 << " turned");
        const CPointArray start = outlineOf(mirrored(floor, p, q));
        CPointArray full(start);
        ASSERT_TRUE(AdjustOutline(full, job.lines));
        double apart = 0;
        for (std::size_t i = 0; i < n; ++i) {
          const CPoint& v = *full.GetPoint(static_cast<int>(i));
          apart = std::max(apart, std::hypot(v.X - floor[i].x, v.Y - floor[i].y));
        }
        CPointArray cut(start);
        if (AdjustOutlineBelow(cut, job.lines, kInfinite, &valley)) {
          elsewhere += apart > 0.05 ? 1 : 0;
          continue;
        }
        ++stopped;
        EXPECT_LT(apart, 0.05);
      }
  }
  EXPECT_GT(stopped, 0);
  EXPECT_GT(elsewhere, 0);
}

// How far the lengths let a corner stray across the line through two
// others is how far taped lengths move it: over many tapings of one room,
// each adjusted, the spread of the corner's distance off that line is the
// standard error the adjusted room gives for it.
TEST(Adjustment, ACornerStraysAcrossALineAsFarAsTapedLengthsMoveIt) {
  std::mt19937 rng(6701);
  std::normal_distribution<double> unit(0, 1);
  constexpr int kTapings = 400;
  for (int room = 0; room < 4; ++room) {
    const int corners = 7 + 3 * room;
    std::vector<XY> truth;
    std::vector<std::pair<int, int>> diagonals;
    while (diagonals.empty()) {
      truth = RandomRoom(rng, corners, 450.0, 0.0);
      diagonals = OneDiagonalPerCorner(truth, rng);
    }
    AddChecks(truth, diagonals, rng, room % 3);
    const CLineArray exact = MeasureRoom(truth, diagonals);
    const std::vector<XY> placed = StandardPosition(truth);
    CPointArray drawn(corners, 0);
    for (int i = 0; i < corners; ++i)
      drawn.SetCoordsAt(i, placed[static_cast<std::size_t>(i)].x, placed[static_cast<std::size_t>(i)].y);
    const SightErrors errors(drawn, exact);
    std::vector<std::array<int, 3>> triples;
    while (triples.size() < 4) {
      const int c = static_cast<int>(rng() % static_cast<unsigned>(corners));
      const int i = static_cast<int>(rng() % static_cast<unsigned>(corners));
      const int k = static_cast<int>(rng() % static_cast<unsigned>(corners));
      if (c != i && c != k && i != k) triples.push_back({c, i, k});
    }
    const auto off = [](const CPointArray& o, const std::array<int, 3>& t) {
      const CPoint& v = *o.GetPoint(t[0]);
      const CPoint& a = *o.GetPoint(t[1]);
      const CPoint& b = *o.GetPoint(t[2]);
      return ((b.X - a.X) * (v.Y - a.Y) - (b.Y - a.Y) * (v.X - a.X)) / std::hypot(b.X - a.X, b.Y - a.Y);
    };
    std::vector<double> sum(triples.size(), 0), squares(triples.size(), 0);
    for (int taping = 0; taping < kTapings; ++taping) {
      CLineArray taped;
      for (const CLine* line : exact) taped.AddLine(line->Name, line->Length + TapesError(line->Length) * unit(rng));
      CPointArray outline(drawn);
      ASSERT_TRUE(AdjustOutline(outline, taped));
      for (std::size_t t = 0; t < triples.size(); ++t) {
        const double d = off(outline, triples[t]) - off(drawn, triples[t]);
        sum[t] += d;
        squares[t] += d * d;
      }
    }
    for (std::size_t t = 0; t < triples.size(); ++t) {
      const double mean = sum[t] / kTapings;
      const double spread = std::sqrt(squares[t] / kTapings - mean * mean);
      SCOPED_TRACE(testing::Message() << "room " << room << ", corner " << triples[t][0] << " off " << triples[t][1]
                                      << "-" << triples[t][2]);
      EXPECT_NEAR(errors.Across(triples[t][0], triples[t][1], triples[t][2]), spread, 0.15 * spread + 1e-3);
    }
  }
}

// What an adjustment reaches, to first order, from an outline drawn off
// the room: rooms of 12 to 60 corners, taped, drawn up to 0.2 and 1 cm off
// the truth. One step takes away all but a small share of the misfit
// between the outline and the floor of its valley (the test's own dense
// adjustment of the true room), the bend of the lengths the rest; at the
// floor itself it reaches the floor's misfit.
TEST(Adjustment, OneStepReachesNearlyTheFloorOfTheValley) {
  unsigned seed = 7500;
  for (const int corners : {12, 20, 33, 45, 60}) {
    for (const double drawnOff : {0.2, 1.0}) {
      const Job job = MakeJob(corners, seed++, false, drawnOff);
      SCOPED_TRACE(testing::Message() << corners << " corners, drawn " << drawnOff << " cm off");
      const CPointArray floor = Outline(AdjustedTruth(job.room, job.lines));
      const double lowest = WeightedMisfit(floor, job.lines);
      const double before = WeightedMisfit(job.start, job.lines);
      EXPECT_NEAR(ReachableMisfit(job.start, job.lines), lowest, 0.02 * (before - lowest));
      EXPECT_NEAR(ReachableMisfit(floor, job.lines), lowest, 1e-6 * (1 + lowest));
    }
  }
}

namespace {

// What one step reaches, by the test's own dense least squares over every
// corner's x and y (the drawing's own shift and turn take nothing up):
// the weighted misses no first-order motion of the corners takes up;
// infinite where the lengths leave a corner loose (rank below 2n - 3).
// `squaredCondition`: the square of the ratio of the largest to the
// smallest of the 2n - 3 singular values that fix the corners.
double DenseReach(const CPointArray& outline, const CLineArray& lines, double* squaredCondition = nullptr) {
  const int n = outline.Count();
  std::vector<std::array<double, 4>> grads;
  std::vector<std::array<int, 2>> ends;
  std::vector<double> misses;
  for (const CLine* line : lines) {
    if (line->IsNotMeasured()) continue;
    const int a = CornerIndex(line->Point1) - 1;
    const int b = CornerIndex(line->Point2) - 1;
    const CPoint& p = *outline.GetPoint(a);
    const CPoint& q = *outline.GetPoint(b);
    const double d = std::hypot(q.X - p.X, q.Y - p.Y);
    const double w = 1 / TapeError(line->Length);
    const double ex = (q.X - p.X) / d * w;
    const double ey = (q.Y - p.Y) / d * w;
    grads.push_back({-ex, -ey, ex, ey});
    ends.push_back({a, b});
    misses.push_back((d - line->Length) * w);
  }
  Eigen::MatrixXd j = Eigen::MatrixXd::Zero(static_cast<Eigen::Index>(misses.size()), 2 * n);
  Eigen::VectorXd r(static_cast<Eigen::Index>(misses.size()));
  for (std::size_t i = 0; i < misses.size(); ++i) {
    const auto row = static_cast<Eigen::Index>(i);
    for (int e = 0; e < 2; ++e) {
      j(row, 2 * ends[i][static_cast<std::size_t>(e)]) = grads[i][static_cast<std::size_t>(2 * e)];
      j(row, 2 * ends[i][static_cast<std::size_t>(e)] + 1) = grads[i][static_cast<std::size_t>(2 * e + 1)];
    }
    r[row] = misses[i];
  }
  Eigen::CompleteOrthogonalDecomposition<Eigen::MatrixXd> solver;
  solver.setThreshold(1e-10);
  solver.compute(j);
  if (solver.rank() < 2 * n - 3) return std::numeric_limits<double>::infinity();
  if (squaredCondition) {
    const Eigen::VectorXd sv = Eigen::JacobiSVD<Eigen::MatrixXd>(j).singularValues();
    *squaredCondition = std::pow(sv[0] / sv[2 * n - 4], 2);
  }
  const Eigen::VectorXd step = solver.solve(-r);
  return (j * step + r).squaredNorm();
}

// Corner v mirrored across the line through its two neighbours.
CPointArray TurnedCorner(const CPointArray& outline, int v) {
  const int n = outline.Count();
  const CPoint& a = *outline.GetPoint((v + n - 1) % n);
  const CPoint& b = *outline.GetPoint((v + 1) % n);
  const CPoint& c = *outline.GetPoint(v);
  const double dx = b.X - a.X, dy = b.Y - a.Y;
  const double t = ((c.X - a.X) * dx + (c.Y - a.Y) * dy) / (dx * dx + dy * dy);
  CPointArray turned(outline);
  turned.SetCoordsAt(v, 2 * (a.X + t * dx) - c.X, 2 * (a.Y + t * dy) - c.Y);
  return turned;
}

}  // namespace

// Taped rooms of 12 to 60 corners, each corner turned across its
// neighbours' line as the builder weighs it, and one set of lengths that
// holds a corner by a single wall: weighed one room after another and
// with every room's turn in between (more sets of lengths than a thread
// keeps laid out), what a step reaches is, to the last bit, what a thread
// of its own finds, and it is the test's own dense least squares' residual
// (infinite for the loose corner).
TEST(Adjustment, WhatAStepReachesFromATurnedCornerIsTheLeastSquaresResidual) {
  std::vector<Job> jobs;
  unsigned seed = 7600;
  for (const int corners : {12, 20, 33, 45, 60}) jobs.push_back(MakeJob(corners, seed++, false, 0.5));
  // The first room with corner D held by its wall CD alone.
  Job loose = MakeJob(12, 7600, false, 0.5);
  for (int i = loose.lines.Count() - 1; i >= 0; --i) {
    const CLine& line = *loose.lines.GetLine(i);
    const bool atD = line.Point1 == "D" || line.Point2 == "D";
    if (atD && !(line.Point1 == "C" && line.Point2 == "D")) loose.lines.RemoveAt(i);
  }
  jobs.push_back(std::move(loose));

  const auto turns = [&](std::size_t k) {
    std::vector<CPointArray> outlines;
    for (int v = 0; v < jobs[k].start.Count(); ++v) outlines.push_back(TurnedCorner(jobs[k].start, v));
    return outlines;
  };
  std::vector<std::vector<double>> alone(jobs.size());
  for (std::size_t k = 0; k < jobs.size(); ++k)
    std::thread([&, k] {
      for (const CPointArray& turned : turns(k)) alone[k].push_back(ReachableMisfit(turned, jobs[k].lines));
    }).join();

  // One room after another, then a turn of each room in turn.
  std::vector<std::vector<double>> inRow(jobs.size()), interleaved(jobs.size());
  for (std::size_t k = 0; k < jobs.size(); ++k)
    for (const CPointArray& turned : turns(k)) inRow[k].push_back(ReachableMisfit(turned, jobs[k].lines));
  for (int v = 0; v < 60; ++v)
    for (std::size_t k = 0; k < jobs.size(); ++k)
      if (v < jobs[k].start.Count())
        interleaved[k].push_back(ReachableMisfit(TurnedCorner(jobs[k].start, v), jobs[k].lines));

  for (std::size_t k = 0; k < jobs.size(); ++k) {
    const std::vector<CPointArray> outlines = turns(k);
    for (std::size_t v = 0; v < outlines.size(); ++v) {
      SCOPED_TRACE(testing::Message() << "room " << k << ", corner " << v << " turned");
      EXPECT_EQ(inRow[k][v], alone[k][v]);
      EXPECT_EQ(interleaved[k][v], alone[k][v]);
      const double dense = DenseReach(outlines[v], jobs[k].lines);
      if (k + 1 == jobs.size()) {
        EXPECT_TRUE(std::isinf(dense));
        EXPECT_TRUE(std::isinf(alone[k][v]));
        continue;
      }
      ASSERT_TRUE(std::isfinite(dense));
      const double before = WeightedMisfit(outlines[v], jobs[k].lines);
      EXPECT_NEAR(alone[k][v], dense, 1e-9 * before + 1e-6 * (1 + dense));
    }
  }
}

// Rooms of 6 to 80 corners measured every way a measurer ties corners (the
// fan from A, the fan and every corner to the one two ahead, a triangulation
// from where each corner sees, crossing diagonals with checks), drawn a
// little off and with each corner turned across its neighbours' line: what
// a step reaches is the test's own dense least squares' residual, however
// the elimination groups the corners' columns.
TEST(Adjustment, WhatAStepReachesIsTheLeastSquaresResidualHoweverTheLengthsTieTheCorners) {
  std::mt19937 rng(7700);
  const int count = PropertyCount(6);
  for (int index = 0; index < count; ++index) {
    const int n = 6 + static_cast<int>(rng() % 75);
    const std::vector<XY> room = RandomRoom(rng, n, 300.0, 0.0);
    std::vector<std::pair<int, int>> crossing = OneDiagonalPerCorner(room, rng);
    if (!crossing.empty()) AddChecks(room, crossing, rng, 3);
    std::vector<std::pair<std::string, CLineArray>> ways;
    ways.emplace_back("fan", MeasureRoom(room, false, 0.5));
    ways.emplace_back("fan and two ahead", MeasureRoom(room, true, 0.5));
    ways.emplace_back("triangulated", MeasureRoom(room, MeasurersDiagonals(room), 0.5));
    if (!crossing.empty()) ways.emplace_back("crossing and checks", MeasureRoom(room, crossing, 0.5));
    const std::vector<XY> placed = StandardPosition(room);
    std::uniform_real_distribution<double> off(-0.5, 0.5);
    CPointArray start(n, 0);
    for (int i = 0; i < n; ++i) {
      const XY& p = placed[static_cast<std::size_t>(i)];
      start.SetCoordsAt(i, i == 0 ? 0 : i == 1 ? p.x : p.x + off(rng), i == 0 ? 0 : p.y + off(rng));
    }
    for (const auto& [way, lines] : ways) {
      std::vector<CPointArray> outlines{start};
      for (int v = 0; v < n; v += 1 + n / 8) outlines.push_back(TurnedCorner(start, v));
      for (std::size_t k = 0; k < outlines.size(); ++k) {
        SCOPED_TRACE(testing::Message() << "room " << index << ", " << n << " corners, " << way << ", outline " << k);
        double squaredCondition = 1;
        const double dense = DenseReach(outlines[k], lines, &squaredCondition);
        const double reached = ReachableMisfit(outlines[k], lines);
        if (!std::isfinite(dense)) {
          EXPECT_TRUE(std::isinf(reached));
          continue;
        }
        const double before = WeightedMisfit(outlines[k], lines);
        // The step takes what it reaches off the misfit before it, solved
        // through the normal equations: rounding there grows with the
        // square of how near the lengths come to leaving a corner loose.
        const double rounding = std::numeric_limits<double>::epsilon() * squaredCondition;
        EXPECT_NEAR(reached, dense, (1e-9 + rounding) * before + 1e-6 * (1 + dense));
      }
    }
  }
}

// Lengths that are no room as measured (a diagonal taken through a wall,
// say): leaving out any line but the one typed wrong may leave a room that
// still misses the lengths, and such a room clears no line. The line named
// is the one typed wrong, or one without which the true room, adjusted to
// the others, meets them all within the tape as well.
TEST(Adjustment, ARoomThatStillMissesTheLengthsClearsNoLine) {
  std::mt19937 rng(7431);
  const int count = PropertyCount(16);
  int other = 0;
  for (int index = 0; index < count; ++index) {
    const int n = 6 + static_cast<int>(rng() % 10);
    const std::vector<XY> room = RandomRoom(rng, n, 300.0);
    CLineArray lines = MeasureRoom(room, true, 0.01);
    // A diagonal measured once: the fan and the diagonals two ahead share AC.
    const auto once = [&lines](int k) {
      int alike = 0;
      for (const CLine* line : lines) alike += line->Name == lines.GetLine(k)->Name ? 1 : 0;
      return alike == 1;
    };
    int wrong = -1;
    while (wrong < 0 || !once(wrong)) wrong = n + static_cast<int>(rng() % static_cast<unsigned>(lines.Count() - n));
    CLine& typed = *lines.GetLine(wrong);
    typed.Length += rng() % 2 ? 60 : -60;
    const std::string name = typed.Name;
    // A room exactly while the length typed wrong is in.
    const RoomTest asRoom = [&name](CPointArray&, const CLineArray& others) { return others.IndexOfName(name) >= 0; };
    const int named = WorstLineForTape(Outline(room), lines, asRoom);
    ASSERT_GE(named, 0);
    if (named == wrong) continue;
    ++other;
    const CLineArray others = LinesWithout(lines, named);
    const std::vector<XY> fit = AdjustedTruth(room, others);
    bool met = true;
    for (const CLine* line : others) {
      const double drawn = Length(fit, CornerIndex(line->Point1) - 1, CornerIndex(line->Point2) - 1);
      met = met && std::fabs(drawn - line->Length) <= 2 * TapesError(line->Length);
    }
    EXPECT_TRUE(met) << "room " << index << ": " << name << " typed wrong, " << lines.GetLine(named)->Name << " named";
  }
  // Most rooms tell the line typed wrong from the others.
  EXPECT_LT(other * 2, count);
}

// Large rooms measured by triangles with one diagonal left out: fewer
// lengths than the coordinates they must fix leave the room free to move,
// however rounding leaves the last pivot of the elimination.
TEST(Adjustment, FewerLengthsThanCoordinatesHoldNoOutline) {
  std::mt19937 rng(7707);
  const int count = PropertyCount(6);
  int checked = 0;
  for (int index = 0; index < count; ++index) {
    const int n = 40 + static_cast<int>(rng() % 41);
    const std::vector<XY> room = RandomRoom(rng, n, 300.0, 0.0);
    std::vector<std::pair<int, int>> diagonals = MeasurersDiagonals(room);
    if (static_cast<int>(diagonals.size()) < n - 3) continue;
    diagonals.erase(diagonals.begin() + static_cast<std::ptrdiff_t>(rng() % diagonals.size()));
    const CLineArray lines = MeasureRoom(room, diagonals, 0.5);
    ASSERT_LT(lines.Count(), 2 * n - 3);
    EXPECT_TRUE(std::isinf(ReachableMisfit(Outline(StandardPosition(room)), lines))) << "room " << index << ", " << n << " corners";
    ++checked;
  }
  EXPECT_GT(checked, count / 2);
}
