// Placement checks over one recorded page of any sheet, whatever made the
// order: no text over or touching another text, over a wall or a seam line, or past the
// 1 cm frame of the A4 page. The page is read off a recording canvas into
// plain boxes and segments, so the checks measure nothing the sheets compute.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/recordingcanvas.h"

namespace pagechecks {

struct Text {
  std::string Value;
  vx::PixelRect Box;
  int Points = 0;  // the font's size
};

struct Segment {
  vx::PixelPoint A, B;
  bool Seam = false;  // else a wall
  // A seam's dash: the ends of the dashed line it is a piece of, which
  // give its way far better than a short dash does.
  vx::PixelPoint RunA{}, RunB{};
};

struct RecordedPage {
  std::vector<Text> Texts;
  std::vector<Segment> Lines;
  vx::PixelRect Frame;
  int Ppi = 96;
};

inline int Cm(double cm, int ppi) { return static_cast<int>(cm * ppi / 2.54); }

// The A4 page less a centimetre on every side.
inline vx::PixelRect OneCmFrame(int ppi) {
  const int m = Cm(1, ppi);
  return {m, m, Cm(21, ppi) - m, Cm(29.7, ppi) - m};
}

// How far the point is from the line through a and b (from a itself when
// they are one point).
inline double DistanceToLine(vx::PixelPoint p, vx::PixelPoint a, vx::PixelPoint b) {
  const double dx = b.X - a.X, dy = b.Y - a.Y, length = std::hypot(dx, dy);
  if (length == 0) return std::hypot(p.X - a.X, p.Y - a.Y);
  return std::abs(dx * (p.Y - a.Y) - dy * (p.X - a.X)) / length;
}

// Dashes drawn one after another on one straight line, the same way on,
// are pieces of one dashed line: each gets the ends of the whole line.
inline void JoinDashes(std::vector<Segment>& lines) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Segment& d = lines[i];
    d.RunA = d.A;
    d.RunB = d.B;
    if (i == 0) continue;
    const vx::PixelPoint s = lines[start].A;
    const double along = static_cast<double>(d.B.X - d.A.X) * (d.B.X - s.X) + static_cast<double>(d.B.Y - d.A.Y) * (d.B.Y - s.Y);
    bool joins = along > 0;
    for (std::size_t j = start; j <= i && joins; ++j)
      joins = DistanceToLine(lines[j].A, s, d.B) <= 1 && DistanceToLine(lines[j].B, s, d.B) <= 1;
    if (!joins) {
      start = i;
      continue;
    }
    for (std::size_t j = start; j <= i; ++j) {
      lines[j].RunA = s;
      lines[j].RunB = d.B;
    }
  }
}

inline bool Visible(const vx::CanvasPen& pen) {
  return pen.Style != vx::PenStyle::Clear && pen.Color != vx::kWhite;
}

// Walls: the edges of outlined polygons and polylines (a dotted pen draws
// diagonals and level lines). Seams: the dashes of a dashed line, straight
// lines no longer than a dash of half a centimetre; longer plain lines are
// rulings, diagonals and dimension lines.
inline RecordedPage ReadPage(const vx::RecordingCanvas& canvas) {
  RecordedPage page;
  page.Frame = OneCmFrame(canvas.PixelsPerInch());
  page.Ppi = canvas.PixelsPerInch();
  const double dash = Cm(0.5, canvas.PixelsPerInch()) + 1.5;
  const auto edges = [&](const std::vector<vx::PixelPoint>& points, bool closed) {
    for (std::size_t i = 0; i + 1 < points.size(); ++i) page.Lines.push_back({points[i], points[i + 1], false, points[i], points[i + 1]});
    if (closed && points.size() > 2) page.Lines.push_back({points.back(), points.front(), false, points.back(), points.front()});
  };
  std::vector<Segment> dashes;  // the seams', in drawing order
  for (const vx::CanvasOp& op : canvas.Ops) {
    switch (op.Kind) {
      case vx::CanvasOpKind::Text:
        if (op.Text.find_first_not_of(' ') != std::string::npos) page.Texts.push_back({op.Text, op.Rect, op.Font.Size});
        break;
      case vx::CanvasOpKind::Polygon:
      case vx::CanvasOpKind::Polyline:
      case vx::CanvasOpKind::PolygonWithHoles:
        if (!Visible(op.Pen) || op.Pen.Style == vx::PenStyle::Dot) break;
        edges(op.Points, op.Kind != vx::CanvasOpKind::Polyline);
        for (const auto& hole : op.Holes) edges(hole, true);
        break;
      case vx::CanvasOpKind::Line: {
        if (!Visible(op.Pen) || op.Pen.Style != vx::PenStyle::Solid) break;
        const vx::PixelPoint a = op.Points[0], b = op.Points[1];
        if (std::hypot(b.X - a.X, b.Y - a.Y) <= dash) dashes.push_back({a, b, true, a, b});
        break;
      }
      default:
        break;
    }
  }
  JoinDashes(dashes);
  page.Lines.insert(page.Lines.end(), dashes.begin(), dashes.end());
  return page;
}

// Whether the segment runs through the inside of the box, half a pixel in
// from its border: walked in quarter pixels.
inline bool Crosses(const Segment& s, const vx::PixelRect& box) {
  const double l = box.Left + 0.5, r = box.Right - 0.5, t = box.Top + 0.5, b = box.Bottom - 0.5;
  if (l >= r || t >= b) return false;
  if (std::max(s.A.X, s.B.X) <= l || std::min(s.A.X, s.B.X) >= r || std::max(s.A.Y, s.B.Y) <= t ||
      std::min(s.A.Y, s.B.Y) >= b)
    return false;
  const double length = std::hypot(s.B.X - s.A.X, s.B.Y - s.A.Y);
  const int steps = std::max(1, static_cast<int>(length * 4));
  for (int i = 0; i <= steps; ++i) {
    const double x = s.A.X + (s.B.X - s.A.X) * static_cast<double>(i) / steps;
    const double y = s.A.Y + (s.B.Y - s.A.Y) * static_cast<double>(i) / steps;
    if (x > l && x < r && y > t && y < b) return true;
  }
  return false;
}

inline bool Overlap(const vx::PixelRect& a, const vx::PixelRect& b) {
  return std::max(a.Left, b.Left) < std::min(a.Right, b.Right) && std::max(a.Top, b.Top) < std::min(a.Bottom, b.Bottom);
}

// Two texts on one line less than a quarter millimetre apart read as one
// ("B" and "Хорда=94.3" as "BХорда=94.3"), unless a space ends the first.
inline bool Touch(const Text& a, const Text& b, int ppi) {
  if (std::max(a.Box.Top, b.Box.Top) >= std::min(a.Box.Bottom, b.Box.Bottom)) return false;
  const int least = std::max(1, ppi / 100);
  const auto endToEnd = [&](const Text& first, const Text& second) {
    const int gap = second.Box.Left - first.Box.Right;
    return gap >= 0 && gap < least && first.Value.back() != ' ' && second.Value.front() != ' ';
  };
  return endToEnd(a, b) || endToEnd(b, a);
}

inline std::string Where(const Text& t) {
  return "\"" + t.Value + "\" (" + std::to_string(t.Box.Left) + ", " + std::to_string(t.Box.Top) + ")-(" +
         std::to_string(t.Box.Right) + ", " + std::to_string(t.Box.Bottom) + ")";
}

inline double DistanceToSegment(vx::PixelPoint p, const Segment& s) {
  const double dx = s.B.X - s.A.X, dy = s.B.Y - s.A.Y, length2 = dx * dx + dy * dy;
  const double t = length2 > 0 ? std::clamp(((p.X - s.A.X) * dx + (p.Y - s.A.Y) * dy) / length2, 0.0, 1.0) : 0;
  return std::hypot(s.A.X + t * dx - p.X, s.A.Y + t * dy - p.Y);
}

// Whether the seam the dash is a piece of runs along the wall: the two are
// parallel within what rounding their ends to pixels leaves of their ways
// (half a pixel at each end). A seam meeting a wall at a slant comes as
// near it at its end, but does not run along it.
inline bool Along(const Segment& dash, const Segment& wall) {
  const double sx = dash.RunB.X - dash.RunA.X, sy = dash.RunB.Y - dash.RunA.Y, seam = std::hypot(sx, sy);
  const double wx = wall.B.X - wall.A.X, wy = wall.B.Y - wall.A.Y, side = std::hypot(wx, wy);
  if (seam == 0 || side == 0) return true;
  return std::abs(sx * wy - sy * wx) / (seam * side) <= 1 / seam + 1 / side;
}

// Every dash of a seam that lies on a wall, one line each: on a sheet that
// draws only seams panels are joined at, a panel's edge along a wall is no
// seam.
inline std::vector<std::string> SeamsOnWalls(const RecordedPage& page) {
  std::vector<std::string> out;
  for (const Segment& seam : page.Lines) {
    if (!seam.Seam || std::hypot(seam.B.X - seam.A.X, seam.B.Y - seam.A.Y) < 3) continue;
    for (const Segment& wall : page.Lines)
      if (!wall.Seam && DistanceToSegment(seam.A, wall) <= 1.5 && DistanceToSegment(seam.B, wall) <= 1.5 &&
          Along(seam, wall)) {
        out.push_back("a seam's dash (" + std::to_string(seam.A.X) + ", " + std::to_string(seam.A.Y) + ")-(" +
                      std::to_string(seam.B.X) + ", " + std::to_string(seam.B.Y) + ") on a wall");
        break;
      }
  }
  return out;
}

// The least size a drawing prints corner names at to make room for them
// (capitals of about 1.8 mm): such a name on another or on a line is a
// drawing too crowded for its names, which the sheet could not help.
constexpr int kLeastNamePoints = 7;

// Every fault of placement on the page, one line each; with `crowded`, the
// names of the least size over each other or a line go there instead.
inline std::vector<std::string> PlacementFaults(const RecordedPage& page, std::vector<std::string>* crowded = nullptr) {
  std::vector<std::string> out;
  const vx::PixelRect& f = page.Frame;
  for (std::size_t i = 0; i < page.Texts.size(); ++i) {
    const Text& t = page.Texts[i];
    if (t.Box.Left < f.Left || t.Box.Top < f.Top || t.Box.Right > f.Right || t.Box.Bottom > f.Bottom)
      out.push_back(Where(t) + " past the frame");
    for (std::size_t j = i + 1; j < page.Texts.size(); ++j) {
      const Text& u = page.Texts[j];
      const bool least = t.Points == kLeastNamePoints && u.Points == kLeastNamePoints;
      std::vector<std::string>& to = least && crowded ? *crowded : out;
      if (Overlap(t.Box, u.Box)) to.push_back(Where(t) + " over " + Where(u));
      else if (Touch(t, u, page.Ppi)) to.push_back(Where(t) + " touching " + Where(u));
    }
    for (const Segment& s : page.Lines)
      if (Crosses(s, t.Box)) {
        (t.Points == kLeastNamePoints && crowded ? *crowded : out).push_back(Where(t) + " over the " + (s.Seam ? "seam" : "wall") + " (" + std::to_string(s.A.X) + ", " +
                      std::to_string(s.A.Y) + ")-(" + std::to_string(s.B.X) + ", " + std::to_string(s.B.Y) + ")");
        break;
      }
  }
  return out;
}

inline std::vector<std::string> PlacementFaults(const vx::RecordingCanvas& canvas,
                                                std::vector<std::string>* crowded = nullptr) {
  return PlacementFaults(ReadPage(canvas), crowded);
}

}  // namespace pagechecks
