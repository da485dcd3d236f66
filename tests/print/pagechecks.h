// Placement checks over one recorded page of any sheet, whatever made the
// order: no text over or touching another text, over a wall or a seam line, or past the
// 1 cm frame of the A4 page. The page is read off a recording canvas into
// plain boxes and segments, so the checks measure nothing the sheets compute.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <set>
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

// A box drawn as lines, not filled: a panel's outline on a layout. A filled
// one is a corner's mark, a listing's band or a drawing's field.
inline bool OutlinedBox(const vx::CanvasOp& op) {
  return Visible(op.Pen) && op.Pen.Style != vx::PenStyle::Dot && op.Brush.Style == vx::BrushStyle::Clear;
}

inline std::vector<vx::PixelPoint> BoxCorners(const vx::PixelRect& r) {
  return {{r.Left, r.Top}, {r.Right, r.Top}, {r.Right, r.Bottom}, {r.Left, r.Bottom}};
}

// Walls: the edges of outlined polygons, polylines and boxes (a dotted pen draws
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
      case vx::CanvasOpKind::Rectangle:
        if (OutlinedBox(op)) edges(BoxCorners(op.Rect), true);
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

// Whether (x, y) lies inside the closed polygon: an odd number of its
// edges cross the level line through the point left of it.
inline bool Inside(const std::vector<vx::PixelPoint>& polygon, double x, double y) {
  bool inside = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const vx::PixelPoint a = polygon[i], b = polygon[j];
    if ((a.Y > y) != (b.Y > y) && x < a.X + (y - a.Y) * (b.X - a.X) / static_cast<double>(b.Y - a.Y)) inside = !inside;
  }
  return inside;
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


// ---- Marks: the small squares at named corners and the dots at the middle
// of a side, a panel's edge or a dimension's end. A text over a mark hides
// where a point is, or reads as that point's: none may cover one, but a
// name its own corner's square (moved to another side of a crowded corner,
// it still names that corner). A length stands by its side's dot, clear of
// it.

struct PageMark {
  vx::PixelRect Box;
  bool Corner = false;  // a square; else a dot
};

// Every filled square and dot of at most 3 mm on the page.
inline std::vector<PageMark> ReadMarks(const vx::RecordingCanvas& canvas) {
  std::vector<PageMark> out;
  const int most = Cm(0.3, canvas.PixelsPerInch());
  for (const vx::CanvasOp& op : canvas.Ops) {
    const bool square = op.Kind == vx::CanvasOpKind::Rectangle, dot = op.Kind == vx::CanvasOpKind::Ellipse;
    if ((!square && !dot) || !Visible(op.Pen) || op.Brush.Style == vx::BrushStyle::Clear) continue;
    const int w = op.Rect.Width(), h = op.Rect.Height();
    if (w <= 0 || h <= 0 || w > most || h > most || std::abs(w - h) > 1) continue;
    out.push_back({op.Rect, square});
  }
  return out;
}

// Every text over a mark it may not cover, one line each; `names` are the
// points' names, each of which may cover one square. With `turned`, those
// of texts read along a dimension line (turned) go there instead.
inline std::vector<std::string> MarkFaults(const vx::RecordingCanvas& canvas, const std::set<std::string>& names,
                                           std::vector<std::string>* turned = nullptr) {
  std::vector<std::string> out;
  const std::vector<PageMark> marks = ReadMarks(canvas);
  std::vector<int> angles;
  for (const vx::CanvasOp& op : canvas.Ops)
    if (op.Kind == vx::CanvasOpKind::Text && op.Text.find_first_not_of(' ') != std::string::npos)
      angles.push_back(op.Font.Angle);
  const RecordedPage page = ReadPage(canvas);
  for (std::size_t i = 0; i < page.Texts.size(); ++i) {
    const Text& t = page.Texts[i];
    std::vector<std::string>& to = turned && angles[i] % 360 != 0 ? *turned : out;
    int squares = 0;
    for (const PageMark& m : marks) {
      if (!Overlap(t.Box, m.Box)) continue;
      if (m.Corner && names.contains(t.Value) && ++squares == 1) continue;
      to.push_back(Where(t) + " over the " + (m.Corner ? "corner's mark" : "dot") + " (" + std::to_string(m.Box.Left) +
                    ", " + std::to_string(m.Box.Top) + ")-(" + std::to_string(m.Box.Right) + ", " +
                    std::to_string(m.Box.Bottom) + ")");
    }
  }
  return out;
}

// ---- Listed places: a name on a drawing stands at the point its listing's
// (x;y) gives, as a crew finds the point by its name and measures it.

// A point a listing gives: its name and printed place in the listing's own
// frame, under the scope (a panel's number, or -1) it is listed in.
struct ListedPlace {
  std::string Name;
  double X = 0, Y = 0;
  int Scope = -1;
};

// A name as a drawing prints it, with the page's marks around it.
struct DrawnName {
  std::string Name;
  vx::PixelRect Box;
  int Points = 0;  // the font's size
  int Scope = -1;
  std::size_t Page = 0;
};

// What a drawing of a page holds for the check: the names, the corner marks
// (small squares) and the thin lines (leaders among them), and the walls
// drawn, each with the scope it was drawn under.
struct DrawnPart {
  int Scope = -1;
  std::size_t Page = 0;
  std::vector<DrawnName> Names;
  std::vector<vx::PixelPoint> Marks;
  std::vector<vx::PixelRect> Squares;  // the corner marks drawn
  std::vector<Segment> Thin;
  // The black lines drawn thinner than a wall's pen, leaders among them: at
  // a printer's resolution, where walls and seams take 0.05 cm; on a
  // screen's every line is a pixel and none is told apart.
  std::vector<Segment> Hair;
  std::vector<const vx::CanvasOp*> Outlines;  // polygons and polylines
  // The texts that are a number alone, written level and not in a
  // listing's centred column: lengths among them.
  std::vector<Text> Numbers;
};

struct PlacesOnSheet {
  std::vector<ListedPlace> Listed;
  std::vector<DrawnPart> Parts;
};

inline bool ReadPlace(const std::string& s, double& x, double& y) {
  char close = 0;
  return std::sscanf(s.c_str(), "(%lf;%lf%c", &x, &y, &close) == 3 && close == ')';
}

inline bool ReadNumber(const std::string& s, double& v) {
  char rest = 0;
  return !s.empty() && std::sscanf(s.c_str(), "%lf%c", &v, &rest) == 1;
}

// Reads a sheet's pages into its listings' named places and its drawings.
// A listed place is a name followed on its line by "(x;y)", or by X and Y
// centred in two columns; any other text that is one of `names` is a name
// drawn. `scopeOf` tells a text that starts a panel's part (its number) and
// returns -1 for any other.
inline PlacesOnSheet ReadPlaces(const std::vector<vx::RecordingCanvas>& pages, const std::set<std::string>& names,
                                const std::function<int(const std::string&)>& scopeOf) {
  PlacesOnSheet out;
  int scope = -1;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    std::vector<const vx::CanvasOp*> texts;
    for (const vx::CanvasOp& op : pages[p].Ops)
      if (op.Kind == vx::CanvasOpKind::Text && !op.Text.empty()) texts.push_back(&op);
    std::set<const vx::CanvasOp*> listed;
    const auto sameLine = [](const vx::CanvasOp* a, const vx::CanvasOp* b) { return a->Points[0].Y == b->Points[0].Y; };
    for (std::size_t i = 0; i < texts.size(); ++i) {
      if (!names.contains(texts[i]->Text) || (texts[i]->TextAlign & vx::kAlignCenter) != 0) continue;
      double x = 0, y = 0;
      if (i + 1 < texts.size() && sameLine(texts[i], texts[i + 1]) && ReadPlace(texts[i + 1]->Text, x, y)) {
        listed.insert(texts[i]);
      } else if (i + 2 < texts.size() && sameLine(texts[i], texts[i + 1]) && sameLine(texts[i], texts[i + 2]) &&
                 (texts[i + 1]->TextAlign & vx::kAlignCenter) != 0 && (texts[i + 2]->TextAlign & vx::kAlignCenter) != 0 &&
                 ReadNumber(texts[i + 1]->Text, x) && ReadNumber(texts[i + 2]->Text, y)) {
        listed.insert(texts[i]);
      }
    }
    std::map<int, DrawnPart> parts;
    const auto part = [&]() -> DrawnPart& {
      DrawnPart& d = parts[scope];
      d.Scope = scope;
      d.Page = p;
      return d;
    };
    for (std::size_t k = 0; k < pages[p].Ops.size(); ++k) {
      const vx::CanvasOp& op = pages[p].Ops[k];
      switch (op.Kind) {
        case vx::CanvasOpKind::Text: {
          const int s = scopeOf(op.Text);
          if (s >= 0) {
            scope = s;
            break;
          }
          if (double v = 0; ReadNumber(op.Text, v) && op.Font.Angle % 360 == 0 &&
              (op.TextAlign & vx::kAlignCenter) != vx::kAlignCenter)
            part().Numbers.push_back({op.Text, op.Rect, op.Font.Size});
          // A centred text is a column's head or value, never a name drawn.
          if (!names.contains(op.Text) || (!listed.contains(&op) && (op.TextAlign & vx::kAlignCenter) != 0)) break;
          if (listed.contains(&op)) {
            const auto at = std::find(texts.begin(), texts.end(), &op) - texts.begin();
            double x = 0, y = 0;
            if (!ReadPlace(texts[at + 1]->Text, x, y)) {
              ReadNumber(texts[at + 1]->Text, x);
              ReadNumber(texts[at + 2]->Text, y);
            }
            out.Listed.push_back({op.Text, x, y, scope});
          } else {
            part().Names.push_back({op.Text, op.Rect, op.Font.Size, scope, p});
          }
          break;
        }
        case vx::CanvasOpKind::Rectangle: {
          const vx::PixelRect& r = op.Rect;
          const int small = Cm(0.3, pages[p].PixelsPerInch());
          if (Visible(op.Pen) && std::abs(r.Width() - r.Height()) <= 1 && r.Width() <= small) {
            part().Marks.push_back({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
            part().Squares.push_back(r);
          }
          break;
        }
        case vx::CanvasOpKind::Line:
          if (Visible(op.Pen)) part().Thin.push_back({op.Points[0], op.Points[1], false});
          if (Visible(op.Pen) && op.Pen.Style == vx::PenStyle::Solid && op.Pen.Color == vx::kBlack &&
              op.Pen.Width < Cm(0.04, pages[p].PixelsPerInch()))
            part().Hair.push_back({op.Points[0], op.Points[1], false});
          break;
        case vx::CanvasOpKind::Polygon:
        case vx::CanvasOpKind::Polyline:
          if (Visible(op.Pen) && op.Points.size() > 2) part().Outlines.push_back(&op);
          break;
        default:
          break;
      }
    }
    for (auto& [s, d] : parts) out.Parts.push_back(std::move(d));
  }
  return out;
}

// A map from a drawing's own frame (centimetres) to the page, fitted to the
// points the drawing's walls join: x' = A x + B y + C, y' = D x + E y + F.
struct PageMap {
  double A = 0, B = 0, C = 0, D = 0, E = 0, F = 0;
  vx::PixelPoint operator()(double x, double y) const {
    return {static_cast<int>(std::lround(A * x + B * y + C)), static_cast<int>(std::lround(D * x + E * y + F))};
  }
  double Px(double x, double y) const { return A * x + B * y + C; }
  double Py(double x, double y) const { return D * x + E * y + F; }
};

// The least-squares fit of the map taking `from` to `to`, and the largest
// distance it leaves; none for too few or collinear points.
inline std::optional<std::pair<PageMap, double>> FitPageMap(const std::vector<std::pair<double, double>>& from,
                                                            const std::vector<vx::PixelPoint>& to) {
  const std::size_t n = std::min(from.size(), to.size());
  if (n < 3) return std::nullopt;
  double mx = 0, my = 0, mu = 0, mv = 0;
  for (std::size_t i = 0; i < n; ++i) {
    mx += from[i].first / n;
    my += from[i].second / n;
    mu += static_cast<double>(to[i].X) / n;
    mv += static_cast<double>(to[i].Y) / n;
  }
  double sxx = 0, sxy = 0, syy = 0, sxu = 0, syu = 0, sxv = 0, syv = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double x = from[i].first - mx, y = from[i].second - my, u = to[i].X - mu, v = to[i].Y - mv;
    sxx += x * x, sxy += x * y, syy += y * y, sxu += x * u, syu += y * u, sxv += x * v, syv += y * v;
  }
  const double det = sxx * syy - sxy * sxy;
  if (!(std::abs(det) > 1e-9 * (sxx * syy + 1))) return std::nullopt;
  PageMap m;
  m.A = (sxu * syy - syu * sxy) / det;
  m.B = (syu * sxx - sxu * sxy) / det;
  m.D = (sxv * syy - syv * sxy) / det;
  m.E = (syv * sxx - sxv * sxy) / det;
  m.C = mu - m.A * mx - m.B * my;
  m.F = mv - m.D * mx - m.E * my;
  double worst = 0;
  for (std::size_t i = 0; i < n; ++i)
    worst = std::max(worst, std::hypot(m.Px(from[i].first, from[i].second) - to[i].X,
                                       m.Py(from[i].first, from[i].second) - to[i].Y));
  return std::pair{m, worst};
}

// Whether the map keeps shapes: one scale across and down, square axes.
inline bool Similar(const PageMap& m) {
  const double sx = std::hypot(m.A, m.D), sy = std::hypot(m.B, m.E);
  return sx > 0 && std::abs(sx - sy) <= 0.02 * sx && std::abs(m.A * m.B + m.D * m.E) <= 0.02 * sx * sy;
}

inline double DistanceToBox(double x, double y, const vx::PixelRect& b) {
  const double dx = std::max({b.Left - x, 0.0, x - b.Right});
  const double dy = std::max({b.Top - y, 0.0, y - b.Bottom});
  return std::hypot(dx, dy);
}

// Whether the hair line leads from the side's middle (within `atMiddle`) to
// the box (within `touch`) so that it reads as the side's length's leader.
// Where the middle lies clear of the corner squares the line leaves the
// side at a slant of 30 degrees at least (at less it reads as the side run
// on). Where the squares of its ends cover the middle (a side shorter than
// its marks), a line from there at a slant reads as a leader to a corner, a
// corner name's: it leaves within 30 degrees of the side's normal, pointing
// at the side between its corners.
// `along`: the side's direction on the page where known more closely than
// its ends in whole pixels give it: a side shorter than a pixel or two has
// none of its own there.
inline bool LeadsToSide(const Segment& l, const Segment& side, const vx::PixelRect& box,
                        const std::vector<vx::PixelRect>& squares, double atMiddle, double touch,
                        std::optional<std::pair<double, double>> along = std::nullopt) {
  const vx::PixelPoint mid{(side.A.X + side.B.X) / 2, (side.A.Y + side.B.Y) / 2};
  const auto near = [&](vx::PixelPoint p) { return std::hypot(p.X - mid.X, p.Y - mid.Y) <= atMiddle; };
  const bool forward = near(l.A) && DistanceToBox(l.B.X, l.B.Y, box) <= touch;
  if (!forward && !(near(l.B) && DistanceToBox(l.A.X, l.A.Y, box) <= touch)) return false;
  const vx::PixelPoint from = forward ? l.A : l.B, to = forward ? l.B : l.A;
  const auto [sx, sy] = along.value_or(std::pair<double, double>(side.B.X - side.A.X, side.B.Y - side.A.Y));
  const double dx = to.X - from.X, dy = to.Y - from.Y;
  const double lengths = std::hypot(sx, sy) * std::hypot(dx, dy);
  if (lengths == 0) return false;
  // The sine of the line's slant off the side.
  const double slant = std::abs(sx * dy - sy * dx) / lengths;
  const bool hidden = std::any_of(squares.begin(), squares.end(), [&](const vx::PixelRect& r) {
    return mid.X >= r.Left && mid.X <= r.Right && mid.Y >= r.Top && mid.Y <= r.Bottom;
  });
  return slant >= (hidden ? std::sqrt(3.0) / 2 : 0.5);
}

// Each drawing on the part's page that draws its walls through `corners`,
// with the map fitted to them, and the box of every other outline (another
// drawing of the sheet, whose names are its own; a cut-out that a stretched
// map would take for the room), the drawings first.
struct Drawing {
  std::optional<PageMap> Map;
  vx::PixelRect Box;
};
inline std::vector<Drawing> FittedDrawings(const DrawnPart& part, const std::vector<std::pair<double, double>>& corners) {
  std::vector<Drawing> drawings;
  if (corners.size() < 3) return drawings;
  for (const vx::CanvasOp* op : part.Outlines) {
    vx::PixelRect box{op->Points[0].X, op->Points[0].Y, op->Points[0].X, op->Points[0].Y};
    for (const vx::PixelPoint q : op->Points)
      box = {std::min(box.Left, q.X), std::min(box.Top, q.Y), std::max(box.Right, q.X), std::max(box.Bottom, q.Y)};
    const std::size_t n = op->Points.size() - (op->Kind == vx::CanvasOpKind::Polyline ? 1 : 0);
    const auto fit = n == corners.size() ? FitPageMap(corners, op->Points) : std::nullopt;
    if (!fit || fit->second > 1.5 || !Similar(fit->first)) drawings.push_back({std::nullopt, box});
    else drawings.insert(drawings.begin(), {fit->first, box});
  }
  return drawings;
}

// The map of the drawing the name belongs to: the outline nearest it,
// within a centimetre and a half; none when that is no drawing of the
// corners, or there is none.
inline const PageMap* DrawingOf(const std::vector<Drawing>& drawings, const DrawnName& name, int ppi) {
  const double cx = (name.Box.Left + name.Box.Right) / 2.0, cy = (name.Box.Top + name.Box.Bottom) / 2.0;
  const auto distance = [&](const Drawing& d) { return DistanceToBox(cx, cy, d.Box); };
  const auto nearest = std::min_element(drawings.begin(), drawings.end(),
                                        [&](const Drawing& a, const Drawing& b) { return distance(a) < distance(b); });
  if (nearest == drawings.end() || !nearest->Map || distance(*nearest) > Cm(1.5, ppi)) return nullptr;
  return &*nearest->Map;
}

// Whether the drawn name marks the point `at` of the page, as a reader
// takes it: a leader from a corner's mark to the name points to that
// corner; else the name stands by its corner: no other mark nearer to it,
// or within a quarter centimetre (a name moved off a line to another side
// of a crowded corner). Within `tolerance` pixels.
// Empty when it does, else what is wrong.
// Where the leader to the name starts: a thin line from a corner's mark
// that ends at this name, the nearest to its end; none without one. Its end
// within `ends` times the half millimetre a device's fonts may print a name
// off the layout's box.
// The name a leader from `from` to `to` points to, and how near: the one
// the line, run on past its end as far as a leader stops short (`touch`),
// comes nearest. Its end alone may lie as near a name it passes by, or one
// a device's rounding brings as near as its own.
inline std::pair<const DrawnName*, double> LedName(const DrawnPart& part, vx::PixelPoint from, vx::PixelPoint to,
                                                   double touch) {
  const double length = std::hypot(to.X - from.X, to.Y - from.Y);
  const auto reach = [&](const DrawnName& n) {
    double least = 1e9;
    for (double t = touch; t <= 1.5 * touch && length > 0; t += 0.5)
      least = std::min(least, DistanceToBox(to.X + (to.X - from.X) * t / length, to.Y + (to.Y - from.Y) * t / length,
                                            n.Box));
    return least;
  };
  std::pair<const DrawnName*, double> out{nullptr, 1e9};
  for (const DrawnName& n : part.Names)
    if (const double r = reach(n); !out.first || r < out.second) out = {&n, r};
  return out;
}

inline std::optional<vx::PixelPoint> LeaderStart(const DrawnPart& part, const DrawnName& name, int ppi,
                                                 double ends = 1) {
  // The page's texts are measured by the printer's fonts, the layout's by
  // its own: a leader may end half a millimetre off the box as printed.
  const double touch = std::max(1.5, 0.06 * ppi / 2.54);
  const auto ownEnd = [&](vx::PixelPoint end, vx::PixelPoint start) {
    return DistanceToBox(end.X, end.Y, name.Box) <= ends * touch && LedName(part, start, end, touch).first == &name;
  };
  for (const Segment& l : part.Thin)
    for (const auto& [end, start] : {std::pair{l.A, l.B}, std::pair{l.B, l.A}})
      if (ownEnd(end, start) &&
          std::any_of(part.Marks.begin(), part.Marks.end(),
                      [&](vx::PixelPoint m) { return std::hypot(m.X - start.X, m.Y - start.Y) <= touch; }) &&
          DistanceToBox(start.X, start.Y, name.Box) > touch)
        return start;
  return std::nullopt;
}

inline std::string NameMarks(const DrawnPart& part, const DrawnName& name, double atX, double atY, double tolerance,
                             int ppi) {
  const auto near = [&](vx::PixelPoint p, double x, double y, double d) { return std::hypot(p.X - x, p.Y - y) <= d; };
  if (const std::optional<vx::PixelPoint> start = LeaderStart(part, name, ppi)) {
    if (near(*start, atX, atY, tolerance)) return {};
    return "its leader points to (" + std::to_string(start->X) + ", " + std::to_string(start->Y) + ")";
  }
  const bool marked =
      std::any_of(part.Marks.begin(), part.Marks.end(), [&](vx::PixelPoint m) { return near(m, atX, atY, tolerance); });
  if (!marked) return "no mark at the listed place";
  double nearest = 1e9;
  vx::PixelPoint mark{};
  for (const vx::PixelPoint m : part.Marks)
    if (const double d = DistanceToBox(m.X, m.Y, name.Box); d < nearest) nearest = d, mark = m;
  const double reach = 0.25 * ppi / 2.54;
  if (DistanceToBox(atX, atY, name.Box) <= std::max(reach, nearest + tolerance)) return {};
  return "it stands off its mark, by the mark at (" + std::to_string(mark.X) + ", " + std::to_string(mark.Y) + ")";
}

// ---- Dimension lines: a straight line, not a dash of a dashed one, with
// round marks (dots) at its ends and any on it between; the marks part it
// into spans, each measured by a number printed beside it. No text but a
// span's own number, and no other line, lies over the line or its marks,
// lest a crew read a name or another length as the dimension, or miss
// where it ends.

struct Dimension {
  Segment Line;
  std::vector<vx::PixelRect> Marks;  // along the line, from its first end
  std::set<std::size_t> Values;      // its spans' own numbers: indices into the page's texts
  int Spans = 0, Measured = 0;       // spans, and those whose number was found
};

struct DimensionedPage {
  RecordedPage Page;
  std::vector<int> Angles;  // each text's turn, in degrees
  std::vector<Dimension> Dimensions;
  std::vector<Segment> Others;  // the other plain lines: leaders, rulings
};

// The number a dimension prints, after a name and "=" ("LL=245.5"), if the
// text is one.
inline std::optional<double> DimensionValue(const std::string& text) {
  const std::size_t eq = text.find('=');
  const std::string number = eq == std::string::npos ? text : text.substr(eq + 1);
  double v = 0;
  if (!ReadNumber(number, v) || !(v > 0)) return std::nullopt;
  return v;
}

inline vx::PixelPoint Centre(const vx::PixelRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

// Where along the line from a to b (0 at a, its length at b) the point
// stands.
inline double AlongLine(vx::PixelPoint p, const Segment& s) {
  const double dx = s.B.X - s.A.X, dy = s.B.Y - s.A.Y, length = std::hypot(dx, dy);
  return length > 0 ? ((p.X - s.A.X) * dx + (p.Y - s.A.Y) * dy) / length : 0;
}

// The lines that carry round marks, each with its marks; then each span's
// own number: a number within two of its line heights of the span, whose value over the span's length in pixels is the
// page's one scale (the ratio most spans agree on), to the tenth printed
// and the pixels the ends round to.
inline DimensionedPage ReadDimensions(const vx::RecordingCanvas& canvas) {
  DimensionedPage out{ReadPage(canvas), {}, {}, {}};
  const int ppi = canvas.PixelsPerInch();
  const double near = 2 + ppi / 200.0;
  std::vector<vx::PixelRect> marks;
  std::vector<Segment> lines;
  for (const vx::CanvasOp& op : canvas.Ops) {
    if (op.Kind == vx::CanvasOpKind::Text && op.Text.find_first_not_of(' ') != std::string::npos)
      out.Angles.push_back(op.Font.Angle);
    if (!Visible(op.Pen)) continue;
    if (op.Kind == vx::CanvasOpKind::Ellipse && std::abs(op.Rect.Width() - op.Rect.Height()) <= 1 &&
        op.Rect.Width() <= Cm(0.3, ppi))
      marks.push_back(op.Rect);
    if (op.Kind == vx::CanvasOpKind::Line && op.Pen.Style == vx::PenStyle::Solid && op.Points[0] != op.Points[1])
      lines.push_back({op.Points[0], op.Points[1], false, op.Points[0], op.Points[1]});
  }
  // A dash of a dashed line is a seam's, whatever marks stand on it.
  const auto dash = [&](const Segment& line) {
    return std::any_of(out.Page.Lines.begin(), out.Page.Lines.end(), [&](const Segment& s) {
      return s.Seam && s.A == line.A && s.B == line.B && (s.RunA != s.A || s.RunB != s.B);
    });
  };
  for (const Segment& line : lines) {
    if (dash(line)) continue;
    Dimension d{line, {}, {}};
    int atEnds = 0;
    for (const vx::PixelRect& m : marks) {
      const vx::PixelPoint c = Centre(m);
      if (DistanceToSegment(c, line) > near) continue;
      d.Marks.push_back(m);
      atEnds += std::hypot(c.X - line.A.X, c.Y - line.A.Y) <= near || std::hypot(c.X - line.B.X, c.Y - line.B.Y) <= near;
    }
    if (d.Marks.size() < 2 || atEnds < 2) {
      out.Others.push_back(line);
      continue;
    }
    std::sort(d.Marks.begin(), d.Marks.end(),
              [&](const vx::PixelRect& a, const vx::PixelRect& b) { return AlongLine(Centre(a), line) < AlongLine(Centre(b), line); });
    out.Dimensions.push_back(std::move(d));
  }
  // Each span's numbers near enough, with their ratios.
  struct Candidate {
    std::size_t Dimension, Span, Text;
    double Value, Pixels;
  };
  std::vector<Candidate> candidates;
  for (std::size_t k = 0; k < out.Dimensions.size(); ++k) {
    Dimension& d = out.Dimensions[k];
    const bool level = std::abs(d.Line.B.X - d.Line.A.X) >= std::abs(d.Line.B.Y - d.Line.A.Y);
    for (std::size_t s = 0; s + 1 < d.Marks.size(); ++s) {
      const double from = AlongLine(Centre(d.Marks[s]), d.Line), to = AlongLine(Centre(d.Marks[s + 1]), d.Line);
      if (to - from < 3) continue;
      ++d.Spans;
      for (std::size_t t = 0; t < out.Page.Texts.size(); ++t) {
        const Text& text = out.Page.Texts[t];
        const auto value = DimensionValue(text.Value);
        if (!value) continue;
        const vx::PixelRect& b = text.Box;
        // Its line's height, whichever way it reads.
        const double thick = out.Angles[t] % 180 != 0 ? b.Width() : b.Height();
        // The box's extent along the line and its distance across it.
        const double a1 = AlongLine({b.Left, b.Top}, d.Line), a2 = AlongLine({b.Right, b.Bottom}, d.Line);
        const double halfAcross = level ? b.Height() / 2.0 : b.Width() / 2.0;
        const double across = std::max(0.0, DistanceToLine(Centre(b), d.Line.A, d.Line.B) - halfAcross);
        if (across > 2 * thick || std::max(a1, a2) < from - thick || std::min(a1, a2) > to + thick) continue;
        candidates.push_back({k, s, t, *value, to - from});
      }
    }
  }
  const auto fits = [&](const Candidate& c, double scale) {
    return std::abs(c.Value - scale * c.Pixels) <= 0.051 + scale * (2 + ppi / 150.0);
  };
  double scale = 0;
  std::size_t agreeing = 0;
  for (const Candidate& c : candidates) {
    const double r = c.Value / c.Pixels;
    std::set<std::pair<std::size_t, std::size_t>> spans;
    for (const Candidate& o : candidates)
      if (fits(o, r)) spans.insert({o.Dimension, o.Span});
    if (spans.size() > agreeing) agreeing = spans.size(), scale = r;
  }
  std::set<std::pair<std::size_t, std::size_t>> measured;
  for (const Candidate& c : candidates)
    if (fits(c, scale)) {
      out.Dimensions[c.Dimension].Values.insert(c.Text);
      if (measured.insert({c.Dimension, c.Span}).second) ++out.Dimensions[c.Dimension].Measured;
    }
  return out;
}

// Every text over a dimension line or its marks that is none of its spans'
// own numbers, one line each.
inline std::vector<std::string> DimensionFaults(const DimensionedPage& read) {
  std::vector<std::string> out;
  const auto at = [](const Segment& s) {
    return "(" + std::to_string(s.A.X) + ", " + std::to_string(s.A.Y) + ")-(" + std::to_string(s.B.X) + ", " +
           std::to_string(s.B.Y) + ")";
  };
  for (const Dimension& d : read.Dimensions)
    for (std::size_t t = 0; t < read.Page.Texts.size(); ++t) {
      if (d.Values.contains(t)) continue;
      const Text& text = read.Page.Texts[t];
      const bool onMark = std::any_of(d.Marks.begin(), d.Marks.end(), [&](const vx::PixelRect& m) { return Overlap(m, text.Box); });
      if (Crosses(d.Line, text.Box) || onMark)
        out.push_back(Where(text) + " over the dimension line " + at(d.Line) + (onMark ? " at its mark" : ""));
    }
  // A leader through a mark reads as the dimension going on.
  for (const Dimension& d : read.Dimensions)
    for (const Segment& s : read.Others)
      for (const vx::PixelRect& m : d.Marks)
        if (Crosses(s, m)) {
          out.push_back("the line " + at(s) + " over the mark of the dimension line " + at(d.Line));
          break;
        }
  return out;
}
}  // namespace pagechecks
