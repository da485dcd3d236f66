/*
 * A Canvas that draws nothing and appends each call to Ops as a CanvasOp. Make stamps every op
 * with the pen, brush, font, alignment and opacity current at that moment. TextOut also stores the
 * text's cell, measured by the same TextExtent and GetTextMetrics callers use; these ask measure_
 * when one is set and otherwise use em-based fixed metrics. Texts, FindText and Count scan Ops in
 * drawing order.
 */
#include "platform/recordingcanvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vx {

// A snapshot by value, so changing Pen or Font later does not alter ops already recorded.
CanvasOp RecordingCanvas::Make(CanvasOpKind kind) const {
  CanvasOp op;
  op.Kind = kind;
  op.Pen = Pen;
  op.Brush = Brush;
  op.Font = Font;
  op.TextAlign = TextAlign;
  op.TextOpaque = TextOpaque;
  return op;
}

void RecordingCanvas::Line(PixelPoint from, PixelPoint to) {
  CanvasOp op = Make(CanvasOpKind::Line);
  op.Points = {from, to};
  Ops.push_back(std::move(op));
}

void RecordingCanvas::Polyline(const std::vector<PixelPoint>& points) {
  CanvasOp op = Make(CanvasOpKind::Polyline);
  op.Points = points;
  Ops.push_back(std::move(op));
}

void RecordingCanvas::Polygon(const std::vector<PixelPoint>& points) {
  CanvasOp op = Make(CanvasOpKind::Polygon);
  op.Points = points;
  Ops.push_back(std::move(op));
}

void RecordingCanvas::PolygonWithHoles(const std::vector<PixelPoint>& outer,
                                       const std::vector<std::vector<PixelPoint>>& holes) {
  CanvasOp op = Make(CanvasOpKind::PolygonWithHoles);
  op.Points = outer;
  op.Holes = holes;
  Ops.push_back(std::move(op));
}

void RecordingCanvas::Rectangle(PixelRect rect) {
  CanvasOp op = Make(CanvasOpKind::Rectangle);
  op.Rect = rect;
  Ops.push_back(std::move(op));
}

void RecordingCanvas::Ellipse(PixelRect rect) {
  CanvasOp op = Make(CanvasOpKind::Ellipse);
  op.Rect = rect;
  Ops.push_back(std::move(op));
}

void RecordingCanvas::FillRect(PixelRect rect) {
  CanvasOp op = Make(CanvasOpKind::FillRect);
  op.Rect = rect;
  Ops.push_back(std::move(op));
}

void RecordingCanvas::TextOut(int x, int y, std::string_view text) {
  CanvasOp op = Make(CanvasOpKind::Text);
  // The anchor exactly as passed, before alignment moves the cell.
  op.Points = {{x, y}};
  op.Text = std::string(text);
  PixelSize size = TextExtent(text);
  // AlignedTextOrigin places the cell from the anchor using the alignment, the measured size and
  // the ascent.
  PixelPoint origin = AlignedTextOrigin(x, y, TextAlign, size, GetTextMetrics().Ascent);
  op.Rect = {origin.X, origin.Y, origin.X + size.Width, origin.Y + size.Height};
  // A font angle that is a whole multiple of 360 leaves the box upright; any other angle turns it
  // about the anchor.
  if (Font.Angle % 360 != 0) op.Rect = TurnedBox(op.Rect, {x, y}, Font.Angle);
  Ops.push_back(std::move(op));
}

namespace {
// Counts every byte that is not a UTF-8 continuation byte (10xxxxxx): "é", two bytes, counts once.
int CodePoints(std::string_view text) {
  int n = 0;
  for (unsigned char c : text) {
    if ((c & 0xC0) != 0x80) ++n;
  }
  return n;
}
}  // namespace

PixelSize RecordingCanvas::TextExtent(std::string_view text) {
  if (measure_) {
    // The shared canvas's font is set on every call, so it measures with this canvas's current
    // font.
    measure_->Font = Font;
    return measure_->TextExtent(text);
  }
  // em in pixels is points * ppi / 72. At 10 pt and 96 ppi, em is about 13.33: "abc" is 24 wide
  // and 16 high.
  double em = Font.Size * ppi_ / 72.0;
  return {static_cast<int>(std::lround(CodePoints(text) * em * 0.6)), static_cast<int>(std::lround(em * 1.2))};
}

TextMetrics RecordingCanvas::GetTextMetrics() {
  if (measure_) {
    measure_->Font = Font;
    return measure_->GetTextMetrics();
  }
  double em = Font.Size * ppi_ / 72.0;
  TextMetrics m;
  m.Height = static_cast<int>(std::lround(em * 1.2));
  // At em 13.33: Height 16, Ascent 13, Descent 3, AveCharWidth 8.
  m.Ascent = static_cast<int>(std::lround(em * 0.95));
  m.Descent = m.Height - m.Ascent;
  m.AveCharWidth = static_cast<int>(std::lround(em * 0.6));
  return m;
}

// Only the target rectangle is kept, not the picture's pixels.
void RecordingCanvas::StretchDraw(PixelRect rect, const Picture&) {
  CanvasOp op = Make(CanvasOpKind::Picture);
  op.Rect = rect;
  Ops.push_back(std::move(op));
}

std::vector<std::string> RecordingCanvas::Texts() const {
  std::vector<std::string> texts;
  for (const CanvasOp& op : Ops) {
    if (op.Kind == CanvasOpKind::Text) texts.push_back(op.Text);
  }
  return texts;
}

// The pointer points into Ops and becomes invalid when Ops grows.
const CanvasOp* RecordingCanvas::FindText(std::string_view text) const {
  for (const CanvasOp& op : Ops) {
    if (op.Kind == CanvasOpKind::Text && op.Text == text) return &op;
  }
  return nullptr;
}

int RecordingCanvas::Count(CanvasOpKind kind) const {
  int n = 0;
  for (const CanvasOp& op : Ops) {
    if (op.Kind == kind) ++n;
  }
  return n;
}

}  // namespace vx
