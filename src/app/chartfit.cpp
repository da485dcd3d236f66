/*
 * Gathers the extent of an outline's calculated points into ChartBounds, then sets a chart's axes
 * to that extent plus a margin and widens one axis so a unit spans equal pixels both ways.
 * kNoValue marks a bound still unset, so the first point sets all four.
 */
#include "app/chartfit.h"

#include "model/pointarray.h"

void ChartBounds::Include(double x, double y) {
  if (MinX == vx::kNoValue || x < MinX) MinX = x;
  if (MaxX == vx::kNoValue || x > MaxX) MaxX = x;
  if (MinY == vx::kNoValue || y < MinY) MinY = y;
  if (MaxY == vx::kNoValue || y > MaxY) MaxY = y;
}

void ChartBounds::Include(const CPointArray& outline) {
  for (const CPoint* v : outline)
    if (!v->IsNotCalculated()) Include(v->X, v->Y);
}

void EqualizeScale(vx::ChartAxis& bottom, vx::ChartAxis& left, int width, int height) {
  // A chart that is not laid out yet has no scale to keep.
  if (width <= 0 || height <= 0) return;
  // Units per pixel on each axis; e.g. width 100 over x 0..200 gives ux 2 and height 100 over y
  // 0..100 gives uy 1, so d is 100 and the left axis becomes -50..150, making uy 2 as well.
  const double ux = (bottom.Maximum() - bottom.Minimum()) / width;
  const double uy = (left.Maximum() - left.Minimum()) / height;
  if (ux < uy) {
    const double d = width * (uy - ux);
    bottom.SetMinMax(bottom.Minimum() - d / 2, bottom.Maximum() + d / 2);
  } else if (ux > uy) {
    const double d = height * (ux - uy);
    left.SetMinMax(left.Minimum() - d / 2, left.Maximum() + d / 2);
  }
}

void EqualizeChartScale(vx::Chart& chart, int width, int height) {
  // As the chart maps values: from the first pixel to the last of the plot.
  const int span = 2 * chart.Margin + 1;
  EqualizeScale(chart.BottomAxis, chart.LeftAxis, width - span, height - span);
}

namespace {

void SetWithMargin(vx::ChartAxis& axis, double min, double max) {
  axis.SetMinMax(min, max);
  // Adds 1.5% of the span to each end, e.g. 0..200 becomes -3..203.
  const double m = (axis.Maximum() - axis.Minimum()) * 0.015;
  axis.SetMinMax(axis.Minimum() - m, axis.Maximum() + m);
}

}  // namespace

void FitChartToBounds(vx::Chart& chart, const ChartBounds& bounds) {
  SetWithMargin(chart.BottomAxis, bounds.MinX, bounds.MaxX);
  SetWithMargin(chart.LeftAxis, bounds.MinY, bounds.MaxY);
  // Equalized after the margins, so the wider axis keeps its margin and the scale matches over the
  // final ranges.
  EqualizeChartScale(chart, chart.ChartWidth(), chart.ChartHeight());
  chart.Invalidate();
}
