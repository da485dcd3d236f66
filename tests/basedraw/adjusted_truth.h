// The best estimate any builder can make from taped lengths: the true room
// moved until it fits every length in the weighted least-squares sense
// (each length weighed by one over a tape's error, 0.5 cm + 0.1 %), A kept
// at the origin and B on the Y axis: the minimum of the misfit in the true
// room's valley. Damped Gauss-Newton steps, each taken only where it lowers
// the misfit: plain steps overshoot along a soft valley (a long chain of
// thin triangles) and stop short of its floor. Dense normal equations:
// small rooms, and a computation of the test's own.
#pragma once

#include <Eigen/Dense>

#include <cmath>
#include <vector>

#include "basedraw/rooms.h"
#include "model/helpers.h"
#include "model/line.h"

// A corner the true room has on one side of a measured diagonal, near it:
// with `held`, the adjustment keeps it on that side.
struct TruthHold {
  int corner, a, b;
  double side;
};

// How far corner p lies left of the line from a to b.
inline double LeftOf(const XY& a, const XY& b, const XY& p) {
  return ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) / std::hypot(b.x - a.x, b.y - a.y);
}

// Each corner within reach of a measured diagonal between its ends, with
// the side the true room has it on (a diagonal of a room runs inside).
inline std::vector<TruthHold> TruthHolds(const std::vector<XY>& p, const CLineArray& lines) {
  const int n = static_cast<int>(p.size());
  std::vector<TruthHold> holds;
  for (const CLine* line : lines) {
    const int a = CornerIndex(line->Point1) - 1;
    const int b = CornerIndex(line->Point2) - 1;
    if (line->IsNotMeasured() || (a + 1) % n == b || (b + 1) % n == a) continue;
    const XY& pa = p[static_cast<std::size_t>(a)];
    const XY& pb = p[static_cast<std::size_t>(b)];
    const double len2 = (pb.x - pa.x) * (pb.x - pa.x) + (pb.y - pa.y) * (pb.y - pa.y);
    for (int v = 0; v < n; ++v) {
      if (v == a || v == b) continue;
      const XY& q = p[static_cast<std::size_t>(v)];
      const double along = ((q.x - pa.x) * (pb.x - pa.x) + (q.y - pa.y) * (pb.y - pa.y)) / len2;
      const double left = LeftOf(pa, pb, q);
      if (along > 0 && along < 1 && std::fabs(left) < 50) holds.push_back({v, a, b, left > 0 ? 1.0 : -1.0});
    }
  }
  return holds;
}

// The true room adjusted to the lengths; with `held`, with no corner taken
// past a measured diagonal to the side the true room does not have it on
// by more than `hair` (a stiff penalty beyond): the best room fit in the
// true room's valley where its plain best fit is no room. A room may have a
// corner as near a diagonal as a tape reads it on the line, on either side.
inline std::vector<XY> AdjustedTruth(const std::vector<XY>& room, const CLineArray& lines, bool held = false,
                                     double hair = 0) {
  std::vector<XY> p = StandardPosition(room);
  const int n = static_cast<int>(p.size());
  struct Measure {
    int a, b;
    double length, weight;
  };
  std::vector<Measure> measures;
  for (const CLine* line : lines) {
    if (line->IsNotMeasured()) continue;
    measures.push_back({CornerIndex(line->Point1) - 1, CornerIndex(line->Point2) - 1, line->Length,
                        1 / (0.5 + 0.001 * line->Length)});
  }
  const std::vector<TruthHold> holds = held ? TruthHolds(p, lines) : std::vector<TruthHold>{};
  constexpr double kStiff = 1e3;
  // How far past its diagonal, and the hair, a held corner is (0 short of it).
  const auto past = [hair](const std::vector<XY>& q, const TruthHold& h) {
    const double left = LeftOf(q[static_cast<std::size_t>(h.a)], q[static_cast<std::size_t>(h.b)],
                               q[static_cast<std::size_t>(h.corner)]);
    return std::max(0.0, -h.side * left - hair);
  };
  const auto misfit = [&](const std::vector<XY>& q) {
    double sum = 0;
    for (const Measure& s : measures) {
      const XY& a = q[static_cast<std::size_t>(s.a)];
      const XY& b = q[static_cast<std::size_t>(s.b)];
      const double r = (std::hypot(b.x - a.x, b.y - a.y) - s.length) * s.weight;
      sum += r * r;
    }
    for (const TruthHold& h : holds) sum += kStiff * kStiff * past(q, h) * past(q, h);
    return sum;
  };
  // Unknowns: y of B, then x and y of C onwards.
  const int m = 1 + 2 * (n - 2);
  const auto column = [](int corner, int axis) { return corner == 1 ? (axis == 1 ? 0 : -1) : 1 + 2 * (corner - 2) + axis; };
  double cost = misfit(p);
  // Along a soft valley the damping grows until the steps stop short of
  // the floor: started again, undamped, until a start lowers the misfit no
  // more.
  for (int start = 0; start < 20; ++start) {
    const double started = cost;
    double damping = 1e-6;
    for (int iteration = 0; iteration < 500 && damping < 1e12; ++iteration) {
      Eigen::MatrixXd normal = Eigen::MatrixXd::Zero(m, m);
      Eigen::VectorXd rhs = Eigen::VectorXd::Zero(m);
      for (const Measure& s : measures) {
        const XY& a = p[static_cast<std::size_t>(s.a)];
        const XY& b = p[static_cast<std::size_t>(s.b)];
        const double d = std::hypot(b.x - a.x, b.y - a.y);
        const double g[4] = {-(b.x - a.x) / d, -(b.y - a.y) / d, (b.x - a.x) / d, (b.y - a.y) / d};
        const int cols[4] = {s.a == 0 ? -1 : column(s.a, 0), s.a == 0 ? -1 : column(s.a, 1),
                             s.b == 0 ? -1 : column(s.b, 0), s.b == 0 ? -1 : column(s.b, 1)};
        const double r = (s.length - d) * s.weight;
        for (int u = 0; u < 4; ++u) {
          if (cols[u] < 0) continue;
          rhs[cols[u]] += g[u] * s.weight * r;
          for (int v = 0; v < 4; ++v)
            if (cols[v] >= 0) normal(cols[u], cols[v]) += g[u] * g[v] * s.weight * s.weight;
        }
      }
      // A held corner past its line: its penalty's gradient, by differences.
      for (const TruthHold& h : holds) {
        const double r = past(p, h);
        if (!(r > 0)) continue;
        const int corners[3] = {h.corner, h.a, h.b};
        double g[6] = {};
        int cols[6];
        for (int c = 0; c < 3; ++c)
          for (int axis = 0; axis < 2; ++axis) {
            const int k = corners[c];
            cols[2 * c + axis] = k == 0 ? -1 : column(k, axis);
            std::vector<XY> q = p;
            (axis == 0 ? q[static_cast<std::size_t>(k)].x : q[static_cast<std::size_t>(k)].y) += 1e-6;
            g[2 * c + axis] = (past(q, h) - r) / 1e-6 * kStiff;
          }
        for (int u = 0; u < 6; ++u) {
          if (cols[u] < 0) continue;
          rhs[cols[u]] -= g[u] * kStiff * r;
          for (int v = 0; v < 6; ++v)
            if (cols[v] >= 0) normal(cols[u], cols[v]) += g[u] * g[v];
        }
      }
      bool lower = false;
      double moved = 0;
      while (!lower && damping < 1e12) {
        Eigen::MatrixXd damped = normal;
        damped.diagonal() += damping * (normal.diagonal().array() + 1e-9).matrix();
        const Eigen::VectorXd step = damped.ldlt().solve(rhs);
        std::vector<XY> next = p;
        next[1].y += step[0];
        for (int k = 2; k < n; ++k) {
          next[static_cast<std::size_t>(k)].x += step[column(k, 0)];
          next[static_cast<std::size_t>(k)].y += step[column(k, 1)];
        }
        const double nextCost = misfit(next);
        if (nextCost < cost) {
          lower = true;
          moved = step.cwiseAbs().maxCoeff();
          p = next;
          cost = nextCost;
          damping = std::max(damping / 10, 1e-12);
        } else {
          damping *= 10;
        }
      }
      if (lower && moved < 1e-10) break;
    }
    if (!(cost < started * (1 - 1e-9))) break;
  }
  return p;
}
