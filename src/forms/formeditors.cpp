/*
 * Gathers the corner and side names of a contour for the editors' lists, hands a form to the check
 * that its kind and sub-kind call for, and lays an editor out in a labelled row. CheckFigure
 * unpacks the form's stored fields into that check's parameters. A kind with no check here gets no
 * result rather than a refusal.
 */
#include "forms/formeditors.h"

namespace {

// Each corner's name goes in, and each side is named by its two ends joined. The closing side runs
// from the first corner to the last, so corners A, B, C give the sides AB, BC and AC.
void AddPolygon(const CPointArray& polygon, std::vector<std::string>& corners, std::vector<std::string>& segments) {
  const int n = polygon.Count();
  for (int i = 0; i < n; ++i) {
    corners.push_back(polygon.GetPoint(i)->Name);
    if (i + 1 < n) segments.push_back(polygon.GetPoint(i)->Name + polygon.GetPoint(i + 1)->Name);
  }
  if (n > 0) segments.push_back(polygon.GetPoint(0)->Name + polygon.GetPoint(n - 1)->Name);
}

}  // namespace

PointNameLists CollectPointNames(const CPointArray& contour) {
  PointNameLists lists;
  AddPolygon(contour, lists.Outline, lists.Segments);
  // Corners starts as a copy of the outline's names, so Outline keeps the outer polygon alone
  // while Corners and Segments also take every hole's.
  lists.Corners = lists.Outline;
  if (contour.Holes)
    for (const CPointArray* hole : *contour.Holes) AddPolygon(*hole, lists.Corners, lists.Segments);
  return lists;
}

std::optional<FormCheck> CheckFigure(CPointArray& contour, const CFigure& f) {
  const bool cutOut = f.SubKind == FigureSubKind::CutOut;
  switch (f.Kind) {
    case FigureKind::Triangle:
      // A cut-out sub-kind places the form inside the outline from two corners and an offset
      // variant; otherwise it hangs on one corner, inward or outward.
      return cutOut ? CheckTriangleCutOut(contour, f.Name, f.Name2, f.L1, f.L2, f.L3, f.A, f.B, f.C, f.OffsetVariant)
                    : CheckTriangle(contour, f.Name, f.L1, f.A, f.B, f.C, f.Outward());
    case FigureKind::Rectangle:
      return cutOut ? CheckRectangleCutOut(contour, f.Name, f.Name2, f.L1, f.L2, f.L3, f.A, f.B, f.OffsetVariant)
                    : CheckRectangle(contour, f.Name, f.L1, f.A, f.B, f.Outward());
    case FigureKind::DeleteCorner:
      return CheckDeleteCorner(contour, f.Name);
    case FigureKind::CutCorner:
      return CheckCutCorner(contour, f.Name, f.L1, f.L2);
    case FigureKind::NewPoint:
      return CheckNewPoint(contour, f.Name, f.L1);
    case FigureKind::RoundCorner:
      return CheckRoundCorner(contour, f.Name, f.Count, f.L1, f.L2, f.Outward());
    case FigureKind::Arc:
      return CheckArc(contour, f.Name, f.Count, f.L1, f.L2, f.L3, f.A, f.Outward());
    case FigureKind::CurvedSection:
      return CheckCurvedSection(contour, f.Name, f.Name2);
    case FigureKind::CircleCutOut:
      // The circle's radius is the form's L3.
      return CheckCircleCutOut(contour, f.Name, f.Name2, f.L1, f.L2, f.L3, f.Count, f.OffsetVariant);
    case FigureKind::EllipseCutOut:
      // The ellipse's two radii are the form's A and B.
      return CheckEllipseCutOut(contour, f.Name, f.Name2, f.L1, f.L2, f.L3, f.A, f.B, f.Count, f.OffsetVariant);
    case FigureKind::FilmCut:
      return CheckFilmCut(contour, f.Name, f.L1, f.Name2, f.L2);
    case FigureKind::Level:
      return CheckLevel(contour, f.Name, f.Name2, f.L1);
    case FigureKind::ShiftSide:
      return CheckShiftSide(contour, f.Name, f.Name2, f.L1);
    case FigureKind::PolygonCutOut:
      return CheckPolygonCutOut(contour, f.Name, f.Name2, f.L1, f.L2, f.L3, f.Count, f.Lines.get(), f.OffsetVariant);
    case FigureKind::PolygonFromFile: {
      // Nothing to place without the drawing; it is placed on a copy.
      if (!f.Points) return FormCheck{65, 0, 0x30, {}, {}};
      CPointArray drawing(*f.Points);
      drawing.RenameFrom(-1);
      return CheckPolygonFromFile(contour, f.Name, f.Name2, f.L1, f.L2, f.L3, drawing);
    }
    default:
      return std::nullopt;
  }
}

void EditorRow(vx::Panel& panel, vx::Label& label, vx::Control& editor) {
  label.Width = 110;
  editor.Stretch = 1;
  panel.Add({&label, &editor});
}
