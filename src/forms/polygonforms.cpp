// Polygonal cut-outs: one built from its own measured sides and diagonals,
// and one shaped as another ceiling's outline.
#include <cmath>
#include <memory>

#include "forms/outlineedit.h"
#include "model/line.h"
#include "model/pointarray.h"

using forms::Length;
using forms::MeetCircles;

namespace {

// The value of a length nobody measured.
constexpr double kUnmeasured = 10000000.0;

// Turns `shape` about the origin so that the direction from its corner at
// the origin to `from` takes the bearing of `toward`, then moves it by `by`.
void TurnAndPlace(CPointArray& shape, double fromBearing, double toBearing, const CFloatPoint& by) {
  shape.Rotate(toBearing - fromBearing, false);
  for (CPoint* v : shape) {
    v->X += by.X;
    v->Y += by.Y;
  }
}

// The name after the last vertex of the outline and its holes.
std::string LastName(const CPointArray& outline) {
  std::string name = outline.Empty() ? std::string() : outline.GetPoint(outline.Count() - 1)->Name;
  if (outline.Holes)
    for (const CPointArray* hole : *outline.Holes)
      if (!hole->Empty()) name = hole->GetPoint(hole->Count() - 1)->Name;
  return name;
}

}  // namespace

FormResult CPointArray::ApplyPolygonCutOut(std::string_view p1, std::string_view p2, double l1, double l2, double l3,
                                           int count, const CLineArray* lines, int offsetVariant, CPointArray* target,
                                           bool trial) {
  std::unique_ptr<CPointArray> own;
  CPointArray* shape = target;
  if (!shape) {
    own = std::make_unique<CPointArray>();
    shape = own.get();
  }
  shape->FreeAll();
  shape->Holes = std::make_unique<COptionPointArray>();

  CFloatPoint anchor;
  CFloatPoint second;
  if (!forms::FindAnchors(*this, p1, p2, anchor, second)) return {-1, 0};
  // Without its first side, or without a line for every side, the hole has
  // nothing to be built from.
  if (count < 3 || !lines || lines->Count() < count) return {-4, 0};
  const double ab = lines->GetLine(0)->Length;
  if (!(ab > 0) || ab >= kUnmeasured) return {-4, 0};

  CFloatPoint q0;
  CFloatPoint q1;
  // The placing codes of the other cut-outs, with -4 kept for the shape.
  // L3 below L2 by more than the first side puts the second corner nowhere
  // and is refused with -2.
  static constexpr int kCodes[] = {0, -1, -2, -3, -5, -6};
  const int placed = forms::PlaceCutOutSide(*this, p1, p2, l1, l2, l3, ab, offsetVariant, q0, q1);
  if (placed != 0) return {kCodes[-placed], 0};

  if (!forms::BuildShapeFromLines(count, *lines, *shape)) return {-4, 0};
  if (trial) return {0, 0};

  // Its first side was built straight up from the origin.
  TurnAndPlace(*shape, 0, forms::Bearing(q0, q1), q0);
  const double area = shape->GetArea();
  if (own) {
    if (!Holes) Holes = std::make_unique<COptionPointArray>();
    Holes->Add(std::move(own));
    forms::RenameHoles(*this);
  } else {
    std::string name = LastName(*this);
    for (CPoint* v : *shape) v->Name = name = NextPointName(name);
  }
  return {0, -area};
}

FormResult CPointArray::ApplyPolygonFromFile(std::string_view p1, std::string_view q, double l1, double l2, double l3,
                                             CPointArray& drawing, bool trial, bool inPlace) {
  std::unique_ptr<CPointArray> copy;
  if (!inPlace) copy = std::make_unique<CPointArray>(drawing);
  CPointArray& work = inPlace ? drawing : *copy;
  // Its own cut-outs are no part of the shape.
  work.Holes = std::make_unique<COptionPointArray>();

  const int i = IndexOfName(p1);
  if (i < 0) return {-1, 0};
  const CFloatPoint corner = ToFloatPoint(*GetPoint(i));
  const CFloatPoint after = ToFloatPoint(*NextByIndex(i));
  const int k = work.IndexOfName(q);
  if (k < 0) return {-2, 0};
  const CFloatPoint anchor = ToFloatPoint(*work.GetPoint(k));
  const CFloatPoint next = ToFloatPoint(*work.NextByIndex(k));
  const CFloatPoint direction(next.X - anchor.X, next.Y - anchor.Y);

  CFloatPoint placedAnchor;
  CFloatPoint placedNext;
  if (!MeetCircles(corner, l1, after, l2, true, placedAnchor)) return {-3, 0};
  if (!MeetCircles(placedAnchor, Length(anchor, next), after, l3, true, placedNext)) return {-4, 0};

  for (CPoint* v : work) {
    v->X -= anchor.X;
    v->Y -= anchor.Y;
  }
  TurnAndPlace(work, forms::Bearing(CFloatPoint(0, 0), direction), forms::Bearing(placedAnchor, placedNext),
               placedAnchor);
  if (inPlace) return {0, 0};
  const double area = work.GetArea();
  if (!trial) {
    if (!Holes) Holes = std::make_unique<COptionPointArray>();
    Holes->Add(std::move(copy));
    forms::RenameHoles(*this);
  }
  return {0, -area};
}
