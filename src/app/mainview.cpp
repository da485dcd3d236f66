// What the drawing charts show: fitting to the drawing, equal scale on
// both axes, and zooming from the ribbon, the keys and the mouse wheel.
#include "app/chartfit.h"
#include "app/mainform.h"

namespace {

// Key codes that FormKeyDown compares against; no other key does anything there.
constexpr int kKeyNumPadPlus = 107;
constexpr int kKeyNumPadMinus = 109;
constexpr double kZoomIn = 105;
constexpr double kZoomOut = 95;

}  // namespace

// Until this runs, none of these charts' or ribbon controls' events reach the form's handlers.
void TfmMain::ConnectCharts() {
  vx::Chart* charts[] = {&Chart1, &Chart2, &Chart3, &Chart4};
  for (vx::Chart* chart : charts) {
    // Every chart, Chart4 included, keeps equal scale on both axes when its size is about to
    // change. Each lambda captures its own chart pointer.
    chart->OnCanResize = [chart](int& width, int& height) { EqualizeChartScale(*chart, width, height); };
  }
  // Only the three working charts re-equalize after a zoom; Chart4 gets no zoom handler and, just
  // below, no panning.
  Chart1.OnZoom = [this] { EqualizeChart1Scale(); };
  Chart2.OnZoom = [this] { EqualizeChart2Scale(); };
  Chart3.OnZoom = [this] { EqualizeChart3Scale(); };
  // A pan of the zoomed base drawing survives the next fit.
  Chart1.OnScroll = [this] {
    // The window after a pan is stored, so FitChart1 restores it as long as ZoomFactor is not 1.
    AxisMin = CFloatPoint(Chart1.BottomAxis.Minimum(), Chart1.LeftAxis.Minimum());
    AxisMax = CFloatPoint(Chart1.BottomAxis.Maximum(), Chart1.LeftAxis.Maximum());
  };
  Chart4.AllowPanning = false;
  // The grid and the ruler lie over whatever a renderer drew.
  const auto overlays = [this](vx::Chart& chart, vx::Canvas& canvas, const CLineArray& ruler, int kind) {
    // Taken on every paint, before the BaseBuilt test, so it follows the canvas even while nothing
    // else is drawn.
    ScreenPixelsPerInch = canvas.PixelsPerInch();
    // Until BaseBuilt is set, only the chart's own drawing shows.
    if (!BaseBuilt) return;
    DrawChartGrid(chart, canvas);
    DrawRulerSegments(ruler, chart, canvas, kind);
  };
  Chart1.OnAfterDraw = [this, overlays](vx::Canvas& canvas) {
    // The chart's own drawing comes first, so grid and ruler paint over it; each chart passes its
    // own ruler lines and kind 0, 1 or 2.
    Chart1AfterDraw(canvas);
    overlays(Chart1, canvas, *RulerLines1, 0);
  };
  Chart2.OnAfterDraw = [this, overlays](vx::Canvas& canvas) {
    Chart2AfterDraw(canvas);
    overlays(Chart2, canvas, *RulerLines2, 1);
  };
  Chart3.OnAfterDraw = [this, overlays](vx::Canvas& canvas) {
    Chart3AfterDraw(canvas);
    overlays(Chart3, canvas, *RulerLines3, 2);
  };
  // Each chart's raw mouse events go to its own handler, whose result is handed back to the chart.
  Chart1.MouseHook = [this](vx::MouseEvent& m) { return Chart1WindowProc(m); };
  Chart2.MouseHook = [this](vx::MouseEvent& m) { return Chart2WindowProc(m); };
  Chart3.MouseHook = [this](vx::MouseEvent& m) { return Chart3WindowProc(m); };
  Chart1.OnMouseMove = [this](int x, int y) { Chart1MouseMove(x, y); };
  Chart2.OnMouseMove = [this](int x, int y) { Chart2MouseMove(x, y); };
  Chart3.OnMouseMove = [this](int x, int y) { Chart3MouseMove(x, y); };
  dxBRuler.OnClick = [this] { dxBRulerClick(); };
  dxBBShowSetka.OnClick = [this] { dxBBShowSetkaClick(); };
  dxBEShagSetki.OnChange = [this] { dxBEShagSetkiChange(); };
  dxBEShagSetki.OnKeyPress = [this](std::string& key) { dxBEShagSetkiKeyPress(key); };
  cxBBackEdit.OnClick = [this] { cxBBackEditClick(); };
  cxBBackBackEdit.OnClick = [this] { cxBBackBackEditClick(); };
  Chart4.OnAfterDraw = [this](vx::Canvas& canvas) { Chart4AfterDraw(canvas); };

  dxBBZoomIn.OnClick = [this] { dxBBZoomInClick(); };
  dxBBZoomOut.OnClick = [this] { dxBBZoomOutClick(); };
  dxBBZoomAll.OnClick = [this] { dxBBZoomAllClick(); };
  cxBETextNamePoint.OnClick = [this] { cxBETextNamePointClick(); };
  cxBETextLineLen.OnClick = [this] { cxBETextLineLenClick(); };
  cxBETextLenDiagonal.OnClick = [this] { cxBETextLenDiagonalClick(); };
  // Repainted at once so the user sees the change without waiting.
  dxBNamePointRasskroy.OnClick = [this] { Chart3.Invalidate(); };
}

void TfmMain::FitChart1() {
  ChartBounds bounds;
  // Only dxBBZoomAllClick sets ZoomFactor back to exactly 1.0, and ZoomStep always moves it off 1.
  // Any other value keeps the user's zoomed or panned window instead of fitting all base points.
  if (ZoomFactor != 1.0) {
    bounds.Include(AxisMin.X, AxisMin.Y);
    bounds.Include(AxisMax.X, AxisMax.Y);
  } else {
    bounds.Include(*BasePoints);
  }
  FitChartToBounds(Chart1, bounds);
}

void TfmMain::FitChart2() {
  // With no outline yet, the chart keeps whatever axes it had.
  if (!Contour || Contour->Empty()) return;
  ChartBounds bounds;
  bounds.Include(*Contour);
  // Levels and wall shifts may lie outside the outline.
  for (const CPointArray* line : *LevelLines) bounds.Include(*line);
  FitChartToBounds(Chart2, bounds);
}

void TfmMain::FitChart3() {
  // Only the cut outline sets the bounds; with none, the axes stay as they were.
  if (!CutContour || CutContour->Empty()) return;
  ChartBounds bounds;
  bounds.Include(*CutContour);
  FitChartToBounds(Chart3, bounds);
}

// Equalizes at the chart's current size, while a resize in ConnectCharts passes the new size
// instead.
void TfmMain::EqualizeChart1Scale() { EqualizeChartScale(Chart1, Chart1.ChartWidth(), Chart1.ChartHeight()); }
void TfmMain::EqualizeChart2Scale() { EqualizeChartScale(Chart2, Chart2.ChartWidth(), Chart2.ChartHeight()); }
void TfmMain::EqualizeChart3Scale() { EqualizeChartScale(Chart3, Chart3.ChartWidth(), Chart3.ChartHeight()); }

// Zooms the chart of the active ribbon tab. If that chart is `under`, it zooms about the point (x,
// y); otherwise it uses plain ZoomPercent.
void TfmMain::ZoomStep(double percent, vx::Chart* under, int x, int y) {
  const auto zoom = [&](vx::Chart& chart) {
    if (&chart == under) chart.ZoomPercentAbout(percent, x, y);
    else chart.ZoomPercent(percent);
  };
  switch (dxRibbon1.ActiveTabIndex()) {
    case kBaseDrawingPage:
      zoom(Chart1);
      // The new window is stored so FitChart1 keeps it while zoomed.
      AxisMin = CFloatPoint(Chart1.BottomAxis.Minimum(), Chart1.LeftAxis.Minimum());
      AxisMax = CFloatPoint(Chart1.BottomAxis.Maximum(), Chart1.LeftAxis.Maximum());
      // A step the other way starts again from "fitted", so the factor
      // never comes back to exactly 1.
      if (percent > 100) {
        // Trace: from 1.0, in gives 1.2, in gives 1.4, out resets to 1.0 and gives 0.8, and in
        // then resets to 1.0 and gives 1.2.
        if (ZoomFactor < 1.0) ZoomFactor = 1.0;
        ZoomFactor += 0.2;
      } else {
        if (ZoomFactor > 1.0) ZoomFactor = 1.0;
        ZoomFactor -= 0.2;
      }
      break;
    case kFormsPage:
      zoom(Chart2);
      break;
    case kCuttingPage:
      zoom(Chart3);
      break;
    default:
      break;
  }
}

void TfmMain::dxBBZoomInClick() { ZoomStep(kZoomIn); }

void TfmMain::dxBBZoomOutClick() { ZoomStep(kZoomOut); }

void TfmMain::dxBBZoomAllClick() {
  switch (dxRibbon1.ActiveTabIndex()) {
    case kBaseDrawingPage:
      // Reset before fitting, since FitChart1 fits all base points only when the factor is exactly
      // 1.0.
      ZoomFactor = 1.0;
      FitChart1();
      break;
    case kFormsPage:
      FitChart2();
      break;
    case kCuttingPage:
      FitChart3();
      break;
    default:
      break;
  }
}

void TfmMain::FormKeyDown(int key) {
  // Two separate tests; a key matching neither one is ignored.
  if (key == kKeyNumPadPlus) dxBBZoomInClick();
  if (key == kKeyNumPadMinus) dxBBZoomOutClick();
}

namespace {

// Preview scroll per wheel notch on the printing page, in the preview box's own scroll units.
constexpr int kWheelScrollStep = 30;

}  // namespace

void TfmMain::FormMouseWheelUp(vx::Chart* under, int x, int y) {
  // The printing page scrolls its preview instead.
  if (cxPageControl1.ActivePageIndex() != kPrintingPage) {
    // Outside the printing page the wheel zooms like the ribbon buttons, passing on the chart
    // under the pointer.
    ZoomStep(kZoomIn, under, x, y);
    return;
  }
  // Page 0 of PCPrinterMode is the client sheet; any other page is the production sheet, each with
  // its own preview box and page count.
  const bool client = PCPrinterMode.ActivePageIndex() == 0;
  vx::Image& box = client ? SBNewImage : SBProizNew;
  box.SetScrollTop(box.ScrollTop() - kWheelScrollStep);
  // At the top the wheel goes on into the previous page, shown from its end.
  if (box.ScrollTop() == 0 && (client ? ClientPageCount : ProizvPageCount) >= 1 && cxBPrev.Enabled()) {
    cxBPrevClick();
    box.SetScrollTop(box.ScrollRange());
  }
}

void TfmMain::FormMouseWheelDown(vx::Chart* under, int x, int y) {
  if (cxPageControl1.ActivePageIndex() != kPrintingPage) {
    ZoomStep(kZoomOut, under, x, y);
    return;
  }
  const bool client = PCPrinterMode.ActivePageIndex() == 0;
  vx::Image& box = client ? SBNewImage : SBProizNew;
  // The position before the step is kept: if it is unchanged after the step, the preview could
  // scroll no further.
  const int before = box.ScrollTop();
  box.SetScrollTop(before + kWheelScrollStep);
  // Already at the end: the wheel goes on into the next page, from its top.
  if (box.ScrollTop() == before && (client ? ClientPageCount : ProizvPageCount) >= 1 && cxBNext.Enabled()) {
    cxBNextClick();
    box.SetScrollTop(0);
  }
}

void TfmMain::cxBETextNamePointClick() {
  // Repaints all three drawing charts so the changed label setting shows at once.
  for (vx::Chart* chart : {&Chart1, &Chart2, &Chart3}) chart->Invalidate();
}

void TfmMain::cxBETextLineLenClick() {
  for (vx::Chart* chart : {&Chart1, &Chart2, &Chart3}) chart->Invalidate();
}

// Of the charts, only Chart1 is repainted for this setting.
void TfmMain::cxBETextLenDiagonalClick() { Chart1.Invalidate(); }
