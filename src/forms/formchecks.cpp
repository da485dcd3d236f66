/*
 * Decides whether a form can be laid on the contour before it is applied. It returns a default
 * FormCheck when the form can be laid, and otherwise a FormCheck carrying a message number. Each
 * Check function first looks for the named corners on the contour or its holes, then refuses
 * dimensions that are not positive, then runs the matching CPointArray Apply call with its trial
 * flag set and turns the negative code into a message through FromTrial. The cut-out checks then
 * apply the form for real on a copy of the contour and test where the new hole lies. The first
 * failing step decides the message the user gets.
 */
#include "forms/formchecks.h"

#include "forms/outlineedit.h"

namespace {

constexpr int kStop = 0x10;
constexpr int kExclamation = 0x30;
// Used as the message number passed to Refused, not as a corner limit; the three-corner limit in
// CheckDeleteCorner is a literal of its own.
constexpr int kTooFewCorners = 3;

// Carries the missing corner's name so the message can show which one was not found.
FormCheck NotFound(int message, std::string_view corner) { return {message, 5, kStop, std::string(corner), {}}; }

// Carries no corner name, only the message and the kExclamation style.
FormCheck Refused(int message) { return {message, 0, kExclamation, {}, {}}; }

// The corner on the contour or on one of its holes.
bool HasCorner(CPointArray& contour, std::string_view corner) {
  // FindCorner searches the holes too, so a corner that exists only on a hole counts as found.
  return forms::FindCorner(contour, corner).Polygon != nullptr;
}

// A trial code turned into its message; codes the kind does not name pass.
struct CodeMessage {
  int Code;
  int Message;
};

// For example, FromTrial(-3, {{-2, 37}, {-3, 38}}) gives Refused(38), while -4 or 0 find no entry
// and give the default FormCheck.
FormCheck FromTrial(int code, std::initializer_list<CodeMessage> messages) {
  for (const CodeMessage& m : messages)
    if (m.Code == code) return Refused(m.Message);
  return {};
}

// The hole a cut-out adds, made on a copy of the contour, once its trial
// passed: outside the outline, or across a wall, it is refused with the
// message that names the form.
template <class Apply>
FormCheck CheckHoleInside(const CPointArray& contour, const FormCheck& trial, int message, Apply apply) {
  // A refused trial is passed back unchanged, so its message wins over the inside test.
  if (!trial.Accepted()) return trial;
  CPointArray placed(contour);
  // The hole count before the apply is what tells a newly added hole apart. With two holes before
  // and three after, the hole at index 2 is tested.
  const int before = placed.Holes ? placed.Holes->Count() : 0;
  apply(placed);
  // When the apply adds no hole, there is nothing to test and the form passes.
  if (!placed.Holes || placed.Holes->Count() <= before) return {};
  return forms::HoleLiesInside(contour, *placed.Holes->GetHole(placed.Holes->Count() - 1)) ? FormCheck{}
                                                                                          : Refused(message);
}

}  // namespace

FormCheck CheckDeleteCorner(CPointArray& contour, std::string_view corner) {
  const forms::CornerPlace place = forms::FindCorner(contour, corner);
  if (!place.Polygon) return NotFound(94, corner);
  // The delete would leave a room or a hole of two corners.
  if (place.Polygon->Count() <= 3) return Refused(kTooFewCorners);
  return {};
}

FormCheck CheckCutCorner(CPointArray& contour, std::string_view corner, double l1, double l2) {
  if (!HasCorner(contour, corner)) return NotFound(95, corner);
  // Written as !(x > 0) so that a NaN is refused along with zero and negative values.
  if (!(l1 > 0) || !(l2 > 0)) return Refused(25);
  return FromTrial(contour.ApplyCutCorner(corner, l1, l2, true).Code, {{-2, 26}});
}

FormCheck CheckNewPoint(CPointArray& contour, std::string_view corner, double l1) {
  if (!HasCorner(contour, corner)) return NotFound(96, corner);
  if (!(l1 > 0)) return Refused(27);
  return FromTrial(contour.ApplyNewPoint(corner, l1, true).Code, {{-2, 28}});
}

FormCheck CheckRoundCorner(CPointArray& contour, std::string_view corner, int count, double l1, double l2,
                           bool outward) {
  if (!HasCorner(contour, corner)) return NotFound(53, corner);
  if (!(l1 > 0) || !(l2 > 0)) return Refused(62);
  double length = 0;
  bool inHole = false;
  // The arc length and the in-hole flag are outputs the check does not use.
  return FromTrial(contour.ApplyRoundCorner(corner, count, l1, l2, outward, length, inHole, true).Code, {{-2, 26}});
}

FormCheck CheckRectangle(CPointArray& contour, std::string_view corner, double l1, double a, double b, bool outward) {
  if (!HasCorner(contour, corner)) return NotFound(98, corner);
  // Only a and b must be positive; l1 goes to the trial as given.
  if (!(a > 0) || !(b > 0)) return Refused(36);
  return FromTrial(contour.ApplyRectangle(corner, l1, a, b, outward, true).Code, {{-2, 37}, {-3, 38}});
}

FormCheck CheckTriangle(CPointArray& contour, std::string_view corner, double l1, double a, double b, double c,
                        bool outward) {
  if (!HasCorner(contour, corner)) return NotFound(99, corner);
  if (!(a > 0) || !(b > 0) || !(c > 0)) return Refused(39);
  // The apply operation's "no triangle" is no refusal of its own.
  if (CPointArray::TriangleAreaHeron(a, b, c) == 0) return Refused(41);
  return FromTrial(contour.ApplyTriangle(corner, l1, a, b, c, outward, true).Code, {{-2, 40}, {-3, 41}});
}

FormCheck CheckRectangleCutOut(CPointArray& contour, std::string_view p1, std::string_view p2, double l1, double l2,
                               double l3, double a, double b, int offsetVariant) {
  // Equal corner names are refused before anything else, so this message comes even when neither
  // corner exists.
  if (p1 == p2) return Refused(46);
  if (!(a > 0) || !(b > 0)) return Refused(36);
  const int code = contour.ApplyRectangleCutOut(p1, p2, l1, l2, l3, a, b, offsetVariant, true).Code;
  // A trial code of -1 is reported with p1 as the missing corner.
  if (code == -1) return NotFound(98, p1);
  return CheckHoleInside(contour, FromTrial(code, {{-2, 38}, {-3, 49}, {-4, 34}, {-5, 51}}),
                         kMessageRectangleOutside, [&](CPointArray& placed) {
                           placed.ApplyRectangleCutOut(p1, p2, l1, l2, l3, a, b, offsetVariant, false);
                         });
}

FormCheck CheckTriangleCutOut(CPointArray& contour, std::string_view p1, std::string_view p2, double l1, double l2,
                              double l3, double a, double b, double c, int offsetVariant) {
  if (p1 == p2) return Refused(46);
  if (!(a > 0) || !(b > 0) || !(c > 0)) return Refused(39);
  if (CPointArray::TriangleAreaHeron(a, b, c) == 0) return Refused(41);
  const int code = contour.ApplyTriangleCutOut(p1, p2, l1, l2, l3, a, b, c, offsetVariant, true).Code;
  if (code == -1) return NotFound(99, p1);
  return CheckHoleInside(contour, FromTrial(code, {{-2, 41}, {-3, 49}, {-4, 34}, {-5, 51}}),
                         kMessageTriangleOutside, [&](CPointArray& placed) {
                           placed.ApplyTriangleCutOut(p1, p2, l1, l2, l3, a, b, c, offsetVariant, false);
                         });
}

FormCheck CheckArc(CPointArray& contour, std::string_view corner, int count, double l1, double l2, double l3, double a,
                   bool outward) {
  if (!HasCorner(contour, corner)) return NotFound(100, corner);
  // The arc needs l2 and at least one of l3 or a. With l2 = 5, l3 = 0 and a = 30, both tests pass;
  // with l3 = 5, the next test refuses it because l3 does not exceed l2.
  if (!(l2 > 0) || !(l3 > 0 || a > 0)) return Refused(42);
  if (l3 > 0 && l3 <= l2) return Refused(43);
  double length = 0;
  bool inHole = false;
  return FromTrial(contour.ApplyArc(corner, count, l1, l2, l3, a, outward, length, inHole, true).Code,
                   {{-2, 44}, {-3, 45}});
}

FormCheck CheckCurvedSection(CPointArray& contour, std::string_view p1, std::string_view p2) {
  // Checks the corners only; no trial is run for this kind.
  for (std::string_view corner : {p1, p2})
    if (!HasCorner(contour, corner)) return NotFound(101, corner);
  return {};
}

FormCheck CheckCircleCutOut(CPointArray& contour, std::string_view p1, std::string_view p2, double l1, double l2,
                            double r, int count, int offsetVariant) {
  if (p1 == p2) return Refused(46);
  // The circle's corners are not looked up here; a missing p1 shows up only as the trial's -1
  // code.
  if (!(r > 0)) return Refused(60);
  double length = 0;
  const int code = contour.ApplyCircleCutOut(p1, p2, l1, l2, r, count, length, offsetVariant, true).Code;
  if (code == -1) return NotFound(78, p1);
  return CheckHoleInside(contour, FromTrial(code, {{-2, 61}}), kMessageCircleOutside, [&](CPointArray& placed) {
    placed.ApplyCircleCutOut(p1, p2, l1, l2, r, count, length, offsetVariant, false);
  });
}

FormCheck CheckEllipseCutOut(CPointArray& contour, std::string_view p1, std::string_view p2, double l1, double l2,
                             double l3, double r1, double r2, int count, int offsetVariant) {
  if (p1 == p2) return Refused(46);
  if (!HasCorner(contour, p1)) return NotFound(79, p1);
  // An empty p2 skips the second lookup, so an ellipse placed from one corner passes.
  if (!p2.empty() && !HasCorner(contour, p2)) return NotFound(79, p2);
  if (!(r1 > 0) || !(r2 > 0)) return Refused(57);
  double length = 0;
  const int code = contour.ApplyEllipseCutOut(p1, p2, l1, l2, l3, r1, r2, count, length, offsetVariant, true).Code;
  if (code == -1) return NotFound(79, p1);
  // Codes -2 and -5 share message 58.
  return CheckHoleInside(contour, FromTrial(code, {{-2, 58}, {-3, 34}, {-4, 35}, {-5, 58}}), kMessageEllipseOutside,
                         [&](CPointArray& placed) {
                           placed.ApplyEllipseCutOut(p1, p2, l1, l2, l3, r1, r2, count, length, offsetVariant, false);
                         });
}

namespace {

// Both corners of a two-corner kind, X1 first, then its value.
FormCheck CheckTwoCorners(CPointArray& contour, std::string_view x1, std::string_view x2, double h, int notFound,
                          int notPositive) {
  // X1 is looked up before X2, so when both are missing the message names X1.
  for (std::string_view corner : {x1, x2})
    if (!HasCorner(contour, corner)) return NotFound(notFound, corner);
  if (!(h > 0)) return Refused(notPositive);
  return {};
}

}  // namespace

FormCheck CheckFilmCut(CPointArray& contour, std::string_view x1, double l1, std::string_view x2, double l2) {
  for (std::string_view corner : {x1, x2})
    if (!HasCorner(contour, corner)) return NotFound(48, corner);
  // ApplyFilmCut's result is cast to int here, rather than read through a Code member as the other
  // trials are.
  const int code = static_cast<int>(contour.ApplyFilmCut(x1, l1, x2, l2, true));
  // Two corners of the outline: there is no cut-out to cut to.
  if (code == -1) return {50, 5, kStop, {}, {}};
  return FromTrial(code, {{-2, 55}});
}

FormCheck CheckLevel(CPointArray& contour, std::string_view x1, std::string_view x2, double h) {
  return CheckTwoCorners(contour, x1, x2, h, 47, 56);
}

FormCheck CheckShiftSide(CPointArray& contour, std::string_view x1, std::string_view x2, double h) {
  FormCheck check = CheckTwoCorners(contour, x1, x2, h, 52, 59);
  if (!check.Accepted()) return check;
  CPointArray shifted(contour);
  double value = 0;
  // The real apply runs on a copy, so the caller's contour is left as it was; a false return means
  // the shift cannot be made.
  if (!shifted.ApplyShiftSide(x1, x2, h, value, false)) return Refused(kMessageShiftTooDeep);
  return check;
}

FormCheck CheckMinusCeiling(CPointArray& contour, std::string_view corner, double offset) {
  if (!HasCorner(contour, corner)) return NotFound(97, corner);
  // A zero offset is allowed here, unlike the strictly positive values the other checks demand.
  if (offset < 0) return Refused(29);
  // The message list is empty, so every trial code passes.
  return FromTrial(contour.ApplyMinusCeiling(corner, offset, true).Code, {});
}

FormCheck CheckPolygonCutOut(CPointArray& contour, std::string_view p1, std::string_view p2, double l1, double l2,
                             double l3, int count, const CLineArray* lines, int offsetVariant) {
  // An empty contour is refused before the corner names are compared or looked up.
  if (contour.Empty()) return Refused(65);
  if (p1 == p2) return Refused(46);
  const int code = contour.ApplyPolygonCutOut(p1, p2, l1, l2, l3, count, lines, offsetVariant, nullptr, true).Code;
  if (code == -1) return NotFound(54, p1);
  return CheckHoleInside(contour, FromTrial(code, {{-2, 63}, {-3, 64}, {-4, 65}, {-5, 34}, {-6, 51}}),
                         kMessagePolygonOutside, [&](CPointArray& placed) {
                           placed.ApplyPolygonCutOut(p1, p2, l1, l2, l3, count, lines, offsetVariant, nullptr, false);
                         });
}

FormCheck CheckPolygonFromFile(CPointArray& contour, std::string_view p1, std::string_view q, double l1, double l2,
                               double l3, CPointArray& drawing) {
  if (!(l1 > 0) || !(l2 > 0) || !(l3 > 0)) return Refused(33);
  const int code = contour.ApplyPolygonFromFile(p1, q, l1, l2, l3, drawing, true, true).Code;
  if (code == -1) return NotFound(97, p1);
  // Code -2 means the second corner q, so each corner gets its own not-found report.
  if (code == -2) return NotFound(97, q);
  const FormCheck trial = FromTrial(code, {{-3, 34}, {-4, 35}});
  // The preview is placed where the hole would go.
  if (trial.Accepted() && !forms::HoleLiesInside(contour, drawing)) return Refused(kMessageFileOutside);
  return trial;
}
