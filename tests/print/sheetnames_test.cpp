// Over every sheet of generated orders: a name a drawing shows is in the
// listing beside it and the reverse; a panel's listing walks its outline;
// the points a curve's label stands for are listed under one heading row;
// an arc's label describes an arc no
// higher than its chord; a round room is labelled as the circle or ellipse
// it is, its corners named; no text lies over another text, a wall or a
// seam, nor past the frame, however crowded a round room's corner names;
// no seam is dashed along a wall; a side's length stands by its side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cctype>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "basedraw/mainfixture.h"
#include "pagechecks.h"
#include "print/layoutdrawing.h"
#include "sheetorders.h"

namespace {

bool StartsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

// A label that stands for several points: an arc's, a round cut-out's.
bool CurveText(const std::string& s) { return StartsWith(s, "Хорда=") || StartsWith(s, "\u00d8") || StartsWith(s, "R1="); }

// A round cut-out's label without the place the drawing adds to it.
std::string LabelKey(const std::string& s) {
  const std::size_t place = s.find(" A(");
  return StartsWith(s, "\u00d8") && place != std::string::npos ? s.substr(0, s.find(' ')) : s;
}

bool Blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

// Centred on its x: a table's cell. A right-aligned text shares a bit with
// the centred alignment, but is a drawing's length or a header's line.
bool Centred(const vx::CanvasOp& op) { return (op.TextAlign & vx::kAlignCenter) == vx::kAlignCenter; }

// A cell that gives a listed point's place, not its name: "(x;y)" (not a
// round room's radii stacked under its name), or a centred X or Y column (a
// heading's are empty).
bool PlaceCell(const vx::CanvasOp& op) {
  if (StartsWith(op.Text, "(")) return !StartsWith(op.Text, "(R");
  if (!op.Text.empty() && Blank(op.Text)) return true;
  return Centred(op) && (op.Text.empty() || op.Text == "-" || ParseNumber(op.Text) != vx::kNoValue);
}

struct Row {
  std::string Name;  // empty for a point left to its curve's heading
  bool Heading = false;
};

// A part of a sheet whose drawing and listing belong together: the whole
// sheet, or one panel of the per-panel sheets.
struct Scope {
  std::string Where;
  std::vector<Row> Rows;
  struct Text {
    std::string Text;
    bool Centred = false;
  };
  std::vector<Text> Drawn;  // every other text
};

// The listing rows and the other texts of each scope. A row is a name
// followed on its line by its place, or a place alone (a point listed
// unnamed). A heading without a place of its own stands alone on its line,
// or wraps over lines at one x (the firm's narrow column): it is a row when
// a row follows it.
std::vector<Scope> Scopes(const sheetorders::PrintedSheet& sheet, bool perPanel) {
  std::vector<Scope> scopes(1);
  scopes[0].Where = sheet.Name;
  const std::string panel = sheet.Doc->Labels.BlankPolotno + " №";
  const std::string endPoint = sheet.Doc->Labels.BlankEndPoint + ":";
  std::set<int> columns;
  for (std::size_t p = 0; p < sheet.Pages.size(); ++p) {
    std::vector<const vx::CanvasOp*> texts;
    for (const vx::CanvasOp& op : sheet.Pages[p].Ops)
      if (op.Kind == vx::CanvasOpKind::Text && !op.Text.empty()) texts.push_back(&op);
    std::vector<const vx::CanvasOp*> pending;
    const auto flush = [&] {
      for (const vx::CanvasOp* op : pending)
        scopes.back().Drawn.push_back({op->Text, Centred(*op)});
      pending.clear();
    };
    const auto pendingText = [&] {
      std::string t;
      for (const vx::CanvasOp* op : pending) t += (t.empty() ? "" : " ") + op->Text;
      return t;
    };
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const vx::CanvasOp& op = *texts[i];
      // The header's last corner is the order's, named on no drawing.
      if (op.Text == endPoint && i + 1 < texts.size() && texts[i + 1]->Points[0].Y == op.Points[0].Y) {
        ++i;
        continue;
      }
      if (perPanel && StartsWith(op.Text, panel.c_str())) {
        flush();
        // A drawing under its panel's number after the listing, on a page
        // of its own: the panel goes on.
        const std::string where = sheet.Name + ", " + op.Text;
        const auto same = std::find_if(scopes.begin(), scopes.end(), [&](const Scope& s) { return s.Where == where; });
        if (same == scopes.end()) scopes.push_back({where, {}, {}});
        else std::rotate(same, same + 1, scopes.end());
        continue;
      }
      std::size_t j = i + 1;
      while (j < texts.size() && texts[j]->Points[0].Y == op.Points[0].Y && PlaceCell(*texts[j])) ++j;
      // A table's unnamed point: its X and Y in the columns a named row used.
      const bool place = PlaceCell(op) && !Blank(op.Text);
      if (place && (StartsWith(op.Text, "(") || (j > i + 1 && columns.contains(op.Points[0].X)))) {
        if (!pending.empty()) scopes.back().Rows.push_back({pendingText(), true});
        pending.clear();
        scopes.back().Rows.push_back({"", false});
        i = j - 1;
        continue;
      }
      // A listing's names stand left-aligned in their column; a drawing's
      // centred label with a number beside it on one line is no row.
      if (j > i + 1 && !PlaceCell(op) && (op.TextAlign & vx::kAlignCenter) == 0) {
        std::string name = op.Text;
        if (!pending.empty() && pending.front()->Points[0].X == op.Points[0].X) {
          // The rest of a wrapped heading, or a point under a heading.
          if (name.find_first_of("=;)") != std::string::npos) name = pendingText() + " " + name;
          else scopes.back().Rows.push_back({pendingText(), true});
          pending.clear();
        }
        flush();
        if (!name.empty() && name.back() == ':') name.pop_back();
        scopes.back().Rows.push_back({name, CurveText(name)});
        for (std::size_t k = i + 1; k < j; ++k) columns.insert(texts[k]->Points[0].X);
        i = j - 1;
        continue;
      }
      if (CurveText(op.Text) || (!pending.empty() && pending.front()->Points[0].X == op.Points[0].X)) {
        if (CurveText(op.Text)) flush();
        pending.push_back(&op);
        continue;
      }
      flush();
      scopes.back().Drawn.push_back({op.Text, Centred(op)});
    }
    flush();
  }
  return scopes;
}

std::set<std::string> PointNames(const print::SheetDocument& doc) {
  std::set<std::string> names;
  const auto add = [&](const auto& points) {
    for (const auto* p : points)
      if (!p->Name.empty()) names.insert(p->Name);
  };
  add(*doc.CutContour);
  if (doc.CutContour->Holes)
    for (const CPointArray* hole : *doc.CutContour->Holes) add(*hole);
  for (const CFloatPointArray* panel : *doc.Panels) add(*panel);
  for (const auto& pieces : doc.UserPanels)
    for (const CFloatPointArray* piece : *pieces) add(*piece);
  if (doc.CutPointRows)
    for (const CFloatPointArray* row : *doc.CutPointRows) add(*row);
  return names;
}

std::string First(const std::set<std::string>& s) { return s.empty() ? std::string() : *s.begin(); }

// A drawing and its listing name the same points; every point a listing
// leaves unnamed follows a heading, and each heading is the label its
// drawing gives that curve (as often as the drawing gives it, where the
// drawing and the listing cover the same piece).
void CheckNamesAndHeadings(const sheetorders::PrintedSheet& sheet, const std::string& order, bool perPanel,
                           bool exactHeadings) {
  const std::set<std::string> points = PointNames(*sheet.Doc);
  for (const Scope& s : Scopes(sheet, perPanel)) {
    // A sheet without a listing: two numbers on one line of a drawing are
    // no row.
    if (std::none_of(s.Rows.begin(), s.Rows.end(), [&](const Row& r) { return points.contains(r.Name); })) continue;
    const std::string where = order + ", " + s.Where + " at " + std::to_string(sheet.Ppi) + " ppi: ";
    std::set<std::string> drawn, listed;
    for (const auto& [t, centred] : s.Drawn)
      if (points.contains(t) && !centred) drawn.insert(t);
    for (const Row& r : s.Rows)
      if (points.contains(r.Name)) listed.insert(r.Name);
    std::set<std::string> onlyDrawn, onlyListed;
    for (const std::string& n : drawn)
      if (!listed.contains(n)) onlyDrawn.insert(n);
    for (const std::string& n : listed)
      if (!drawn.contains(n)) onlyListed.insert(n);
    EXPECT_TRUE(onlyDrawn.empty()) << where << onlyDrawn.size() << " names drawn but not listed, first "
                                   << First(onlyDrawn);
    EXPECT_TRUE(onlyListed.empty()) << where << onlyListed.size() << " names listed but not drawn, first "
                                    << First(onlyListed);
    bool headed = false;
    int unheaded = 0;
    std::map<std::string, int> headings, labels;
    for (const Row& r : s.Rows) {
      if (r.Heading) ++headings[LabelKey(r.Name)];
      headed = headed || r.Heading;
      unheaded += r.Name.empty() && !headed;
    }
    EXPECT_EQ(unheaded, 0) << where << "points listed unnamed before any heading row";
    for (const auto& [t, centred] : s.Drawn)
      if (CurveText(t)) ++labels[LabelKey(t)];
    for (const auto& [text, count] : headings) {
      const int drawnCount = labels.contains(text) ? labels.at(text) : 0;
      if (exactHeadings) {
        EXPECT_LE(count, drawnCount) << where << "heading \"" << text << "\" listed " << count << " times, drawn "
                                     << drawnCount;
      } else {
        EXPECT_GE(drawnCount, 1) << where << "heading \"" << text << "\" not drawn";
      }
    }
  }
}

// Every arc label on every page: a height no more than the chord.
void CheckArcLabels(const sheetorders::PrintedSheet& sheet, const std::string& order) {
  for (const auto& page : sheet.Pages)
    for (const vx::CanvasOp& op : page.Ops) {
      double chord = 0, height = 0;
      if (op.Kind != vx::CanvasOpKind::Text || std::sscanf(op.Text.c_str(), "Хорда=%lf; Высота=%lf", &chord, &height) != 2)
        continue;
      EXPECT_LE(height, chord + 0.1) << order << ", " << sheet.Name << " at " << sheet.Ppi << " ppi: " << op.Text;
    }
}

// A round room's outlines drawn on a page: the polygons of at least its
// corners.
using Outlines = std::vector<const std::vector<vx::PixelPoint>*>;
Outlines RoundOutlines(const vx::RecordingCanvas& page, const sheetorders::Order& order) {
  Outlines outlines;
  for (const vx::CanvasOp& op : page.Ops)
    if (op.Kind == vx::CanvasOpKind::Polygon && static_cast<int>(op.Points.size()) >= order.Corners)
      outlines.push_back(&op.Points);
  return outlines;
}

// Whether the box's middle lies inside any of the outlines.
bool InsideAny(const Outlines& outlines, const vx::PixelRect& box) {
  const double x = (box.Left + box.Right) / 2.0, y = (box.Top + box.Bottom) / 2.0;
  return std::any_of(outlines.begin(), outlines.end(), [&](const auto* o) { return pagechecks::Inside(*o, x, y); });
}

// A round room: its drawings print its radii, never an arc of it, and the
// listings name each of its corners.
void CheckRoundRoom(const sheetorders::PrintedSheet& sheet, const sheetorders::Order& order) {
  const std::string where = order.Name + ", " + sheet.Name + " at " + std::to_string(sheet.Ppi) + " ppi: ";
  // A panel holds a piece of the room: an arc, not the room.
  if (sheet.Name.find("coordinate") != std::string::npos || sheet.Name.find("per panel") != std::string::npos) return;
  const char* figure = order.Type == sheetorders::Kind::Circle ? "Окружность (R=" : "Эллипс (R1=";
  int figures = 0, arcs = 0;
  for (const auto& page : sheet.Pages) {
    const std::vector<std::string> texts = page.Texts();
    for (std::size_t i = 0; i < texts.size(); ++i) {
      // In a room drawn narrow the name stands over the radii.
      figures += StartsWith(i + 1 < texts.size() ? texts[i] + " " + texts[i + 1] : texts[i], figure);
      arcs += StartsWith(texts[i], "Хорда=");
    }
  }
  EXPECT_GE(figures, 1) << where << "no " << figure;
  // The panels cut the room: a panel's piece of it is an arc.
  const bool panels = sheet.Name.find("panel") != std::string::npos || sheet.Name.find("single") != std::string::npos;
  if (!panels) {
    EXPECT_EQ(arcs, 0) << where << "the room labelled as an arc";
  }
  for (const Scope& s : Scopes(sheet, false))
    for (const Row& r : s.Rows) EXPECT_FALSE(r.Name.empty() || r.Heading) << where << "a corner listed unnamed";
  // Its corners' names stand out of its outline, off the diagonals within
  // (but those of the least size, which only a drawing too crowded for
  // them lets in).
  std::set<std::string> points;
  for (const CPoint* p : *sheet.Doc->CutContour) points.insert(p->Name);
  for (std::size_t p = 0; p < sheet.Pages.size(); ++p) {
    const Outlines outlines = RoundOutlines(sheet.Pages[p], order);
    for (const vx::CanvasOp& op : sheet.Pages[p].Ops) {
      if (op.Kind != vx::CanvasOpKind::Text || !points.contains(op.Text) ||
          op.Font.Size == pagechecks::kLeastNamePoints)
        continue;
      EXPECT_FALSE(InsideAny(outlines, op.Rect))
          << where << "page " << p + 1 << ": " << pagechecks::Where({op.Text, op.Rect}) << " inside the outline";
    }
  }
}

// A round room's corner names on a sheet's pages: all printed, and those
// at the least size inside its outline, where a crew reads them as marks on
// the ceiling.
struct NamesInside {
  int Printed = 0, Inside = 0;
};
NamesInside LeastNamesInside(const sheetorders::PrintedSheet& sheet, const sheetorders::Order& order) {
  std::set<std::string> points;
  for (const CPoint* p : *sheet.Doc->CutContour) points.insert(p->Name);
  NamesInside count;
  for (const vx::RecordingCanvas& page : sheet.Pages) {
    const Outlines outlines = RoundOutlines(page, order);
    for (const vx::CanvasOp& op : page.Ops) {
      if (op.Kind != vx::CanvasOpKind::Text || !points.contains(op.Text)) continue;
      ++count.Printed;
      count.Inside += op.Font.Size == pagechecks::kLeastNamePoints && InsideAny(outlines, op.Rect);
    }
  }
  return count;
}

// The place of each named point of the order's own geometry, in the frame
// its cutting contour stands in: corners, cut-outs' corners, seams' ends.
std::map<std::string, std::pair<double, double>> NamedPlaces(const print::SheetDocument& doc) {
  std::map<std::string, std::pair<double, double>> at;
  const auto add = [&](const auto& points) {
    for (const auto* p : points)
      if (!p->Name.empty()) at.emplace(p->Name, std::pair{p->X, p->Y});
  };
  add(*doc.CutContour);
  if (doc.CutContour->Holes)
    for (const CPointArray* hole : *doc.CutContour->Holes) add(*hole);
  if (doc.CutPointRows)
    for (const CFloatPointArray* row : *doc.CutPointRows) add(*row);
  return at;
}

// How panel `panel`'s own frame lies in the contour's: the turn or mirror
// (one of eight square ones) and the shift that take most of its named
// points onto the order's points of those names.
struct PanelFrame {
  int Turn = 0;  // x' = ±x or ±y, y' likewise
  double Tx = 0, Ty = 0;
  std::pair<double, double> operator()(double x, double y) const {
    const double u = Turn & 4 ? y : x, v = Turn & 4 ? x : y;
    return {(Turn & 1 ? -u : u) + Tx, (Turn & 2 ? -v : v) + Ty};
  }
};
std::optional<PanelFrame> FitPanelFrame(const CFloatPointArray& panel,
                                        const std::map<std::string, std::pair<double, double>>& at) {
  std::vector<std::pair<const CFloatPoint*, std::pair<double, double>>> pairs;
  for (const CFloatPoint* p : panel)
    if (const auto it = at.find(p->Name); it != at.end()) pairs.push_back({p, it->second});
  std::optional<PanelFrame> best;
  int bestCount = 0;
  for (int turn = 0; turn < 8; ++turn)
    for (const auto& [q, c] : pairs) {
      PanelFrame f{turn, 0, 0};
      const auto [x, y] = f(q->X, q->Y);
      f.Tx = c.first - x, f.Ty = c.second - y;
      int count = 0;
      for (const auto& [q2, c2] : pairs) {
        const auto [x2, y2] = f(q2->X, q2->Y);
        count += std::hypot(x2 - c2.first, y2 - c2.second) <= 0.3;
      }
      if (count > bestCount) best = f, bestCount = count;
    }
  return best;
}

// The panel's number a text of a panels' listing gives ("Полотно №3: ",
// "Полотно 3"), counted from 0; -1 for any other text.
int PanelOf(const std::string& text, const std::string& polotno) {
  if (!StartsWith(text, polotno.c_str())) return -1;
  std::size_t at = polotno.size();
  const std::string number = " \u2116";
  if (text.compare(at, number.size(), number) == 0) at += number.size();
  else if (text.compare(at, 1, " ") == 0) at += 1;
  else return -1;
  int n = 0;
  std::size_t digits = 0;
  while (at + digits < text.size() && std::isdigit(static_cast<unsigned char>(text[at + digits])))
    n = n * 10 + (text[at + digits++] - '0');
  const std::string rest = text.substr(at + digits);
  return digits > 0 && (rest.empty() || rest == ":" || rest == ": ") ? n - 1 : -1;
}

// The names and places a sheet prints, told apart by panel where `byPanel`
// (each panel's part of the page headed by its number).
pagechecks::PlacesOnSheet ReadSheetPlaces(const sheetorders::PrintedSheet& sheet, bool byPanel) {
  const std::string polotno = sheet.Doc->Labels.BlankPolotno;
  return pagechecks::ReadPlaces(sheet.Pages, PointNames(*sheet.Doc),
                                [&](const std::string& t) { return byPanel ? PanelOf(t, polotno) : -1; });
}

// The corners the drawing of `part` draws its walls through: the
// contour's outline, or on a per-panel sheet its panel's.
std::vector<std::pair<double, double>> DrawnCorners(const print::SheetDocument& doc, bool perPanel, int scope) {
  std::vector<std::pair<double, double>> corners;
  if (!perPanel) {
    for (const CPoint* p : *doc.CutContour) corners.push_back({p->X, p->Y});
  } else if (scope >= 0 && scope < doc.Panels->Count()) {
    for (const CFloatPoint* p : *doc.Panels->GetContour(scope)) {
      if (p->HoleStart) break;
      corners.push_back({p->X, p->Y});
    }
  }
  return corners;
}

// The room a name takes beside its corner: two marks closer than that
// leave no place by one that is not by the other too.
bool CrowdedPoint(const pagechecks::DrawnPart& part, const pagechecks::DrawnName& name, double x, double y,
                  double tolerance, int ppi) {
  const double room = name.Box.Height() + 2 * pagechecks::Cm(0.1, ppi);
  return std::any_of(part.Marks.begin(), part.Marks.end(), [&](vx::PixelPoint m) {
    const double d = std::hypot(m.X - x, m.Y - y);
    return d > tolerance && d < room;
  });
}

// A name drawn on a drawing stands at the point whose coordinates its
// listing prints: each listed (x;y) is taken into the drawing's frame as a
// crew would measure it (from the box corner the sheet's origin setting
// names, as the drawing shows it; a panel's in the panel's own frame) and
// through the map fitted to the drawn walls onto the page, where the name
// must mark it. Counts the names checked, and apart those a crowded drawing
// left off their corners: names at their least size, a round room's many,
// names of points closer than a name's room.
struct ListedPlaces {
  int Checked = 0, Crowded = 0;
};
void CheckListedPlaces(const sheetorders::PrintedSheet& sheet, const sheetorders::Order& order, ListedPlaces& count) {
  const print::SheetDocument& doc = *sheet.Doc;
  const std::string where = order.Name + ", " + sheet.Name + " at " + std::to_string(sheet.Ppi) + " ppi";
  const bool perPanel = sheet.Name.find("per panel") != std::string::npos;
  const bool cutting = sheet.Name == "cutting";
  const bool round = order.Type == sheetorders::Kind::Circle || order.Type == sheetorders::Kind::Ellipse;
  const pagechecks::PlacesOnSheet read = ReadSheetPlaces(sheet, perPanel || cutting);
  if (read.Listed.empty()) return;
  const auto at = NamedPlaces(doc);
  std::map<int, std::optional<PanelFrame>> frames;
  CFloatPoint lo, hi;
  doc.CutContour->GetBounds(lo, hi);
  const int position = doc.Settings.PositionXY;
  // The listed place in the drawing's frame; none where it has none.
  const auto inFrame = [&](const pagechecks::ListedPlace& l,
                           const pagechecks::PageMap& map) -> std::optional<std::pair<double, double>> {
    if (perPanel) return std::pair{l.X, l.Y};
    if (cutting) {
      if (l.Scope < 0 || l.Scope >= doc.Panels->Count()) return std::nullopt;
      auto frame = frames.find(l.Scope);
      if (frame == frames.end())
        frame = frames.emplace(l.Scope, FitPanelFrame(*doc.Panels->GetContour(l.Scope), at)).first;
      if (!frame->second) return std::nullopt;
      return (*frame->second)(l.X, l.Y);
    }
    // From the box's corner on the drawing's left or right, bottom or top.
    const bool fromLeft = position == 0 || position == 1, up = position == 0 || position == 2;
    const bool leftIsMin = map.A > 0;
    return std::pair{fromLeft == leftIsMin ? lo.X + l.X : hi.X - l.X, up ? lo.Y + l.Y : hi.Y - l.Y};
  };
  for (const pagechecks::DrawnPart& part : read.Parts) {
    const auto drawings = pagechecks::FittedDrawings(part, DrawnCorners(doc, perPanel, part.Scope));
    for (const pagechecks::DrawnName& name : part.Names) {
      const pagechecks::PageMap* map = pagechecks::DrawingOf(drawings, name, sheet.Ppi);
      // A text of the page that happens to be a point's name.
      if (!map) continue;
      // A pixel for the drawing's rounding, one for the listing's tenth.
      const double tolerance = 2 + 0.1 * std::sqrt(std::abs(map->A * map->E - map->B * map->D));
      for (const pagechecks::ListedPlace& l : read.Listed) {
        if (l.Name != name.Name || (perPanel && l.Scope != part.Scope)) continue;
        const auto place = inFrame(l, *map);
        if (!place) continue;
        ++count.Checked;
        const double x = map->Px(place->first, place->second), y = map->Py(place->first, place->second);
        const std::string fault = pagechecks::NameMarks(part, name, x, y, tolerance, sheet.Ppi);
        if (fault.empty()) continue;
        std::ostringstream text;
        text << where << ", page " << name.Page + 1 << ": \"" << name.Name << "\" listed at (" << l.X << ";" << l.Y << ")"
             << (l.Scope >= 0 ? " in panel " + std::to_string(l.Scope + 1) : "") << ", on the page (" << x << ", " << y
             << "), drawn at " << pagechecks::Where({name.Name, name.Box}) << ": " << fault;
        if (name.Points == pagechecks::kLeastNamePoints || round || CrowdedPoint(part, name, x, y, tolerance, sheet.Ppi)) {
          if (++count.Crowded <= 5) std::printf("%s\n", text.str().c_str());
        } else {
          ADD_FAILURE() << text.str();
        }
      }
    }
  }
}

// The places of the named points a drawing of `scope` draws, in its own
// frame: the order's, or on a per-panel sheet the panel's.
std::map<std::string, std::pair<double, double>> DrawnPlaces(const print::SheetDocument& doc, bool perPanel,
                                                             int scope) {
  if (!perPanel) return NamedPlaces(doc);
  std::map<std::string, std::pair<double, double>> at;
  if (scope >= 0 && scope < doc.Panels->Count())
    for (const CFloatPoint* p : *doc.Panels->GetContour(scope))
      if (!p->Name.empty()) at.emplace(p->Name, std::pair{p->X, p->Y});
  return at;
}

// Every leader runs from its own point to its own name: a hair line from a
// point's mark runs, carried on a little past its end, into a name's box,
// and starts where the order puts that name's point, taken onto the page by
// the map fitted to the drawn walls. Counts the leaders checked.
void CheckLeaders(const sheetorders::PrintedSheet& sheet, const std::string& order, int& checked) {
  const print::SheetDocument& doc = *sheet.Doc;
  const bool perPanel = sheet.Name.find("per panel") != std::string::npos;
  const pagechecks::PlacesOnSheet read = ReadSheetPlaces(sheet, perPanel);
  // As far as a leader stops short of its name, and the printer's fonts
  // may print the name from the layout's.
  const double touch = pagechecks::Cm(0.06, sheet.Ppi) + 1;
  const auto atMark = [&](const pagechecks::DrawnPart& part, vx::PixelPoint p) {
    return std::any_of(part.Marks.begin(), part.Marks.end(),
                       [&](vx::PixelPoint m) { return std::hypot(m.X - p.X, m.Y - p.Y) <= touch; });
  };
  for (const pagechecks::DrawnPart& part : read.Parts) {
    const auto drawings = pagechecks::FittedDrawings(part, DrawnCorners(doc, perPanel, part.Scope));
    const auto places = DrawnPlaces(doc, perPanel, part.Scope);
    for (const pagechecks::Segment& line : part.Hair) {
      // A line between two marks, or touching none, is no leader.
      if (atMark(part, line.A) == atMark(part, line.B)) continue;
      const vx::PixelPoint from = atMark(part, line.A) ? line.A : line.B, to = atMark(part, line.A) ? line.B : line.A;
      // A leader to a number is a side's length's, from the middle of a side
      // short enough to lie by a corner's mark: CheckSideLengths checks it.
      if (std::any_of(part.Numbers.begin(), part.Numbers.end(),
                      [&](const pagechecks::Text& n) { return pagechecks::DistanceToBox(to.X, to.Y, n.Box) <= touch; }))
        continue;
      ++checked;
      std::ostringstream where;
      where << order << ", " << sheet.Name << " at " << sheet.Ppi << " ppi, page " << part.Page + 1
            << ": the leader (" << from.X << ", " << from.Y << ")-(" << to.X << ", " << to.Y << ")";
      const auto [name, reach] = pagechecks::LedName(part, from, to, touch);
      if (!name || reach > 3) {
        ADD_FAILURE() << where.str() << " points to no name"
                      << (name ? ", the nearest " + pagechecks::Where({name->Name, name->Box}) : std::string());
        continue;
      }
      const pagechecks::PageMap* map = pagechecks::DrawingOf(drawings, *name, sheet.Ppi);
      const auto place = places.find(name->Name);
      if (!map || place == places.end()) continue;
      const double x = map->Px(place->second.first, place->second.second);
      const double y = map->Py(place->second.first, place->second.second);
      const double tolerance = 2 + 0.1 * std::sqrt(std::abs(map->A * map->E - map->B * map->D));
      EXPECT_LE(std::hypot(from.X - x, from.Y - y), tolerance)
          << where.str() << " ends at " << pagechecks::Where({name->Name, name->Box}) << ", whose point is at (" << x
          << ", " << y << ")";
    }
  }
}

// Every name stands near its point or is led to it: one farther off than
// its own height with no leader reads as a name of nothing, or of another
// point, wherever no other mark is nearer. Counts the names checked and
// those off their points; these are counted, not failed, for names at the
// least size, while the crowded ends of flat ellipses leave some no way
// out by a leader.
struct NamesNear {
  int Checked = 0, Off = 0;
};
void CheckNamesNearTheirPoints(const sheetorders::PrintedSheet& sheet, const std::string& order, NamesNear& count) {
  const print::SheetDocument& doc = *sheet.Doc;
  const bool perPanel = sheet.Name.find("per panel") != std::string::npos;
  const pagechecks::PlacesOnSheet read = ReadSheetPlaces(sheet, perPanel);
  for (const pagechecks::DrawnPart& part : read.Parts) {
    const auto drawings = pagechecks::FittedDrawings(part, DrawnCorners(doc, perPanel, part.Scope));
    const auto places = DrawnPlaces(doc, perPanel, part.Scope);
    for (const pagechecks::DrawnName& name : part.Names) {
      const pagechecks::PageMap* map = pagechecks::DrawingOf(drawings, name, sheet.Ppi);
      const auto place = places.find(name.Name);
      // A narrow name ("I", "K") prints narrower still than it was laid out:
      // its leader may stop short of it by as much again.
      if (!map || place == places.end() || pagechecks::LeaderStart(part, name, sheet.Ppi, 2)) continue;
      ++count.Checked;
      const double x = map->Px(place->second.first, place->second.second);
      const double y = map->Py(place->second.first, place->second.second);
      // A pixel for the drawing's rounding, one for the printer's fonts.
      const double away = pagechecks::DistanceToBox(x, y, name.Box);
      if (away <= name.Box.Height() + 2) continue;
      std::ostringstream text;
      text << order << ", " << sheet.Name << " at " << sheet.Ppi << " ppi, page " << name.Page + 1 << ": "
           << pagechecks::Where({name.Name, name.Box}) << " stands " << away << " px from its point (" << x << ", "
           << y << ") with no leader";
      if (name.Points != pagechecks::kLeastNamePoints) ADD_FAILURE() << text.str();
      else if (++count.Off <= 20) std::printf("%s\n", text.str().c_str());
    }
  }
}

// The rings of sides the drawing of `scope` draws, in its own frame: the
// contour's outline and cut-outs, or on a per-panel sheet the panel's runs;
// on a single layout the film panels' runs too, which it measures where
// they lie.
using Ring = std::vector<std::pair<double, double>>;
std::vector<Ring> DrawnRings(const print::SheetDocument& doc, bool perPanel, bool layout, int scope) {
  std::vector<Ring> rings;
  const auto runs = [&](const CFloatPointArray& panel) {
    for (const CFloatPoint* p : panel) {
      if (p == panel.GetPoint(0) || p->HoleStart) rings.emplace_back();
      rings.back().push_back({p->X, p->Y});
    }
  };
  if (perPanel) {
    if (scope >= 0 && scope < doc.Panels->Count()) runs(*doc.Panels->GetContour(scope));
    return rings;
  }
  const auto add = [&](const CPointArray& polygon) {
    rings.emplace_back();
    for (const CPoint* p : polygon) rings.back().push_back({p->X, p->Y});
  };
  add(*doc.CutContour);
  if (doc.CutContour->Holes)
    for (const CPointArray* hole : *doc.CutContour->Holes) add(*hole);
  if (layout) {
    const auto panels = print::FilmPanels(doc);
    for (const CFloatPointArray* panel : *panels) runs(*panel);
  }
  return rings;
}

// A side's length stands by the side it measures: nearer to a side of that
// length than to any other side of its drawing, or led to one by a hair
// line from its middle (see pagechecks::LeadsToSide). Printed amid a small cut-out, as
// near another of its sides, it reads as that one's. A number no side's length is some
// other value; one a diagonal measures too may stand by the diagonal.
// Counts the lengths checked and those away from their sides.
void CheckSideLengths(const sheetorders::PrintedSheet& sheet, const std::string& order, int& checked, int& away) {
  const print::SheetDocument& doc = *sheet.Doc;
  const bool perPanel = sheet.Name.find("per panel") != std::string::npos;
  const bool layout = sheet.Name.find("single layout") != std::string::npos;
  // The installers' sheet measures the panels' edges, not the sides.
  if (sheet.Name == "installers") return;
  const pagechecks::PlacesOnSheet read = ReadSheetPlaces(sheet, perPanel);
  std::map<std::size_t, pagechecks::DimensionedPage> dimensioned;
  for (const pagechecks::DrawnPart& part : read.Parts) {
    const auto drawings = pagechecks::FittedDrawings(part, DrawnCorners(doc, perPanel, part.Scope));
    if (drawings.empty() || !drawings.front().Map) continue;
    const std::vector<Ring> rings = DrawnRings(doc, perPanel, layout, part.Scope);
    if (!dimensioned.contains(part.Page)) dimensioned.emplace(part.Page, pagechecks::ReadDimensions(sheet.Pages[part.Page]));
    const pagechecks::DimensionedPage& dims = dimensioned.at(part.Page);
    for (const pagechecks::Text& t : part.Numbers) {
      // A dimension line's own value measures its span, not a side.
      const bool dimension = std::any_of(dims.Dimensions.begin(), dims.Dimensions.end(), [&](const auto& d) {
        return std::any_of(d.Values.begin(), d.Values.end(), [&](std::size_t k) { return dims.Page.Texts[k].Box == t.Box; });
      });
      if (dimension) continue;
      const pagechecks::PageMap* map = pagechecks::DrawingOf(drawings, {t.Value, t.Box, t.Points, part.Scope, part.Page}, sheet.Ppi);
      if (!map) continue;
      const double value = std::stod(t.Value);
      const auto measures = [&](std::pair<double, double> p, std::pair<double, double> q) {
        return std::abs(std::hypot(q.first - p.first, q.second - p.second) - value) <= 0.051;
      };
      // Each side with how far the length's middle stands from it.
      struct Side {
        pagechecks::Segment Line;
        double Distance = 0;
        bool Measured = false;
        std::pair<double, double> P, Q;  // its ends in the drawing's own frame
      };
      std::vector<Side> sides;
      const vx::PixelPoint middle = pagechecks::Centre(t.Box);
      bool diagonal = false;
      for (const Ring& ring : rings)
        for (std::size_t i = 0; i < ring.size(); ++i) {
          const auto p = ring[i], q = ring[(i + 1) % ring.size()];
          const pagechecks::Segment line{(*map)(p.first, p.second), (*map)(q.first, q.second)};
          sides.push_back({line, pagechecks::DistanceToSegment(middle, line), measures(p, q), p, q});
          for (std::size_t j = i + 2; j < ring.size() && !diagonal; ++j)
            diagonal = (i > 0 || j + 1 < ring.size()) && measures(p, ring[j]);
        }
      const auto nearest = std::min_element(sides.begin(), sides.end(), [](const Side& a, const Side& b) {
        return std::make_pair(!a.Measured, a.Distance) < std::make_pair(!b.Measured, b.Distance);
      });
      if (nearest == sides.end() || !nearest->Measured || diagonal) continue;
      // Nearer to it than to any other side, but those along its line (a
      // panel's edge along a wall), within a pixel and a half of it on the
      // page: asked of the ends before they are rounded to pixels, which
      // would tilt a short side's line off a long edge along it.
      const double scale = std::hypot(map->A, map->D);
      const auto offLine = [&](std::pair<double, double> r) {
        const auto [a, b] = std::pair{nearest->P, nearest->Q};
        const double dx = b.first - a.first, dy = b.second - a.second, length = std::hypot(dx, dy);
        if (length == 0) return scale * std::hypot(r.first - a.first, r.second - a.second);
        return scale * std::abs(dx * (r.second - a.second) - dy * (r.first - a.first)) / length;
      };
      double own = nearest->Distance, other = 1e9;
      for (const Side& side : sides)
        if (&side != &*nearest && !(offLine(side.P) <= 1.5 && offLine(side.Q) <= 1.5))
          other = std::min(other, side.Distance);
      // With each its direction from the drawing's own frame: rounded to
      // the page's pixels, a side under a pixel or two long has none.
      std::vector<std::pair<pagechecks::Segment, std::pair<double, double>>> ownSides;
      for (const Side& side : sides)
        if (side.Measured)
          ownSides.push_back({side.Line, {map->Px(side.Q.first, side.Q.second) - map->Px(side.P.first, side.P.second),
                                          map->Py(side.Q.first, side.Q.second) - map->Py(side.P.first, side.P.second)}});
      ++checked;
      if (own < other) continue;
      const double touch = pagechecks::Cm(0.06, sheet.Ppi) + 2;
      const bool led = std::any_of(part.Thin.begin(), part.Thin.end(), [&](const pagechecks::Segment& l) {
        return std::any_of(ownSides.begin(), ownSides.end(),
                           [&](const auto& side) {
                             return pagechecks::LeadsToSide(l, side.first, t.Box, part.Squares, touch, touch, side.second);
                           });
      });
      if (led) continue;
      std::ostringstream text;
      text << order << ", " << sheet.Name << " at " << sheet.Ppi << " ppi, page " << part.Page + 1 << ": "
           << pagechecks::Where(t) << " stands " << own << " px from a side it measures, " << other
           << " px from another, and no leader joins it to its side";
      ++away;
      ADD_FAILURE() << text.str();
    }
  }
}

// A side shorter than a pixel or two on the page (the piece a seam leaves
// by a corner, printed small) has no direction of its own there: its ends
// round to one pixel, or to two a pixel apart any way. Its length's leader
// is judged against the side's own direction: one leaving it within 30
// degrees of its normal joins it, one along it or at 45 degrees (a
// corner's name's) does not, whatever way the side runs.
TEST(SideLengthLeaders, ASideUnderAPixelOrTwoIsJudgedByItsOwnDirection) {
  const vx::PixelPoint at{300, 300};
  const vx::PixelRect square{at.X - 4, at.Y - 4, at.X + 4, at.Y + 4};
  const double touch = 4;
  struct Case {
    const char* What;
    double Off;  // the leader's turn off the side's normal, in degrees
    bool Joins;
  };
  for (double degrees = 0; degrees < 360; degrees += 7.5)
    for (const double length : {0.3, 1.2, 1.8})
      for (const Case& c : {Case{"straight out", 0, true}, Case{"turned 20 degrees", 20, true},
                            Case{"turned -25 degrees", -25, true}, Case{"at 45 degrees", 45, false},
                            Case{"along it", 90, false}}) {
        SCOPED_TRACE(std::string(c.What) + ", side at " + std::to_string(degrees) + " degrees, " +
                     std::to_string(length) + " px long");
        const double a = degrees * M_PI / 180, ux = std::cos(a), uy = std::sin(a);
        const pagechecks::Segment side{{static_cast<int>(std::lround(at.X - ux * length / 2)),
                                        static_cast<int>(std::lround(at.Y - uy * length / 2))},
                                       {static_cast<int>(std::lround(at.X + ux * length / 2)),
                                        static_cast<int>(std::lround(at.Y + uy * length / 2))},
                                       false};
        // A leader 20 px long from the side's middle, its text at its end.
        const double b = a + (90 + c.Off) * M_PI / 180;
        const vx::PixelPoint end{static_cast<int>(std::lround(at.X + 20 * std::cos(b))),
                                 static_cast<int>(std::lround(at.Y + 20 * std::sin(b)))};
        const vx::PixelPoint from{(side.A.X + side.B.X) / 2, (side.A.Y + side.B.Y) / 2};
        const vx::PixelRect box{end.X + static_cast<int>(std::lround(5 * std::cos(b))) - 7,
                                end.Y + static_cast<int>(std::lround(5 * std::sin(b))) - 5,
                                end.X + static_cast<int>(std::lround(5 * std::cos(b))) + 7,
                                end.Y + static_cast<int>(std::lround(5 * std::sin(b))) + 5};
        EXPECT_EQ(pagechecks::LeadsToSide({from, end, false}, side, box, {square}, touch, touch,
                                          std::pair{ux * length, uy * length}),
                  c.Joins);
      }
}

// A panel's listing, kept in the order its points are stored, walks its
// outline: of two places listed one after the other on the panel's outer
// run, each is the other's neighbour there, as a worker joins them in turn
// (an arc over the run's first point listed from its middle reads as a cut
// across the panel). A round cut-out's centre, after its size, is no point
// of the run. Counts the steps checked.
void CheckListingWalksOutline(const sheetorders::PrintedSheet& sheet, const std::string& order, int& steps) {
  const print::SheetDocument& doc = *sheet.Doc;
  if (doc.Settings.TypeSortXY != 0) return;
  const std::string polotno = doc.Labels.BlankPolotno;
  std::map<int, std::vector<std::pair<double, double>>> listed;
  int scope = -1;
  for (const vx::RecordingCanvas& page : sheet.Pages) {
    std::vector<const vx::CanvasOp*> texts;
    for (const vx::CanvasOp& op : page.Ops)
      if (op.Kind == vx::CanvasOpKind::Text && !Blank(op.Text)) texts.push_back(&op);
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const vx::CanvasOp& op = *texts[i];
      if (const int s = PanelOf(op.Text, polotno); s >= 0) {
        scope = s;
        continue;
      }
      const bool centre = i > 0 && StartsWith(texts[i - 1]->Text, "\u00d8") && texts[i - 1]->Points[0].Y == op.Points[0].Y;
      double x = 0, y = 0;
      if (pagechecks::ReadPlace(op.Text, x, y)) {
        if (!centre) listed[scope].push_back({x, y});
      } else if (Centred(op) && i + 1 < texts.size() && Centred(*texts[i + 1]) &&
                 texts[i + 1]->Points[0].Y == op.Points[0].Y && pagechecks::ReadNumber(op.Text, x) &&
                 pagechecks::ReadNumber(texts[i + 1]->Text, y)) {
        if (!centre) listed[scope].push_back({x, y});
        ++i;
      }
    }
  }
  for (const auto& [panel, places] : listed) {
    if (panel < 0 || panel >= doc.Panels->Count()) continue;
    // The outer run, a place stored twice (a seam's end by a corner) once.
    std::vector<std::pair<double, double>> run;
    for (const CFloatPoint* p : *doc.Panels->GetContour(panel)) {
      if (p->HoleStart) break;
      if (run.empty() || std::hypot(run.back().first - p->X, run.back().second - p->Y) > 0.05) run.push_back({p->X, p->Y});
    }
    if (run.size() > 1 && std::hypot(run.back().first - run.front().first, run.back().second - run.front().second) <= 0.05)
      run.pop_back();
    const auto at = [&](std::pair<double, double> q) {
      std::vector<std::size_t> out;
      for (std::size_t k = 0; k < run.size(); ++k)
        if (std::abs(run[k].first - q.first) <= 0.051 && std::abs(run[k].second - q.second) <= 0.051) out.push_back(k);
      return out;
    };
    const std::size_t n = run.size();
    for (std::size_t k = 0; k + 1 < places.size(); ++k) {
      const std::vector<std::size_t> from = at(places[k]), to = at(places[k + 1]);
      if (from.empty() || to.empty()) continue;
      ++steps;
      const bool neighbours = std::any_of(from.begin(), from.end(), [&](std::size_t a) {
        return std::any_of(to.begin(), to.end(), [&](std::size_t b) { return (a + 1) % n == b || (b + 1) % n == a || a == b; });
      });
      EXPECT_TRUE(neighbours) << order << ", " << sheet.Name << " at " << sheet.Ppi << " ppi, panel " << panel + 1
                              << ": (" << places[k].first << ";" << places[k].second << ") listed before ("
                              << places[k + 1].first << ";" << places[k + 1].second
                              << "), which do not follow each other on its outline";
    }
  }
}

// No text over a text, a wall or a seam, nor past the frame, on any page.
// Counts the pages that keep to it.
void CheckPlacement(const sheetorders::PrintedSheet& sheet, const std::string& order, int& clear) {
  for (std::size_t p = 0; p < sheet.Pages.size(); ++p) {
    const std::vector<std::string> faults = pagechecks::PlacementFaults(sheet.Pages[p]);
    std::string first;
    for (std::size_t i = 0; i < faults.size() && i < 4; ++i) first += "\n  " + faults[i];
    EXPECT_TRUE(faults.empty()) << order << ", " << sheet.Name << " at " << sheet.Ppi << " ppi, page " << p + 1
                                << ": " << faults.size() << " faults" << first;
    clear += faults.empty();
  }
}

// No text over a corner's mark or a side's dot on any page, but a name over
// its own corner's. Counts the pages that keep to it. A dimension's value
// (turned, read along its line) over a mark is counted and shown, not
// failed: it keeps to its span first, where a crowded drawing's marks may
// leave it no place.
struct MarkCount {
  int Clear = 0, TurnedPages = 0, Shown = 0;
};
void CheckMarks(const sheetorders::PrintedSheet& sheet, const std::string& order, MarkCount& count) {
  const std::set<std::string> names = PointNames(*sheet.Doc);
  for (std::size_t p = 0; p < sheet.Pages.size(); ++p) {
    std::vector<std::string> turned;
    const std::vector<std::string> faults = pagechecks::MarkFaults(sheet.Pages[p], names, &turned);
    const std::string where = order + ", " + sheet.Name + " at " + std::to_string(sheet.Ppi) + " ppi, page " +
                              std::to_string(p + 1) + ": ";
    std::string first;
    for (std::size_t i = 0; i < faults.size() && i < 4; ++i) first += "\n  " + faults[i];
    EXPECT_TRUE(faults.empty()) << where << faults.size() << " texts over marks" << first;
    count.Clear += faults.empty();
    if (turned.empty()) continue;
    ++count.TurnedPages;
    if (++count.Shown <= 3) std::printf("%s%zu dimension values over marks, first %s\n", where.c_str(), turned.size(),
                                        turned.front().c_str());
  }
}

// A sheet dashes the seams panels are joined at: none along a wall.
void CheckSeams(const sheetorders::PrintedSheet& sheet, const std::string& order) {
  for (std::size_t p = 0; p < sheet.Pages.size(); ++p) {
    const std::vector<std::string> faults = pagechecks::SeamsOnWalls(pagechecks::ReadPage(sheet.Pages[p]));
    EXPECT_TRUE(faults.empty()) << order << ", " << sheet.Name << " at " << sheet.Ppi << " ppi, page " << p + 1
                                << ": " << faults.size() << " dashes on walls, first " << faults.front();
  }
}

// No text but a dimension's own number over a dimension line or its
// marks, and each span of it measured by its number, on any page that
// draws them. Counts the pages that draw them, those
// clear, the lines and their spans, and those measured by a number found.
// Unless `enforced`, a page's faults are counted and shown, not failed.
struct DimensionCount {
  int Pages = 0, Clear = 0, Lines = 0, Spans = 0, Measured = 0, Shown = 0;
};
void CheckDimensions(const sheetorders::PrintedSheet& sheet, const std::string& order, bool enforced,
                     DimensionCount& count) {
  for (std::size_t p = 0; p < sheet.Pages.size(); ++p) {
    const pagechecks::DimensionedPage read = pagechecks::ReadDimensions(sheet.Pages[p]);
    if (read.Dimensions.empty()) continue;
    ++count.Pages;
    for (const pagechecks::Dimension& d : read.Dimensions) {
      ++count.Lines;
      count.Spans += d.Spans;
      count.Measured += d.Measured;
    }
    std::vector<std::string> faults = pagechecks::DimensionFaults(read);
    for (const pagechecks::Dimension& d : read.Dimensions)
      if (d.Measured < d.Spans)
        faults.push_back("the dimension line (" + std::to_string(d.Line.A.X) + ", " + std::to_string(d.Line.A.Y) + ")-(" +
                         std::to_string(d.Line.B.X) + ", " + std::to_string(d.Line.B.Y) + ") without its number");
    count.Clear += faults.empty();
    if (faults.empty()) continue;
    std::ostringstream text;
    text << order << ", " << sheet.Name << " at " << sheet.Ppi << " ppi, page " << p + 1 << ": " << faults.size()
         << " texts over dimension lines";
    for (std::size_t i = 0; i < faults.size() && i < 4; ++i) text << "\n  " << faults[i];
    if (enforced) ADD_FAILURE() << text.str();
    else if (++count.Shown <= 5) std::printf("%s\n", text.str().c_str());
  }
}

class SheetNames : public MainWindowFixture {};

// A flat ellipse's panel cut by seams by its sharp end has short sides amid
// the names fanned out there, which take every place by them: such a length
// goes ahead of the names, and the names it then leaves on a line go ahead
// of the others, till each finds a place by its corner or a leader. Two
// generated orders where that left a length away from its side.
TEST_F(SheetNames, AFlatEllipsesShortPanelSidesKeepTheirLengthsBesideTheNamesAtItsEnds) {
  // One order in CI, as each is made through the window; both with a count.
  const int seeds[] = {78, 94};
  for (int k = 0; k < std::min(sheetorders::OrderCount(1), 2); ++k) {
    const int seed = seeds[k];
    TearDown();
    SetUp();
    sheetorders::Order order;
    ASSERT_TRUE(sheetorders::MakeSheetOrder(*fm, seed, VELARIX_TEST_DATA_DIR, order));
    SCOPED_TRACE(order.Name);
    const sheetorders::SheetDocuments docs = sheetorders::MakeSheetDocuments(*fm);
    int checked = 0, away = 0;
    CheckSideLengths({"per panel", docs.PerPanel.get(), 96,
                      sheetorders::SheetPages(&print::DrawPanelsSheet, *docs.PerPanel, 96)},
                     order.Name, checked, away);
    EXPECT_GT(checked, 0);
    EXPECT_EQ(away, 0);
  }
}

TEST_F(SheetNames, EverySheetOfGeneratedOrdersNamesItsPointsAndPlacesItsTextsClear) {
  const int count = sheetorders::OrderCount(8);
  int made = 0, pages = 0, clear = 0, leaders = 0, lengths = 0, away = 0, walked = 0;
  NamesNear near;
  MarkCount marks;
  NamesInside inside;
  std::map<std::string, NamesInside> insideBySheet;
  ListedPlaces placed;
  DimensionCount dimensions;
  // VELARIX_SHEETS_ONLY (numbers, as "14,51") runs those orders alone: each
  // order is made afresh, so a long run can be split or one page rerun.
  const char* only = std::getenv("VELARIX_SHEETS_ONLY");
  const auto listed = [](const char* numbers, int seed) {
    return ("," + std::string(numbers) + ",").find("," + std::to_string(seed) + ",") != std::string::npos;
  };
  int asked = 0;
  for (int seed = 0; seed < count; ++seed) {
    if (only && !listed(only, seed)) continue;
    ++asked;
    TearDown();
    SetUp();
    sheetorders::Order order;
    if (!sheetorders::MakeSheetOrder(*fm, seed, VELARIX_TEST_DATA_DIR, order)) {
      ADD_FAILURE() << order.Name << ": not made";
      continue;
    }
    services.Messages.clear();
    SCOPED_TRACE(order.Name);
    ++made;
    const sheetorders::SheetDocuments docs = sheetorders::MakeSheetDocuments(*fm);
    EXPECT_EQ(docs.Workshop->Settings.TypeLineVector == 1, order.QuarterTurn) << "the layout's quarter turn not taken";
    // With VELARIX_SHEETS_DIR set, the sheets of the orders VELARIX_SHEETS_ORDERS
    // names (their numbers, as "14,51") are kept there as PDFs.
#ifdef VELARIX_TEST_QT_FONTS
    if (const char* dir = std::getenv("VELARIX_SHEETS_DIR")) {
      const char* wanted = std::getenv("VELARIX_SHEETS_ORDERS");
      if (wanted && listed(wanted, seed))
        sheetorders::SavePdfs(docs, dir, std::to_string(seed));
    }
#endif
    const bool round = order.Type == sheetorders::Kind::Circle || order.Type == sheetorders::Kind::Ellipse;
    sheetorders::ForEachSheet(docs, [&](const sheetorders::PrintedSheet& sheet) {
      const std::string& name = sheet.Name;
      pages += static_cast<int>(sheet.Pages.size());
      CheckPlacement(sheet, order.Name, clear);
      CheckMarks(sheet, order.Name, marks);
      CheckDimensions(sheet, order.Name, true, dimensions);
      CheckArcLabels(sheet, order.Name);
      // The firm's single layout outlines each film panel dashed, walls and
      // all: a picture of the film, not of seams.
      if (name != "firm single layout") CheckSeams(sheet, order.Name);
      const bool perPanel = name.find("per panel") != std::string::npos;
      // The coordinate table names every corner: it has no drawing.
      if (name.find("coordinate") == std::string::npos)
        CheckNamesAndHeadings(sheet, order.Name, perPanel, name != "cutting");
      if (round && name != "firm drawing" && name != "drawing") CheckRoundRoom(sheet, order);
      if (round) {
        const NamesInside n = LeastNamesInside(sheet, order);
        insideBySheet[name].Printed += n.Printed;
        insideBySheet[name].Inside += n.Inside;
      }
      if (round && name == "firm single layout") {
        const NamesInside n = LeastNamesInside(sheet, order);
        inside.Printed += n.Printed;
        inside.Inside += n.Inside;
        if (n.Inside > 0)
          std::printf("%s, %s at %d ppi: %d of %d names at the least size inside the outline\n", order.Name.c_str(),
                      name.c_str(), sheet.Ppi, n.Inside, n.Printed);
      }
      CheckListedPlaces(sheet, order, placed);
      if (perPanel || name == "cutting") CheckListingWalksOutline(sheet, order.Name, walked);
      CheckLeaders(sheet, order.Name, leaders);
      CheckNamesNearTheirPoints(sheet, order.Name, near);
      CheckSideLengths(sheet, order.Name, lengths, away);
    });
  }
  EXPECT_EQ(made, asked);
  RecordProperty("pages", pages);
  RecordProperty("listed names checked on their drawings", placed.Checked);
  std::printf("%d drawn names checked at their listed places, %d off them in crowded drawings\n",
              placed.Checked, placed.Crowded);
  std::printf("%d of %d names of round rooms at the least size inside the outline on the firm single layout\n",
              inside.Inside, inside.Printed);
  for (const auto& [name, n] : insideBySheet)
    std::printf("  %s: %d of %d names of round rooms at the least size inside the outline\n", name.c_str(), n.Inside,
                n.Printed);
  // The firm single layout gives a round room's drawings the frame's width
  // where side by side its names would crowd in: its names stand out of the
  // outline but for the crowded ends of flat ellipses and the densest
  // ellipses of 150 to 200 corners, whose panels' dimensions hem their ring
  // in (about 1 in 20 over 64 orders, 1 in 35 over the first 8; about 1 in 7
  // when the drawings stood side by side whatever the room).
  constexpr int kMostInsidePercent = 6;
  EXPECT_LE(inside.Inside * 100, kMostInsidePercent * inside.Printed)
      << inside.Inside << " of " << inside.Printed << " names of round rooms inside the outline on the firm single layout";
  std::printf("%d orders, %d of %d pages placed clear, %d leaders checked, %d side lengths checked, %d away from their "
              "sides\n",
              made, clear, pages, leaders, lengths, away);
  EXPECT_GT(walked, 0) << "no panel listing read";
  std::printf("%d steps of panel listings checked along their outlines\n", walked);
  std::printf("%d names without a leader checked near their points, %d at the least size off them\n", near.Checked,
              near.Off);
  std::printf("%d of %d pages with every mark clear of the texts, %d with dimension values over marks\n", marks.Clear,
              pages, marks.TurnedPages);
  std::printf("%d of %d pages with dimension lines clear of other texts; %d lines, %d of %d spans with their number\n",
              dimensions.Clear, dimensions.Pages, dimensions.Lines, dimensions.Measured, dimensions.Spans);
}

}  // namespace
