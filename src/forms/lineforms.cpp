// Forms that draw lines for the film and the installers: the film cut
// through a cut-out, the level step of a multi-level ceiling and the wall
// shift; and the reserved kind that changes nothing.
#include <cmath>
#include <optional>

#include "forms/outlineedit.h"
#include "model/pointarray.h"

using forms::Along;
using forms::Length;

namespace {

// A side moved parallel to itself by h: S is the foot at its start, T the
// foot at its end, on the left of the side or with `right` on its right.
struct OffsetLine {
  CFloatPoint S;
  CFloatPoint T;
};

bool OffsetSide(const CFloatPoint& u, const CFloatPoint& w, double h, bool right, OffsetLine& out) {
  const double s = Length(u, w);
  if (!(s > 0)) return false;
  const double r = std::sqrt(h * h + s * s);
  return forms::MeetCircles(u, h, w, r, right, out.S) && forms::MeetCircles(u, r, w, h, right, out.T);
}

// Where two lines meet. Sides in one line give offset lines that a rounding
// error keeps from being exactly parallel; they must not meet far away.
std::optional<CFloatPoint> Meet(const CFloatPoint& a1, const CFloatPoint& a2, const CFloatPoint& b1,
                                const CFloatPoint& b2) {
  const double ax = a2.X - a1.X;
  const double ay = a2.Y - a1.Y;
  const double bx = b2.X - b1.X;
  const double by = b2.Y - b1.Y;
  const double la = std::hypot(ax, ay);
  const double lb = std::hypot(bx, by);
  if (!(la > 0) || !(lb > 0) || std::abs(ax * by - ay * bx) <= 1e-9 * la * lb) return std::nullopt;
  return CPointArray::IntersectLines(a1, a2, b1, b2);
}

CFloatPoint At(const CPointArray& polygon, int index) { return ToFloatPoint(*polygon.GetPoint(index)); }

// Puts back the vertices of the outline and of every hole as `saved` holds
// them; the polygons themselves, with their naming state, stay.
void RestoreShape(CPointArray& polygon, const CPointArray& saved) {
  auto copyInto = [](CPointArray& into, const CPointArray& from) {
    into.Clear();
    for (const CPoint* v : from) into.AddCopy(*v);
  };
  copyInto(polygon, saved);
  if (polygon.Holes && saved.Holes && polygon.Holes->Count() == saved.Holes->Count())
    for (int h = 0; h < saved.Holes->Count(); ++h) copyInto(*polygon.Holes->GetHole(h), *saved.Holes->GetHole(h));
}

// The walls of the corners strictly between the first side and the end
// corner, moved along with their offset lines. `index` is the vertex before
// the first walked corner and ends on the last one; `current` is the offset
// line of the side before, none for the closed level's first corner. A
// corner between sides in one line moves with them. False when a side has
// no length.
bool WalkCorners(CPointArray& p, int k, double h, bool right, int& index, std::optional<OffsetLine>& current,
                 CFloatPoint& lastFormer, CPointArray& line) {
  for (int c = 0; c < k; ++c) {
    const int vi = (index + 1) % p.Count();
    const CFloatPoint v = At(p, vi);
    const CFloatPoint w = At(p, (vi + 1) % p.Count());
    OffsetLine next;
    if (!OffsetSide(v, w, h, right, next)) return false;
    lastFormer = v;
    if (current) {
      const std::optional<CFloatPoint> x = Meet(current->S, current->T, next.S, next.T);
      const CFloatPoint to = x ? *x : next.S;
      line.AddXY(v.X, v.Y, false);
      p.SetCoordsAt(vi, to.X, to.Y);
    }
    current = next;
    index = vi;
  }
  return true;
}

std::unique_ptr<CPointArray> LevelOn(CPointArray& p, std::string_view x1, std::string_view x2, double h,
                                     bool inHole) {
  int i1 = p.IndexOfName(x1);
  const int i2 = p.IndexOfName(x2);
  if (i1 < 0 && i2 < 0) {
    if (inHole || !p.Holes) return nullptr;
    for (CPointArray* hole : *p.Holes) {
      if (std::unique_ptr<CPointArray> line = LevelOn(*hole, x1, x2, h, true)) {
        forms::RenameHoles(p);
        return line;
      }
    }
    return nullptr;
  }
  if (i1 < 0 || i2 < 0) return nullptr;

  // The level lies on the left of the outline's sides and on the right of a
  // hole's, so it widens the film beyond the wall.
  const bool right = inHole;
  const int n = p.Count();
  const bool closed = i1 == i2;
  int k = 0;
  if (closed) {
    i1 = 0;
    k = n;
  } else {
    k = i1 < i2 ? i2 - i1 - 1 : n - i1 + i2 - 1;
  }
  const CFloatPoint a = At(p, i1);
  OffsetLine first;
  if (!OffsetSide(a, At(p, (i1 + 1) % n), h, right, first)) return nullptr;
  std::optional<OffsetLine> current;
  int index = -1;
  if (!closed) {
    index = p.InsertPointAt(i1 + 1, first.S.X, first.S.Y) - 1;
    current = first;
  }
  auto line = std::make_unique<CPointArray>();
  line->AddXY(a.X, a.Y, false);
  CFloatPoint lastFormer = a;
  if (!WalkCorners(p, k, h, right, index, current, lastFormer, *line)) return nullptr;

  const int ei = (index + 1) % p.Count();
  const CFloatPoint e = At(p, ei);
  OffsetLine last;
  if (!OffsetSide(lastFormer, e, h, right, last)) return nullptr;
  // Kept apart from the first point when the level runs all around.
  line->AddXY(e.X + 0.1, e.Y + 0.1, false);
  if (!closed) {
    p.InsertPointAt(ei, last.T.X, last.T.Y);
  } else {
    const std::optional<CFloatPoint> x = Meet(first.S, first.T, last.S, last.T);
    const CFloatPoint to = x ? *x : first.S;
    p.SetCoordsAt(0, to.X, to.Y);
  }
  p.RenameFrom(0);
  return line;
}

std::unique_ptr<CPointArray> ShiftOn(CPointArray& p, std::string_view x1, std::string_view x2, double h) {
  const int i1 = p.IndexOfName(x1);
  const int i2 = p.IndexOfName(x2);
  if (i1 < 0 || i2 < 0 || i1 == i2) return nullptr;
  const int n = p.Count();
  const int k = i1 < i2 ? i2 - i1 - 1 : n - i1 + i2 - 1;

  // The walls move to the right of the way from X1 to X2: into the room of
  // a clockwise outline.
  const CFloatPoint a = At(p, i1);
  OffsetLine first;
  if (!OffsetSide(a, At(p, (i1 + 1) % n), h, true, first)) return nullptr;
  auto line = std::make_unique<CPointArray>();
  line->AddXY(a.X, a.Y, false);
  CFloatPoint lastFormer = a;
  std::optional<OffsetLine> current = first;
  int index = i1;
  if (!WalkCorners(p, k, h, true, index, current, lastFormer, *line)) return nullptr;

  const int ei = (index + 1) % n;
  const CFloatPoint e = At(p, ei);
  OffsetLine last;
  if (!OffsetSide(lastFormer, e, h, true, last)) return nullptr;
  line->AddXY(e.X + 0.1, e.Y + 0.1, false);

  // The end corners slide along their outer sides onto the moved walls; an
  // outer side parallel to its wall gives no place to slide to.
  const std::optional<CFloatPoint> x1New = Meet(first.S, first.T, At(p, (i1 + n - 1) % n), a);
  const std::optional<CFloatPoint> x2New = Meet(last.S, last.T, e, At(p, (ei + 1) % n));
  if (!x1New || !x2New) return nullptr;
  // A corner that slides to the far end of its outer side, or past it, has
  // taken the wall to the opposite walls: the room would fold over.
  const CFloatPoint before = At(p, (i1 + n - 1) % n);
  const CFloatPoint after = At(p, (ei + 1) % n);
  const auto stillBetween = [](const CFloatPoint& from, const CFloatPoint& was, const CFloatPoint& now) {
    return (was.X - from.X) * (now.X - from.X) + (was.Y - from.Y) * (now.Y - from.Y) > 0 && Length(from, now) > 0;
  };
  if (!stillBetween(before, a, *x1New) || !stillBetween(after, e, *x2New)) return nullptr;
  p.SetCoordsAt(i1, x1New->X, x1New->Y);
  p.SetCoordsAt(ei, x2New->X, x2New->Y);
  // In front even when it lies by the former X1, as after a tiny shift.
  line->Insert(0, std::make_unique<CPoint>(std::string(), x1New->X, x1New->Y));
  line->AddXY(x2New->X, x2New->Y, false);
  p.RenameFrom(-1);
  return line;
}

}  // namespace

double CPointArray::ApplyFilmCut(std::string_view x1, double l1, std::string_view x2, double l2, bool trial) {
  if (!Holes) return -1;
  int hole1 = -1;
  int vertex1 = -1;
  int hole2 = -1;
  int vertex2 = -1;
  const bool inHole1 = Holes->FindPointIndexByName(x1, hole1, vertex1) != nullptr;
  const bool inHole2 = Holes->FindPointIndexByName(x2, hole2, vertex2) != nullptr;
  if (!inHole1 && !inHole2) return -1;

  // The point at `offset` along the side that leaves the corner; a corner
  // that exists nowhere refuses the cut like one that is in no hole.
  auto cutPoint = [this](bool inHole, int hole, int vertex, std::string_view name, double offset,
                         CFloatPoint& out) -> int {
    const CPointArray& polygon = inHole ? *Holes->GetHole(hole) : *this;
    const int i = inHole ? vertex : IndexOfName(name);
    if (i < 0) return -1;
    const CFloatPoint p = At(polygon, i);
    const CFloatPoint next = ToFloatPoint(*polygon.NextByIndex(i));
    const double d = Length(p, next);
    if (d < offset || !(offset >= 0)) return -2;
    out = Along(p, next, d > 0 ? offset / d : 0);
    return 0;
  };
  CFloatPoint q1;
  CFloatPoint q2;
  if (const int code = cutPoint(inHole1, hole1, vertex1, x1, l1, q1)) return code;
  if (const int code = cutPoint(inHole2, hole2, vertex2, x2, l2, q2)) return code;
  if (trial) return 0;

  auto cut = std::make_unique<CPointArray>(Empty() ? std::string() : GetPoint(Count() - 1)->Name);
  cut->AddXY(q1.X, q1.Y, false);
  cut->AddXY(q2.X, q2.Y, false);
  Holes->Add(std::move(cut));
  RenameFrom(Count() - 1);
  return 0;
}

std::unique_ptr<CPointArray> CPointArray::ApplyLevel(std::string_view x1, std::string_view x2, double h,
                                                     double& value, bool inHole) {
  value = 0;
  if (!(h > 0) || Empty()) return nullptr;
  // A level that fails part way leaves no half-made step.
  const CPointArray saved(*this);
  std::unique_ptr<CPointArray> line = LevelOn(*this, x1, x2, h, inHole);
  if (!line) RestoreShape(*this, saved);
  return line;
}

std::unique_ptr<CPointArray> CPointArray::ApplyShiftSide(std::string_view x1, std::string_view x2, double h,
                                                         double& value, bool /*inHole*/) {
  value = 0;
  if (!(h > 0) || Empty()) return nullptr;
  const CPointArray saved(*this);
  std::unique_ptr<CPointArray> line = ShiftOn(*this, x1, x2, h);
  if (line && !forms::StillOneRoom(saved, *this)) line.reset();
  if (!line) RestoreShape(*this, saved);
  return line;
}

FormResult CPointArray::ApplyMinusCeiling(std::string_view /*corner*/, double /*offset*/, bool /*trial*/) {
  // A kind no command makes: a stored one is kept and changes nothing.
  return {};
}
