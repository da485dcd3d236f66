#include "model/roundshapes.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "platform/numbers.h"

namespace {

std::string Tenth(double v) { return vx::FormatFloat(vx::RoundTo(v, -1)); }

// Whether the corners lie on one circle: none farther from the circle that
// fits them best than 3 % of its radius. Taped lengths and the errors of a
// built outline put an arc's corners off it by up to about 2 %; a curve
// whose bend changes along it, or two arcs of different radii, lie farther.
bool OnOneCircle(const std::vector<const CPoint*>& corners) {
  const double n = static_cast<double>(corners.size());
  if (n < 3) return false;
  double mx = 0, my = 0;
  for (const CPoint* p : corners) {
    mx += p->X / n;
    my += p->Y / n;
  }
  // The algebraic least-squares circle, about the corners' middle.
  double suu = 0, svv = 0, suv = 0, su3 = 0, sv3 = 0, suvv = 0, svuu = 0;
  for (const CPoint* p : corners) {
    const double u = p->X - mx, v = p->Y - my;
    suu += u * u;
    svv += v * v;
    suv += u * v;
    su3 += u * u * u;
    sv3 += v * v * v;
    suvv += u * v * v;
    svuu += v * u * u;
  }
  const double det = suu * svv - suv * suv;
  if (!(std::abs(det) > 0)) return false;
  const double r1 = (su3 + suvv) / 2, r2 = (sv3 + svuu) / 2;
  const double uc = (r1 * svv - r2 * suv) / det, vc = (r2 * suu - r1 * suv) / det;
  const double radius = std::sqrt(uc * uc + vc * vc + (suu + svv) / n);
  if (!std::isfinite(radius)) return false;
  for (const CPoint* p : corners)
    if (std::abs(std::hypot(p->X - mx - uc, p->Y - my - vc) - radius) > 0.03 * radius) return false;
  return true;
}

// Corners k = 0, 1, ... placed as c + P cos(k step) + Q sin(k step): any
// ellipse, turned, mirrored or scaled along any line, from any corner.
struct EvenEllipse {
  double C[2] = {0, 0}, P[2] = {0, 0}, Q[2] = {0, 0};
  double Step = 0;
  double Squares = 0;  // of the corners' distances from their places
  double Worst = 0;    // the farthest of them
};

// How far a corner of a round outline may lie from where even steps put
// it, by the mean side: a built one lies off by the rounding of its
// lengths, a taped one by a good share of a side.
constexpr double kEvenShare = 0.05;

EvenEllipse FitEvenEllipse(const CPointArray& polygon, int start, const std::vector<int>& steps, double step) {
  const int n = polygon.Count();
  // The normal equations of the least squares fit over 1, cos, sin.
  double g[3][3] = {}, rx[3] = {}, ry[3] = {};
  for (int k = 0; k < n; ++k) {
    const double t = steps[static_cast<std::size_t>(k)] * step;
    const double row[3] = {1, std::cos(t), std::sin(t)};
    const CPoint* v = polygon.GetPoint((start + k) % n);
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) g[i][j] += row[i] * row[j];
      rx[i] += row[i] * v->X;
      ry[i] += row[i] * v->Y;
    }
  }
  const auto det = [](const double m[3][3]) {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  };
  EvenEllipse e;
  e.Step = step;
  const double d = det(g);
  e.Squares = e.Worst = HUGE_VAL;
  if (!(std::abs(d) > 0)) return e;
  double* out[3][2] = {{&e.C[0], &e.C[1]}, {&e.P[0], &e.P[1]}, {&e.Q[0], &e.Q[1]}};
  for (int col = 0; col < 3; ++col)
    for (int axis = 0; axis < 2; ++axis) {
      double m[3][3];
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m[i][j] = j == col ? (axis ? ry : rx)[i] : g[i][j];
      *out[col][axis] = det(m) / d;
    }
  e.Squares = e.Worst = 0;
  for (int k = 0; k < n; ++k) {
    const double t = steps[static_cast<std::size_t>(k)] * step;
    const double c = std::cos(t), s = std::sin(t);
    const CPoint* v = polygon.GetPoint((start + k) % n);
    const double off = std::hypot(v->X - e.C[0] - e.P[0] * c - e.Q[0] * s, v->Y - e.C[1] - e.P[1] * c - e.Q[1] * s);
    e.Squares += off * off;
    e.Worst = std::max(e.Worst, off);
  }
  return e;
}

// The radii: the singular values of the matrix with the columns P and Q.
double RadiusSquared(const EvenEllipse& e, int sign) {
  const double pp = e.P[0] * e.P[0] + e.P[1] * e.P[1], qq = e.Q[0] * e.Q[0] + e.Q[1] * e.Q[1];
  const double pq = e.P[0] * e.Q[0] + e.P[1] * e.Q[1];
  return std::max((pp + qq) / 2 + sign * std::hypot((pp - qq) / 2, pq), 0.0);
}
double LongRadius(const EvenEllipse& e) { return std::sqrt(RadiusSquared(e, 1)); }
double ShortRadius(const EvenEllipse& e) { return std::sqrt(RadiusSquared(e, -1)); }

// Where each corner stands round the ellipse that passes through them all:
// the angle of its place once the ellipse is drawn out into a circle, so
// that corners spaced evenly round the ellipse stand at even angles. Empty
// when the conic nearest the corners is no ellipse.
std::vector<double> EllipseAngles(const CPointArray& polygon) {
  const int n = polygon.Count();
  double mx = 0, my = 0;
  for (const CPoint* p : polygon) {
    mx += p->X / n;
    my += p->Y / n;
  }
  double scale = 0;
  for (const CPoint* p : polygon) scale += ((p->X - mx) * (p->X - mx) + (p->Y - my) * (p->Y - my)) / n;
  scale = std::sqrt(scale);
  if (!(scale > 0)) return {};
  // u² + B uv + C v² + D u + E v + F = 0 by least squares, about the
  // corners' middle and at their size: an ellipse never lacks the u² term.
  double g[5][6] = {};
  for (const CPoint* p : polygon) {
    const double u = (p->X - mx) / scale, v = (p->Y - my) / scale;
    const double row[6] = {u * v, v * v, u, v, 1, -u * u};
    for (int i = 0; i < 5; ++i)
      for (int j = 0; j < 6; ++j) g[i][j] += row[i] * row[j];
  }
  for (int col = 0; col < 5; ++col) {
    int best = col;
    for (int i = col + 1; i < 5; ++i)
      if (std::abs(g[i][col]) > std::abs(g[best][col])) best = i;
    if (!(std::abs(g[best][col]) > 0)) return {};
    std::swap(g[col], g[best]);
    for (int i = 0; i < 5; ++i) {
      if (i == col) continue;
      const double f = g[i][col] / g[col][col];
      for (int j = col; j < 6; ++j) g[i][j] -= f * g[col][j];
    }
  }
  double c[5];
  for (int i = 0; i < 5; ++i) c[i] = g[i][5] / g[i][i];
  const double b = c[0], cc = c[1], d = c[2], e = c[3], f = c[4];
  const double det = cc - b * b / 4;
  if (!(det > 0)) return {};
  // The centre, and the conic's value there, which an ellipse has below 0.
  const double uc = (-d / 2 * cc + e / 2 * b / 2) / det, vc = (-e / 2 + d / 2 * b / 2) / det;
  if (!(f + (d * uc + e * vc) / 2 < 0)) return {};
  std::vector<double> angles;
  angles.reserve(static_cast<std::size_t>(n));
  for (const CPoint* p : polygon) {
    const double u = (p->X - mx) / scale - uc, v = (p->Y - my) / scale - vc;
    angles.push_back(std::atan2(std::sqrt(det) * v, u + b / 2 * v));
  }
  return angles;
}

// How far round the ellipse through the corners each side runs, the way
// the corners go; none when no ellipse passes near them or the outline
// goes round it other than once.
std::vector<double> ArcsRound(const CPointArray& polygon) {
  const std::vector<double> angles = EllipseAngles(polygon);
  const std::size_t n = angles.size();
  double way = 0;
  for (std::size_t i = 0; i < n; ++i) way += std::sin(angles[(i + 1) % n] - angles[i]);
  std::vector<double> arcs(n);
  double round = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double turned = (way < 0 ? -1 : 1) * (angles[(i + 1) % n] - angles[i]);
    arcs[i] = turned < 0 ? turned + 2 * M_PI : turned;
    round += arcs[i];
  }
  if (!(std::abs(round - 2 * M_PI) < M_PI)) return {};
  return arcs;
}

// How many even steps each side spans, found from the turns `arcs` its ends
// stand apart round the ellipse: all but one side (the one that closes the
// turn) span whole steps. The longest step that makes them so, since
// leaving out every other corner leaves an outline as even; no spans when
// no step does.
struct Steps {
  std::vector<int> Spans;
  double Step = 0;
};
Steps StepSpans(const std::vector<double>& arcs) {
  std::vector<double> least(arcs);
  std::partial_sort(least.begin(), least.begin() + 2, least.end());
  // No round outline the program builds has near this many steps.
  constexpr double kMostSteps = 1e6;
  // A built outline's corners lie off their even places by the rounding
  // of its lengths, a share of its shortest side; a taped one's by any.
  const auto whole = [](double steps) { return std::abs(steps - std::round(steps)) <= 0.25 && steps > 0.5; };
  double step = 0;
  for (const double base : {least[0], least[1]})
    for (int parts = 1; parts <= 4; ++parts) {
      const double s = base / parts;
      if (!(s > 2 * M_PI / kMostSteps) || s <= step) continue;
      int odd = 0;
      for (const double arc : arcs) odd += whole(arc / s) ? 0 : 1;
      if (odd <= 1) step = s;
    }
  Steps out;
  if (!(step > 0)) return out;
  out.Step = step;
  for (const double arc : arcs) out.Spans.push_back(std::max(1, static_cast<int>(std::lround(arc / step))));
  return out;
}

}  // namespace

RoundShape FindRoundShape(const CPointArray& polygon) {
  RoundShape out;
  const int n = polygon.Count();
  if (n < 12) return out;
  const auto wrap = [n](int i) { return (i % n + n) % n; };
  // A printed outline may lack corners (near ones merged): a side across
  // left-out corners spans as many even steps as its ends stand apart round
  // the ellipse through the corners, and each corner left out lay on it.
  const std::vector<double> arcs = ArcsRound(polygon);
  if (arcs.empty()) return out;
  const Steps found = StepSpans(arcs);
  const std::vector<int>& spans = found.Spans;
  if (spans.empty()) return out;
  // The program spaces a round outline's corners evenly, once round, but
  // takes pi a little short, which leaves the step that closes the turn
  // off the whole steps the others span: the corners are counted from the
  // end of the side farthest off them, and the step is sought about the
  // one the other sides measure round the ellipse. A taped room's corners,
  // however near a curve, are not so spaced, nor an arc's or a bay's.
  int start = 0;
  double farthest = -1;
  for (int i = 0; i < n; ++i) {
    const std::size_t at = static_cast<std::size_t>(i);
    const double off = std::abs(arcs[at] / found.Step - spans[at]);
    if (off > farthest) {
      farthest = off;
      start = wrap(i + 1);
    }
  }
  // The step each corner stands at, counted from the start.
  std::vector<int> steps(static_cast<std::size_t>(n), 0);
  int total = 0;
  double measured = 0;
  for (int k = 0; k < n; ++k) {
    steps[static_cast<std::size_t>(k)] = total;
    total += spans[static_cast<std::size_t>(wrap(start + k))];
    if (k < n - 1) measured += arcs[static_cast<std::size_t>(wrap(start + k))];
  }
  const int closing = spans[static_cast<std::size_t>(wrap(start - 1))];
  const double turn = measured / (total - closing), slack = 0.001;
  const double allowed = kEvenShare * polygon.GetPerimeter() / total;
  // A step that far off moves no corner by more than `slack` of a turn of
  // the long radius: an outline that misses by more is none.
  const EvenEllipse rough = FitEvenEllipse(polygon, start, steps, turn);
  if (!(rough.Worst <= allowed + slack * 2 * M_PI * LongRadius(rough))) return out;
  double lo = (1 - slack) * turn, hi = (1 + slack) * turn;
  const double golden = (std::sqrt(5.0) - 1) / 2;
  double a = hi - golden * (hi - lo), b = lo + golden * (hi - lo);
  EvenEllipse fa = FitEvenEllipse(polygon, start, steps, a), fb = FitEvenEllipse(polygon, start, steps, b);
  for (int i = 0; i < 25; ++i) {
    if (fa.Squares <= fb.Squares) {
      hi = b;
      b = a;
      fb = fa;
      a = hi - golden * (hi - lo);
      fa = FitEvenEllipse(polygon, start, steps, a);
    } else {
      lo = a;
      a = b;
      fa = fb;
      b = lo + golden * (hi - lo);
      fb = FitEvenEllipse(polygon, start, steps, b);
    }
  }
  const EvenEllipse& e = fa.Squares <= fb.Squares ? fa : fb;
  const double r1 = LongRadius(e), r2 = ShortRadius(e);
  if (!(r2 > 0)) return out;
  if (!(e.Worst <= allowed)) return out;
  // A corner left out lay on the side across it: a seam's cut across a
  // curve leaves out corners that did not.
  for (int k = 0; k < n; ++k) {
    const int span = spans[static_cast<std::size_t>(wrap(start + k))];
    const CPoint *p = polygon.GetPoint(wrap(start + k)), *q = polygon.GetPoint(wrap(start + k + 1));
    const double dx = q->X - p->X, dy = q->Y - p->Y, length = std::hypot(dx, dy);
    for (int j = 1; j < span; ++j) {
      const double t = (steps[static_cast<std::size_t>(k)] + j) * e.Step;
      const double x = e.C[0] + e.P[0] * std::cos(t) + e.Q[0] * std::sin(t) - p->X;
      const double y = e.C[1] + e.P[1] * std::cos(t) + e.Q[1] * std::sin(t) - p->Y;
      if (!(length > 0) || std::abs(dx * y - dy * x) / length > allowed) return out;
    }
  }
  out.Round = true;
  out.Circle = r1 - r2 <= r1 * 0.02;
  out.Centre = CFloatPoint(e.C[0], e.C[1]);
  out.R1 = out.Circle ? (r1 + r2) / 2 : r1;
  out.R2 = out.Circle ? out.R1 : r2;
  return out;
}

std::string RoundShapeLabel(const RoundShape& shape, const RoundShapePlace* place) {
  std::string text =
      shape.Circle ? "\u00d8" + Tenth(shape.R1 + shape.R2) : "R1=" + Tenth(shape.R1) + "; R2=" + Tenth(shape.R2);
  if (place) {
    text += " " + place->Corner + "(l1=" + Tenth(place->L1) + "; l2=" + Tenth(place->L2);
    if (place->Ellipse) text += "; l3=" + Tenth(place->L3);
    text += ")";
  }
  return text;
}

CurvedParts::CurvedParts(const CPointArray& contour) {
  const auto add = [this](const CPointArray& polygon, bool round) {
    const PolygonArcs arcs = round ? PolygonArcs{} : FindArcs(polygon);
    const int n = polygon.Count();
    for (int i = 0; i < n; ++i) {
      const std::size_t at = static_cast<std::size_t>(i);
      const CPoint& p = *polygon.GetPoint(i);
      if (round || arcs.Inner[at]) corners_.push_back(ToFloatPoint(p));
      if (round || arcs.InnerSide[at]) sides_.emplace_back(ToFloatPoint(p), ToFloatPoint(*polygon.NextByIndex(i)));
    }
  };
  add(contour, false);
  if (contour.Holes)
    for (const CPointArray* hole : *contour.Holes) add(*hole, FindRoundShape(*hole).Round);
}

bool CurvedParts::OnSide(double x, double y, double tolerance) const {
  for (const auto& [a, b] : sides_) {
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    const double length2 = dx * dx + dy * dy;
    const double t = length2 > 0 ? std::clamp(((x - a.X) * dx + (y - a.Y) * dy) / length2, 0.0, 1.0) : 0;
    if (std::hypot(a.X + t * dx - x, a.Y + t * dy - y) <= tolerance) return true;
  }
  return false;
}

bool CurvedParts::AtCorner(double x, double y, double tolerance) const {
  for (const CFloatPoint& c : corners_)
    if (std::hypot(c.X - x, c.Y - y) <= tolerance) return true;
  return false;
}

namespace {

struct ArcSize {
  double Chord = 0, Height = 0;
};

// The chord from the corner before `first` to the one after `last`, and how
// far the corners between stand off it.
template <class At>
ArcSize MeasureArc(int first, int last, const At& at) {
  const CPoint *a = at(first - 1), *b = at(last + 1);
  ArcSize size;
  size.Chord = std::hypot(b->X - a->X, b->Y - a->Y);
  for (int i = first; i <= last && size.Chord > 0; ++i)
    size.Height = std::max(
        size.Height, std::abs((b->X - a->X) * (at(i)->Y - a->Y) - (b->Y - a->Y) * (at(i)->X - a->X)) / size.Chord);
  return size;
}

// A chord and a height describe an arc only while it bends no farther than
// a half turn and stands no higher than its chord is long: a longer curve
// (most of a round room, say) is cut into as few equal arcs as keep to
// that, their meeting corners kept as corners. Each arc keeps two inner
// corners at least; a curve too short to cut so is no arc.
template <class Turn, class At>
std::vector<std::pair<int, int>> SplitArc(int first, int last, const Turn& turn, const At& at) {
  const int inner = last - first + 1;
  const auto fits = [&](int from, int to) {
    double turned = 0;
    for (int i = from; i <= to; ++i) turned += turn(i);
    // The sides at both ends bend the curve by about one more corner's turn.
    const double bend = std::abs(turned) * (to - from + 2) / (to - from + 1);
    const ArcSize size = MeasureArc(from, to, at);
    return bend <= M_PI + 1e-9 && size.Height <= size.Chord;
  };
  for (int parts = 1; parts * 2 + (parts - 1) <= inner; ++parts) {
    // `parts` arcs share `parts - 1` corners, which are no arc's inner ones.
    const int own = inner - (parts - 1);
    std::vector<std::pair<int, int>> pieces;
    int from = first;
    for (int k = 0; k < parts; ++k) {
      const int count = own / parts + (k < own % parts ? 1 : 0);
      pieces.push_back({from, from + count - 1});
      from += count + 1;
    }
    if (std::all_of(pieces.begin(), pieces.end(), [&](const auto& p) { return fits(p.first, p.second); }))
      return pieces;
  }
  return {};
}

}  // namespace

PolygonArcs FindArcs(const CPointArray& polygon) {
  const int n = polygon.Count();
  PolygonArcs out;
  out.Inner.assign(static_cast<std::size_t>(n), false);
  out.InnerSide.assign(static_cast<std::size_t>(n), false);
  if (n < 5) return out;
  // A closed smooth outline is labelled as the circle or ellipse it is:
  // its corners keep their names, its sides give way to its radii.
  out.Round = FindRoundShape(polygon);
  if (out.Round.Round) {
    out.InnerSide.assign(static_cast<std::size_t>(n), true);
    return out;
  }
  const auto wrap = [n](int i) { return ((i % n) + n) % n; };
  const auto at = [&](int i) { return polygon.GetPoint(wrap(i)); };
  const auto side = [&](int i) { return polygon.DistanceBetween(wrap(i), wrap(i + 1)); };
  const auto turn = [&](int i) {
    const CPoint *a = at(i - 1), *b = at(i), *c = at(i + 1);
    return std::atan2((b->X - a->X) * (c->Y - b->Y) - (b->Y - a->Y) * (c->X - b->X),
                      (b->X - a->X) * (c->X - b->X) + (b->Y - a->Y) * (c->Y - b->Y));
  };
  const double least = 0.5 * M_PI / 180, most = M_PI / 3;
  // Lengths are taped to a millimetre: equal sides may differ by one, and a
  // corner's turn wobbles by what a couple of millimetres across its sides
  // make, whatever the arc's own turn.
  constexpr double kTape = 0.1;
  const auto smooth = [&](int i) {
    const double t = std::abs(turn(i));
    const double l0 = side(i - 1), l1 = side(i);
    return t > least && t < most && l0 > 0 && l1 > 0 && std::abs(l0 - l1) <= std::max(0.02 * std::max(l0, l1), kTape);
  };
  // A corner turns as the arc does: near the mean turn of the arc's corners
  // so far, not just near its neighbour's, so that the wobble of one corner
  // does not end the arc at the next.
  const auto alike = [&](double mean, int j) {
    const double b = turn(j);
    const double wobble = 2.5 * kTape / std::min(side(j - 1), side(j));
    return (mean > 0) == (b > 0) && std::abs(mean - b) <= std::max({least, 0.1 * std::abs(mean), wobble});
  };
  int start = -1;
  for (int i = 0; i < n && start < 0; ++i)
    if (!smooth(i)) start = i;
  if (start < 0) return out;
  for (int k = 1; k < n;) {
    int first = start + k;
    if (!smooth(first)) {
      ++k;
      continue;
    }
    // The whole run of smooth corners turning one way is one arc when its
    // corners lie on one circle, however much each corner's turn wobbles:
    // a taped arc is never split. Otherwise it is cut where the turn changes.
    int end = first;
    while (end + 1 < start + n && smooth(end + 1) && (turn(end + 1) > 0) == (turn(first) > 0)) ++end;
    std::vector<const CPoint*> run;
    for (int i = first - 1; i <= end + 1; ++i) run.push_back(at(i));
    const bool circle = end > first && OnOneCircle(run);
    int last = first;
    double turned = turn(first);
    while (last < end && (circle || alike(turned / (last - first + 1), last + 1))) turned += turn(++last);
    k += last - first + 1;
    if (last == first) continue;
    // The cut ends: one shorter side each, the turn before it alike.
    const double arcSide = side(first);
    const double mean = turned / (last - first + 1);
    const auto cutEnd = [&](int corner, int outerSide) {
      const double l = side(outerSide);
      return !out.Inner[static_cast<std::size_t>(wrap(corner))] && l > 0 && l < arcSide &&
             std::abs(turn(corner)) > least && alike(mean, corner);
    };
    if (last - first + 3 < n && cutEnd(first - 1, first - 2)) --first;
    if (last - first + 3 < n && cutEnd(last + 1, last + 1)) {
      ++last;
      ++k;
    }
    for (const auto& [from, to] : SplitArc(first, last, turn, at)) {
      for (int i = from; i <= to; ++i) out.Inner[static_cast<std::size_t>(wrap(i))] = true;
      for (int i = from - 1; i <= to; ++i) out.InnerSide[static_cast<std::size_t>(wrap(i))] = true;
      const ArcSize size = MeasureArc(from, to, at);
      out.Arcs.push_back({wrap(from + (to - from) / 2), "Хорда=" + Tenth(size.Chord) + "; Высота=" + Tenth(size.Height),
                          wrap(from - 1), wrap(to + 1)});
    }
  }
  return out;
}

namespace {

// Whether the segment from a to b enters the box.
bool SegmentCrossesBox(vx::PixelPoint a, vx::PixelPoint b, const vx::PixelRect& box) {
  double t0 = 0, t1 = 1;
  const double dx = b.X - a.X, dy = b.Y - a.Y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {static_cast<double>(a.X - box.Left), static_cast<double>(box.Right - a.X),
                       static_cast<double>(a.Y - box.Top), static_cast<double>(box.Bottom - a.Y)};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  return true;
}

}  // namespace

vx::PixelPoint PlaceRoundLabel(const CPointArray* outline, const CPointArray& hole,
                               const std::function<vx::PixelPoint(double, double)>& map, vx::PixelSize size, int gap) {
  vx::PixelRect own{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (const CPoint* v : hole) {
    const vx::PixelPoint p = map(v->X, v->Y);
    own = {std::min(own.Left, p.X), std::min(own.Top, p.Y), std::max(own.Right, p.X), std::max(own.Bottom, p.Y)};
  }
  // Every other outline the label should not run across.
  std::vector<std::vector<vx::PixelPoint>> outlines;
  const auto add = [&](const CPointArray& polygon) {
    outlines.emplace_back();
    for (const CPoint* v : polygon) outlines.back().push_back(map(v->X, v->Y));
  };
  if (outline) {
    add(*outline);
    if (outline->Holes)
      for (const CPointArray* other : *outline->Holes)
        if (other != &hole) add(*other);
  }
  const auto crosses = [&](const vx::PixelRect& box) {
    for (const auto& line : outlines)
      for (std::size_t i = 0; i < line.size(); ++i)
        if (SegmentCrossesBox(line[i], line[(i + 1) % line.size()], box)) return true;
    return false;
  };
  // Centred on the hole, else from its left or right edge on.
  const int lefts[] = {own.Left + own.Width() / 2 - size.Width / 2, own.Left, own.Right - size.Width};
  const int tops[] = {own.Bottom + gap, own.Top - gap - size.Height, own.Top + own.Height() / 2 - size.Height};
  for (int t : tops)
    for (int l : lefts)
      if (!crosses({l, t, l + size.Width, t + size.Height})) return {l, t};
  return {lefts[0], tops[2]};
}
