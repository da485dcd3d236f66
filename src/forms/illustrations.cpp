/*
 * Draws the pictures that explain each form's dimensions, as SVG text. Each picture function
 * starts a Sketch, usually from one of the two room templates, then adds the form's shape, its
 * measures and its labels, and returns the markup. FormIllustration picks the function by number.
 * Sketch only appends elements to one string, so a later call paints over an earlier one, and the
 * pictures draw the room first. All coordinates lie in the fixed 240 by 150 box that Svg declares,
 * with y growing downward.
 */
#include "forms/illustrations.h"

#include <cmath>
#include <initializer_list>
#include <utility>

#include "platform/numbers.h"

namespace forms {

namespace {

using Pt = std::pair<double, double>;

// Every coordinate and stroke width is written through this, rounded at the digit -1 (one place
// after the point), so a value such as 12.34 is written as 12.3.
std::string N(double v) { return vx::FormatFloat(vx::RoundTo(v, -1)); }

// One drawing of 240 by 150: the room light, walls dark, the form's shape
// reddish, dimensions blue and dashed with their letters.
class Sketch {
 public:
  // Each builder appends its elements to body_ and returns the sketch, so calls chain. The room's
  // outline is width 3, like Wall.
  Sketch& Room(std::initializer_list<Pt> corners) {
    return Polygon(corners, "#f4f4ec", "#222222", 3);
  }
  Sketch& Shape(std::initializer_list<Pt> corners) { return Polygon(corners, "#f0c8bc", "#b03020", 1.5); }
  // A dashed wall marks where a wall stood before the form changed it, as in the cut and rounded
  // corner pictures.
  Sketch& Wall(Pt a, Pt b, bool dashed = false) {
    body_ += "<line x1='" + N(a.first) + "' y1='" + N(a.second) + "' x2='" + N(b.first) + "' y2='" + N(b.second) +
             "' stroke='#222222' stroke-width='3'" + (dashed ? " stroke-dasharray='5 3'" : "") + "/>";
    return *this;
  }
  // A side the form adds, drawn solid in the shape's stroke colour.
  Sketch& Edge(Pt a, Pt b) {
    body_ += "<line x1='" + N(a.first) + "' y1='" + N(a.second) + "' x2='" + N(b.first) + "' y2='" + N(b.second) +
             "' stroke='#b03020' stroke-width='2'/>";
    return *this;
  }
  // Takes SVG path data as given, for curves and arcs a polygon cannot show. The fill defaults to
  // none so open curves stay plain lines.
  Sketch& Path(const std::string& d, const char* fill = "none") {
    body_ += "<path d='" + d + "' fill='" + fill + "' stroke='#b03020' stroke-width='2'/>";
    return *this;
  }
  // A measured length from a to b, its letter at t.
  Sketch& Dim(Pt a, Pt b, const char* letter, Pt t) {
    // The dashed measure line comes first, then a dot at each end to mark its bounds, then the
    // letter last so it lies on top.
    body_ += "<line x1='" + N(a.first) + "' y1='" + N(a.second) + "' x2='" + N(b.first) + "' y2='" + N(b.second) +
             "' stroke='#1f5fbf' stroke-width='1.2' stroke-dasharray='4 2'/>";
    for (const Pt& e : {a, b})
      body_ += "<circle cx='" + N(e.first) + "' cy='" + N(e.second) + "' r='2' fill='#1f5fbf'/>";
    return Text(t, letter, "#1f5fbf");
  }
  // A corner with its name.
  Sketch& Corner(Pt p, const char* name, Pt t) {
    // A dot of radius 3. An empty name still draws the dot, which the unnamed points of the curved
    // section and the new point use.
    body_ += "<circle cx='" + N(p.first) + "' cy='" + N(p.second) + "' r='3' fill='#222222'/>";
    return Text(t, name, "#222222");
  }
  Sketch& Text(Pt t, const char* text, const char* colour) {
    // SVG places the text by the left end of its baseline at t, so labels here are set a few units
    // above or beside what they name.
    body_ += "<text x='" + N(t.first) + "' y='" + N(t.second) + "' font-family='sans-serif' font-size='12'" +
             " font-weight='bold' fill='" + colour + "'>" + text + "</text>";
    return *this;
  }
  Sketch& Lamp(Pt c) {
    // A lamp: a circle of radius 6 with two crossing diagonals that reach 4 units from its centre
    // each way.
    body_ += "<circle cx='" + N(c.first) + "' cy='" + N(c.second) + "' r='6' fill='#fff6c0' stroke='#806000'/>";
    body_ += "<path d='M" + N(c.first - 4) + "," + N(c.second - 4) + " L" + N(c.first + 4) + "," + N(c.second + 4) +
             " M" + N(c.first + 4) + "," + N(c.second - 4) + " L" + N(c.first - 4) + "," + N(c.second + 4) +
             "' stroke='#806000'/>";
    return *this;
  }
  std::string Svg() const {
    // The white rectangle is written before body_, so it lies under every element.
    return "<svg xmlns='http://www.w3.org/2000/svg' width='240' height='150' viewBox='0 0 240 150'>" +
           std::string("<rect width='240' height='150' fill='white'/>") + body_ + "</svg>";
  }

 private:
  Sketch& Polygon(std::initializer_list<Pt> corners, const char* fill, const char* stroke, double width) {
    std::string points;
    // Each point is written as an x,y pair followed by one space.
    for (const Pt& p : corners) points += N(p.first) + "," + N(p.second) + " ";
    body_ += "<polygon points='" + points + "' fill='" + fill + "' stroke='" + stroke + "' stroke-width='" + N(width) +
             "'/>";
    return *this;
  }
  std::string body_;
};

// The room of most pictures: the measured side P1-P2 along the top.
Sketch RoomTop(const char* first = "P1", const char* second = "P2") {
  // The room runs from (20, 30) to (220, 140). Each corner's name sits 8 units above it and a
  // little to the side, e.g. P2 at (206, 22) for the corner at (220, 30).
  Sketch s;
  s.Room({{20, 30}, {220, 30}, {220, 140}, {20, 140}});
  s.Corner({20, 30}, first, {4, 22}).Corner({220, 30}, second, {206, 22});
  return s;
}

// The room of the outward pictures: the side lower down, the form standing
// out above it, beyond the wall.
Sketch RoomLow() {
  // The top wall is at y 80, which leaves 80 units above it for the outward form. L1 is drawn
  // below the wall, from corner A at x 20 to x 70, where both outward shapes here start.
  Sketch s;
  s.Room({{20, 80}, {220, 80}, {220, 140}, {20, 140}});
  s.Corner({20, 80}, "A", {4, 72}).Corner({220, 80}, "B", {206, 72});
  s.Dim({20, 92}, {70, 92}, "L1", {38, 106});
  return s;
}

// A cut-out's first side K1-K2 placed from one corner: L1 along the side,
// L2 and L3 across it to K1 and K2.
Sketch& FromOneCorner(Sketch& s, Pt k1, Pt k2) {
  // L1 runs 10 below the top wall, from x 20 to K1's x. For K1 (80, 75), its letter lands at (44,
  // 52), and L2, the drop from the wall at y 30 to K1, has its letter at (60, 56.5).
  s.Dim({20, 40}, {k1.first, 40}, "L1", {(20 + k1.first) / 2 - 6, 52});
  s.Dim({k1.first, 30}, k1, "L2", {k1.first - 20, (30 + k1.second) / 2 + 4});
  return s.Dim({k2.first, 30}, k2, "L3", {k2.first + 4, (30 + k2.second) / 2 + 4});
}

// The same from two corners: L1 from P1 and L2 from P2 to K1, L3 from P2 to K2.
Sketch& FromTwoCorners(Sketch& s, Pt k1, Pt k2) {
  // Each measure runs straight from a room corner to a cut-out point. Each letter sits near its
  // line's middle, with a fixed shift.
  s.Dim({20, 30}, k1, "L1", {(20 + k1.first) / 2 - 16, (30 + k1.second) / 2 + 8});
  s.Dim({220, 30}, k1, "L2", {(220 + k1.first) / 2 - 10, (30 + k1.second) / 2 - 4});
  return s.Dim({220, 30}, k2, "L3", {(220 + k2.first) / 2 + 6, (30 + k2.second) / 2 + 12});
}

// A triangle set into side A-B, with L1 from corner A to its first point. The blue A names its
// side along the wall, and B and C name the two slopes.
std::string Triangle() {
  Sketch s = RoomTop("A", "B");
  s.Shape({{70, 30}, {170, 30}, {115, 100}});
  s.Dim({20, 18}, {70, 18}, "L1", {38, 14});
  s.Text({116, 44}, "A", "#1f5fbf").Text({146, 72}, "B", "#1f5fbf").Text({78, 72}, "C", "#1f5fbf");
  return s.Svg();
}

// Like Triangle, but above the lowered room: the apex at y 12 stands 68 above the wall.
std::string TriangleOutward() {
  Sketch s = RoomLow();
  s.Shape({{70, 80}, {170, 80}, {115, 12}});
  s.Text({116, 76}, "A", "#1f5fbf").Text({146, 44}, "B", "#1f5fbf").Text({78, 44}, "C", "#1f5fbf");
  return s.Svg();
}

// The ternary only chooses which helper adds the measures; the reference it returns is dropped. K1
// to K2 is the first side, named A.
std::string TriangleCutOut(bool twoCorners) {
  Sketch s = RoomTop();
  const Pt k1{80, 75};
  const Pt k2{165, 90};
  s.Shape({k1, k2, {110, 128}});
  twoCorners ? FromTwoCorners(s, k1, k2) : FromOneCorner(s, k1, k2);
  s.Text({120, 78}, "A", "#b03020").Text({142, 120}, "B", "#b03020").Text({82, 112}, "C", "#b03020");
  return s.Svg();
}

// Side A runs along the wall. The depth B is a measure at x 180, 65 units from the wall at y 30 to
// the far side at y 95.
std::string Rectangle() {
  Sketch s = RoomTop("A", "B");
  s.Shape({{70, 30}, {170, 30}, {170, 95}, {70, 95}});
  s.Dim({20, 18}, {70, 18}, "L1", {38, 14});
  s.Text({116, 44}, "A", "#1f5fbf").Dim({180, 30}, {180, 95}, "B", {184, 66});
  return s.Svg();
}

// Like Rectangle, but raised 60 above the wall at y 80.
std::string RectangleOutward() {
  Sketch s = RoomLow();
  s.Shape({{70, 80}, {70, 20}, {170, 20}, {170, 80}});
  s.Text({116, 76}, "A", "#1f5fbf").Dim({180, 80}, {180, 20}, "B", {184, 54});
  return s.Svg();
}

// K1 and K2 share y 70, so the first side A is level, and B is the 55-unit depth down to y 125.
std::string RectangleCutOut(bool twoCorners) {
  Sketch s = RoomTop();
  const Pt k1{80, 70};
  const Pt k2{160, 70};
  s.Shape({k1, k2, {160, 125}, {80, 125}});
  twoCorners ? FromTwoCorners(s, k1, k2) : FromOneCorner(s, k1, k2);
  s.Text({116, 84}, "A", "#b03020").Text({146, 102}, "B", "#b03020");
  return s.Svg();
}

// The room outline already runs straight from (20, 80) to (80, 30). The dashed walls show the
// removed corner A and the edge shows the new side. L1 is 50 down the left wall and L2 is 60 along
// the top.
std::string CutCorner() {
  Sketch s;
  s.Room({{20, 80}, {80, 30}, {220, 30}, {220, 140}, {20, 140}});
  s.Wall({20, 80}, {20, 30}, true).Wall({20, 30}, {80, 30}, true).Edge({20, 80}, {80, 30});
  s.Corner({20, 30}, "A", {6, 22});
  s.Dim({10, 30}, {10, 80}, "L1", {0, 62}).Dim({20, 18}, {80, 18}, "L2", {42, 14});
  return s.Svg();
}

// Like CutCorner, but the new side joins the neighbouring corners themselves and there are no
// measures.
std::string DeleteCorner() {
  Sketch s;
  s.Room({{20, 140}, {120, 30}, {220, 30}, {220, 140}});
  s.Wall({20, 140}, {20, 30}, true).Wall({20, 30}, {120, 30}, true).Edge({20, 140}, {120, 30});
  s.Corner({20, 30}, "A", {6, 22});
  return s.Svg();
}

// The quadratic curve from (70, 80) with control (120, -10) peaks at 0.25·80 + 0.5·(-10) + 0.25·80
// = 35, which is where the H measure ends. L1 places the arc's start and L2 spans its chord.
std::string Arc() {
  Sketch s;
  s.Room({{20, 80}, {220, 80}, {220, 145}, {20, 145}});
  s.Corner({20, 80}, "A", {6, 74}).Corner({220, 80}, "B", {206, 74});
  s.Path("M70,80 Q120,-10 170,80");
  s.Dim({20, 92}, {70, 92}, "L1", {38, 108}).Dim({70, 92}, {170, 92}, "L2", {112, 108});
  s.Dim({120, 80}, {120, 35}, "H", {124, 64}).Text({112, 28}, "L3", "#1f5fbf");
  return s.Svg();
}

// The control point (120, 120) puts the curve's deepest point at 0.25·30 + 0.5·120 + 0.25·30 = 75,
// where H ends.
std::string ArcInward() {
  Sketch s = RoomTop("A", "B");
  s.Path("M70,30 Q120,120 170,30");
  s.Dim({20, 18}, {70, 18}, "L1", {38, 14}).Dim({70, 18}, {170, 18}, "L2", {112, 14});
  s.Dim({120, 30}, {120, 75}, "H", {124, 56}).Text({112, 92}, "L3", "#1f5fbf");
  return s.Svg();
}

// The top right corner keeps its dot but gets an empty name, and X2 is the lower right corner. L1
// runs along the top from X1 and L2 up the right wall from X2, and the path joins the two points
// they reach.
std::string FilmCut() {
  Sketch s = RoomTop("X1", "");
  s.Corner({220, 140}, "X2", {204, 136});
  s.Dim({20, 18}, {90, 18}, "L1", {48, 14}).Dim({228, 140}, {228, 100}, "L2", {226, 96});
  s.Path("M90,30 L220,100");
  return s.Svg();
}

std::string Circle(bool twoCorners) {
  Sketch s = RoomTop();
  // Two half arcs of radius 30 make a full circle about (120, 90); one SVG arc cannot end where it
  // starts.
  s.Path("M90,90 a30,30 0 1,0 60,0 a30,30 0 1,0 -60,0", "#f0c8bc");
  s.Dim({120, 90}, {150, 90}, "R", {130, 86});
  // From two corners, L1 and L2 reach the centre. From one corner, L1 runs to the centre's x and
  // L2 drops from the wall at y 30 to the circle's top at y 60.
  if (twoCorners) {
    s.Dim({20, 30}, {120, 90}, "L1", {52, 72}).Dim({220, 30}, {120, 90}, "L2", {172, 54});
  } else {
    s.Dim({20, 40}, {120, 40}, "L1", {62, 52}).Dim({120, 30}, {120, 60}, "L2", {98, 50});
  }
  return s.Svg();
}

std::string Level(bool shift) {
  Sketch s = RoomTop("X1", "X2");
  // H is 35 in both cases. The shift dashes the old wall at y 30 and draws the new wall at y 65,
  // while the level draws only its line at y 65.
  if (shift) {
    s.Wall({20, 30}, {220, 30}, true).Wall({20, 65}, {220, 65});
  } else {
    s.Path("M20,65 L220,65");
  }
  s.Dim({120, 30}, {120, 65}, "H", {124, 52});
  return s.Svg();
}

std::string CurvedSection() {
  Sketch s;
  // The room's top passes through three points between X1 and X2. The curve with control (120, 85)
  // reaches y 57.5 at its middle, next to the middle point at y 58.
  s.Room({{20, 30}, {70, 50}, {120, 58}, {170, 50}, {220, 30}, {220, 140}, {20, 140}});
  s.Path("M20,30 Q120,85 220,30");
  for (const Pt& p : {Pt{70, 50}, Pt{120, 58}, Pt{170, 50}})
    s.Corner(p, "", {p.first, p.second});
  s.Corner({20, 30}, "X1", {4, 22}).Corner({220, 30}, "X2", {206, 22});
  return s.Svg();
}

// A five-cornered cut-out whose first side, from A to B, is placed like the triangle's. AB labels
// that side.
std::string Polygon(bool twoCorners) {
  Sketch s = RoomTop();
  const Pt a{80, 70};
  const Pt b{150, 84};
  s.Shape({a, b, {168, 116}, {112, 132}, {70, 108}});
  twoCorners ? FromTwoCorners(s, a, b) : FromOneCorner(s, a, b);
  s.Text({84, 88}, "A", "#b03020").Text({136, 100}, "B", "#b03020").Text({108, 112}, "AB", "#b03020");
  return s.Svg();
}

// The curve is filled with the room's colour and drawn over the dashed walls, so the corner looks
// rounded off. L1 (60 down) and L2 (60 along) measure where the curve meets the walls.
std::string RoundCorner() {
  Sketch s;
  s.Room({{20, 90}, {80, 30}, {220, 30}, {220, 140}, {20, 140}});
  s.Wall({20, 90}, {20, 30}, true).Wall({20, 30}, {80, 30}, true);
  s.Path("M20,90 Q30,40 80,30", "#f4f4ec");
  s.Corner({20, 30}, "A", {6, 22});
  s.Dim({10, 30}, {10, 90}, "L1", {0, 70}).Dim({20, 18}, {80, 18}, "L2", {42, 14});
  return s.Svg();
}

// Here the control point lies inside the room and the fill is white, the background colour, so the
// rounding bites into the room.
std::string RoundCornerInward() {
  Sketch s;
  s.Room({{20, 90}, {80, 30}, {220, 30}, {220, 140}, {20, 140}});
  s.Wall({20, 90}, {20, 30}, true).Wall({20, 30}, {80, 30}, true);
  s.Path("M20,90 Q70,80 80,30", "#ffffff");
  s.Corner({20, 30}, "A", {6, 22});
  s.Dim({10, 30}, {10, 90}, "L1", {0, 70}).Dim({20, 18}, {80, 18}, "L2", {42, 14});
  return s.Svg();
}

std::string Ellipse(bool twoCorners) {
  Sketch s = RoomTop();
  s.Path("M65,90 a55,30 0 1,0 110,0 a55,30 0 1,0 -110,0", "#f0c8bc");
  // R1 is the 30-unit radius downward and R2 the 55-unit radius across, about the centre (120,
  // 90).
  s.Dim({120, 90}, {120, 120}, "R1", {124, 112}).Dim({120, 90}, {175, 90}, "R2", {144, 86});
  if (twoCorners) {
    // Its first two points: the left end and the next point round.
    s.Dim({20, 30}, {65, 90}, "L1", {20, 70}).Dim({220, 30}, {65, 90}, "L2", {130, 52});
    s.Dim({220, 30}, {78, 68}, "L3", {176, 44});
  } else {
    // As for the circle, L2 ends at the top of the ellipse, y 60.
    s.Dim({20, 40}, {120, 40}, "L1", {62, 52}).Dim({120, 30}, {120, 60}, "L2", {98, 56});
  }
  return s.Svg();
}

std::string NewPoint() {
  Sketch s = RoomTop("A", "B");
  // An unnamed dot at x 90 on side A-B marks the new point, 70 from A.
  s.Corner({90, 30}, "", {90, 30});
  s.Dim({20, 18}, {90, 18}, "L1", {48, 14});
  return s.Svg();
}

std::string Lamps() {
  Sketch s = RoomTop("", "");
  // Four lamps on the line y 85, 45 apart. The room's corners get empty names, so only their dots
  // show.
  for (double x : {50.0, 95.0, 140.0, 185.0}) s.Lamp({x, 85});
  return s.Svg();
}

std::string FromFile() {
  // The drawing's first point, q, is named X2. L1 and L2 reach it from the two top corners, and L3
  // runs from the right corner to the next point.
  Sketch s = RoomTop("X1", "");
  const Pt q{80, 70};
  const Pt next{80, 120};
  s.Shape({q, next, {170, 120}, {170, 95}, {120, 95}, {120, 70}});
  s.Corner(q, "X2", {86, 66});
  s.Dim({20, 30}, q, "L1", {30, 66}).Dim({220, 30}, q, "L2", {150, 46}).Dim({220, 30}, next, "L3", {196, 96});
  return s.Svg();
}

}  // namespace

std::string FormIllustration(int index) {
  // The two offset variants of one form share a function with a flag. Any number that has no case,
  // including a negative one, gives the empty string.
  switch (index) {
    case 0: return Triangle();
    case 1: return TriangleCutOut(false);
    case 2: return Rectangle();
    case 3: return RectangleCutOut(false);
    case 4: return CutCorner();
    case 5: return DeleteCorner();
    case 6: return Arc();
    case 7: return FilmCut();
    case 8: return Circle(false);
    case 9: return Level(false);
    case 10: return CurvedSection();
    case 11: return Polygon(false);
    case 12: return RoundCorner();
    case 13: return Polygon(true);
    case 14: return TriangleCutOut(true);
    case 15: return RectangleCutOut(true);
    case 16: return Level(true);
    case 17: return Circle(true);
    case 18: return Ellipse(true);
    case 19: return Ellipse(false);
    case 20: return NewPoint();
    case 21: return Lamps();
    case 22: return FromFile();
    case 23: return TriangleOutward();
    case 24: return RectangleOutward();
    case 25: return ArcInward();
    case 26: return RoundCornerInward();
    default: return {};
  }
}

}  // namespace forms
