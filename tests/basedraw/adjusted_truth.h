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

inline std::vector<XY> AdjustedTruth(const std::vector<XY>& room, const CLineArray& lines) {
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
  const auto misfit = [&](const std::vector<XY>& q) {
    double sum = 0;
    for (const Measure& s : measures) {
      const XY& a = q[static_cast<std::size_t>(s.a)];
      const XY& b = q[static_cast<std::size_t>(s.b)];
      const double r = (std::hypot(b.x - a.x, b.y - a.y) - s.length) * s.weight;
      sum += r * r;
    }
    return sum;
  };
  // Unknowns: y of B, then x and y of C onwards.
  const int m = 1 + 2 * (n - 2);
  const auto column = [](int corner, int axis) { return corner == 1 ? (axis == 1 ? 0 : -1) : 1 + 2 * (corner - 2) + axis; };
  double cost = misfit(p);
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
  return p;
}
