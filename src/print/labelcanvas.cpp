#include "print/labelcanvas.h"

#include <algorithm>

namespace print {

namespace {

struct State {
  vx::CanvasPen Pen;
  vx::CanvasBrush Brush;
  vx::CanvasFont Font;
  int TextAlign;
  bool TextOpaque;
  vx::Color BackColor;
};

State Snapshot(const vx::Canvas& c) { return {c.Pen, c.Brush, c.Font, c.TextAlign, c.TextOpaque, c.BackColor}; }

void Apply(const State& s, vx::Canvas& c) {
  c.Pen = s.Pen;
  c.Brush = s.Brush;
  c.Font = s.Font;
  c.TextAlign = s.TextAlign;
  c.TextOpaque = s.TextOpaque;
  c.BackColor = s.BackColor;
}

vx::PixelRect Moved(const vx::PixelRect& r, int dx, int dy) {
  return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
}

// How far a label may wander, in steps of half its height, before it is
// left where it was put.
constexpr int kMostSteps = 40;

}  // namespace

bool BoxesOverlap(const vx::PixelRect& a, const vx::PixelRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

LabelCanvas::LabelCanvas(vx::Canvas& inner) : inner_(inner) { Apply(Snapshot(inner), *this); }

LabelCanvas::~LabelCanvas() { Flush(); }

void LabelCanvas::Sync() { Apply(Snapshot(*this), inner_); }

void LabelCanvas::Hold(std::function<void(vx::Canvas&)> op) {
  const State s = Snapshot(*this);
  ops_.push_back([s, op = std::move(op)](vx::Canvas& c) {
    Apply(s, c);
    op(c);
  });
  isText_.push_back(false);
}

void LabelCanvas::Line(vx::PixelPoint from, vx::PixelPoint to) {
  Hold([=](vx::Canvas& c) { c.Line(from, to); });
}
void LabelCanvas::Polyline(const std::vector<vx::PixelPoint>& points) {
  Hold([=](vx::Canvas& c) { c.Polyline(points); });
}
void LabelCanvas::Polygon(const std::vector<vx::PixelPoint>& points) {
  Hold([=](vx::Canvas& c) { c.Polygon(points); });
}
void LabelCanvas::PolygonWithHoles(const std::vector<vx::PixelPoint>& outer,
                                   const std::vector<std::vector<vx::PixelPoint>>& holes) {
  Hold([=](vx::Canvas& c) { c.PolygonWithHoles(outer, holes); });
}
void LabelCanvas::Rectangle(vx::PixelRect rect) {
  Hold([=](vx::Canvas& c) { c.Rectangle(rect); });
}
void LabelCanvas::Ellipse(vx::PixelRect rect) {
  Hold([=](vx::Canvas& c) { c.Ellipse(rect); });
}
void LabelCanvas::FillRect(vx::PixelRect rect) {
  Hold([=](vx::Canvas& c) { c.FillRect(rect); });
}
void LabelCanvas::StretchDraw(vx::PixelRect rect, const vx::Picture& picture) {
  Hold([=](vx::Canvas& c) { c.StretchDraw(rect, picture); });
}

vx::PixelSize LabelCanvas::TextExtent(std::string_view text) {
  Sync();
  return inner_.TextExtent(text);
}

vx::TextMetrics LabelCanvas::GetTextMetrics() {
  Sync();
  return inner_.GetTextMetrics();
}

void LabelCanvas::TextOut(int x, int y, std::string_view text) { AddText(x, y, text, false); }

void LabelCanvas::AnchoredText(int x, int y, std::string_view text) { AddText(x, y, text, true); }

void LabelCanvas::AddText(int x, int y, std::string_view text, bool anchored) {
  const std::string s(text);
  const vx::PixelSize size = TextExtent(text);
  const vx::PixelPoint o = vx::AlignedTextOrigin(x, y, TextAlign, size, GetTextMetrics().Ascent);
  Label label;
  label.Op = ops_.size();
  label.Text = s;
  label.Box = {o.X, o.Y, o.X + size.Width, o.Y + size.Height};
  // Turned texts (the firm's heights) are measured along their dimension
  // line: they keep their place like corner names.
  const bool turned = Font.Angle % 360 != 0;
  if (turned) label.Box = vx::TurnedBox(label.Box, {x, y}, Font.Angle);
  label.Anchored = anchored || turned;
  label.Turned = turned;
  labels_.push_back(label);
  const std::size_t index = labels_.size() - 1;
  Hold([this, x, y, s, index](vx::Canvas& c) {
    const Label& l = labels_[index];
    // Anchored again when drawn on a canvas that places labels too.
    if (l.Dropped) return;
    if (l.Anchored && c.Font.Angle % 360 == 0)
      CornerText(c, x + l.Dx, y + l.Dy, s);
    else
      c.TextOut(x + l.Dx, y + l.Dy, s);
  });
  isText_.back() = true;
}

// The nearest free place: rings of growing distance, straight moves (along
// a side, off a corner) before slanting ones.
void LabelCanvas::Place(Label& label, const std::vector<const Label*>& placed) const {
  const auto outside = [&](const vx::PixelRect& box) {
    return bounds_ && (box.Left < bounds_->Left || box.Right > bounds_->Right || box.Top < bounds_->Top ||
                       box.Bottom > bounds_->Bottom);
  };
  if (outside(label.Box)) {
    const vx::PixelRect& b = *bounds_;
    int dx = 0, dy = 0;
    if (label.Box.Right > b.Right) dx = b.Right - label.Box.Right;
    if (label.Box.Left + dx < b.Left) dx = b.Left - label.Box.Left;
    if (label.Box.Bottom > b.Bottom) dy = b.Bottom - label.Box.Bottom;
    if (label.Box.Top + dy < b.Top) dy = b.Top - label.Box.Top;
    label.Box = Moved(label.Box, dx, dy);
    label.Dx += dx;
    label.Dy += dy;
  }
  // Turned labels end to end read as one number: they keep a gap of a
  // quarter of their thickness.
  const int thickness = std::min(label.Box.Width(), label.Box.Height());
  const int gap = label.Turned ? std::max(1, thickness / 4) : 0;
  const auto hit = [&](const vx::PixelRect& box) -> const Label* {
    const vx::PixelRect wide{box.Left - gap, box.Top - gap, box.Right + gap, box.Bottom + gap};
    for (const Label* p : placed)
      if (BoxesOverlap(p->Turned ? wide : box, p->Box)) return p;
    return nullptr;
  };
  const Label* first = hit(label.Box);
  if (!first) return;
  if (!label.Anchored) {
    for (const Label* p : placed)
      if (p->Text == label.Text && BoxesOverlap(label.Box, p->Box)) {
        label.Dropped = true;
        return;
      }
  }
  // A turned label moves along its dimension line in steps of its
  // thickness, not of its length.
  const int step = std::max(1, (label.Turned ? thickness : label.Box.Height()) / 2);
  const vx::PixelRect start = label.Box;
  const int startDx = label.Dx, startDy = label.Dy;
  static constexpr int kDirs[8][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
  for (int k = 1; k <= kMostSteps; ++k) {
    for (const auto& d : kDirs) {
      const int dx = d[0] * k * step;
      const int dy = d[1] * k * step;
      const vx::PixelRect box = Moved(start, dx, dy);
      if (hit(box) || outside(box)) continue;
      label.Box = box;
      label.Dx = startDx + dx;
      label.Dy = startDy + dy;
      return;
    }
  }
}

void LabelCanvas::Flush() {
  std::vector<const Label*> placed;
  for (bool anchored : {true, false})
    for (Label& l : labels_) {
      if (l.Anchored != anchored) continue;
      Place(l, placed);
      if (!l.Dropped) placed.push_back(&l);
    }
  const State s = Snapshot(*this);
  for (bool texts : {false, true})
    for (std::size_t i = 0; i < ops_.size(); ++i)
      if (isText_[i] == texts) ops_[i](inner_);
  Apply(s, inner_);
  ops_.clear();
  isText_.clear();
  labels_.clear();
}

void CornerText(vx::Canvas& canvas, int x, int y, std::string_view text) {
  if (auto* labels = dynamic_cast<LabelCanvas*>(&canvas)) {
    labels->AnchoredText(x, y, text);
  } else {
    canvas.TextOut(x, y, text);
  }
}

}  // namespace print
