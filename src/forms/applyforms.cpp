#include <algorithm>

#include "forms/figure.h"
#include "forms/outlineedit.h"
#include "forms/resultcontour.h"
#include "model/pointarray.h"

double CPointArray::ApplyFigures(const CFigureArray& figures, int count, double& curveOutline, double& curveHoles,
                                 int& curvePointCount, COptionPointArray& levelLines,
                                 std::vector<FormFailure>* failures) {
  curveOutline = 0;
  curveHoles = 0;
  curvePointCount = 0;
  levelLines.Clear();
  count = std::clamp(count, 0, figures.Count());
  for (int i = 0; i < count; ++i) {
    const CFigure& f = *figures.GetFigure(i);
    const bool cutOut = f.SubKind == FigureSubKind::CutOut;
    const int holesBefore = HoleCount();
    // The curve of a round hole counts once the hole is kept.
    double holeCurve = 0;
    FormResult result;
    switch (f.Kind) {
      case FigureKind::Triangle:
        result = cutOut ? ApplyTriangleCutOut(f.Name, f.Name2, f.L1, f.L2, f.L3, f.A, f.B, f.C, f.OffsetVariant, false)
                        : ApplyTriangle(f.Name, f.L1, f.A, f.B, f.C, f.Outward(), false);
        break;
      case FigureKind::Rectangle:
        result = cutOut ? ApplyRectangleCutOut(f.Name, f.Name2, f.L1, f.L2, f.L3, f.A, f.B, f.OffsetVariant, false)
                        : ApplyRectangle(f.Name, f.L1, f.A, f.B, f.Outward(), false);
        break;
      case FigureKind::DeleteCorner:
        result = ApplyDeleteCorner(f.Name);
        break;
      case FigureKind::CutCorner:
        result = ApplyCutCorner(f.Name, f.L1, f.L2, false);
        break;
      case FigureKind::NewPoint:
        result = ApplyNewPoint(f.Name, f.L1, false);
        break;
      case FigureKind::RoundCorner: {
        double length = 0;
        bool inHole = false;
        result = ApplyRoundCorner(f.Name, f.Count, f.L1, f.L2, f.Outward(), length, inHole, false);
        // A corner that was not rounded adds no curve corners to the count.
        if (result.Code == 0 && result.Change != 0) curvePointCount += forms::CurvePoints(f.Count) - 2;
        (inHole ? curveHoles : curveOutline) += length;
        break;
      }
      case FigureKind::Arc: {
        double length = 0;
        bool inHole = false;
        result = ApplyArc(f.Name, f.Count, f.L1, f.L2, f.L3, f.A, f.Outward(), length, inHole, false);
        (inHole ? curveHoles : curveOutline) += length;
        break;
      }
      case FigureKind::CurvedSection: {
        int points = 0;
        bool inHole = false;
        const double length = CurvedSectionLength(f.Name, f.Name2, points, inHole);
        curvePointCount += points;
        (inHole ? curveHoles : curveOutline) += length;
        break;
      }
      case FigureKind::CircleCutOut:
        result = ApplyCircleCutOut(f.Name, f.Name2, f.L1, f.L2, f.L3, f.Count, holeCurve, f.OffsetVariant, false);
        break;
      case FigureKind::EllipseCutOut:
        result = ApplyEllipseCutOut(f.Name, f.Name2, f.L1, f.L2, f.L3, f.A, f.B, f.Count, holeCurve, f.OffsetVariant,
                                    false);
        break;
      case FigureKind::FilmCut:
        result.Code = static_cast<int>(ApplyFilmCut(f.Name, f.L1, f.Name2, f.L2, false));
        break;
      case FigureKind::Level:
      case FigureKind::ShiftSide: {
        double value = 0;
        std::unique_ptr<CPointArray> line = f.Kind == FigureKind::Level
                                                ? ApplyLevel(f.Name, f.Name2, f.L1, value, false)
                                                : ApplyShiftSide(f.Name, f.Name2, f.L1, value, false);
        // A level or shift that builds nothing leaves the contour alone;
        // the user learns of it from the failures.
        if (line) levelLines.Add(std::move(line));
        else result.Code = -1;
        break;
      }
      case FigureKind::PolygonCutOut:
        if (!f.Lines) result.Code = kDamagedForm;
        else result = ApplyPolygonCutOut(f.Name, f.Name2, f.L1, f.L2, f.L3, f.Count, f.Lines.get(), f.OffsetVariant,
                                         nullptr, false);
        break;
      case FigureKind::PolygonFromFile:
        if (!f.Points) {
          result.Code = kDamagedForm;
        } else {
          CPointArray drawing(*f.Points);
          drawing.RenameFrom(-1);
          result = ApplyPolygonFromFile(f.Name, f.Name2, f.L1, f.L2, f.L3, drawing, false, false);
        }
        break;
      case FigureKind::MinusCeiling:
        result = f.Points ? ApplyMinusCeiling(f.Name, f.L1, false) : FormResult{kDamagedForm, 0};
        break;
      default:
        // A lamp group never touches the outline.
        break;
    }
    // A cut-out the lengths put outside the room, or across a wall, takes
    // no film off: it is left out and marked, as a form that does not fit.
    const bool added = result.Code == 0 && HoleCount() > holesBefore;
    if (added && !forms::HoleLiesInside(*this, *HoleAt(HoleCount() - 1))) {
      Holes->RemoveAt(HoleCount() - 1);
      forms::RenameHoles(*this);
      result.Code = kFormOutside;
    } else {
      curveHoles += holeCurve;
    }
    if (result.Code != 0 && failures) failures->push_back({i, result.Code});
    const bool round = f.Kind == FigureKind::CircleCutOut || f.Kind == FigureKind::EllipseCutOut;
    if (round && result.Code == 0 && HoleCount() > 0) HoleAt(HoleCount() - 1)->SourceForm = i;
  }
  return GetArea() - (Holes ? Holes->GetArea() : 0);
}

ResultContour RebuildResultContour(const CPointArray& base, const CFigureArray& figures, bool tidy,
                                   double tolerance) {
  ResultContour result;
  result.Contour = std::make_unique<CPointArray>(base);
  result.Area = result.Contour->ApplyFigures(figures, figures.Count(), result.FormCurveLength,
                                             result.CutOutCurveLength, result.CurvePointCount, result.LevelLines,
                                             &result.Failures);
  if (tidy) RemoveNearDuplicatePoints(*result.Contour, tolerance);
  result.CutContour = std::make_unique<CPointArray>(*result.Contour);
  return result;
}

namespace {

bool Near(const CPoint& p, const CPoint& q, double t) {
  return p.X - t <= q.X && q.X <= p.X + t && p.Y - t <= q.Y && q.Y <= p.Y + t;
}

void RemoveNearInPolygon(CPointArray& polygon, double t) {
  int i = 0;
  while (i < polygon.Count() - 1) {
    if (Near(*polygon.GetPoint(i), *polygon.GetPoint(i + 1), t))
      polygon.RemoveAt(i + 1);
    else
      ++i;
  }
  if (polygon.Count() >= 2 && Near(*polygon.GetPoint(0), *polygon.GetPoint(polygon.Count() - 1), t))
    polygon.RemoveAt(polygon.Count() - 1);
}

}  // namespace

void RemoveNearDuplicatePoints(CPointArray& contour, double tolerance) {
  RemoveNearInPolygon(contour, tolerance);
  if (contour.Holes)
    for (CPointArray* hole : *contour.Holes) RemoveNearInPolygon(*hole, tolerance);
  contour.RenameFrom(contour.Empty() ? -1 : 0);
}
