// Which part of the world a drawing chart shows: fitted to a drawing with a
// margin, and with one centimetre the same number of pixels on both axes.
#pragma once

#include "platform/chart.h"
#include "platform/numbers.h"

class CPointArray;

// The extent of the placed points seen so far; a bound that nothing set
// keeps the model's "no value" mark.
struct ChartBounds {
  double MinX = vx::kNoValue;
  double MaxX = vx::kNoValue;
  double MinY = vx::kNoValue;
  double MaxY = vx::kNoValue;

  void Include(double x, double y);
  // The placed vertices of the outline; holes lie inside it.
  void Include(const CPointArray& outline);
};

// Widens the range of the axis that has fewer centimetres per pixel, about
// its centre, so that both axes have the scale of the coarser one over a
// plot of `width` x `height` pixels. The other axis is never touched.
void EqualizeScale(vx::ChartAxis& bottom, vx::ChartAxis& left, int width, int height);

// The equal-scale step for a chart about to be `width` x `height` pixels.
// It measures the plot the axes span, not the whole control, so that a
// square room stays square to the pixel.
void EqualizeChartScale(vx::Chart& chart, int width, int height);

// Sets both axes to the bounds with 1.5 % of their extent as a margin on
// each side, then equalizes the scale for the chart's current size.
void FitChartToBounds(vx::Chart& chart, const ChartBounds& bounds);
