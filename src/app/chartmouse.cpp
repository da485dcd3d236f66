// The drawing charts and the mouse: a corner of the base drawing, a lamp or
// a point of a hand-drawn film piece is dragged, the ruler's ends are
// picked, and a press on empty space pans. Each chart's hook sees a message
// before the chart does and may turn a left press into a right one (the
// chart pans while its right button is held) or drop it.
#include <cstdlib>

#include "app/mainform.h"
#include "print/sheet.h"
#include "storage/roomtexts.h"

namespace {

// A point counts as near when its screen x and its screen y each lie within this many pixels of
// the mouse, so the catch area is a 7 by 7 pixel square, not a circle. For example, a corner drawn
// at (100, 50) is caught by a press at (103, 47) but not by one at (104, 50).
constexpr int kNearPixels = 3;
// LampSizePixels turns this lamp size in centimetres into pixels using the screen's pixels per
// inch. LampHitAt then passes that pixel size to the hit test.
constexpr double kLampSizeCm = 0.75;

// The item at `index`, or none for an index the list no longer has.
template <class T>
T* ItemAt(const CObectArray<T>* list, int index) {
  // Gives null for DragVertex -1 and for an index that the list no longer has after a point was
  // removed. A mouse move then repaints but moves nothing.
  return list && index >= 0 && index < list->Count() ? list->Get(index) : nullptr;
}

// Returns the first item in list order that is inside the square, so of two points drawn on top of
// each other the earlier one is grabbed. The test is in pixels, so the reach in centimetres gets
// smaller as the chart zooms in.
template <class T>
T* NearIn(const CObectArray<T>& list, int x, int y, const vx::Chart& chart) {
  for (T* p : list)
    if (std::abs(chart.XPos(p->X) - x) <= kNearPixels && std::abs(chart.YPos(p->Y) - y) <= kNearPixels) return p;
  return nullptr;
}

// The rectangle's edges count as inside, so a release right on the plot border still counts as a
// click on the plot.
bool InsidePlot(const vx::Chart& chart, int x, int y) {
  const vx::PixelRect r = chart.ChartRect();
  return x >= r.Left && x <= r.Right && y >= r.Top && y <= r.Bottom;
}

using vx::MouseMessage;

// A mouse move: what is dragged follows it at once, else the free end of
// the ruler does.
template <class T>
void FollowMouse(TfmMain& fm, vx::Chart& chart, bool dragging, T* item, int x, int y) {
  // A drag with no item (its index is gone) still repaints, so the chart stays up to date while
  // nothing moves.
  if (dragging) {
    if (item) {
      item->X = chart.XValue(x);
      item->Y = chart.YValue(y);
    }
    chart.Repaint();
  } else if (fm.RulerAnchor && fm.dxBRuler.Down()) {
    fm.RulerMouse = CFloatPoint(x, y);
    chart.Invalidate();
  }
}

}  // namespace

// When holes are given, only the holes are searched and `list` is ignored. The result is a copy of
// the coordinates, so callers find the vertex again with FindByCoords.
std::optional<CFloatPoint> TfmMain::FindChartPointNear(int x, int y, const CPointArray* list, const vx::Chart& chart,
                                                       const COptionPointArray* holes) const {
  if (holes) {
    for (const CPointArray* hole : *holes)
      if (const CPoint* p = NearIn(*hole, x, y, chart)) return CFloatPoint(p->X, p->Y);
    return std::nullopt;
  }
  if (!list) return std::nullopt;
  if (const CPoint* p = NearIn(*list, x, y, chart)) return CFloatPoint(p->X, p->Y);
  return std::nullopt;
}

// Searches piece by piece and contour by contour and returns a pointer into the first contour that
// has a near point. It returns null when no pieces exist.
CFloatPoint* TfmMain::FindUserPanelPointNear(int x, int y, const vx::Chart& chart) const {
  if (!UserPanels) return nullptr;
  for (const CUserPolotno* piece : *UserPanels)
    for (const CFloatPointArray* contour : piece->Contours)
      if (CFloatPoint* p = NearIn(*contour, x, y, chart)) return p;
  return nullptr;
}

// Unless keepPointer is set, the mouse pointer jumps to the point's pixel. This snaps the cursor
// onto a grabbed corner or lamp, so the drag starts with no offset.
vx::PixelPoint TfmMain::ChartPointToScreen(double x, double y, vx::Chart& chart, bool keepPointer) {
  const vx::PixelPoint p{chart.XPos(x), chart.YPos(y)};
  if (!keepPointer) Services().MovePointer(chart, p.X, p.Y);
  return p;
}

int TfmMain::LampSizePixels() const { return print::CmToPixels(kLampSizeCm, ScreenPixelsPerInch); }

// An empty or absent lamp list gives none without calling the hit test. Otherwise HitTest's result
// is turned into a place by PlaceOf.
std::optional<LampPlace> TfmMain::LampHitAt(int x, int y) const {
  if (!Lamps || Lamps->Empty()) return std::nullopt;
  return Lamps->PlaceOf(Lamps->HitTest(x, y, Chart2, LampSizePixels()));
}

// Resets drag, lamp and ruler state together. -1 is the "no vertex" index that ItemAt refuses.
void TfmMain::ClearChartMouseState() {
  Dragging = false;
  DragPoint.reset();
  DragVertex = -1;
  GrabbedLamp.reset();
  SelectedLamp.reset();
  RulerAnchor.reset();
  RulerFirstSet = RulerSecondSet = false;
  RulerFirst.reset();
  RulerSecond.reset();
}

// --- the ruler's two clicks, the same on every chart

namespace {

// Lives only for one mouse message. `kind` is 0 for the base drawing, 1 for the forms chart and 2
// for the cutting chart, as the three window procedures pass it. Press runs on a left press and
// Release on a left release.
struct RulerClick {
  TfmMain& fm;
  vx::Chart& chart;
  int kind;

  void Press(int x, int y) {
    // A press snaps to a point of this kind; a press away from any vertex only moves the anchor.
    const std::optional<CFloatPoint> p = fm.RulerPointNear(kind, x, y, chart);
    std::optional<CPoint> vertex;
    if (p) vertex = fm.RulerVertexAt(kind, p->X, p->Y);
    if (!vertex) {
      // Empty space drops a half-made segment; the start is free.
      fm.RulerFirstSet = fm.RulerSecondSet = false;
      fm.RulerAnchor = CFloatPoint(chart.XValue(x), chart.YValue(y));
      return;
    }
    fm.RulerAnchor = *p;
    fm.ChartPointToScreen(p->X, p->Y, chart, false);
    // The first press on a vertex fills the first end and the next one fills the second end. A
    // press on empty space clears both, so a segment must be made with two vertex presses in a
    // row.
    if (!fm.RulerFirstSet) {
      fm.RulerFirst = vertex;
      fm.RulerFirstSet = true;
    } else {
      fm.RulerSecond = vertex;
      fm.RulerSecondSet = true;
    }
  }

  // With no first end, the anchor is dropped. With only the first end, the anchor stays so the
  // rubber band follows the mouse. With both ends, a segment is stored and everything is reset.
  // For example, pressing on A and then on B adds the line A–B on the second release.
  void Release(CLineArray& lines) {
    if (!fm.RulerFirstSet) {
      fm.RulerAnchor.reset();
    } else if (fm.RulerSecondSet) {
      auto segment = std::make_unique<CLine>();
      // The segment refers to its ends by the vertices' names, not by their coordinates.
      segment->Point1 = fm.RulerFirst->Name;
      segment->Point2 = fm.RulerSecond->Name;
      lines.Add(std::move(segment));
      fm.RulerFirstSet = fm.RulerSecondSet = false;
      fm.RulerAnchor.reset();
    }
    chart.Repaint();
  }
};

}  // namespace

// --- the base drawing

bool TfmMain::Chart1WindowProc(vx::MouseEvent& message) {
  // Returns whether the chart still gets the message. The handler may also have changed `message`,
  // for example a left press into a right press so that the chart pans.
  const int x = message.X;
  const int y = message.Y;
  bool repaint = false;
  bool rememberAxes = false;
  bool pass = true;
  switch (message.Message) {
    case MouseMessage::LeftDown:
      PressPoint = {x, y};
      if (dxBRuler.Down()) {
        RulerClick{*this, Chart1, 0}.Press(x, y);
        break;
      }
      // The press position gives coordinates, and those coordinates give the vertex index. If no
      // vertex matches them, DragVertex is negative and the press pans instead.
      DragPoint = FindChartPointNear(x, y, BasePoints.get(), Chart1);
      Dragging = DragPoint.has_value();
      if (Dragging) {
        DragVertex = BasePoints->IndexOf(BasePoints->FindByCoords(DragPoint->X, DragPoint->Y));
        Dragging = DragVertex >= 0;
      }
      if (!Dragging) {
        DragPoint.reset();
        RulerAnchor.reset();
        LRuler.SetCaption({});
        Chart1.SetCursor(vx::ChartCursor::SizeAll);
        // The chart pans while its right button is held, so a left press on empty space is passed
        // on as a right press.
        message.Message = MouseMessage::RightDown;
      }
      break;
    case MouseMessage::LeftUp:
      Chart1.SetCursor(vx::ChartCursor::Default);
      // Only a drag whose index is still in the list ends here; any other release falls through to
      // the ruler or pan handling.
      if (const CPoint* corner = Dragging ? ItemAt<CPoint>(BasePoints.get(), DragVertex) : nullptr) {
        const std::string name = corner->Name;
        const CFloatPoint moved(corner->X, corner->Y);
        // DragPoint still holds the corner's position at the press, which is the "from" value of
        // the undo record.
        const CFloatPoint from = *DragPoint;
        Dragging = false;
        DragVertex = -1;
        DragPoint.reset();
        dxBENamePointAfterInsert.SetText(name);
        // A click on a corner moves nothing: no record, and redo stays.
        if (moved.X == from.X && moved.Y == from.Y) break;
        // The result contour is rebuilt from the moved corner before the undo record, the saved
        // coordinates, the sides table and the refit all follow.
        RebuildResultPolygon();
        PushPointMoveUndo(name, from, moved);
        MarkModified();
        StoreRoom("Koord=?", {KoordText(*BasePoints)});
        PCLinesChange();
        FitChart1();
        Chart1.Invalidate();
        break;
      }
      Dragging = false;
      ReleasePoint = {x, y};
      // A release outside the plot does nothing more: no ruler step, no repaint, and the axes are
      // not recorded.
      if (!InsidePlot(Chart1, x, y)) break;
      if (dxBRuler.Down()) {
        RulerClick{*this, Chart1, 0}.Release(*RulerLines1);
      } else {
        repaint = true;
        // This left release ends a pan that began as a converted press, so the panned axis ranges
        // are recorded below.
        rememberAxes = true;
      }
      break;
    case MouseMessage::LeftDoubleClick:
      // Double clicks never reach the chart.
      pass = false;
      break;
    case MouseMessage::RightDown:
      Chart1.SetCursor(vx::ChartCursor::SizeAll);
      rememberAxes = true;
      break;
    case MouseMessage::RightUp:
      Chart1.SetCursor(vx::ChartCursor::Default);
      rememberAxes = true;
      break;
  }
  if (repaint) Chart1.Repaint();
  if (rememberAxes) {
    // AxisMin and AxisMax keep the visible ranges after each pan or right click.
    AxisMin = CFloatPoint(Chart1.BottomAxis.Minimum(), Chart1.LeftAxis.Minimum());
    AxisMax = CFloatPoint(Chart1.BottomAxis.Maximum(), Chart1.LeftAxis.Maximum());
  }
  return pass;
}

void TfmMain::Chart1MouseMove(int x, int y) {
  FollowMouse(*this, Chart1, Dragging, ItemAt<CPoint>(BasePoints.get(), DragVertex), x, y);
}

// --- the forms chart: lamps

bool TfmMain::Chart2WindowProc(vx::MouseEvent& message) {
  const int x = message.X;
  const int y = message.Y;
  bool pass = true;
  // A hit selects and grabs the lamp, remembers its position before the drag, and snaps the
  // pointer onto it. A miss clears the selection and returns false.
  const auto grab = [&]() {
    GrabbedLamp = LampHitAt(x, y);
    SelectedLamp = GrabbedLamp;
    DragPoint.reset();
    if (!GrabbedLamp) return false;
    const CLamp* lamp = Lamps->LampAt(*GrabbedLamp);
    DragPoint = CFloatPoint(lamp->X, lamp->Y);
    ChartPointToScreen(lamp->X, lamp->Y, Chart2, false);
    return true;
  };
  const auto release = [&]() {
    SelectedLamp = GrabbedLamp;
    // LampAt may give null for a lamp that is gone; then nothing is saved. A lamp released where
    // it was pressed is not marked as a change.
    const CLamp* lamp = Lamps->LampAt(*GrabbedLamp);
    // Lamps are saved with the ceiling: a moved lamp is a change.
    if (lamp && DragPoint && (lamp->X != DragPoint->X || lamp->Y != DragPoint->Y)) {
      MarkModified();
      StoreRoomForms();
    }
    GrabbedLamp.reset();
    DragPoint.reset();
    Chart2.Repaint();
  };
  switch (message.Message) {
    case MouseMessage::LeftDown:
      PressPoint = {x, y};
      if (dxBRuler.Down()) {
        RulerClick{*this, Chart2, 1}.Press(x, y);
        break;
      }
      if (!grab()) {
        RulerAnchor.reset();
        LRuler.SetCaption({});
        // Pans; the four-way arrow is the base drawing's only, where a press
        // may also grab a corner.
        message.Message = MouseMessage::RightDown;
      }
      break;
    case MouseMessage::LeftUp:
      if (GrabbedLamp) {
        release();
        break;
      }
      Chart2.SetCursor(vx::ChartCursor::Default);
      SelectedLamp.reset();
      ReleasePoint = {x, y};
      if (!InsidePlot(Chart2, x, y)) break;
      if (dxBRuler.Down()) RulerClick{*this, Chart2, 1}.Release(*RulerLines2);
      else Chart2.Repaint();
      break;
    case MouseMessage::LeftDoubleClick:
      pass = false;
      break;
    case MouseMessage::RightDown:
      PressPoint = {x, y};
      // A lamp is dragged with the right button too; beside it the chart pans.
      if (grab()) pass = false;
      Chart2.Repaint();
      Chart2.SetCursor(vx::ChartCursor::SizeAll);
      break;
    case MouseMessage::RightUp:
      if (GrabbedLamp) {
        release();
        pass = false;
      }
      Chart2.SetCursor(vx::ChartCursor::Default);
      break;
  }
  return pass;
}

void TfmMain::Chart2MouseMove(int x, int y) {
  // A grabbed lamp follows the mouse; with no lamp grabbed the ruler's free end does.
  FollowMouse(*this, Chart2, GrabbedLamp.has_value(), GrabbedLamp ? Lamps->LampAt(*GrabbedLamp) : nullptr, x, y);
}

// --- the cutting chart: the points of a hand-drawn film piece

namespace {

bool UserSeamMode(const TfmMain& fm) {
  // Seam editing needs both seam buttons down and a seam point list to exist. Without the list,
  // every seam branch is skipped.
  return fm.dxBLBMultiFactura.Down() && fm.dxBBUserMF.Down() && fm.UserSeamPoints;
}

}  // namespace

bool TfmMain::Chart3WindowProc(vx::MouseEvent& message) {
  const int x = message.X;
  const int y = message.Y;
  bool pass = true;
  switch (message.Message) {
    case MouseMessage::LeftDown:
      PressPoint = {x, y};
      if (dxBRuler.Down()) {
        RulerClick{*this, Chart3, 2}.Press(x, y);
        break;
      }
      RulerAnchor.reset();
      LRuler.SetCaption({});
      Dragging = false;
      // Only seam points can be dragged on the cutting chart; any other left press pans.
      if (UserSeamMode(*this)) {
        DragPoint = FindChartPointNear(x, y, UserSeamPoints.get(), Chart3);
        if (DragPoint) DragVertex = UserSeamPoints->IndexOf(UserSeamPoints->FindByCoords(DragPoint->X, DragPoint->Y));
        Dragging = DragPoint && DragVertex >= 0;
      }
      if (!Dragging) {
        DragPoint.reset();
        message.Message = MouseMessage::RightDown;
      }
      break;
    case MouseMessage::LeftUp:
      Chart3.SetCursor(vx::ChartCursor::Default);
      // Ending a seam-point drag stores nothing: the point has already moved with the mouse.
      if (Dragging) {
        DragVertex = -1;
        DragPoint.reset();
        Dragging = false;
        break;
      }
      ReleasePoint = {x, y};
      if (dxBRuler.Down()) {
        RulerClick{*this, Chart3, 2}.Release(*RulerLines3);
        break;
      }
      if (UserSeamMode(*this)) {
        // Search order: the cut contour's corners first, then its holes, then points of hand-drawn
        // pieces. The first hit is added with an automatic name.
        std::optional<CFloatPoint> hit = FindChartPointNear(x, y, CutContour.get(), Chart3);
        if (!hit && CutContour) hit = FindChartPointNear(x, y, nullptr, Chart3, CutContour->Holes.get());
        if (!hit)
          if (const CFloatPoint* p = FindUserPanelPointNear(x, y, Chart3)) hit = CFloatPoint(p->X, p->Y);
        if (hit) {
          UserSeamPoints->AddPointAutoName(*hit, false, {});
        } else if (PressPoint == vx::PixelPoint{x, y}) {
          // Only a click without moving: a press and release apart was a pan.
          UserSeamPoints->Add(std::make_unique<CPoint>(std::string(), Chart3.XValue(x), Chart3.YValue(y)), true);
        }
      }
      Chart3.Repaint();
      break;
    case MouseMessage::LeftDoubleClick:
      pass = false;
      break;
    case MouseMessage::RightDown:
      Chart3.SetCursor(vx::ChartCursor::SizeAll);
      break;
    case MouseMessage::RightUp:
      if (UserSeamMode(*this)) {
        ReleasePoint = {x, y};
        // In seam mode a right release near a seam point removes it; the pan has already run with
        // the chart.
        if (const auto hit = FindChartPointNear(x, y, UserSeamPoints.get(), Chart3)) {
          const int index = UserSeamPoints->IndexOf(UserSeamPoints->FindByCoords(hit->X, hit->Y));
          if (index >= 0) UserSeamPoints->RemoveAt(index);
          DragVertex = -1;
          DragPoint.reset();
          Chart3.Repaint();
        }
      }
      Chart3.SetCursor(vx::ChartCursor::Default);
      break;
  }
  return pass;
}

void TfmMain::Chart3MouseMove(int x, int y) {
  // The seam point at DragVertex follows the mouse; ItemAt stops a removed index.
  FollowMouse(*this, Chart3, Dragging, ItemAt<CPoint>(UserSeamPoints.get(), DragVertex), x, y);
}
