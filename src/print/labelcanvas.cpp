#include "print/labelcanvas.h"

#include "print/scaledcanvas.h"
#include "print/sheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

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

// The move that brings the box within the bounds (the shorter way where it
// is wider than they are).
std::pair<int, int> Into(const vx::PixelRect& box, const vx::PixelRect& b) {
  const int dx = box.Left < b.Left ? b.Left - box.Left : box.Right > b.Right ? b.Right - box.Right : 0;
  const int dy = box.Top < b.Top ? b.Top - box.Top : box.Bottom > b.Bottom ? b.Bottom - box.Bottom : 0;
  return {dx, dy};
}

// A quarter millimetre: what a device's font may add to a text's cell as
// measured for the layout.
int DeviceSlack(int ppi) { return std::max(1, ppi / 100); }

// How far a label may wander, in steps of half its height, before it is
// left where it was put.
constexpr int kMostSteps = 40;

int Clearance(int ppi) { return LineClearance(ppi); }

// A box wider on each side by a line's clearance: two texts end to end read
// as one word ("B" and "Хорда=94.3" as "BХорда=94.3"). Above and below a
// quarter millimetre: a sheet laid out once is drawn on devices whose fonts
// round a text's cell up to a pixel taller than the layout's, and labels
// stacked cell to cell would run into each other there.
vx::PixelRect Spaced(const vx::PixelRect& r, int ppi) {
  const int pad = Clearance(ppi);
  const int rows = DeviceSlack(ppi);
  return {r.Left - pad, r.Top - rows, r.Right + pad, r.Bottom + rows};
}

// How far a round outline's name with no free row may move: a text's height.
constexpr int kNearSteps = 2;

// Rows of names out of a round outline before they are made smaller.
constexpr int kNameRows = 3;

// How far names too close for their rows fan out at their least size:
// rows out (or in), and steps of half a name's height along the outline
// each way.
constexpr int kFanRows = 12;
constexpr int kFanSteps = 24;

// How many of the rings that went furthest are laid past the names they
// leave, where none holds all.
constexpr std::size_t kPartialRings = 8;

// Tiers of names on a ring round the outline, every k-th name on the k-th,
// its leader passing between the names of the tiers within.
constexpr int kRingTiers = 3;

// How often the labels are placed anew, names left on a line ahead.
constexpr int kNameTries = 3;
// How many names about a fenced-in one's corner may move to let it out, in
// turn.
constexpr std::size_t kFences[] = {2, 4, 8, 16};

// How far the point is from the segment.
double Distance(vx::PixelPoint p, const LabelCanvas::Segment& s) {
  const double dx = s.B.X - s.A.X, dy = s.B.Y - s.A.Y, length2 = dx * dx + dy * dy;
  const double t = length2 > 0 ? std::clamp(((p.X - s.A.X) * dx + (p.Y - s.A.Y) * dy) / length2, 0.0, 1.0) : 0;
  return std::hypot(s.A.X + t * dx - p.X, s.A.Y + t * dy - p.Y);
}

// The square of how far the point is from the box.
long long SquaredDistanceToBox(vx::PixelPoint p, const vx::PixelRect& box) {
  const long long dx = std::max({box.Left - p.X, 0, p.X - box.Right});
  const long long dy = std::max({box.Top - p.Y, 0, p.Y - box.Bottom});
  return dx * dx + dy * dy;
}

// A leader from the corner to the name's point nearest it, stopped a line's
// clearance short: run into the name it reads as striking it through, and a
// device rounding the page's pixels puts its end inside the name.
LabelCanvas::Segment LeaderTo(vx::PixelPoint at, const vx::PixelRect& box, int ppi) {
  const double x = std::clamp(at.X, box.Left, box.Right), y = std::clamp(at.Y, box.Top, box.Bottom);
  const double length = std::hypot(x - at.X, y - at.Y);
  const double kept = length > 0 ? std::max(0.0, length - Clearance(ppi)) / length : 0;
  LabelCanvas::Segment leader{at, {vx::ToPixel(at.X + (x - at.X) * kept), vx::ToPixel(at.Y + (y - at.Y) * kept)}};
  leader.Leader = true;
  return leader;
}

// A leader from `at` the way (ux, uy) goes, ending a line's clearance off
// the box it meets: stopped that far short along the way, one grazing the
// box's edge would end on it. None when that way misses the box.
std::optional<LabelCanvas::Segment> LeaderAlong(vx::PixelPoint at, double ux, double uy, const vx::PixelRect& box,
                                                int ppi) {
  const auto enter = [&](const vx::PixelRect& b) -> std::optional<double> {
    double in = 0, out = 1e9;
    const auto slab = [&](double from, double way, double low, double high) {
      if (way == 0) return from >= low && from <= high;
      const double t0 = (low - from) / way, t1 = (high - from) / way;
      in = std::max(in, std::min(t0, t1));
      out = std::min(out, std::max(t0, t1));
      return true;
    };
    if (!slab(at.X, ux, b.Left, b.Right) || !slab(at.Y, uy, b.Top, b.Bottom) || in > out) return std::nullopt;
    return in;
  };
  if (!enter(box)) return std::nullopt;
  const int c = Clearance(ppi);
  const double kept = enter({box.Left - c, box.Top - c, box.Right + c, box.Bottom + c}).value_or(0);
  return LabelCanvas::Segment{at, {vx::ToPixel(at.X + ux * kept), vx::ToPixel(at.Y + uy * kept)}};
}

// Whether the point lies in the box or on its edge.
bool InBox(vx::PixelPoint p, const vx::PixelRect& box) {
  return p.X >= box.Left && p.X <= box.Right && p.Y >= box.Top && p.Y <= box.Bottom;
}

// Whether two segments cross at a point within both (touching ends, as two
// walls meeting at a corner do, is not crossing).
bool SegmentsCross(vx::PixelPoint a, vx::PixelPoint b, vx::PixelPoint c, vx::PixelPoint d) {
  const auto side = [](vx::PixelPoint p, vx::PixelPoint q, vx::PixelPoint r) {
    const double v = static_cast<double>(q.X - p.X) * (r.Y - p.Y) - static_cast<double>(q.Y - p.Y) * (r.X - p.X);
    return (v > 0) - (v < 0);
  };
  return side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0;
}

// Whether the lines meet at 30 degrees or more: a hair line crossing a seam
// flatter reads as running along it.
bool Steep(const LabelCanvas::Segment& a, const LabelCanvas::Segment& b) {
  const double ax = a.B.X - a.A.X, ay = a.B.Y - a.A.Y, bx = b.B.X - b.A.X, by = b.B.Y - b.A.Y;
  return 2 * std::abs(ax * by - ay * bx) >= std::hypot(ax, ay) * std::hypot(bx, by);
}

// The least size a corner name is printed at to make room: capitals of
// about 1.8 mm in the sheet font.
constexpr int kLeastNamePoints = 7;

// The least size a side's length is printed at to make room: digits of
// about 1.5 mm. It is read beside the dot of the side it measures, or at
// the end of a leader from it, where a name is read alone.
constexpr int kLeastLengthPoints = 6;

// The moves of ring k, in steps: the four straight ones first, then the
// rest of the ring nearest first, the slanting corners last. A long label
// between close lines finds its gap off the straight and slanting rays.
const std::vector<std::pair<int, int>>& Ring(int k) {
  static const std::vector<std::vector<std::pair<int, int>>> rings = [] {
    std::vector<std::vector<std::pair<int, int>>> all(kMostSteps + 1);
    all[0] = {{0, 0}};
    for (int r = 1; r <= kMostSteps; ++r) {
      std::vector<std::pair<int, int>>& ring = all[static_cast<std::size_t>(r)];
      ring = {{0, r}, {0, -r}, {r, 0}, {-r, 0}};
      for (int j = 1; j <= r; ++j)
        for (int sx : {1, -1})
          for (int sy : {1, -1}) {
            ring.push_back({sx * r, sy * j});
            if (j != r) ring.push_back({sx * j, sy * r});
          }
    }
    return all;
  }();
  return rings[static_cast<std::size_t>(k)];
}

// Places for points wanted at `at` (rising), each at least `gaps[k]` on from
// the one before, as near their wants as may be (least squares): a crowded
// run spreads both ways from where it is wanted, not only on.
std::vector<double> Spread(const std::vector<double>& at, const std::vector<double>& gaps) {
  const std::size_t n = at.size();
  // Less the gaps before each, the places only have to rise: the mean of
  // each run that would fall is its place.
  std::vector<double> offset(n, 0);
  for (std::size_t k = 1; k < n; ++k) offset[k] = offset[k - 1] + gaps[k - 1];
  struct Run {
    double Sum;
    std::size_t Count;
    double Mean() const { return Sum / static_cast<double>(Count); }
  };
  std::vector<Run> runs;
  for (std::size_t k = 0; k < n; ++k) {
    runs.push_back({at[k] - offset[k], 1});
    while (runs.size() > 1 && runs[runs.size() - 2].Mean() > runs.back().Mean()) {
      runs[runs.size() - 2].Sum += runs.back().Sum;
      runs[runs.size() - 2].Count += runs.back().Count;
      runs.pop_back();
    }
  }
  std::vector<double> out;
  for (const Run& r : runs)
    for (std::size_t i = 0; i < r.Count; ++i) out.push_back(r.Mean() + offset[out.size()]);
  return out;
}

// Whether (x, y) lies inside the closed polygon: an odd number of its
// edges cross the level line through the point left of it.
bool Inside(const std::vector<vx::PixelPoint>& polygon, double x, double y) {
  bool inside = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const vx::PixelPoint a = polygon[i], b = polygon[j];
    if ((a.Y > y) != (b.Y > y) && x < a.X + (y - a.Y) * (b.X - a.X) / static_cast<double>(b.Y - a.Y)) inside = !inside;
  }
  return inside;
}

// The side of a grid cell, in pixels.
constexpr int kCell = 64;

int CellOf(int v) { return v >= 0 ? v / kCell : -((-v + kCell - 1) / kCell); }

long long CellKey(int column, int row) {
  return static_cast<long long>(static_cast<unsigned long long>(static_cast<unsigned>(column)) << 32 |
                                static_cast<unsigned>(row));
}

// Gives `visit` each cell the closed box reaches, until it returns true.
template <class Visit>
bool BoxCells(const vx::PixelRect& box, Visit&& visit) {
  for (int c = CellOf(box.Left); c <= CellOf(box.Right); ++c)
    for (int r = CellOf(box.Top); r <= CellOf(box.Bottom); ++r)
      if (visit(CellKey(c, r))) return true;
  return false;
}

// Gives `visit` each cell the segment reaches (and a row more each way),
// until it returns true.
template <class Visit>
bool SegmentCells(vx::PixelPoint a, vx::PixelPoint b, Visit&& visit) {
  if (a.X > b.X) std::swap(a, b);
  for (int c = CellOf(a.X); c <= CellOf(b.X); ++c) {
    double y0 = a.Y, y1 = b.Y;
    if (b.X != a.X) {
      const double x0 = std::max<double>(a.X, c * kCell), x1 = std::min<double>(b.X, (c + 1.0) * kCell);
      const double slope = static_cast<double>(b.Y - a.Y) / (b.X - a.X);
      y0 = a.Y + slope * (x0 - a.X);
      y1 = a.Y + slope * (x1 - a.X);
    }
    if (y0 > y1) std::swap(y0, y1);
    for (int r = CellOf(static_cast<int>(std::floor(y0)) - 1); r <= CellOf(static_cast<int>(std::ceil(y1)) + 1); ++r)
      if (visit(CellKey(c, r))) return true;
  }
  return false;
}

}  // namespace

// A text touching a line reads as run into it: half a millimetre kept
// clear of the line's middle.
int LineClearance(int ppi) { return std::max(1, ppi / 50); }

bool BoxesOverlap(const vx::PixelRect& a, const vx::PixelRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

bool SegmentCrossesBox(vx::PixelPoint a, vx::PixelPoint b, const vx::PixelRect& box) {
  if (box.Right <= box.Left || box.Bottom <= box.Top) return false;
  // Wholly to one side of the box: most segments against most boxes.
  if (std::max(a.X, b.X) <= box.Left || std::min(a.X, b.X) >= box.Right || std::max(a.Y, b.Y) <= box.Top ||
      std::min(a.Y, b.Y) >= box.Bottom)
    return false;
  // The part of the segment within the closed box; it crosses the inside
  // when the middle of that part lies strictly within.
  const double dx = b.X - a.X, dy = b.Y - a.Y;
  double t0 = 0, t1 = 1;
  const auto clip = [&](double p, double q) {
    if (p == 0) return q >= 0;
    const double t = q / p;
    if (p < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    return t0 <= t1;
  };
  if (!clip(-dx, a.X - box.Left) || !clip(dx, box.Right - a.X) || !clip(-dy, a.Y - box.Top) ||
      !clip(dy, box.Bottom - a.Y))
    return false;
  const double t = (t0 + t1) / 2;
  const double x = a.X + dx * t, y = a.Y + dy * t;
  return x > box.Left && x < box.Right && y > box.Top && y < box.Bottom;
}

template <class Reach>
void LabelCanvas::Grid::Sync(std::size_t count, Reach reach) const {
  if (count < indexed_) Clear();
  for (; indexed_ < count; ++indexed_)
    reach(indexed_, [&](long long cell) {
      std::vector<std::size_t>& items = Make(cell);
      if (items.empty() || items.back() != indexed_) items.push_back(indexed_);
      return false;
    });
}

void LabelCanvas::Grid::Clear() const {
  for (const std::size_t k : used_) block_[k].clear();
  used_.clear();
  far_.clear();
  indexed_ = 0;
}

namespace {

int CellColumn(long long cell) {
  return static_cast<int>(static_cast<unsigned>(static_cast<unsigned long long>(cell) >> 32));
}
int CellRow(long long cell) {
  return static_cast<int>(static_cast<unsigned>(static_cast<unsigned long long>(cell) & 0xffffffffULL));
}

}  // namespace

const std::vector<std::size_t>* LabelCanvas::Grid::Find(long long cell) const {
  const int column = CellColumn(cell) - left_, row = CellRow(cell) - top_;
  if (column >= 0 && row >= 0 && column < columns_ && row < rows_)
    return &block_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column)];
  if (far_.empty()) return nullptr;
  const auto it = far_.find(cell);
  return it == far_.end() ? nullptr : &it->second;
}

std::vector<std::size_t>& LabelCanvas::Grid::Make(long long cell) const {
  // Enough for a sheet at 600 dpi and a margin round it.
  constexpr long long kMostCells = 1 << 16;
  const int column = CellColumn(cell), row = CellRow(cell);
  const auto inBlock = [&] {
    return column >= left_ && row >= top_ && column - left_ < columns_ && row - top_ < rows_;
  };
  if (!inBlock() && !full_) {
    // Grown by a margin, at least its own size, at once: lest every new
    // cell lay the block out anew.
    const int across = std::max(8, columns_), down = std::max(8, rows_);
    int left = column - across, top = row - down, right = column + 1 + across, bottom = row + 1 + down;
    if (columns_ > 0) {
      left = column < left_ ? left : left_;
      right = column >= left_ + columns_ ? right : left_ + columns_;
      top = row < top_ ? top : top_;
      bottom = row >= top_ + rows_ ? bottom : top_ + rows_;
    }
    const long long cells = (static_cast<long long>(right) - left) * (static_cast<long long>(bottom) - top);
    if (cells <= kMostCells) {
      std::vector<std::vector<std::size_t>> block(static_cast<std::size_t>(cells));
      const int columns = right - left;
      for (std::size_t& k : used_) {
        const int c = left_ + static_cast<int>(k % static_cast<std::size_t>(columns_));
        const int r = top_ + static_cast<int>(k / static_cast<std::size_t>(columns_));
        const std::size_t moved = static_cast<std::size_t>(r - top) * static_cast<std::size_t>(columns) +
                                  static_cast<std::size_t>(c - left);
        block[moved] = std::move(block_[k]);
        k = moved;
      }
      block_ = std::move(block);
      left_ = left;
      top_ = top;
      columns_ = columns;
      rows_ = bottom - top;
    } else {
      full_ = true;
    }
  }
  if (!inBlock()) return far_[cell];
  const std::size_t k =
      static_cast<std::size_t>(row - top_) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column - left_);
  if (block_[k].empty()) used_.push_back(k);
  return block_[k];
}

template <class Test>
bool LabelCanvas::Grid::InCell(long long cell, Test& test) const {
  const std::vector<std::size_t>* items = Find(cell);
  if (!items) return false;
  for (const std::size_t i : *items)
    if (test(i)) return true;
  return false;
}

template <class Test>
bool LabelCanvas::Grid::Any(const vx::PixelRect& box, Test test) const {
  return BoxCells(box, [&](long long cell) { return InCell(cell, test); });
}

template <class Test>
bool LabelCanvas::Grid::Any(vx::PixelPoint a, vx::PixelPoint b, Test test) const {
  return SegmentCells(a, b, [&](long long cell) { return InCell(cell, test); });
}

void LabelCanvas::SyncGrids() const {
  lineGrid_.Sync(lines_.size(), [&](std::size_t i, auto&& cell) { SegmentCells(lines_[i].A, lines_[i].B, cell); });
  endGrid_.Sync(ends_.size(), [&](std::size_t i, auto&& cell) { BoxCells(ends_[i], cell); });
  markGrid_.Sync(markBoxes_.size(), [&](std::size_t i, auto&& cell) { BoxCells(markBoxes_[i].Box, cell); });
  pointGrid_.Sync(marks_.size(), [&](std::size_t i, auto&& cell) { BoxCells({marks_[i].X, marks_[i].Y, marks_[i].X, marks_[i].Y}, cell); });
  measuredGrid_.Sync(measured_.size(),
                     [&](std::size_t i, auto&& cell) { SegmentCells(measured_[i].A, measured_[i].B, cell); });
}

LabelCanvas::LabelCanvas(vx::Canvas& inner)
    : inner_(inner), outer_(dynamic_cast<const LabelCanvas*>(&inner)), ppi_(inner.PixelsPerInch()) {
  Apply(Snapshot(inner), *this);
}

std::optional<vx::PixelRect> LabelCanvas::Within(bool turned) const {
  if (!bounds_ || turned) return bounds_;
  const int pad = DeviceSlack(PixelsPerInch());
  return vx::PixelRect{bounds_->Left + pad, bounds_->Top, bounds_->Right - pad, bounds_->Bottom};
}

std::optional<vx::PixelRect> LabelCanvas::NameBounds() const {
  const std::optional<vx::PixelRect> behind = outer_ ? outer_->NameBounds() : std::nullopt;
  const std::optional<vx::PixelRect> own = Within(false);
  if (!own || !behind) return own ? own : behind;
  const vx::PixelRect& o = *behind;
  const vx::PixelRect both{std::max(own->Left, o.Left), std::max(own->Top, o.Top), std::min(own->Right, o.Right),
                           std::min(own->Bottom, o.Bottom)};
  // A drawing given a place off the one behind keeps to that one's.
  return both.Width() > 0 && both.Height() > 0 ? both : o;
}

LabelCanvas::~LabelCanvas() { Flush(); }

void LabelCanvas::TrialOnly() {
  trial_ = true;
  restore_ = [s = Snapshot(inner_)](vx::Canvas& c) { Apply(s, c); };
}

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
  AddWalls(points, false);
  Hold([=](vx::Canvas& c) { c.Polyline(points); });
}
void LabelCanvas::Polygon(const std::vector<vx::PixelPoint>& points) {
  AddWalls(points, true);
  Hold([=](vx::Canvas& c) { c.Polygon(points); });
}
void LabelCanvas::PolygonWithHoles(const std::vector<vx::PixelPoint>& outer,
                                   const std::vector<std::vector<vx::PixelPoint>>& holes) {
  AddWalls(outer, true);
  for (const auto& hole : holes) AddWalls(hole, true);
  Hold([=](vx::Canvas& c) { c.PolygonWithHoles(outer, holes); });
}

void LabelCanvas::AddWalls(const std::vector<vx::PixelPoint>& points, bool closed, bool sides) {
  if (Pen.Style == vx::PenStyle::Clear || Pen.Style == vx::PenStyle::Dot || Pen.Color == vx::kWhite) return;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) lines_.push_back({points[i], points[i + 1], false, false, sides});
  if (closed && points.size() > 2) lines_.push_back({points.back(), points.front(), false, false, sides});
}

void LabelCanvas::SeamLine(vx::PixelPoint a, vx::PixelPoint b) {
  // A length by a seam reads as the seam's, as by a wall.
  lines_.push_back({a, b, false, false, true, false, true});
  // A canvas behind this one that places labels too keeps off it as well.
  Hold([=](vx::Canvas& c) { print::SeamLine(c, a, b); });
}

void LabelCanvas::LeaderBehind(vx::Canvas& canvas, const Segment& leader) {
  auto* behind = dynamic_cast<LabelCanvas*>(&canvas);
  if (!behind) return;
  behind->lines_.push_back({leader.A, leader.B, false, false, true});
  behind->Hold([leader](vx::Canvas& c) { LeaderBehind(c, leader); });
}

void LabelCanvas::Mark(vx::PixelRect box) {
  ends_.push_back(box);
  Hold([=](vx::Canvas& c) { print::Mark(c, box); });
}

void LabelCanvas::PointMark(vx::PixelPoint p) {
  marks_.push_back(p);
  Hold([=](vx::Canvas& c) { print::PointMark(c, p); });
}

// Two marks a pixel apart are one point drawn twice (a corner of the room
// and of its panel).
bool LabelCanvas::Marked(vx::PixelPoint p) const {
  for (const LabelCanvas* c = this; c; c = c->outer_)
    for (const vx::PixelPoint& m : c->marks_)
      if (std::abs(m.X - p.X) <= 1 && std::abs(m.Y - p.Y) <= 1) return true;
  return false;
}

bool LabelCanvas::ByOwnMark(const vx::PixelRect& box, vx::PixelPoint own) const {
  const long long mine = SquaredDistanceToBox(own, box);
  const auto nearer = [&](vx::PixelPoint m) {
    return SquaredDistanceToBox(m, box) < mine && (std::abs(m.X - own.X) > 1 || std::abs(m.Y - own.Y) > 1);
  };
  // A mark nearer the box than its own lies within that distance of it
  // either way: only the cells round the box are asked, unless they
  // outnumber the marks.
  const int reach = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(mine)))) + 1;
  const vx::PixelRect near{box.Left - reach, box.Top - reach, box.Right + reach, box.Bottom + reach};
  const long long cells = (static_cast<long long>(CellOf(near.Right)) - CellOf(near.Left) + 1) *
                          (static_cast<long long>(CellOf(near.Bottom)) - CellOf(near.Top) + 1);
  for (const LabelCanvas* c = this; c; c = c->outer_) {
    if (cells > static_cast<long long>(c->marks_.size())) {
      if (std::any_of(c->marks_.begin(), c->marks_.end(), nearer)) return false;
      continue;
    }
    c->SyncGrids();
    if (c->pointGrid_.Any(near, [&](std::size_t i) { return nearer(c->marks_[i]); })) return false;
  }
  return true;
}

void LabelCanvas::DimensionLine(vx::PixelPoint a, vx::PixelPoint b) {
  lines_.push_back({a, b, true});
  Hold([=](vx::Canvas& c) {
    if (auto* labels = dynamic_cast<LabelCanvas*>(&c)) labels->DimensionLine(a, b);
  });
}

void LabelCanvas::PanelBox(vx::PixelRect rect) {
  const vx::PixelPoint corners[] = {{rect.Left, rect.Top}, {rect.Right, rect.Top}, {rect.Right, rect.Bottom},
                                    {rect.Left, rect.Bottom}};
  for (int i = 0; i < 4; ++i) lines_.push_back({corners[i], corners[(i + 1) % 4], false, true});
  Hold([=](vx::Canvas& c) { print::PanelBox(c, rect); });
}

bool LabelCanvas::OnLine(const vx::PixelRect& box, const Label* own, vx::PixelPoint shift, bool touching) const {
  const int clear = touching ? 0 : Clearance(PixelsPerInch());
  const vx::PixelRect wide{box.Left - clear, box.Top - clear, box.Right + clear, box.Bottom + clear};
  // A dimension's values read along its line: one written on it (the line
  // lies, within a pixel, on the line the text reads along) stays there, one
  // set beside it may stand as near as the drawing puts it, short of its pen.
  enum class Dimension { Other, On, Beside };
  const auto way = [&](const Segment& s) {
    // A name put by its corner gives no dimension's value.
    if (!own || !s.Dimension || own->Corner) return Dimension::Other;
    const double turn = own->Angle * M_PI / 180, ux = std::cos(turn), uy = -std::sin(turn);
    const double x = own->At.X + shift.X, y = own->At.Y + shift.Y;
    const auto off = [&](vx::PixelPoint p) { return ux * (p.Y - y) - uy * (p.X - x); };
    const double a = off(s.A), b = off(s.B);
    if (std::abs(a) <= 1 && std::abs(b) <= 1) return Dimension::On;
    return std::abs(a - b) <= 1 ? Dimension::Beside : Dimension::Other;
  };
  for (const LabelCanvas* c = this; c; c = c->outer_) {
    c->SyncGrids();
    const bool crossed = c->lineGrid_.Any(wide, [&](std::size_t i) {
      const Segment& s = c->lines_[i];
      const Dimension d = way(s);
      return d != Dimension::On && SegmentCrossesBox(s.A, s.B, d == Dimension::Beside ? box : wide);
    });
    if (crossed || c->endGrid_.Any(wide, [&](std::size_t i) { return BoxesOverlap(wide, c->ends_[i]); })) return true;
  }
  return false;
}
void LabelCanvas::Rectangle(vx::PixelRect rect) {
  // An outlined box (a panel's) is drawn lines; a filled one is a mark or
  // a field.
  if (Brush.Style == vx::BrushStyle::Clear)
    AddWalls({{rect.Left, rect.Top}, {rect.Right, rect.Top}, {rect.Right, rect.Bottom}, {rect.Left, rect.Bottom}}, true,
             false);
  else
    AddMark(rect, false);
  Hold([=](vx::Canvas& c) { c.Rectangle(rect); });
}
void LabelCanvas::Ellipse(vx::PixelRect rect) {
  AddMark(rect, true);
  Hold([=](vx::Canvas& c) { c.Ellipse(rect); });
}

// A filled square or circle of at most 3 mm marks a point: a corner, a
// side's middle.
void LabelCanvas::AddMark(const vx::PixelRect& box, bool round) {
  if (Brush.Style == vx::BrushStyle::Clear || Pen.Style == vx::PenStyle::Clear || Pen.Color == vx::kWhite) return;
  const int most = CmToPixels(0.3, PixelsPerInch());
  if (box.Width() <= 0 || box.Height() <= 0 || box.Width() > most || box.Height() > most ||
      std::abs(box.Width() - box.Height()) > 1)
    return;
  markBoxes_.push_back({box, round});
  widestMark_ = std::max({widestMark_, box.Width(), box.Height()});
}

bool LabelCanvas::OnMark(const vx::PixelRect& box, const std::optional<vx::PixelPoint>& own) const {
  // A device's fonts print a text a pixel or two off the layout's, and one
  // run into a mark hides where the point is: a square is kept a line's
  // clearance off; a dot, which a length stands by at a slant, a quarter
  // millimetre.
  const int margin = std::max(1, PixelsPerInch() / 100);
  const int clear = Clearance(PixelsPerInch());
  const vx::PixelRect wide{box.Left - clear, box.Top - clear, box.Right + clear, box.Bottom + clear};
  for (const LabelCanvas* c = this; c; c = c->outer_) {
    // No mark further off than the widest one's breadth can be in the way.
    const int pad = c->widestMark_ + margin + clear + 1;
    const vx::PixelRect near{box.Left - pad, box.Top - pad, box.Right + pad, box.Bottom + pad};
    c->SyncGrids();
    const bool hit = c->markGrid_.Any(near, [&](std::size_t i) {
      const MarkBox& m = c->markBoxes_[i];
      const vx::PixelPoint centre{(m.Box.Left + m.Box.Right) / 2, (m.Box.Top + m.Box.Bottom) / 2};
      if (own && !m.Round && std::abs(centre.X - own->X) <= 1 && std::abs(centre.Y - own->Y) <= 1) return false;
      if (!m.Round) return BoxesOverlap(wide, m.Box);
      // A dot is round: a text may stand by it at a slant.
      const double dx = std::max({box.Left - centre.X, 0, centre.X - box.Right});
      const double dy = std::max({box.Top - centre.Y, 0, centre.Y - box.Bottom});
      const double reach = m.Box.Width() / 2.0 + margin;
      // Off by as much either way, it is off by more at a slant.
      return dx < reach && dy < reach && std::hypot(dx, dy) < reach;
    });
    if (hit) return true;
  }
  return false;
}

namespace {

// Whether the box stands past any side of the bounds, if any.
bool Past(const vx::PixelRect& box, const std::optional<vx::PixelRect>& b) {
  return b && (box.Left < b->Left || box.Right > b->Right || box.Top < b->Top || box.Bottom > b->Bottom);
}

}  // namespace

bool LabelCanvas::Outside(const vx::PixelRect& box, bool turned) const { return Past(box, Within(turned)); }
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

void LabelCanvas::TextOut(int x, int y, std::string_view text) { AddText(x, y, text, false, 0); }

void LabelCanvas::PlacedText(int x, int y, std::string_view text) {
  AddText(x, y, text, true, 0);
  // Placed already: where its corner is, is not known here.
  labels_.back().Corner.reset();
  // Past this canvas's bounds it is moved in as a corner name is.
  const vx::PixelRect& box = labels_.back().Box;
  labels_.back().Fixed = !Outside(box);
}

void LabelCanvas::SideText(int x, int y, std::string_view text, vx::PixelPoint a, vx::PixelPoint b, int prefer) {
  AddText(x, y, text, false, 0);
  Label& label = labels_.back();
  label.Side = Segment{a, b};
  label.Prefer = prefer;
  measured_.push_back({a, b});
  if (Font.Angle % 360 != 0) return;
  const int points = Font.Size;
  for (int smaller = points - 1; smaller >= kLeastLengthPoints; --smaller) {
    Font.Size = smaller;
    const vx::PixelSize size = TextExtent(text);
    const vx::PixelPoint o = vx::AlignedTextOrigin(x, y, TextAlign, size, GetTextMetrics().Ascent);
    label.Smaller.push_back({smaller, {o.X, o.Y, o.X + size.Width, o.Y + size.Height}});
  }
  Font.Size = points;
}

void LabelCanvas::DimensionValue(int x, int y, std::string_view text, std::vector<ValuePlace> places) {
  AddText(x, y, text, false, 0);
  const std::size_t index = labels_.size() - 1;
  labels_[index].Places = std::move(places);
  labels_[index].Chosen = 0;
  // The line carried on to the value, where the place taken has one.
  Hold([this, index](vx::Canvas& c) {
    const Label& l = labels_[index];
    if (l.Dropped || l.Chosen < 0 || static_cast<std::size_t>(l.Chosen) >= l.Places.size()) return;
    if (const std::optional<Segment>& e = l.Places[static_cast<std::size_t>(l.Chosen)].Extension)
      print::DimensionLine(c, e->A, e->B);
  });
}

void LabelCanvas::AnchoredText(int x, int y, std::string_view text, int offset) {
  AddText(x, y, text, true, offset);
}

void LabelCanvas::StackableText(int x, int y, std::string_view text, std::vector<std::string> lines, bool anchored) {
  // Lines a device draws a pixel taller than measured stay apart.
  const int pitch = DeviceSlack(PixelsPerInch());
  vx::PixelSize stack{};
  for (const std::string& line : lines) {
    const vx::PixelSize size = TextExtent(line);
    stack = {std::max(stack.Width, size.Width), stack.Height + size.Height + (stack.Height > 0 ? pitch : 0)};
  }
  AddText(x, y, text, anchored, 0);
  labels_.back().Stack = std::move(lines);
  labels_.back().StackSize = stack;
}

void LabelCanvas::AddText(int x, int y, std::string_view text, bool anchored, int offset) {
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
  label.Offset = offset;
  label.At = {x, y};
  label.Angle = Font.Angle;
  if (anchored && !turned) label.Corner = vx::PixelPoint{x - offset, y - offset};
  labels_.push_back(label);
  const std::size_t index = labels_.size() - 1;
  Hold([this, x, y, s, index](vx::Canvas& c) {
    const Label& l = labels_[index];
    // Anchored again when drawn on a canvas that places labels too.
    if (l.Dropped) return;
    // A side's length printed smaller, where its own size found no place.
    if (l.Points > 0) c.Font.Size = l.Points;
    if (l.Leader) {
      const vx::CanvasPen pen = c.Pen;
      c.Pen = {vx::kBlack, HairWidth(c)};
      c.Line(l.Leader->A, l.Leader->B);
      LeaderBehind(c, *l.Leader);
      c.Pen = pen;
    }
    if (l.Stacked) {
      // Each line centred in the stack's box, placed already.
      auto* labels = dynamic_cast<LabelCanvas*>(&c);
      int top = l.Box.Top;
      for (const std::string& line : l.Stack) {
        const vx::PixelSize extent = c.TextExtent(line);
        const int left = l.Box.Left + (l.Box.Width() - extent.Width) / 2;
        if (labels) labels->PlacedText(left, top, line);
        else c.TextOut(left, top, line);
        top += extent.Height + DeviceSlack(PixelsPerInch());
      }
    } else if (l.Side && !l.Fixed) {
      print::SideText(c, x + l.Dx, y + l.Dy, s, l.Side->A, l.Side->B, l.Prefer);
    }
    else if (auto* labels = dynamic_cast<LabelCanvas*>(&c); labels && l.Fixed)
      labels->PlacedText(x + l.Dx, y + l.Dy, s);
    else if (l.Anchored && c.Font.Angle % 360 == 0) {
      CornerText(c, x + l.Dx, y + l.Dy, s, l.Dx == 0 && l.Dy == 0 ? l.Offset : 0);
      // Moved here, it still stands for its corner there.
      if (auto* behind = dynamic_cast<LabelCanvas*>(&c)) behind->labels_.back().Corner = l.Corner;
    } else
      c.TextOut(x + l.Dx, y + l.Dy, s);
  });
  isText_.back() = true;
}

// Whether the label says again what the placed one says where it stands:
// the same text over it, for the same side if both measure one (two sides
// of one length are two labels).
bool LabelCanvas::Repeats(const Label& label, const Label& placed) {
  if (placed.Text != label.Text || !BoxesOverlap(label.Box, placed.Box)) return false;
  if (!label.Side || !placed.Side) return true;
  const auto near = [](vx::PixelPoint p, vx::PixelPoint q) {
    return std::abs(p.X - q.X) <= 2 && std::abs(p.Y - q.Y) <= 2;
  };
  const Segment& a = *label.Side;
  const Segment& b = *placed.Side;
  return (near(a.A, b.A) && near(a.B, b.B)) || (near(a.A, b.B) && near(a.B, b.A));
}

bool LabelCanvas::ExtensionClear(const Segment& s, const std::vector<const Label*>& placed) const {
  const int ppi = PixelsPerInch();
  for (const Label* p : placed)
    if (SegmentCrossesBox(s.A, s.B, Spaced(p->Box, ppi))) return false;
  // Through another mark it reads as that dimension going on.
  for (const LabelCanvas* c = this; c; c = c->outer_)
    for (const vx::PixelRect& m : c->ends_)
      if (SegmentCrossesBox(s.A, s.B, m)) return false;
  return true;
}

bool LabelCanvas::SlideTurned(Label& label, const vx::PixelRect& start, int step,
                              const std::function<bool(const vx::PixelRect&)>& hit,
                              const std::vector<const Label*>& placed) const {
  // Where none keeps a line's clearance, one touching a line still lies
  // on none and stands by its span, if it covers no mark.
  const std::vector<ValuePlace> places = label.Places.empty() ? std::vector<ValuePlace>(1) : label.Places;
  const double turn = label.Angle * M_PI / 180;
  const int ux = static_cast<int>(std::lround(std::cos(turn))), uy = -static_cast<int>(std::lround(std::sin(turn)));
  const int length = std::max(start.Width(), start.Height());
  for (const bool touching : {false, true}) {
    for (std::size_t i = 0; i < places.size(); ++i) {
      const ValuePlace& v = places[i];
      if (v.Extension && !ExtensionClear(*v.Extension, placed)) continue;
      for (int k = 0; k == 0 || (v.Slides && k * step < length); ++k)
        for (const int side : {-1, 1}) {
          if (k == 0 && side > 0) continue;
          const int dx = v.Dx + side * k * step * ux, dy = v.Dy + side * k * step * uy;
          const vx::PixelRect box = Moved(start, dx, dy);
          if (Outside(box, true) || hit(box) || OnLine(box, &label, {label.Dx + dx, label.Dy + dy}, touching) ||
              (touching && OnMark(box, std::nullopt)))
            continue;
          label.Box = box;
          label.Dx += dx;
          label.Dy += dy;
          if (!label.Places.empty()) label.Chosen = static_cast<int>(i);
          return true;
        }
    }
  }
  return false;
}

// The nearest free place: rings of growing distance, straight moves (along
// a side, off a corner) before slanting ones; a corner name tries the other
// sides of its corner at each distance too. With no place clear of the lines
// within reach, the nearest one clear of the other texts.
void LabelCanvas::PlaceNear(Label& label, const std::vector<const Label*>& placed) const {
  // Asked of every place tried: the bounds are taken once.
  const std::optional<vx::PixelRect> within = Within(label.Turned);
  const auto outside = [&](const vx::PixelRect& box) { return Past(box, within); };
  // Where the name was put by its corner, before the bounds moved it.
  const vx::PixelRect put = label.Box;
  if (outside(label.Box)) {
    const vx::PixelRect b = *within;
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
  const int ppi = PixelsPerInch();
  const auto hit = [&](const vx::PixelRect& box) {
    const vx::PixelRect spaced = Spaced(box, ppi);
    const vx::PixelRect wide = Spaced({box.Left - gap, box.Top - gap, box.Right + gap, box.Bottom + gap}, ppi);
    return placedGrid_.Any(wide, [&](std::size_t i) {
      const Label* p = placed[i];
      return BoxesOverlap(p->Turned ? wide : spaced, p->Box);
    });
  };
  // A marked corner's name stands by no other mark, where it would read as
  // that corner's.
  const std::optional<vx::PixelPoint> own =
      label.Corner && Marked(*label.Corner) ? label.Corner : std::nullopt;
  const auto stray = [&](const vx::PixelRect& box) { return own && !ByOwnMark(box, *own); };
  const bool onLine = OnLine(label.Box, &label, {label.Dx, label.Dy});
  // A value read along its dimension line keeps to its span, whatever
  // marks it passes.
  const bool onMark = !label.Turned && OnMark(label.Box, label.Corner);
  if (label.Places.empty() && !hit(label.Box) && !onLine && !onMark && !stray(label.Box)) return;
  if (!label.Anchored) {
    for (const Label* p : placed)
      if (Repeats(label, *p)) {
        label.Dropped = true;
        return;
      }
  }
  const vx::PixelRect start = label.Box;
  // A turned label moves along its dimension line in steps of its
  // thickness, not of its length.
  const int step = std::max(1, (label.Turned ? thickness : label.Box.Height()) / 2);
  if (label.Turned && SlideTurned(label, start, step, hit, placed)) return;
  label.Chosen = -1;
  // The other sides of a corner: the name mirrored across it from where it
  // was put, not from where the bounds moved it (mirrored from there it
  // would stand by no corner, or by another).
  std::vector<std::pair<int, int>> bases = {{0, 0}};
  if (label.Anchored && !label.Turned) {
    const int across = start.Width() + 2 * label.Offset, down = start.Height() + 2 * label.Offset;
    const int ox = put.Left - start.Left, oy = put.Top - start.Top;
    bases.insert(bases.end(), {{ox - across, oy}, {ox, oy - down}, {ox - across, oy - down}});
  }
  // A place the steps overshoot into the bounds' edge is tried at that edge
  // too, but only when no step lands on a free place: a room drawn narrower
  // than its label leaves room only along the drawing's edges.
  // By no other mark first, a crew reading a name by the mark nearest it;
  // only where no such place is left, one by another mark, off the lines
  // still. Where marks crowd, the places by its own may lie between the
  // steps: they are tried at half steps too.
  // Where no place keeps a line's clearance, one touching a line still
  // lies on none.
  // A corner's name stands within its own height of the corner first: any
  // further off, a crew reads it as a name of nothing, or of the point
  // nearest it. Where no such place is free it is led to its corner by a
  // leader, and only where none finds a way does it stand off unled.
  struct Tier {
    bool ByOwn, ClearOfLines, AtEdge, Fine, Touching;
    bool Near = false;  // within its height of its corner
    bool Led = false;   // anywhere, by a leader
  };
  // An empty name, naming nothing, takes no leader.
  const bool named = label.Corner && !label.Gap && !label.Text.empty();
  for (const auto& [byOwn, clearOfLines, atEdge, fine, touching, near, led] :
       {Tier{true, true, false, false, false, true}, {true, true, true, false, false, true},
        {true, true, false, true, false, true}, {true, true, false, true, true, true},
        {true, true, false, false, false, false, true}, {true, true, false, false, false},
        {true, true, true, false, false}, {true, true, false, true, false}, {false, true, false, false, false},
        {false, true, true, false, false}, {true, true, false, true, true}, {false, true, false, false, true},
        {true, false, false, false, false}, {false, false, false, false, false}}) {
    if ((near || led) && !named) continue;
    if (led) {
      if (PlaceLed(label, placed)) return;
      continue;
    }
    if (fine && !own && !near) continue;
    if (!byOwn && !own) break;
    // Without lines to keep off, the place it has is as good as any.
    if (!clearOfLines && !hit(start) && (!byOwn || !stray(start))) return;
    if (atEdge && !bounds_) continue;
    // By its own mark a name may go as far as any label: it cannot stray.
    const int unit = fine ? std::max(1, step / 2) : step;
    for (int k = 0; k <= (label.Reach < 0 || byOwn ? kMostSteps : label.Reach); ++k)
      for (const auto& [bx, by] : bases) {
        // Every place of a ring moves at least k steps one way or the other:
        // once that takes the whole box further off the corner than its
        // height, no place of the ring is near it.
        if (near && !atEdge) {
          const vx::PixelRect base = Moved(start, bx, by);
          const vx::PixelPoint c = *label.Corner;
          const int spread = std::max({c.X - base.Left, base.Right - c.X, c.Y - base.Top, base.Bottom - c.Y});
          if (static_cast<long long>(k) * unit - spread > start.Height()) continue;
        }
        for (const auto& [sx, sy] : Ring(k)) {
          int dx = bx + sx * unit;
          int dy = by + sy * unit;
          vx::PixelRect box = Moved(start, dx, dy);
          if (atEdge) {
            if (!outside(box)) continue;
            const auto [ix, iy] = Into(box, *within);
            dx += ix;
            dy += iy;
            box = Moved(start, dx, dy);
          }
          // The mark-distance test last: it asks after the most.
          if ((near && FarFromCorner(label, box)) || outside(box) || hit(box) ||
              (clearOfLines && (OnLine(box, &label, {label.Dx + dx, label.Dy + dy}, touching) ||
                                (!label.Turned && OnMark(box, label.Corner)))) ||
              (byOwn && stray(box)))
            continue;
          label.Box = box;
          label.Dx += dx;
          label.Dy += dy;
          return;
        }
      }
  }
}

namespace {

// How far the box is from the segment: none when it crosses.
double SideDistance(const LabelCanvas::Segment& side, const vx::PixelRect& box) {
  if (SegmentCrossesBox(side.A, side.B, box)) return 0;
  double d = std::sqrt(
      static_cast<double>(std::min(SquaredDistanceToBox(side.A, box), SquaredDistanceToBox(side.B, box))));
  for (const vx::PixelPoint p : {vx::PixelPoint{box.Left, box.Top}, vx::PixelPoint{box.Right, box.Top},
                                 vx::PixelPoint{box.Left, box.Bottom}, vx::PixelPoint{box.Right, box.Bottom}})
    d = std::min(d, Distance(p, side));
  return d;
}

}  // namespace

void LabelCanvas::IndexPlaced(const std::vector<const Label*>& placed) const {
  std::size_t same = 0;
  while (same < placed.size() && same < placedIndexed_.size() && placedIndexed_[same].first == placed[same] &&
         placedIndexed_[same].second == placed[same]->Box)
    ++same;
  if (same < placedIndexed_.size()) {
    placedGrid_.Clear();
    placedIndexed_.clear();
  }
  for (std::size_t i = placedIndexed_.size(); i < placed.size(); ++i) placedIndexed_.push_back({placed[i], placed[i]->Box});
  const int ppi = PixelsPerInch();
  placedGrid_.Sync(placed.size(), [&](std::size_t i, auto&& cell) { BoxCells(Spaced(placed[i]->Box, ppi), cell); });
}

void LabelCanvas::Place(Label& label, const std::vector<const Label*>& placed, bool alone) const {
  IndexPlaced(placed);
  // Where no place reads as its side's alone and no leader is free even so,
  // it stays by its side still, as near another.
  if (label.Side && ((alone && PlaceAlone(label, placed)) || PlaceBySide(label, placed, false) ||
                     PlaceWithLeader(label, placed, false)))
    return;
  if (!label.Stack.empty()) return PlaceStacked(label, placed);
  PlaceNear(label, placed);
}

bool LabelCanvas::PlaceAlone(Label& label, const std::vector<const Label*>& placed, bool acrossSeams) const {
  IndexPlaced(placed);
  // A side whose middle its corners' squares hide is led straight out
  // alone, across a seam too.
  if (acrossSeams) return PlaceWithLeader(label, placed, true, MiddleHidden(*label.Side), true);
  return PlaceBySide(label, placed, true) || PlaceWithLeader(label, placed, true) ||
         PlaceWithLeader(label, placed, true, true) || PlaceWithLeader(label, placed, true, false, false, true);
}

bool LabelCanvas::Clear(const Label& label, const std::vector<const Label*>& placed) const {
  if (Outside(label.Box, label.Turned) || OnLine(label.Box, &label, {label.Dx, label.Dy}) || OnMark(label.Box, label.Corner))
    return false;
  if (label.Corner && Marked(*label.Corner) && !ByOwnMark(label.Box, *label.Corner)) return false;
  if (label.Leader || FarFromCorner(label, label.Box)) return false;
  return !OverText(label.Box, placed);
}

bool LabelCanvas::Unhem(Label& length, const std::vector<const Label*>& placed, const std::vector<Label>& unplaced,
                        bool acrossSeams) {
  const Segment& side = *length.Side;
  const double reach = 3.0 * length.Box.Height();
  // The corner names near the side, nearest first.
  std::vector<std::pair<double, std::size_t>> near;
  for (std::size_t k = 0; k < placed.size(); ++k) {
    const Label& n = *placed[k];
    if (!n.Anchored || n.Turned || n.Fixed || !n.Corner || n.Gap || n.Leader || n.Dropped) continue;
    if (&n < labels_.data() || &n >= labels_.data() + labels_.size()) continue;
    const double d = Distance({(n.Box.Left + n.Box.Right) / 2, (n.Box.Top + n.Box.Bottom) / 2}, side);
    if (d <= reach) near.push_back({d, k});
  }
  std::sort(near.begin(), near.end());
  for (const auto& [d, k] : near) {
    const std::size_t index = static_cast<std::size_t>(placed[k] - labels_.data());
    Label& name = labels_[index];
    std::vector<const Label*> others = placed;
    others.erase(others.begin() + static_cast<std::ptrdiff_t>(k));
    Label moved = length;
    if (!PlaceAlone(moved, others, acrossSeams)) continue;
    others.push_back(&moved);
    // From where it was put: mirrored across its corner from there; off
    // the length's leader too, as off a line.
    if (moved.Leader) lines_.push_back(*moved.Leader);
    Label renamed = unplaced[index];
    Place(renamed, others);
    const bool clear = Clear(renamed, others);
    if (moved.Leader) lines_.pop_back();
    if (!clear) continue;
    name = renamed;
    length = moved;
    return true;
  }
  return false;
}

bool LabelCanvas::PlaceSmaller(Label& label, const std::vector<const Label*>& placed) const {
  for (const auto& [points, box] : label.Smaller) {
    Label small = label;
    small.Box = Moved(box, label.Dx, label.Dy);
    small.Points = points;
    if (!PlaceAlone(small, placed)) continue;
    label = small;
    return true;
  }
  return false;
}

void LabelCanvas::PlaceStacked(Label& label, const std::vector<const Label*>& placed) const {
  Label line = label;
  PlaceNear(line, placed);
  if (!line.Dropped && Free(line, line.Box, {}, placed)) {
    label = line;
    return;
  }
  // The stack's box, its middle where the one line's was put.
  const int width = label.StackSize.Width, height = label.StackSize.Height;
  const vx::PixelRect one = label.Box;
  const int left = one.Left + (one.Width() - width) / 2, top = one.Top + (one.Height() - height) / 2;
  Label stack = label;
  stack.Box = {left, top, left + width, top + height};
  stack.Dx += left - one.Left;
  stack.Dy += top - one.Top;
  stack.Stacked = true;
  PlaceNear(stack, placed);
  label = !stack.Dropped && Free(stack, stack.Box, {}, placed) ? stack : line;
}

bool LabelCanvas::Free(const Label& label, const vx::PixelRect& box, vx::PixelPoint shift,
                       const std::vector<const Label*>& placed) const {
  if (Outside(box, label.Turned) || OnMark(box, std::nullopt) ||
      OnLine(box, &label, {label.Dx + shift.X, label.Dy + shift.Y}))
    return false;
  const vx::PixelRect spaced = Spaced(box, PixelsPerInch());
  return !placedGrid_.Any(spaced, [&](std::size_t i) { return BoxesOverlap(spaced, placed[i]->Box); });
}

bool LabelCanvas::BySide(const vx::PixelRect& box, const Segment& side) const {
  const vx::PixelPoint middle{(box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2};
  const double own = Distance(middle, side);
  const double length = std::hypot(side.B.X - side.A.X, side.B.Y - side.A.Y);
  const auto along = [&](vx::PixelPoint p) {
    return length > 0 &&
           std::abs((side.B.X - side.A.X) * (p.Y - side.A.Y) - (side.B.Y - side.A.Y) * (p.X - side.A.X)) / length <= 1.5;
  };
  // Nearer by a line's clearance, which a device's fonts may take off.
  const int clear = Clearance(PixelsPerInch());
  const int reach = static_cast<int>(std::ceil(own)) + clear + 1;
  const vx::PixelRect near{middle.X - reach, middle.Y - reach, middle.X + reach, middle.Y + reach};
  for (const LabelCanvas* c = this; c; c = c->outer_) {
    c->SyncGrids();
    const auto nearer = [&](const Segment& s) { return !(along(s.A) && along(s.B)) && Distance(middle, s) <= own + clear; };
    if (c->lineGrid_.Any(near, [&](std::size_t i) { return c->lines_[i].Wall && nearer(c->lines_[i]); }) ||
        c->measuredGrid_.Any(near, [&](std::size_t i) { return nearer(c->measured_[i]); }))
      return false;
  }
  return true;
}

void LabelCanvas::PlaceLengthAhead(Label& length, std::vector<const Label*>& placed) {
  if (!(PlaceAlone(length, placed) || PlaceSmaller(length, placed))) return;
  length.Fixed = true;
  placed.push_back(&length);
  if (length.Leader) lines_.push_back(*length.Leader);
}

LabelCanvas::FirstPlaced LabelCanvas::FirstPlacedNow(const std::vector<const Label*>& placed) const {
  FirstPlaced first;
  first.Labels = labels_;
  for (const Label* p : placed)
    first.Placed.push_back(p >= labels_.data() && p < labels_.data() + labels_.size()
                               ? &first.Labels[static_cast<std::size_t>(p - labels_.data())]
                               : p);
  first.Lines = lines_;
  first.Plain.assign(labels_.size(), -1);
  first.Seam.assign(labels_.size(), -1);
  return first;
}

bool LabelCanvas::PlacesFound(FirstPlaced& first, std::size_t i, bool acrossSeams) {
  signed char& found = acrossSeams ? first.Seam[i] : first.Plain[i];
  if (found >= 0) return found > 0;
  // A canvas in front hands a length it cannot place on to the one behind.
  if (acrossSeams && outer_) return (found = 0);
  const auto swap = [&] {
    std::swap(lines_, first.Lines);
    std::swap(lineGrid_, first.LineGrid);
    std::swap(placedGrid_, first.PlacedGrid);
    std::swap(placedIndexed_, first.PlacedIndexed);
  };
  swap();
  Label alone = first.Labels[i], smaller = alone;
  found = acrossSeams ? PlaceAlone(alone, first.Placed, true)
                      : PlaceAlone(alone, first.Placed) || PlaceSmaller(smaller, first.Placed);
  swap();
  return found > 0;
}

bool LabelCanvas::MiddleHidden(const Segment& side) const {
  const vx::PixelPoint middle{(side.A.X + side.B.X) / 2, (side.A.Y + side.B.Y) / 2};
  const int ppi = PixelsPerInch();
  for (const LabelCanvas* c = this; c; c = c->outer_)
    if (std::any_of(c->markBoxes_.begin(), c->markBoxes_.end(),
                    [&](const MarkBox& m) { return !m.Round && InBox(middle, Spaced(m.Box, ppi)); }))
      return true;
  return false;
}

// A length read off the side it stands by: one moved further than two of
// its line heights reads as another's, and gets a leader from its side's
// middle. The nearest free place whose leader crosses no line, mark or
// text: through a wall it would read as a line of the drawing. Where every
// leader would cross a text, one through a text rather than none.
bool LabelCanvas::PlaceWithLeader(Label& label, const std::vector<const Label*>& placed, bool alone,
                                  bool straight, bool acrossSeams, bool underDot) const {
  const Segment& side = *label.Side;
  const vx::PixelPoint middle{(side.A.X + side.B.X) / 2, (side.A.Y + side.B.Y) / 2};
  const int ppi = PixelsPerInch();
  // A side shorter than its marks: a leader from its middle at a slant reads
  // as one to a corner, a name's. Its leader leaves it straight out,
  // pointing at the side between its corners, through those squares.
  const auto covers = [&](const MarkBox& m) {
    return !m.Round && InBox(middle, Spaced(m.Box, ppi));
  };
  const bool hidden = MiddleHidden(side);
  if (hidden && !straight) return false;
  // The side's own dot, where its leader starts.
  std::optional<vx::PixelRect> dot;
  for (const LabelCanvas* c = this; c && underDot && !dot; c = c->outer_)
    for (const MarkBox& m : c->markBoxes_)
      if (m.Round && std::abs((m.Box.Left + m.Box.Right) / 2 - middle.X) <= 2 &&
          std::abs((m.Box.Top + m.Box.Bottom) / 2 - middle.Y) <= 2)
        dot = m.Box;
  // Whether the leader crosses the line under that dot: the dot hides the
  // crossing. Only where no line runs under it is nothing to gain.
  const auto hiddenCrossing = [&](const Segment& leader, const Segment& s) {
    if (!dot) return false;
    const double ax = leader.B.X - leader.A.X, ay = leader.B.Y - leader.A.Y, bx = s.B.X - s.A.X, by = s.B.Y - s.A.Y;
    const double d = ax * by - ay * bx;
    if (d == 0) return false;
    const double t = ((s.A.X - leader.A.X) * by - (s.A.Y - leader.A.Y) * bx) / d;
    const double cx = (dot->Left + dot->Right) / 2.0, cy = (dot->Top + dot->Bottom) / 2.0;
    return std::hypot(leader.A.X + t * ax - cx, leader.A.Y + t * ay - cy) <= dot->Width() / 2.0;
  };
  if (underDot) {
    bool under = false;
    for (const LabelCanvas* c = this; c && dot && !under; c = c->outer_) {
      c->SyncGrids();
      under = c->lineGrid_.Any(*dot, [&](std::size_t i) {
        const Segment& s = c->lines_[i];
        return !s.Crossable && !(Distance(side.A, s) <= 1.5 && Distance(side.B, s) <= 1.5) &&
               Distance(middle, s) <= dot->Width() / 2.0;
      });
    }
    if (!under) return false;
  }
  // A leader crosses no line (but a panel's box), mark or text: through a
  // name it would read as that name's leader, or as a line of the drawing.
  const auto crosses = [&](const Segment& leader) {
    for (const LabelCanvas* c = this; c; c = c->outer_) {
      c->SyncGrids();
      if (c->lineGrid_.Any(leader.A, leader.B, [&](std::size_t i) {
            // Nor does it end by one: so it runs along that line, or stops
            // on it with its length past it. The wall its side lies along it
            // leaves, crossing it at its start.
            const Segment& s = c->lines_[i];
            const bool carries = Distance(side.A, s) <= 1.5 && Distance(side.B, s) <= 1.5;
            return !s.Crossable && ((SegmentsCross(leader.A, leader.B, s.A, s.B) && !carries &&
                                     !(acrossSeams && s.Seam && Steep(leader, s)) && !hiddenCrossing(leader, s)) ||
                                    Distance(leader.B, s) <= Clearance(ppi));
          }) ||
          c->endGrid_.Any(leader.A, leader.B,
                          [&](std::size_t i) { return SegmentCrossesBox(leader.A, leader.B, c->ends_[i]); }))
        return true;
      // Its own side's dot it starts from; one starting by a corner's
      // square reads as that corner's name's leader. Only the marks the
      // leader passes can be crossed; a square over the middle makes it
      // hidden, and is passed.
      if (c->markGrid_.Any(leader.A, leader.B, [&](std::size_t i) {
            const MarkBox& m = c->markBoxes_[i];
            if (covers(m)) return false;
            const vx::PixelPoint centre{(m.Box.Left + m.Box.Right) / 2, (m.Box.Top + m.Box.Bottom) / 2};
            const auto at = [&](vx::PixelPoint p) {
              return std::abs(centre.X - p.X) <= 1 && std::abs(centre.Y - p.Y) <= 1;
            };
            if (hidden && !m.Round && (at(side.A) || at(side.B))) return false;
            return SegmentCrossesBox(leader.A, leader.B, m.Box) &&
                   std::abs((m.Box.Left + m.Box.Right) / 2 - middle.X) +
                           std::abs((m.Box.Top + m.Box.Bottom) / 2 - middle.Y) >
                       2;
          }))
        return true;
    }
    return placedGrid_.Any(leader.A, leader.B, [&](std::size_t i) {
      return SegmentCrossesBox(leader.A, leader.B, Spaced(placed[i]->Box, ppi));
    });
  };
  const vx::PixelRect start = label.Box;
  const int step = std::max(1, start.Height() / 2);
  // A leader shorter than half a text's height reads as a tick on the
  // side, and one leaving it at a slant under 30 degrees as the side run
  // on: neither as a leader. A sheet laid out at the layout's resolution
  // keeps that slant on the coarsest device it is drawn on too, the
  // preview, whose rounding of each end to its own pixels may take up to a
  // pixel of it off across and put one on along.
  const double sideLength = std::hypot(side.B.X - side.A.X, side.B.Y - side.A.Y);
  const double devicePixel = ppi >= kLayoutPpi ? static_cast<double>(ppi) / kPreviewPpi : 0;
  const auto seen = [&](const Segment& l) {
    const double dx = l.B.X - l.A.X, dy = l.B.Y - l.A.Y, length = std::hypot(dx, dy);
    const double across =
        sideLength > 0 ? std::abs(dx * (side.B.Y - side.A.Y) - dy * (side.B.X - side.A.X)) / sideLength : length;
    return length >= step && 2 * (across - 1.5 * devicePixel) >= length + 1.5 * devicePixel;
  };
  // The pixel nearest the side's middle on the box's side of the side, or
  // on it: from the middle rounded across, a leader would cross its side.
  // It depends only on which side of the side the box stands: found once
  // for each.
  std::array<std::optional<vx::PixelPoint>, 3> fromWay;
  const auto from = [&](const vx::PixelRect& box) {
    const double mx = (side.A.X + side.B.X) / 2.0, my = (side.A.Y + side.B.Y) / 2.0;
    const auto turn = [&](double x, double y) {
      const double v = (side.B.X - side.A.X) * (y - side.A.Y) - (side.B.Y - side.A.Y) * (x - side.A.X);
      return (v > 0) - (v < 0);
    };
    const int way = turn((box.Left + box.Right) / 2.0, (box.Top + box.Bottom) / 2.0);
    std::optional<vx::PixelPoint>& known = fromWay[static_cast<std::size_t>(way + 1)];
    if (known) return *known;
    vx::PixelPoint best = middle;
    double nearest = 1e9;
    for (const int x : {static_cast<int>(std::floor(mx)), static_cast<int>(std::ceil(mx))})
      for (const int y : {static_cast<int>(std::floor(my)), static_cast<int>(std::ceil(my))}) {
        const double d = std::hypot(x - mx, y - my);
        if (turn(x, y) * way >= 0 && d < nearest) {
          nearest = d;
          best = {x, y};
        }
      }
    known = best;
    return best;
  };
  // The box, if free: without a leader where it reads as its side's
  // (`close` to it, nearer it than any other), else with one.
  // `toward`: the way a leader from a hidden middle leaves, where not the
  // side's normal. `closeBy`: close where within two of its heights of the
  // side, asked only of a free box.
  const auto take = [&](const vx::PixelRect& box, bool close,
                        std::optional<std::pair<double, double>> toward = std::nullopt, bool closeBy = false) {
    const vx::PixelPoint shift{box.Left - start.Left, box.Top - start.Top};
    if (!Free(label, box, shift, placed)) return false;
    if (closeBy) close = SideDistance(side, box) <= 2 * box.Height();
    const bool near = close && (!alone || BySide(box, side));
    std::optional<Segment> along;
    if (hidden) {
      // Out along the side's normal, the way the box stands.
      const double sx = side.B.X - side.A.X, sy = side.B.Y - side.A.Y, length = std::hypot(sx, sy);
      const double nx = length > 0 ? -sy / length : 0, ny = length > 0 ? sx / length : 0;
      const double way = ((box.Left + box.Right) / 2.0 - middle.X) * nx + ((box.Top + box.Bottom) / 2.0 - middle.Y) * ny;
      const auto [ox, oy] = toward.value_or(std::pair{way < 0 ? -nx : nx, way < 0 ? -ny : ny});
      along = LeaderAlong(from(box), ox, oy, box, ppi);
      if (!along && !near) return false;
    }
    const Segment leader = hidden && along ? *along : LeaderTo(from(box), box, ppi);
    if (!near && (!seen(leader) || crosses(leader))) return false;
    label.Box = box;
    label.Dx += shift.X;
    label.Dy += shift.Y;
    if (!near) label.Leader = leader;
    return true;
  };
  // Straight out from the middle, from a leader's least length on, in steps
  // fine enough to find the gap a small cut-out leaves between its dot and
  // the wall across, which the search's steps round the place written
  // step over.
  if (straight) {
    // A short side's length may slide along it, as long as the leader
    // straight out from its middle still meets it: centred on that leader,
    // by a drawing's edge it would stand past the edge.
    const double length = std::max(1.0, sideLength);
    const double ux = (side.B.X - side.A.X) / length, uy = (side.B.Y - side.A.Y) / length;
    const int reach = hidden ? static_cast<int>(std::abs(ux) * start.Width() + std::abs(uy) * start.Height()) / 2 : 0;
    const int slide = std::max(1, start.Height() / 4);
    const std::vector<vx::PixelRect> row =
        RowPlaces(label, step + Clearance(ppi), 3 * start.Height(), std::max(1, start.Height() / 8), false);
    const double mx = (side.A.X + side.B.X) / 2.0, my = (side.A.Y + side.B.Y) / 2.0;
    // Straight out first; where a line or text closes that way, turned off
    // it, short of the 30 degrees past which a leader from a hidden middle
    // reads as a corner's, from a middle in sight as the side run on.
    for (const double tilt : {0.0, 12.0, -12.0, 25.0, -25.0}) {
      const double c = std::cos(tilt * M_PI / 180), t = std::sin(tilt * M_PI / 180);
      for (const vx::PixelRect& box : row) {
        const double bx = (box.Left + box.Right) / 2.0 - mx, by = (box.Top + box.Bottom) / 2.0 - my;
        const double rx = c * bx - t * by, ry = t * bx + c * by, out = std::max(1.0, std::hypot(bx, by));
        const vx::PixelRect turned = Moved(box, vx::ToPixel(rx - bx), vx::ToPixel(ry - by));
        for (int k = 0; k * slide < reach || k == 0; ++k)
          for (const int sign : {1, -1}) {
            if (k == 0 && sign < 0) continue;
            const vx::PixelRect moved =
                Moved(turned, vx::ToPixel(sign * k * slide * ux), vx::ToPixel(sign * k * slide * uy));
            if (take(moved, false, std::pair{rx / out, ry / out})) return true;
          }
      }
    }
    return false;
  }
  // By its side first; where another side is as near, led from its own.
  for (const vx::PixelRect& box : SidePlaces(label))
    if (take(box, true)) return true;
  for (int k = 1; k <= kMostSteps; ++k)
    for (const auto& [sx, sy] : Ring(k)) {
      const vx::PixelRect box = Moved(start, sx * step, sy * step);
      if (take(box, false, std::nullopt, true)) return true;
    }
  return false;
}

// Rows along the side, nearest first, each from the side's middle out
// towards its ends; the preferred side's rows before the other's. The
// place it was written at comes first.
std::vector<vx::PixelRect> LabelCanvas::SidePlaces(const Label& label) const {
  std::vector<vx::PixelRect> places{label.Box};
  const int h = label.Box.Height();
  const std::vector<vx::PixelRect> rows = RowPlaces(label, Clearance(PixelsPerInch()) + 1, 2 * h, std::max(1, h / 2), true);
  places.insert(places.end(), rows.begin(), rows.end());
  return places;
}

std::vector<vx::PixelRect> LabelCanvas::RowPlaces(const Label& label, int nearest, int furthest, int step,
                                                  bool along) const {
  std::vector<vx::PixelRect> places;
  const Segment& side = *label.Side;
  const double length = std::hypot(side.B.X - side.A.X, side.B.Y - side.A.Y);
  if (length < 1) return places;
  const double ux = (side.B.X - side.A.X) / length, uy = (side.B.Y - side.A.Y) / length, nx = -uy, ny = ux;
  const double mx = (side.A.X + side.B.X) / 2.0, my = (side.A.Y + side.B.Y) / 2.0;
  const int w = label.Box.Width(), h = label.Box.Height();
  const double written =
      ((label.Box.Left + label.Box.Right) / 2.0 - mx) * nx + ((label.Box.Top + label.Box.Bottom) / 2.0 - my) * ny;
  const int first = label.Prefer != 0 ? label.Prefer : written < 0 ? -1 : 1;
  // How far the box's centre stands off its edge nearest the side.
  const double reach = std::abs(nx) * w / 2.0 + std::abs(ny) * h / 2.0;
  const int shift = std::max(1, h / 2);
  for (const int way : {first, -first})
    for (int gap = nearest; gap <= furthest; gap += step)
      for (int k = 0; k == 0 || (along && k * shift <= length / 2); ++k)
        for (const int sign : {1, -1}) {
          if (k == 0 && sign < 0) continue;
          const double t = sign * k * shift;
          const double cx = mx + way * nx * (gap + reach) + ux * t, cy = my + way * ny * (gap + reach) + uy * t;
          const int left = vx::ToPixel(cx - w / 2.0), top = vx::ToPixel(cy - h / 2.0);
          places.push_back({left, top, left + w, top + h});
        }
  return places;
}

bool LabelCanvas::PlaceBySide(Label& label, const std::vector<const Label*>& placed, bool alone) const {
  const auto free = [&](const vx::PixelRect& box) {
    const int dx = box.Left - label.Box.Left, dy = box.Top - label.Box.Top;
    return Free(label, box, {dx, dy}, placed) && (!alone || BySide(box, *label.Side));
  };
  if (free(label.Box)) return true;
  // A length printed already where it would go is printed once.
  for (const Label* p : placed)
    if (Repeats(label, *p)) return false;
  for (const vx::PixelRect& box : SidePlaces(label)) {
    if (!free(box)) continue;
    label.Dx += box.Left - label.Box.Left;
    label.Dy += box.Top - label.Box.Top;
    label.Box = box;
    return true;
  }
  return false;
}

void LabelCanvas::RoundOutlineNames(const std::vector<vx::PixelPoint>& corners, const std::vector<std::string>& names,
                                    const std::vector<bool>& keep, vx::PixelPoint centre, int gap, bool listed) {
  RoundNames g;
  g.At = corners;
  g.Names = names;
  g.Keep = keep;
  g.Keep.resize(names.size(), false);
  g.Centre = centre;
  g.Gap = gap;
  g.Points = Font.Size;
  g.Listed = listed;
  const State s = Snapshot(*this);
  g.Style = [s](vx::Canvas& c) { Apply(s, c); };
  roundNames_.push_back(std::move(g));
}

// Out of the outline, in rows: the first `gap` off the corner, the next
// beyond it, reached by a leader; then, `inward`, the same rows in. Free means within the bounds, off every
// line, text and leader placed so far.
// Out of the outline at corner i: straight from the centre.
std::pair<double, double> LabelCanvas::Outward(const RoundNames& g, std::size_t i) const {
  const double ux = g.At[i].X - g.Centre.X, uy = g.At[i].Y - g.Centre.Y;
  const double length = std::hypot(ux, uy);
  if (length < 1) return {0, -1};
  return {ux / length, uy / length};
}

// Which way along the outline, across `out`, the next corner lies.
int LabelCanvas::Ahead(const RoundNames& g, std::size_t i, std::pair<double, double> out) {
  const vx::PixelPoint& a = g.At[i];
  const vx::PixelPoint& b = g.At[(i + 1) % g.At.size()];
  return (b.X - a.X) * -out.second + (b.Y - a.Y) * out.first < 0 ? -1 : 1;
}

std::vector<LabelCanvas::NamePlace> LabelCanvas::NamePlaces(vx::PixelPoint at, std::pair<double, double> out,
                                                            vx::PixelSize size, int gap, int rows, bool inward) const {
  const double ux = out.first, uy = out.second;
  // Half the box's depth along the way out.
  const double reach = std::abs(ux) * size.Width / 2 + std::abs(uy) * size.Height / 2;
  // The first row keeps as far off the outline as a label keeps off a line.
  const int first = gap + Clearance(PixelsPerInch());
  const auto box = [&](double d) {
    const int left = vx::ToPixel(at.X + ux * (d + reach) - size.Width / 2.0);
    const int top = vx::ToPixel(at.Y + uy * (d + reach) - size.Height / 2.0);
    return vx::PixelRect{left, top, left + size.Width, top + size.Height};
  };
  std::vector<NamePlace> places;
  for (const int side : {1, -1}) {
    if (side < 0 && !inward) break;
    for (int row = 0; row < rows; ++row) {
      // In, the box's far side stands where its near side stands out.
      const double d = first + row * (2 * reach + gap), at0 = side > 0 ? d : -d - 2 * reach;
      places.push_back({box(at0), std::nullopt});
      if (row > 0)
        places.back().Leader = LeaderTo(at, places.back().Box, PixelsPerInch());
    }
  }
  return places;
}

std::vector<LabelCanvas::NamePlace> LabelCanvas::FannedPlaces(vx::PixelPoint at, std::pair<double, double> out,
                                                              vx::PixelSize size, int gap, int ahead) const {
  const double ux = out.first, uy = out.second;
  const double reach = std::abs(ux) * size.Width / 2 + std::abs(uy) * size.Height / 2;
  const int first = gap + Clearance(PixelsPerInch());
  const double step = std::max(1, size.Height / 2);
  struct Candidate {
    double Cost;
    NamePlace Place;
  };
  std::vector<Candidate> all;
  for (const int side : {1, -1})
    for (int row = 0; row < kFanRows; ++row)
      for (int k = -kFanSteps; k <= kFanSteps; ++k) {
        const double d = first + row * (2 * reach + gap), middle = side > 0 ? d + reach : -d - reach;
        const double cx = at.X + ux * middle - uy * k * step, cy = at.Y + uy * middle + ux * k * step;
        const int left = vx::ToPixel(cx - size.Width / 2.0), top = vx::ToPixel(cy - size.Height / 2.0);
        const vx::PixelRect box{left, top, left + size.Width, top + size.Height};
        NamePlace place{box, std::nullopt};
        if (row > 0 || k != 0) place.Leader = LeaderTo(at, box, PixelsPerInch());
        // Nearest first, but a place back along the outline counts double:
        // the names before have taken those, and one put among them would
        // leave the next no way out. The inside only when no place out is
        // left.
        const double far = std::hypot(cx - at.X, cy - at.Y) * (k * ahead < 0 ? 2 : 1);
        all.push_back({(side > 0 ? 0 : 1e9) + far, place});
      }
  std::stable_sort(all.begin(), all.end(), [](const Candidate& a, const Candidate& b) { return a.Cost < b.Cost; });
  std::vector<NamePlace> places;
  for (const Candidate& c : all) places.push_back(c.Place);
  return places;
}

std::optional<LabelCanvas::NamePlace> LabelCanvas::FreeNamePlace(const std::vector<NamePlace>& places,
                                                                 const std::vector<NamePlace>& taken, int near,
                                                                 vx::PixelPoint own, bool clearOfMarks,
                                                                 bool acrossLeaders) const {
  const std::optional<vx::PixelRect> bounds = NameBounds();
  const bool marked = Marked(own);
  const int ppi = PixelsPerInch();
  const int clear = Clearance(ppi);
  const auto hits = [&](const vx::PixelRect& box, const std::optional<Segment>& leader) {
    if (bounds && (box.Left < bounds->Left || box.Right > bounds->Right || box.Top < bounds->Top ||
                   box.Bottom > bounds->Bottom))
      return true;
    if (OnLine(box) || OnMark(box, own)) return true;
    // A leader's end is read as pointing to the name nearest it: its own.
    // Aimed at a name's corner, it would end as near a name beside that
    // corner.
    const auto strays = [&](const Segment& l, const vx::PixelRect& its, const vx::PixelRect& other) {
      return SquaredDistanceToBox(l.B, other) <= SquaredDistanceToBox(l.B, its);
    };
    const auto against = [&](const vx::PixelRect& other, const std::optional<Segment>& otherLeader) {
      return BoxesOverlap(Spaced(box, ppi), other) || (leader && strays(*leader, box, other)) ||
             (otherLeader && strays(*otherLeader, other, box)) ||
             (otherLeader && SegmentCrossesBox(otherLeader->A, otherLeader->B, Spaced(box, ppi))) ||
             (leader && SegmentCrossesBox(leader->A, leader->B, Spaced(other, ppi))) ||
             (leader && otherLeader && !acrossLeaders &&
              SegmentsCross(leader->A, leader->B, otherLeader->A, otherLeader->B));
    };
    for (const NamePlace& t : taken)
      if (against(t.Box, t.Leader)) return true;
    // A value read along its dimension line keeps by its span: names give
    // way to it, their leaders a line's clearance off it all round, as it
    // keeps off a line (a canvas behind, placing it again, would move it).
    for (const LabelCanvas* c = this; c; c = c->outer_)
      for (const Label& l : c->labels_) {
        if (!l.Fixed && !l.Turned) continue;
        if (against(l.Box, std::nullopt)) return true;
        const vx::PixelRect kept{l.Box.Left - clear, l.Box.Top - clear, l.Box.Right + clear, l.Box.Bottom + clear};
        if (l.Turned && leader && SegmentCrossesBox(leader->A, leader->B, kept)) return true;
      }
    // A leader crosses no wall or seam: it would read as a line of the
    // drawing.
    // One passing within `near` of the corner is left be: a contour drawn
    // twice (the room and its film) runs that close along the outline.
    // Nor does it run along one, its middle and end as near it as a text
    // keeps off a line: it would read as that line.
    if (leader)
      for (const LabelCanvas* c = this; c; c = c->outer_) {
        const vx::PixelPoint middle{(leader->A.X + leader->B.X) / 2, (leader->A.Y + leader->B.Y) / 2};
        for (const Segment& s : c->lines_) {
          if (!s.Crossable && !(acrossLeaders && s.Leader) && SegmentsCross(leader->A, leader->B, s.A, s.B) &&
              Distance(leader->A, s) > near)
            return true;
          if (Distance(leader->B, s) <= clear && Distance(middle, s) <= clear) return true;
        }
        // Through a dimension's mark it reads as the dimension going on.
        // Kept a line's clearance off it: drawn at another resolution, a
        // leader grazing a mark runs into it.
        for (const vx::PixelRect& m : c->ends_)
          if (SegmentCrossesBox(leader->A, leader->B, {m.Left - clear, m.Top - clear, m.Right + clear, m.Bottom + clear}))
            return true;
        // Through another corner's mark it reads as led to that corner; it
        // starts in its own.
        if (clearOfMarks)
          for (const MarkBox& m : c->markBoxes_) {
            if (!InBox(leader->A, m.Box) && SegmentCrossesBox(leader->A, leader->B, m.Box)) return true;
          }
      }
    // Without a leader only nearness ties a name to its corner.
    return !leader && marked && !ByOwnMark(box, own);
  };
  for (const NamePlace& place : places)
    if (!hits(place.Box, place.Leader)) return place;
  return std::nullopt;
}

// The names in their order along the outline, on a ring round it of one,
// two or three tiers, every second or third name on the tier beyond with its
// leader between the names within: each wanted where a run of crowded names,
// spread both ways, leaves it room, and set as far on from there as the
// name before on its tier leaves free; where the drawing's edge cuts the
// ring, along the edge. The ring nearest the outline, of the fewest tiers,
// on which all stand clear; none when none is. Corners and names in one
// order round the centre join by leaders that do not cross.
std::optional<std::vector<LabelCanvas::NamePlace>> LabelCanvas::RingPlaces(
    const RoundNames& g, const std::vector<std::size_t>& named, const std::vector<vx::PixelSize>& sizes,
    const std::vector<NamePlace>& taken0, std::vector<std::optional<NamePlace>>* partial) const {
  const std::size_t n = named.size();
  if (n < 3) return std::nullopt;
  const std::optional<vx::PixelRect> bounds = NameBounds();
  const double cx = g.Centre.X, cy = g.Centre.Y;
  // The bearings of the corners, unwrapped to rise along the outline.
  std::vector<double> bearing(n);
  for (std::size_t j = 0; j < n; ++j) bearing[j] = std::atan2(g.At[named[j]].Y - cy, g.At[named[j]].X - cx);
  double turn = 0;
  for (std::size_t j = 0; j < n; ++j) turn += std::remainder(bearing[(j + 1) % n] - bearing[j], 2 * M_PI);
  const double sense = turn < 0 ? -1 : 1;
  std::vector<double> up(n);
  for (std::size_t j = 0; j < n; ++j) up[j] = sense * bearing[j];
  // Start after the widest gap between bearings.
  std::size_t start = 0;
  double widest = -1;
  for (std::size_t j = 0; j < n; ++j) {
    const double gap = std::fmod(up[(j + 1) % n] - up[j] + 4 * M_PI, 2 * M_PI);
    if (gap > widest) {
      widest = gap;
      start = (j + 1) % n;
    }
  }
  // The outline's distance from the centre at a bearing.
  const auto radius = [&](double phi) {
    const double dx = std::cos(phi), dy = std::sin(phi);
    double best = 0;
    for (std::size_t i = 0; i < g.At.size(); ++i) {
      const vx::PixelPoint& a = g.At[i];
      const vx::PixelPoint& b = g.At[(i + 1) % g.At.size()];
      const double ax = a.X - cx, ay = a.Y - cy, ex = b.X - a.X, ey = b.Y - a.Y;
      const double den = dx * ey - dy * ex;
      if (std::abs(den) < 1e-12) continue;
      const double t = (ax * ey - ay * ex) / den, u = (ax * dy - ay * dx) / den;
      if (t > 0 && u >= 0 && u <= 1) best = std::max(best, t);
    }
    return best;
  };
  const int first = g.Gap + Clearance(PixelsPerInch());
  const double step = M_PI / 720;
  int broadest = 1, tallest = 1;
  for (const vx::PixelSize& size : sizes) {
    broadest = std::max(broadest, size.Width);
    tallest = std::max(tallest, size.Height);
  }
  const int rowDepth = tallest + g.Gap;
  const int pad = Clearance(PixelsPerInch());
  // Rings out past the drawing's edge on every side would only run along it.
  int rows = 4 * kFanRows;
  if (bounds) {
    int lo = g.At[0].X, hi = lo, top = g.At[0].Y, bottom = top;
    for (const vx::PixelPoint& p : g.At) {
      lo = std::min(lo, p.X);
      hi = std::max(hi, p.X);
      top = std::min(top, p.Y);
      bottom = std::max(bottom, p.Y);
    }
    const int room = std::max({lo - bounds->Left, bounds->Right - hi, top - bounds->Top, bounds->Bottom - bottom});
    rows = std::clamp((room - first) / std::max(1, rowDepth) + 1, 1, rows);
  }
  // The names laid on the ring of `tiers` tiers `row` rows out, in turn
  // from the start, up to the first that finds no place; or, `skip` given,
  // past as many as that, each looked for only as far on as the next two on
  // its tier want.
  struct Laid {
    std::vector<std::optional<NamePlace>> Places;
    std::size_t Placed = 0;
  };
  const auto lay = [&](int row, int tiers, std::size_t skip) {
    const double d = first + row * rowDepth;
    // A tier stands beyond the widest name of the one before it.
    const auto depth = [&](std::size_t tier, double ux, double uy) {
      return static_cast<double>(tier) * (std::abs(ux) * broadest + std::abs(uy) * tallest + g.Gap);
    };
    const auto centreAt = [&](double phi, std::size_t j, std::size_t tier) {
      const double a = sense * phi, ux = std::cos(a), uy = std::sin(a);
      const double reach = std::abs(ux) * sizes[j].Width / 2 + std::abs(uy) * sizes[j].Height / 2;
      const double r = radius(a) + d + depth(tier, ux, uy) + reach;
      return std::pair{cx + ux * r, cy + uy * r};
    };
    // How far round each name needs from the next, as an angle: its
    // breadth along the ring and, on each tier, room for the leaders of
    // the tiers beyond to pass between.
    std::vector<double> need(n, 0);
    for (std::size_t j = 0; j < n; ++j) {
      const std::size_t tier = j % static_cast<std::size_t>(tiers);
      const double h = step;
      const auto [x0, y0] = centreAt(up[j] - h, j, tier);
      const auto [x1, y1] = centreAt(up[j] + h, j, tier);
      const double along = std::hypot(x1 - x0, y1 - y0) / (2 * h);
      if (!(along > 0)) continue;
      const double tx = (x1 - x0) / (2 * h * along), ty = (y1 - y0) / (2 * h * along);
      const double breadth = std::abs(tx) * sizes[j].Width + std::abs(ty) * sizes[j].Height + 2 * pad;
      need[j] = (breadth + (tiers - 1) * (2 * pad + 2)) / tiers / along;
    }
    std::vector<double> wanted(n), gaps(n);
    for (std::size_t k = 0; k < n; ++k) {
      wanted[k] = up[(start + k) % n];
      while (k > 0 && wanted[k] < wanted[0]) wanted[k] += 2 * M_PI;
      gaps[k] = need[(start + k) % n];
    }
    const std::vector<double> from = Spread(wanted, gaps);
    std::vector<NamePlace> taken = taken0;
    Laid laid;
    laid.Places.resize(n);
    // Each tier keeps its names in order round the outline.
    std::vector<double> tierPhi(static_cast<std::size_t>(tiers), -1e9);
    const double end = from[0] + 2 * M_PI;
    bool all = true;
    std::size_t skipped = 0;
    for (std::size_t k = 0; k < n && (all || skipped < skip); ++k) {
      const std::size_t j = (start + k) % n;
      const std::size_t tier = k % static_cast<std::size_t>(tiers);
      double& phi = tierPhi[tier];
      const double before = phi;
      phi = std::max(phi, from[k]);
      const std::size_t ahead = k + 2 * static_cast<std::size_t>(tiers);
      const double stop = skip && ahead < n ? std::max(from[ahead], phi + step) : end;
      bool placed = false;
      for (; phi < stop; phi += step) {
        const auto [mx, my] = centreAt(phi, j, tier);
        const int left = vx::ToPixel(mx - sizes[j].Width / 2.0);
        const int top = vx::ToPixel(my - sizes[j].Height / 2.0);
        vx::PixelRect box{left, top, left + sizes[j].Width, top + sizes[j].Height};
        // Where the drawing's edge cuts the ring, the names run along it.
        if (bounds) {
          const auto [dx, dy] = Into(box, *bounds);
          box = Moved(box, dx, dy);
        }
        const vx::PixelPoint at = g.At[named[j]];
        const vx::PixelPoint tip{std::clamp(at.X, box.Left, box.Right), std::clamp(at.Y, box.Top, box.Bottom)};
        NamePlace place{box, std::nullopt};
        if (std::hypot(tip.X - at.X, tip.Y - at.Y) > first + 1) place.Leader = LeaderTo(at, box, PixelsPerInch());
        if (FreeNamePlace({place}, taken, first, at)) {
          laid.Places[j] = place;
          taken.push_back(place);
          placed = true;
          break;
        }
      }
      all = all && placed;
      laid.Placed += all;
      // One left out leaves its tier's way on as it was.
      if (!placed) {
        phi = before;
        ++skipped;
      }
    }
    return laid;
  };
  // Each ring by how far it went.
  std::vector<std::tuple<std::size_t, int, int>> went;
  for (int row = 0; row < rows; ++row)
    for (int tiers = 1; tiers <= kRingTiers; ++tiers) {
      Laid laid = lay(row, tiers, 0);
      if (laid.Placed == n) {
        std::vector<NamePlace> places;
        for (const std::optional<NamePlace>& p : laid.Places) places.push_back(*p);
        return places;
      }
      went.emplace_back(laid.Placed, row, tiers);
    }
  // None holds them all: of those that went furthest, the one that holds
  // most, past those it leaves.
  if (!partial) return std::nullopt;
  std::stable_sort(went.begin(), went.end(), [](const auto& a, const auto& b) { return std::get<0>(a) > std::get<0>(b); });
  went.resize(std::min<std::size_t>(went.size(), kPartialRings));
  std::size_t most = 0;
  for (const auto& [placed, row, tiers] : went) {
    Laid laid = lay(row, tiers, n - most);
    const auto held = static_cast<std::size_t>(
        std::count_if(laid.Places.begin(), laid.Places.end(), [](const auto& p) { return p.has_value(); }));
    if (held > most) {
      most = held;
      *partial = std::move(laid.Places);
    }
  }
  return std::nullopt;
}

void LabelCanvas::AddPlacedName(const NamePlace& place, const std::string& text, const RoundNames& g, int points,
                                vx::PixelPoint at) {
  Label l;
  l.Op = ops_.size();
  l.Text = text;
  l.Box = place.Box;
  l.Anchored = true;
  l.Fixed = true;
  // Its leader known to the names placed after it, lest one stand nearer
  // the leader's end than it does; its corner and gap, lest a name fenced
  // in by it find no way out while it may move.
  l.Leader = place.Leader;
  l.Corner = at;
  l.Gap = g.Gap;
  labels_.push_back(l);
  const std::size_t index = labels_.size() - 1;
  roundLabels_.push_back({index, roundOutlines_.size() - 1, false});
  if (place.Leader) lines_.push_back(*place.Leader);
  // Its leader as it stands when drawn: a name led out later gets one.
  ops_.push_back([this, index, style = g.Style](vx::Canvas& c) {
    const Label& label = labels_[index];
    if (label.Dropped || !label.Leader) return;
    style(c);
    c.Pen = {vx::kBlack, HairWidth(c)};
    c.Line(label.Leader->A, label.Leader->B);
    LeaderBehind(c, *label.Leader);
  });
  isText_.push_back(false);
  ops_.push_back([this, index, style = g.Style, points](vx::Canvas& c) {
    const Label& label = labels_[index];
    if (label.Dropped) return;
    style(c);
    c.Font.Size = points;
    c.TextAlign = vx::kAlignLeft | vx::kAlignTop;
    auto* labels = dynamic_cast<LabelCanvas*>(&c);
    if (labels && label.Fixed) {
      labels->PlacedText(label.Box.Left, label.Box.Top, label.Text);
    } else if (labels && label.Corner) {
      // One moved off its row is moved on there as a corner name, by its
      // corner.
      labels->AnchoredText(label.Box.Left, label.Box.Top, label.Text);
      labels->labels_.back().Corner = label.Corner;
    } else {
      c.TextOut(label.Box.Left, label.Box.Top, label.Text);
    }
  });
  isText_.push_back(true);
}

bool LabelCanvas::OverText(const vx::PixelRect& box, const std::vector<const Label*>& placed) const {
  const vx::PixelRect spaced = Spaced(box, PixelsPerInch());
  return std::any_of(placed.begin(), placed.end(), [&](const Label* p) { return BoxesOverlap(spaced, p->Box); });
}

bool LabelCanvas::FarFromCorner(const Label& label, const vx::PixelRect& box) {
  const long long h = box.Height();
  return label.Corner && SquaredDistanceToBox(*label.Corner, box) > h * h;
}

bool LabelCanvas::OnRoundOutline(const Label& l) const {
  if (!l.Anchored || l.Turned || l.Fixed || l.Gap || l.Side || !l.Stack.empty() || !l.Corner) return false;
  const vx::PixelPoint p = *l.Corner;
  return std::any_of(roundNames_.begin(), roundNames_.end(), [&](const RoundNames& g) {
    for (std::size_t i = 0; i < g.At.size(); ++i) {
      const vx::PixelPoint a = g.At[i], b = g.At[(i + 1) % g.At.size()];
      if (Distance(p, {a, b}) <= 1 && std::hypot(p.X - a.X, p.Y - a.Y) > 1 && std::hypot(p.X - b.X, p.Y - b.Y) > 1)
        return true;
    }
    return false;
  });
}

bool LabelCanvas::PlaceLed(Label& label, const std::vector<const Label*>& placed) const {
  const vx::PixelPoint at = *label.Corner;
  const int ppi = PixelsPerInch();
  const int w = label.Box.Width(), h = label.Box.Height();
  std::vector<vx::PixelPoint>& moves = ledPlaces_[{w, h}];
  if (moves.empty()) {
    const int step = std::max(1, h / 2), reach = kMostSteps * step;
    std::vector<std::pair<long long, vx::PixelPoint>> boxes;
    for (int top = -reach; top <= reach; top += step)
      for (int left = -reach; left <= reach; left += step) {
        const vx::PixelRect box{left, top, left + w, top + h};
        if (FarFromCorner(label, Moved(box, at.X, at.Y))) boxes.push_back({SquaredDistanceToBox({0, 0}, box), {left, top}});
      }
    std::stable_sort(boxes.begin(), boxes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : boxes) moves.push_back(entry.second);
  }
  std::vector<NamePlace> taken;
  for (const Label* p : placed) taken.push_back({p->Box, p->Leader});
  const int near = label.Offset + Clearance(ppi);
  for (const vx::PixelPoint& move : moves) {
    const vx::PixelRect box{at.X + move.X, at.Y + move.Y, at.X + move.X + w, at.Y + move.Y + h};
    const vx::PixelRect spaced = Spaced(box, ppi);
    // The cheap tests first: most places near a crowded corner are taken.
    if (Outside(box) || OnLine(box) || OnMark(box, at) ||
        placedGrid_.Any(spaced, [&](std::size_t i) { return BoxesOverlap(spaced, placed[i]->Box); }))
      continue;
    const std::optional<NamePlace> place = FreeNamePlace({{box, LeaderTo(at, box, ppi)}}, taken, near, at, true);
    if (!place) continue;
    label.Dx += box.Left - label.Box.Left;
    label.Dy += box.Top - label.Box.Top;
    label.Box = box;
    label.Leader = place->Leader;
    // Placed for good: a label canvas behind keeps it there, by its leader.
    label.Fixed = true;
    return true;
  }
  return false;
}

bool LabelCanvas::LeadOut(Label& l, const std::vector<const Label*>& placed, bool acrossLeaders, bool theirLeaders) {
  const vx::PixelPoint at = *l.Corner;
  const std::optional<vx::PixelRect> bounds = NameBounds();
  if (!bounds) return false;
  std::vector<NamePlace> taken;
  for (const Label* p : placed) taken.push_back({p->Box, theirLeaders ? p->Leader : std::nullopt});
  // Anywhere in the drawing's bounds, nearest first: the names about it
  // took the places its fan reaches.
  const int w = l.Box.Width(), h = l.Box.Height(), step = std::max(1, h / 2);
  std::vector<std::pair<long long, NamePlace>> all;
  for (int top = bounds->Top; top + h <= bounds->Bottom; top += step)
    for (int left = bounds->Left; left + w <= bounds->Right; left += step) {
      const vx::PixelRect box{left, top, left + w, top + h};
      all.push_back({SquaredDistanceToBox(at, box), {box, LeaderTo(at, box, PixelsPerInch())}});
    }
  std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<NamePlace> places;
  for (const auto& [d, p] : all) places.push_back(p);
  const std::optional<NamePlace> place =
      FreeNamePlace(places, taken, *l.Gap + Clearance(PixelsPerInch()), at, false, acrossLeaders);
  if (!place) return false;
  l.Dx += place->Box.Left - l.Box.Left;
  l.Dy += place->Box.Top - l.Box.Top;
  l.Box = place->Box;
  // Placed for good: a label canvas behind keeps it there, by its leader.
  l.Fixed = true;
  l.Leader = place->Leader;
  if (l.Leader) lines_.push_back(*l.Leader);
  return true;
}

bool LabelCanvas::LeadOutAmong(Label& l, const std::vector<const Label*>& placed) {
  // The names of the corners about its own, nearest first.
  std::vector<std::pair<long long, Label*>> about;
  for (Label& n : labels_)
    if (&n != &l && n.Fixed && n.Gap && !n.Dropped) {
      const long long dx = n.Corner->X - l.Corner->X, dy = n.Corner->Y - l.Corner->Y;
      about.push_back({dx * dx + dy * dy, &n});
    }
  std::stable_sort(about.begin(), about.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // Where a name's corner lies along its outline: its index there.
  const auto along = [&](const Label& n) {
    for (const RoundLabel& r : roundLabels_) {
      if (&labels_[r.Label] != &n) continue;
      const std::vector<vx::PixelPoint>& outline = roundOutlines_[r.Outline];
      return std::find(outline.begin(), outline.end(), *n.Corner) - outline.begin();
    }
    return std::ptrdiff_t{0};
  };
  const std::vector<Segment> lines = lines_;
  const auto same = [](const Segment& a, const Segment& b) { return a.A == b.A && a.B == b.B; };
  for (const std::size_t fence : kFences) {
    if (fence > about.size()) break;
    std::vector<Label*> moving{&l};
    for (std::size_t k = 0; k < fence; ++k) moving.push_back(about[k].second);
    // Led out in turn along the outline, as a fan: each leader keeps to
    // its side of the one before.
    std::stable_sort(moving.begin(), moving.end(), [&](const Label* a, const Label* b) { return along(*a) < along(*b); });
    std::vector<Label> was;
    for (const Label* m : moving) was.push_back(*m);
    // Unfixed, they stand in the way of none of them.
    for (Label* m : moving) m->Fixed = false;
    std::vector<const Label*> others;
    for (const Label* p : placed)
      if (std::find(moving.begin(), moving.end(), p) == moving.end()) others.push_back(p);
    lines_.clear();
    for (const Segment& s : lines)
      if (std::none_of(moving.begin(), moving.end(), [&](const Label* m) { return m->Leader && same(*m->Leader, s); }))
        lines_.push_back(s);
    lineGrid_.Clear();
    bool all = true;
    for (Label* m : moving) {
      if (!LeadOut(*m, others, false, true) && !LeadOut(*m, others, true, true)) {
        all = false;
        break;
      }
      others.push_back(m);
    }
    if (all) return true;
    for (std::size_t k = 0; k < moving.size(); ++k) *moving[k] = was[k];
    lines_ = lines;
    lineGrid_.Clear();
  }
  return false;
}

void LabelCanvas::PlaceRoundNames(const RoundNames& g, const std::vector<vx::PixelPoint>& ahead, bool leftovers) {
  roundOutlines_.push_back(g.At);
  std::vector<std::size_t> named;
  for (std::size_t i = 0; i < g.Names.size() && i < g.At.size(); ++i)
    if (!g.Names[i].empty()) named.push_back(i);
  if (named.empty()) return;
  // The names of the corners ahead first, then the rest round the outline.
  std::vector<std::size_t> order;
  for (const bool first : {true, false})
    for (std::size_t j = 0; j < named.size(); ++j)
      if ((std::find(ahead.begin(), ahead.end(), g.At[named[j]]) != ahead.end()) == first) order.push_back(j);
  const std::optional<vx::PixelRect> bounds = NameBounds();
  const auto measure = [&](int points) {
    g.Style(inner_);
    inner_.Font.Size = points;
    std::vector<vx::PixelSize> sizes;
    for (std::size_t i : named) sizes.push_back(inner_.TextExtent(g.Names[i]));
    return sizes;
  };
  // Those with no free place stay by their corners, where what they cover
  // is seen on the page: wandering off, a name would stand for another
  // corner.
  const auto commit = [&](const std::vector<std::pair<std::size_t, NamePlace>>& chosen,
                          const std::vector<std::size_t>& loose, int points, const std::vector<vx::PixelSize>& sizes) {
    for (const auto& [j, place] : chosen) AddPlacedName(place, g.Names[named[j]], g, points, g.At[named[j]]);
    for (std::size_t j : loose) {
      NamePlace place = NamePlaces(g.At[named[j]], Outward(g, named[j]), sizes[j], g.Gap, 1, false).front();
      if (bounds) {
        const auto [dx, dy] = Into(place.Box, *bounds);
        place.Box = Moved(place.Box, dx, dy);
      }
      AddPlacedName(place, g.Names[named[j]], g, points, g.At[named[j]]);
      // A corner kept on an outline named in part is one corner name among
      // few: it takes the search every corner name gets. Beside a listing a
      // name only looks close by where no place by its own mark is free.
      labels_.back().Fixed = false;
      roundLabels_.back().Loose = true;
      if (g.Listed) labels_.back().Reach = kNearSteps;
    }
  };
  std::vector<std::pair<std::size_t, NamePlace>> chosen;
  std::vector<NamePlace> taken;
  std::vector<std::size_t> loose;
  const auto tryPlace = [&](std::size_t j, const std::vector<vx::PixelSize>& sizes, int rows, bool inward) {
    const std::pair<double, double> out = Outward(g, named[j]);
    // No rows given: fanned out as far as the drawing's margin allows.
    const std::optional<NamePlace> place =
        FreeNamePlace(rows > 0 ? NamePlaces(g.At[named[j]], out, sizes[j], g.Gap, rows, inward)
                               : FannedPlaces(g.At[named[j]], out, sizes[j], g.Gap, Ahead(g, named[j], out)),
                      taken, g.Gap + Clearance(PixelsPerInch()), g.At[named[j]]);
    if (!place) return false;
    chosen.push_back({j, *place});
    taken.push_back(*place);
    return true;
  };
  if (g.Listed) {
    // Every name, at the largest size at which all find a place.
    const int least = std::min(g.Points, kLeastNamePoints);
    // A trial asks only whether all find a place in rows out at the least
    // size; those that do not count as inside.
    const bool trial = Trial();
    for (int points = trial ? least : g.Points; points >= least; --points) {
      const std::vector<vx::PixelSize> sizes = measure(points);
      chosen.clear();
      taken.clear();
      loose.clear();
      // Out of the outline first, even at the least size: a name inside
      // reads as a mark on the ceiling, so the ring and the fan out are
      // tried before any row in.
      for (const std::size_t j : order)
        if (!tryPlace(j, sizes, kNameRows, false)) loose.push_back(j);
      if (!loose.empty() && points == least) {
        if (trial) {
          commit(chosen, loose, points, sizes);
          return;
        }
        std::vector<std::optional<NamePlace>> partial;
        if (auto ring = RingPlaces(g, named, sizes, {}, &partial)) {
          chosen.clear();
          for (std::size_t j = 0; j < named.size(); ++j) chosen.push_back({j, (*ring)[j]});
          loose.clear();
          commit(chosen, loose, points, sizes);
          return;
        }
        // Too close for their rows even so: the rest placed as room is left.
        const auto complete = [&] {
          // Too close for their rows even so: along the outline too, each
          // as near its corner as the names placed leave free; those in rows
          // kept, or all placed anew so, whichever leaves fewer unplaced.
          std::vector<std::size_t> rest;
          for (std::size_t j : loose)
            if (!tryPlace(j, sizes, 0, true)) rest.push_back(j);
          const auto rowsChosen = chosen;
          const auto rowsTaken = taken;
          chosen.clear();
          taken.clear();
          loose.clear();
          for (std::size_t k = 0; k < order.size() && loose.size() < rest.size(); ++k)
            if (!tryPlace(order[k], sizes, 0, true)) loose.push_back(order[k]);
          if (loose.size() >= rest.size()) {
            chosen = rowsChosen;
            taken = rowsTaken;
            loose = rest;
          }
          // The last resort, rows in.
          std::vector<std::size_t> left;
          for (std::size_t j : loose)
            if (!tryPlace(j, sizes, kNameRows, true)) left.push_back(j);
          loose = left;
          // Placed in turn, the names crowding a sharp end box the last ones
          // in: those left go first in a new try, each in rows out, fanned
          // or in, kept while it leaves fewer without a place.
          while (!loose.empty()) {
            std::vector<std::size_t> first = loose;
            for (const std::size_t j : order)
              if (std::find(loose.begin(), loose.end(), j) == loose.end()) first.push_back(j);
            const auto before = std::pair{chosen, taken};
            chosen.clear();
            taken.clear();
            std::vector<std::size_t> again;
            for (const std::size_t j : first)
              if (again.size() < loose.size() && !tryPlace(j, sizes, kNameRows, false) && !tryPlace(j, sizes, 0, true) &&
                  !tryPlace(j, sizes, kNameRows, true))
                again.push_back(j);
            if (again.size() >= loose.size()) {
              std::tie(chosen, taken) = before;
              break;
            }
            loose = again;
          }
        };
        // How many stand inside or without a place (by their corners, where
        // the other labels leave room), then how many without.
        const auto misses = [&] {
          std::size_t inside = 0;
          for (const auto& c : chosen) {
            const vx::PixelRect& b = c.second.Box;
            inside += Inside(g.At, (b.Left + b.Right) / 2.0, (b.Top + b.Bottom) / 2.0);
          }
          return std::pair{loose.size() + inside, loose.size()};
        };
        const std::size_t inRows = loose.size();
        complete();
        // Or the ring that went furthest, the names it left placed so: kept
        // where that leaves fewer in or without a place.
        if (const auto left = std::count(partial.begin(), partial.end(), std::nullopt);
            leftovers && !partial.empty() && static_cast<std::size_t>(left) < inRows) {
          const auto rows = std::tuple{chosen, taken, loose};
          const auto rowsMiss = misses();
          chosen.clear();
          taken.clear();
          loose.clear();
          for (const std::size_t j : order) {
            if (!partial[j]) {
              loose.push_back(j);
              continue;
            }
            chosen.push_back({j, *partial[j]});
            taken.push_back(*partial[j]);
          }
          complete();
          if (misses() >= rowsMiss) std::tie(chosen, taken, loose) = rows;
        }
      }
      if (loose.empty() || points == least) {
        commit(chosen, loose, points, sizes);
        return;
      }
    }
    return;
  }
  // Every k-th name from the first, the smallest k that leaves each clear;
  // the kept ones first, whatever k is. Without a listing a name is only
  // a guide: one the drawing's edge leaves no room for out of the outline
  // is left out rather than set inside, among the diagonals, where it
  // reads as another corner's.
  const std::vector<vx::PixelSize> sizes = measure(g.Points);
  for (std::size_t j = 0; j < named.size(); ++j)
    if (g.Keep[named[j]] && !tryPlace(j, sizes, 1, true)) loose.push_back(j);
  const std::size_t kept = chosen.size();
  std::vector<bool> out(named.size(), true);
  if (bounds)
    for (std::size_t j = 0; j < named.size(); ++j) {
      const vx::PixelRect box = NamePlaces(g.At[named[j]], Outward(g, named[j]), sizes[j], g.Gap, 1, false).front().Box;
      out[j] = box.Left >= bounds->Left && box.Right <= bounds->Right && box.Top >= bounds->Top &&
               box.Bottom <= bounds->Bottom;
    }
  for (std::size_t k = 1; k <= named.size(); ++k) {
    chosen.resize(kept);
    taken.resize(kept);
    bool clear = true;
    for (std::size_t j = 0; j < named.size() && clear; j += k)
      clear = g.Keep[named[j]] || !out[j] || tryPlace(j, sizes, 1, false);
    if (clear) break;
  }
  commit(chosen, loose, g.Points, sizes);
}

void LabelCanvas::Flush() {
  const bool trial = Trial();
  PlaceAll(trial);
  if (!trial) {
    const State s = Snapshot(*this);
    for (bool texts : {false, true})
      for (std::size_t i = 0; i < ops_.size(); ++i)
        if (isText_[i] == texts) ops_[i](inner_);
    Apply(s, inner_);
  } else if (restore_) {
    restore_(inner_);
  }
  if (auto* behind = dynamic_cast<LabelCanvas*>(&inner_)) {
    behind->namesWithin_ += namesWithin_;
    namesWithin_ = 0;
  }
  ops_.clear();
  isText_.clear();
  labels_.clear();
}

namespace {

// Where every hidden side's length going first (`lengthsFirst`) leaves the
// names `stuck`: they go first one by one instead, each as long as it leaves
// no more names stuck than none does; all again where that leaves as few.
// `run` places every label so; returns the names stuck by the last run.
std::vector<vx::PixelPoint> LengthsAheadOneByOne(const std::function<std::vector<vx::PixelPoint>()>& run,
                                                 const std::vector<vx::PixelPoint>& stuck,
                                                 const std::vector<std::size_t>& hidden, bool& lengthsFirst,
                                                 std::vector<std::size_t>& lengthsAhead) {
  lengthsFirst = false;
  std::vector<vx::PixelPoint> now = run();
  std::size_t least = now.size();
  bool kept = true;
  for (const std::size_t i : hidden) {
    lengthsAhead.push_back(i);
    now = run();
    kept = now.size() <= least;
    if (kept) least = now.size();
    else lengthsAhead.pop_back();
  }
  if (stuck.size() <= least) {
    lengthsFirst = true;
    lengthsAhead.clear();
    kept = false;
  }
  return kept ? now : run();
}

// A short side's length the labels placed before it hem in (the names
// round an outline, a longer side's length by the corner they share) goes
// before them: the longer side's length has room along it, and the names
// rows and leaders. Those left `away` go ahead together, then those that
// leaves away too, for a few rounds while each leaves no more away and no
// more names off their corners than the first (stuck on a line, stray
// without a leader); what the round leaving fewest away placed is kept. A
// round leaving as many away leaves others, which the one going ahead took
// the place of: with them ahead too, both may find one. `run` places every
// label with `lengthsAhead` first, `fresh` among them for the first time,
// filling `away`, and gives whether that left no more away than its second
// argument and no more names off; it stops as soon as it cannot, or where none of
// `fresh` found a place ahead (all would be placed as last time). `keep`
// keeps what it placed, `restore` puts back what was kept last (or before
// the first run).
void AwayLengthsAhead(const std::function<bool(const std::vector<std::size_t>&, std::size_t)>& run,
                      const std::function<void()>& keep, const std::function<void()>& restore,
                      std::vector<std::size_t>& away, std::vector<std::size_t>& lengthsAhead) {
  keep();
  std::size_t fewest = away.size();
  bool kept = true;
  for (int round = 0; round < kNameTries && !away.empty(); ++round) {
    std::vector<std::size_t> fresh;
    for (const std::size_t i : away)
      if (std::find(lengthsAhead.begin(), lengthsAhead.end(), i) == lengthsAhead.end()) fresh.push_back(i);
    lengthsAhead.insert(lengthsAhead.end(), fresh.begin(), fresh.end());
    if (fresh.empty() || !run(fresh, fewest)) {
      restore();
      return;
    }
    kept = away.size() < fewest;
    if (kept) {
      fewest = away.size();
      keep();
    }
  }
  if (!kept) restore();
}

}  // namespace

void LabelCanvas::PlaceAll(bool trial) {
  std::vector<const Label*> placed;
  const auto fixed = [&] {
    placed.clear();
    for (const LabelCanvas* c = this; c; c = c->outer_)
      for (const Label& l : c->labels_)
        if (l.Fixed) placed.push_back(&l);
  };
  // A value read along its dimension line finds its place by its span
  // before the names round an outline: they give way to it, lest it be
  // pushed off the span it measures.
  fixed();
  std::vector<std::size_t> turned;
  for (std::size_t i = 0; i < labels_.size(); ++i)
    if (labels_[i].Turned && !labels_[i].Fixed) {
      Place(labels_[i], placed);
      // The line carried on to a value keeps the labels after it off.
      const Label& l = labels_[i];
      if (l.Chosen >= 0 && static_cast<std::size_t>(l.Chosen) < l.Places.size() &&
          l.Places[static_cast<std::size_t>(l.Chosen)].Extension)
        lines_.push_back(*l.Places[static_cast<std::size_t>(l.Chosen)].Extension);
      if (!labels_[i].Dropped) placed.push_back(&labels_[i]);
      turned.push_back(i);
    }
  if (trial) {
    for (const RoundNames& g : roundNames_) PlaceRoundNames(g, {}, false);
    roundNames_.clear();
    CountNamesWithin(true);
    return;
  }
  // The names round the outlines, then the other labels in turn, the names
  // of the corners `ahead` first in both; the corners whose names find no
  // place, not even by a leader, and are left on a line.
  const std::vector<Label> unplaced = labels_;
  const std::size_t lines = lines_.size(), ops = ops_.size(), rounds = roundLabels_.size(),
                    outlines = roundOutlines_.size();
  // The lengths placed before the names: while `lengthsFirst`, every one
  // whose side hides its middle (gathered in `hidden`); else those of
  // `lengthsAhead`.
  bool lengthsFirst = true;
  std::vector<std::size_t> lengthsAhead, hidden;
  // The lengths the last run left reading as no side's: neither by their
  // own nor led to it.
  std::vector<std::size_t> away;
  // And the corner names it left further off their corners than their
  // height, with no leader.
  std::size_t strays = 0;
  // What the last run placed ahead: the corners' names, and whether a ring
  // left names over.
  std::vector<vx::PixelPoint> lastAhead;
  bool lastLeftovers = true;
  // The lengths going ahead for the first time, and the most lengths away
  // and names off a run may leave before it stops short (`stopped`): where
  // none of those finds a place there, or it leaves as many.
  std::vector<std::size_t> fresh;
  std::optional<std::tuple<std::size_t, std::size_t, std::size_t>> most;
  bool stopped = false;
  // Whether each length finds a place among the labels every run places
  // before any length (see FirstPlaced). Every later place is sought among
  // more labels and lines, so one finding none there finds none later, nor
  // where a name gives way to it; nor goes ahead. And one placed alone by
  // its side later, among more, found one there: it needs no answer (a
  // try that finds no place leaves the length as it was).
  std::optional<FirstPlaced> firstPlaced;
  const auto plainly = [&](Label& l, std::size_t i) {
    const signed char known = firstPlaced->Plain[i];
    if (known == 0) return false;
    if (PlaceAlone(l, placed)) return true;
    return (known > 0 || PlacesFound(*firstPlaced, i, false)) && (Unhem(l, placed, unplaced) || PlaceSmaller(l, placed));
  };
  const auto acrossSeam = [&](Label& l, std::size_t i) {
    const signed char known = firstPlaced->Seam[i];
    if (known == 0 || outer_) return false;
    if (PlaceAlone(l, placed, true)) return true;
    return (known > 0 || PlacesFound(*firstPlaced, i, true)) && Unhem(l, placed, unplaced, true);
  };
  const auto run = [&](const std::vector<vx::PixelPoint>& ahead, bool leftovers) {
    lastAhead = ahead;
    lastLeftovers = leftovers;
    away.clear();
    strays = 0;
    labels_ = unplaced;
    lines_.resize(lines);
    lineGrid_.Clear();
    ops_.resize(ops);
    isText_.resize(ops);
    roundLabels_.resize(rounds);
    roundOutlines_.resize(outlines);
    // Each run places anew among the fixed and turned labels alone: the
    // last run's labels were put back where they were written.
    fixed();
    for (const std::size_t i : turned)
      if (!labels_[i].Dropped) placed.push_back(&labels_[i]);
    // A name of a point on a round outline that is none of its corners (a
    // seam's end) goes before the outline's names, which give way to it:
    // after them, crowded round it, it finds no place near its point nor a
    // way out by a leader.
    for (Label& l : labels_)
      if (OnRoundOutline(l)) {
        Place(l, placed);
        l.Fixed = true;
        // The next such name keeps off it: a seam's two ends near a sharp
        // end lie within a name's width.
        if (!l.Dropped) placed.push_back(&l);
        if (!l.Dropped && l.Leader) lines_.push_back(*l.Leader);
      }
    if (!firstPlaced) firstPlaced = FirstPlacedNow(placed);
    // So does a length whose side hides its middle under its corners'
    // squares, where that leaves no more names stuck: its one way out is
    // straight from there, which names placed first hem in, the outline's
    // with their leaders.
    for (std::size_t i = 0; i < labels_.size(); ++i) {
      const Label& l = labels_[i];
      if (!l.Side || l.Fixed || l.Turned) continue;
      const bool hides = lengthsFirst && MiddleHidden(*l.Side);
      if (!hides && std::find(lengthsAhead.begin(), lengthsAhead.end(), i) == lengthsAhead.end()) continue;
      if (!PlacesFound(*firstPlaced, i, false)) continue;
      if (hides && std::find(hidden.begin(), hidden.end(), i) == hidden.end()) hidden.push_back(i);
      PlaceLengthAhead(labels_[i], placed);
    }
    stopped = !fresh.empty() && std::none_of(fresh.begin(), fresh.end(), [&](std::size_t i) { return labels_[i].Fixed; });
    if (stopped) return std::vector<vx::PixelPoint>{};
    for (const RoundNames& g : roundNames_) PlaceRoundNames(g, ahead, leftovers);
    // The names went in among the labels.
    fixed();
    for (const std::size_t i : turned)
      if (!labels_[i].Dropped) placed.push_back(&labels_[i]);
    const auto first = [&](const Label& l) {
      return l.Gap && std::find(ahead.begin(), ahead.end(), *l.Corner) != ahead.end();
    };
    std::vector<std::size_t> order;
    for (const bool lead : {true, false})
      for (const bool anchored : {true, false})
        for (std::size_t i = 0; i < labels_.size(); ++i)
          if (labels_[i].Anchored == anchored && first(labels_[i]) == lead) order.push_back(i);
    std::vector<vx::PixelPoint> stuck;
    for (const std::size_t i : order) {
      Label& l = labels_[i];
      if (l.Fixed || l.Turned) continue;
      // A length the corner names about its side hem in takes a place one
      // of them gives up, where that name finds another by its corner.
      if (!l.Side) Place(l, placed);
      // Where none is free it is printed smaller, as names are; where none
      // is free even so, led across a seam, by the canvas that prints it
      // last: one in front hands it on, where the drawing beside may leave
      // it a place by its side.
      else if (!plainly(l, i) && !acrossSeam(l, i)) {
        Place(l, placed, false);
        if (!l.Dropped && !l.Leader && !BySide(l.Box, *l.Side)) away.push_back(i);
      }
      // One left on a line by its corner goes further off, by a leader; so
      // does one free to move any way (no listing beside) that went further
      // off its corner than its height, where unled it reads as a name of
      // nothing, or of the point nearest it. At a sharp end the leaders
      // fanning out from the corners about it fence it in: its own crosses
      // them, each still ending by its own name.
      if (!l.Dropped && l.Gap &&
          (OnLine(l.Box, &l, {l.Dx, l.Dy}) || (l.Reach < 0 && !l.Leader && FarFromCorner(l, l.Box))) &&
          !LeadOut(l, placed) && !LeadOut(l, placed, true))
        stuck.push_back(*l.Corner);
      if (!l.Side && l.Corner && !l.Gap && !l.Dropped && !l.Leader && FarFromCorner(l, l.Box)) ++strays;
      if (!l.Dropped) placed.push_back(&l);
      // A name led out has its leader among the lines already.
      if (!l.Dropped && l.Leader && !l.Gap) lines_.push_back(*l.Leader);
      if (most && (away.size() >= std::get<0>(*most) || stuck.size() > std::get<1>(*most) || strays > std::get<2>(*most))) {
        stopped = true;
        return stuck;
      }
    }
    return stuck;
  };
  // Those names go ahead of the ones that took their places, as long as
  // that leaves fewer so. The names a partial ring leaves find no place
  // between those on it where they do in rows: where any is stuck, the
  // rows are tried alone.
  std::vector<vx::PixelPoint> ahead, best;
  std::vector<vx::PixelPoint> stuck = run(ahead, true);
  if (!stuck.empty() && !hidden.empty())
    stuck = LengthsAheadOneByOne([&] { return run(ahead, true); }, stuck, hidden, lengthsFirst, lengthsAhead);
  std::size_t fewest = stuck.size();
  bool ring = true;
  if (!stuck.empty()) {
    stuck = run(ahead, false);
    ring = stuck.size() >= fewest;
    fewest = std::min(fewest, stuck.size());
  }
  for (int tries = 0; !stuck.empty() && tries < kNameTries; ++tries) {
    for (const vx::PixelPoint& p : stuck)
      if (std::find(ahead.begin(), ahead.end(), p) == ahead.end()) ahead.push_back(p);
    stuck = run(ahead, false);
    if (stuck.size() < fewest) {
      fewest = stuck.size();
      best = ahead;
      ring = false;
    }
  }
  if (stuck.size() > fewest || (ring && !stuck.empty())) stuck = run(best, ring);
  if (!away.empty()) {
    struct Placing {
      std::vector<Label> Labels;
      std::vector<Segment> Lines;
      std::vector<std::function<void(vx::Canvas&)>> Ops;
      std::vector<bool> IsText;
      std::vector<RoundLabel> Round;
      std::vector<std::vector<vx::PixelPoint>> Outlines;
    } kept;
    const std::size_t stuckLeft = stuck.size(), straysLeft = strays;
    AwayLengthsAhead(
        [&](const std::vector<std::size_t>& going, std::size_t before) {
          fresh = going;
          most = {before + 1, stuckLeft, straysLeft};
          // A length ahead takes a place the names about it had, and the
          // ring they then take may leave one on a line with no way out:
          // that one goes ahead of the other names, as a name stuck by
          // another name does, lest the length be left away for it.
          std::vector<vx::PixelPoint> names = lastAhead;
          for (int tries = 0;; ++tries) {
            const std::vector<vx::PixelPoint> left = run(names, lastLeftovers);
            if (!stopped || tries == kNameTries) break;
            const std::size_t known = names.size();
            for (const vx::PixelPoint& p : left)
              if (std::find(names.begin(), names.end(), p) == names.end()) names.push_back(p);
            if (names.size() == known) break;
          }
          fresh.clear();
          most.reset();
          return !stopped;
        },
        [&] { kept = {labels_, lines_, ops_, isText_, roundLabels_, roundOutlines_}; },
        [&] {
          labels_ = std::move(kept.Labels);
          lines_ = std::move(kept.Lines);
          lineGrid_.Clear();
          ops_ = std::move(kept.Ops);
          isText_ = std::move(kept.IsText);
          roundLabels_ = std::move(kept.Round);
          roundOutlines_ = std::move(kept.Outlines);
        },
        away, lengthsAhead);
  }
  LeadOutCovering();
  roundNames_.clear();
  CountNamesWithin(false);
}

void LabelCanvas::LeadOutCovering() {
  std::vector<const Label*> placed;
  for (const LabelCanvas* c = this; c; c = c->outer_)
    for (const Label& l : c->labels_)
      if (c == this ? !l.Dropped : l.Fixed) placed.push_back(&l);
  for (Label& l : labels_) {
    if (!l.Gap || l.Fixed || l.Dropped) continue;
    std::vector<const Label*> others;
    for (const Label* p : placed)
      if (p != &l) others.push_back(p);
    if (!OnLine(l.Box, &l, {l.Dx, l.Dy}) && !OnMark(l.Box, l.Corner) && !OverText(l.Box, others)) continue;
    if (!LeadOut(l, others, false, true) && !LeadOut(l, others, true, true)) LeadOutAmong(l, placed);
  }
}

void LabelCanvas::CountNamesWithin(bool looseToo) {
  for (const RoundLabel& r : roundLabels_) {
    const Label& l = labels_[r.Label];
    const vx::PixelRect& b = l.Box;
    if ((r.Loose && looseToo) ||
        (!l.Dropped && Inside(roundOutlines_[r.Outline], (b.Left + b.Right) / 2.0, (b.Top + b.Bottom) / 2.0)))
      ++namesWithin_;
  }
  roundLabels_.clear();
  roundOutlines_.clear();
}

int TrialNamesWithin(vx::Canvas& canvas, const vx::PixelRect& bounds, const std::function<void(vx::Canvas&)>& draw) {
  LabelCanvas trial(canvas);
  trial.TrialOnly();
  trial.KeepWithin(bounds);
  draw(trial);
  trial.Flush();
  return trial.NamesWithin();
}

void SideText(vx::Canvas& canvas, int x, int y, std::string_view text, vx::PixelPoint a, vx::PixelPoint b, int prefer) {
  if (auto* labels = dynamic_cast<LabelCanvas*>(&canvas)) labels->SideText(x, y, text, a, b, prefer);
  else canvas.TextOut(x, y, text);
}

int InsideTurn(const std::vector<vx::PixelPoint>& polygon) {
  double area = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const vx::PixelPoint a = polygon[i], b = polygon[(i + 1) % polygon.size()];
    area += static_cast<double>(a.X) * b.Y - static_cast<double>(b.X) * a.Y;
  }
  return area > 0 ? 1 : area < 0 ? -1 : 0;
}

void CornerText(vx::Canvas& canvas, int x, int y, std::string_view text, int offset) {
  if (auto* labels = dynamic_cast<LabelCanvas*>(&canvas)) {
    labels->AnchoredText(x, y, text, offset);
  } else {
    canvas.TextOut(x, y, text);
  }
}

void StackableText(vx::Canvas& canvas, int x, int y, std::string_view text, std::vector<std::string> lines,
                   bool anchored) {
  if (auto* labels = dynamic_cast<LabelCanvas*>(&canvas)) {
    labels->StackableText(x, y, text, std::move(lines), anchored);
  } else {
    canvas.TextOut(x, y, text);
  }
}

void Mark(vx::Canvas& canvas, vx::PixelRect box) {
  if (auto* labels = dynamic_cast<LabelCanvas*>(&canvas)) labels->Mark(box);
  else canvas.Ellipse(box);
}

void SeamLine(vx::Canvas& canvas, vx::PixelPoint a, vx::PixelPoint b) {
  if (auto* labels = dynamic_cast<LabelCanvas*>(&canvas)) labels->SeamLine(a, b);
}

void PointMark(vx::Canvas& canvas, vx::PixelPoint p) {
  if (auto* labels = dynamic_cast<LabelCanvas*>(&canvas)) labels->PointMark(p);
}

void PanelBox(vx::Canvas& canvas, vx::PixelRect rect) {
  if (auto* labels = dynamic_cast<LabelCanvas*>(&canvas)) {
    labels->PanelBox(rect);
    return;
  }
  const vx::CanvasBrush brush = canvas.Brush;
  canvas.Brush.Style = vx::BrushStyle::Clear;
  canvas.Rectangle(rect);
  canvas.Brush = brush;
}

void DimensionValue(vx::Canvas& canvas, int x, int y, std::string_view text,
                    std::vector<LabelCanvas::ValuePlace> places) {
  if (auto* labels = dynamic_cast<LabelCanvas*>(&canvas)) {
    labels->DimensionValue(x, y, text, std::move(places));
    return;
  }
  const LabelCanvas::ValuePlace first = places.empty() ? LabelCanvas::ValuePlace{} : places.front();
  if (first.Extension) DimensionLine(canvas, first.Extension->A, first.Extension->B);
  canvas.TextOut(x + first.Dx, y + first.Dy, text);
}

void DimensionLine(vx::Canvas& canvas, vx::PixelPoint a, vx::PixelPoint b) {
  canvas.Line(a, b);
  if (auto* labels = dynamic_cast<LabelCanvas*>(&canvas)) labels->DimensionLine(a, b);
}

}  // namespace print
