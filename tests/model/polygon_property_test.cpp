// Area, perimeter, angles and rotation of random simple outlines, checked
// against plain formulas written here independently of the model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "model/pointarray.h"

namespace {

constexpr double kPi = 3.141592653589793;

struct XY {
  double x, y;
};
using Ring = std::vector<XY>;

// A star-shaped ring around (cx, cy): its angles are sorted and, from six
// corners on, no gap between them reaches a quarter turn, so the ring is
// simple and holds the disc of radius rMin * cos(pi / 4). Equal radii give a
// convex ring.
Ring RandomRing(std::mt19937& rng, double cx, double cy, double rMin, double rMax, int n) {
  std::uniform_real_distribution<double> jitter(-0.2, 0.2);
  std::uniform_real_distribution<double> radius(rMin, rMax);
  const double turn = std::uniform_real_distribution<double>(0, 2 * kPi)(rng);
  Ring ring;
  for (int i = 0; i < n; ++i) {
    const double angle = turn + (i + jitter(rng)) * 2 * kPi / n;
    const double r = radius(rng);
    // Measured in tenths of a centimetre, as the program stores them.
    ring.push_back({std::round((cx + r * std::cos(angle)) * 10) / 10, std::round((cy + r * std::sin(angle)) * 10) / 10});
  }
  if (rng() % 2) std::reverse(ring.begin(), ring.end());
  return ring;
}

double ShoelaceArea(const Ring& ring) {
  double twice = 0;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const XY& a = ring[i];
    const XY& b = ring[(i + 1) % ring.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::fabs(twice) / 2;
}

double RingPerimeter(const Ring& ring) {
  double sum = 0;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const XY& a = ring[i];
    const XY& b = ring[(i + 1) % ring.size()];
    sum += std::hypot(b.x - a.x, b.y - a.y);
  }
  return sum;
}

// The corner angle up to 180 degrees, from the cross and dot products.
double CornerAngle(const XY& prev, const XY& v, const XY& next) {
  const double ax = prev.x - v.x, ay = prev.y - v.y, bx = next.x - v.x, by = next.y - v.y;
  return std::fabs(std::atan2(ax * by - ay * bx, ax * bx + ay * by)) * 180 / kPi;
}

void Fill(CPointArray& polygon, const Ring& ring, int& label) {
  for (const XY& p : ring) polygon.AddPoint(CPointArray::PointNameByIndex(label++), p.x, p.y);
}

TEST(PolygonProperty, RandomOutlinesAgreeWithPlainFormulas) {
  std::mt19937 rng(20240611);
  for (int trial = 0; trial < 300; ++trial) {
    const bool convex = trial % 3 == 0;
    const int n = 6 + static_cast<int>(rng() % 20);
    const double rMax = std::uniform_real_distribution<double>(100, 2000)(rng);
    const double rMin = convex ? rMax : rMax * 0.35;
    const double cx = std::uniform_real_distribution<double>(-3000, 3000)(rng);
    const double cy = std::uniform_real_distribution<double>(-3000, 3000)(rng);
    Ring outline = RandomRing(rng, cx, cy, rMin, rMax, n);
    std::vector<Ring> holes;
    const int holeCount = static_cast<int>(rng() % 3);
    // Two holes at most, each within a disc well inside the outline's.
    for (int h = 0; h < holeCount; ++h)
      holes.push_back(RandomRing(rng, cx + (h == 0 ? -0.25 : 0.25) * rMin, cy, 0.08 * rMin, 0.2 * rMin,
                                 3 + static_cast<int>(rng() % 8)));
    SCOPED_TRACE(testing::Message() << "trial " << trial << (convex ? " convex" : "") << ", " << n
                                    << " corners, " << holeCount << " holes");

    CPointArray polygon;
    int label = 0;
    Fill(polygon, outline, label);
    double holesArea = 0, holesPerimeter = 0;
    for (const Ring& ring : holes) {
      auto hole = std::make_unique<CPointArray>();
      Fill(*hole, ring, label);
      polygon.Holes->Add(std::move(hole));
      holesArea += ShoelaceArea(ring);
      holesPerimeter += RingPerimeter(ring);
    }

    const double area = ShoelaceArea(outline);
    const double perimeter = RingPerimeter(outline);
    EXPECT_NEAR(polygon.GetArea(), area, area * 1e-12);
    EXPECT_NEAR(polygon.Holes->GetArea(), holesArea, area * 1e-12);
    EXPECT_GT(area - holesArea, 0);
    EXPECT_NEAR(polygon.GetPerimeter(), perimeter, perimeter * 1e-12);
    EXPECT_NEAR(polygon.GetHolesPerimeter(), holesPerimeter, perimeter * 1e-12);

    double angleSum = 0;
    for (int i = 0; i < n; ++i) {
      const double expected = CornerAngle(outline[(i + n - 1) % n], outline[i], outline[(i + 1) % n]);
      const double angle = polygon.GetAngleAt(i, false);
      EXPECT_NEAR(angle, expected, 1e-7) << "corner " << i;
      angleSum += angle;
    }
    if (convex) {
      EXPECT_NEAR(angleSum, (n - 2) * 180.0, 1e-6);
    }

    // Turned about the origin by a random angle: each vertex by the plain
    // formula, measures unchanged, and back again by the opposite angle.
    const double turn = std::uniform_real_distribution<double>(-360, 360)(rng);
    ASSERT_TRUE(polygon.Rotate(turn, false));
    const double c = std::cos(turn * kPi / 180), s = std::sin(turn * kPi / 180);
    const double tolerance = 1e-9 * (std::fabs(cx) + std::fabs(cy) + rMax);
    for (int i = 0; i < n; ++i) {
      EXPECT_NEAR(polygon.GetPoint(i)->X, outline[i].x * c + outline[i].y * s, tolerance);
      EXPECT_NEAR(polygon.GetPoint(i)->Y, outline[i].y * c - outline[i].x * s, tolerance);
    }
    if (!holes.empty()) {
      const CPoint* p = polygon.Holes->GetHole(0)->GetPoint(0);
      EXPECT_NEAR(p->X, holes[0][0].x * c + holes[0][0].y * s, tolerance);
    }
    EXPECT_NEAR(polygon.GetArea(), area, area * 1e-9);
    EXPECT_NEAR(polygon.Holes->GetArea(), holesArea, area * 1e-9);
    EXPECT_NEAR(polygon.GetPerimeter(), perimeter, perimeter * 1e-9);
    ASSERT_TRUE(polygon.Rotate(-turn * kPi / 180, true));
    for (int i = 0; i < n; ++i) {
      EXPECT_NEAR(polygon.GetPoint(i)->X, outline[i].x, tolerance);
      EXPECT_NEAR(polygon.GetPoint(i)->Y, outline[i].y, tolerance);
    }
  }
}

}  // namespace
