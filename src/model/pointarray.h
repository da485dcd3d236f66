// Outline polygons: vertices in order, hole polygons (cut-outs) and the state
// of the automatic vertex naming; their look-ups, intersections, measures and
// transforms.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/clipperpath.h"
#include "model/floatpoint.h"
#include "model/lists.h"
#include "model/point.h"

class BuildProgress;
class CLineArray;
class COptionPointArray;
struct CLine;
class CFigureArray;

// What an additional form's apply operation did. Code 0: applied, or in
// trial mode it would apply; -1 to -6: refused before anything changed.
// Change is the kind's result: the area the form adds (negative when it
// takes area away), 1 for a rounded corner.
struct FormResult {
  int Code = 0;
  double Change = 0;
};

// A form that could not be applied at its turn, by its index in the list.
struct FormFailure {
  int Figure = 0;
  int Code = 0;
  // The form whose hole or film cut this one shares film with; -1 if none.
  int Other = -1;
};
// The code of a stored form whose own lines or points are missing.
inline constexpr int kDamagedForm = -100;
// The code of a cut-out whose hole would not lie inside the outline.
inline constexpr int kFormOutside = -101;
// The code of a cut-out or film cut that overlaps another one.
inline constexpr int kFormOverlaps = -102;
// The code of a form whose corner a removal of another form renamed.
inline constexpr int kFormCornerLost = -103;
// The code of a lamp group with a lamp outside the room.
inline constexpr int kLampOutside = -104;

class CPointArray : public CObectArray<CPoint> {
 public:
  // Label position of the first automatic name.
  int NameOffset = 0;
  // Vertices added without a name by AddPointAutoName; they use up no label.
  int UnnamedCount = 0;
  // Every corner is placed; set by the base-drawing builder only.
  bool Complete = false;
  // Null only after FreeHoles; every operation takes a missing list as empty.
  std::unique_ptr<COptionPointArray> Holes;
  // A hole made by a round cut-out form: that form's place in the list the
  // outline was built from, so the hole finds its form whatever holes come
  // before it; -1 for every other polygon.
  int SourceForm = -1;

  CPointArray();
  // Copies values, never objects. Holes are copied one level deep with their
  // source forms; the naming state is not copied.
  CPointArray(const CPointArray& other);
  // `count` not-calculated vertices with automatic names from `nameOffset` on.
  CPointArray(int count, int nameOffset);
  // Empty; its first automatic name follows `lastName` (A when `lastName` is
  // not an exact label).
  explicit CPointArray(const std::string& lastName);
  CPointArray(CPointArray&& other) noexcept;
  CPointArray& operator=(CPointArray&& other) noexcept;
  CPointArray& operator=(const CPointArray&) = delete;
  ~CPointArray() override;

  void FreeHoles();
  void FreeAll();

  // --- names
  static std::string PointNameByIndex(int n);
  // The label after `name`; A for the empty text and for any text that is
  // not exactly a label (case counts).
  static std::string NextPointName(std::string_view name);
  // Adds a vertex at the point rounded to 0.0001, unnamed or with the next
  // automatic name, refused when a calculated vertex lies there at 0.1. The
  // new index, or -1 when refused.
  int AddPointAutoName(const CFloatPoint& point, bool unnamed, std::string tag);
  int AddXY(double x, double y, bool unnamed);
  // A vertex with its second position set; no naming, no duplicate test.
  int AddPointWithAlternative(std::string name, double x, double y, double x2, double y2);
  // Renames every vertex after `index` (-1: all) in sequence, then the holes'
  // vertices; gives the last name given.
  std::string RenameFrom(int index);
  // Index + 1 when a vertex was inserted; `index` when one lies there at 0.1.
  int InsertPointAt(int index, double x, double y);

  // --- adding and setting
  // With `unique`, a vertex at the place of a calculated one (at 0.1) is
  // refused and freed: the result is then -1, else the new index.
  int Add(std::unique_ptr<CPoint> vertex, bool unique = false);
  int AddPoint(std::string name, double x, double y);
  int AddCopy(const CPoint& vertex);
  void AddFromFloatPoints(const CFloatPointArray& points);
  void SetPointByName(std::string_view name, const CPoint& vertex);
  void SetPointAt(int index, const CPoint& vertex);
  void SetCoordsAt(int index, double x, double y);

  // --- look-ups
  CPoint* GetPoint(int index) const { return Get(index); }
  CPoint* FindByName(std::string_view name) const;
  // Compared at 0.1, calculated or not.
  CPoint* FindByCoords(double x, double y) const;
  int IndexOf(const CPoint* vertex) const;
  int IndexOfName(std::string_view name) const;
  // The vertices at x and y compared at 0.01, each test left out by its flag.
  CObectView<CPoint> SelectByXY(double x, double y, bool ignoreX, bool ignoreY) const;
  // Neighbours that wrap around; the polygon must not be empty.
  CPoint* NextByIndex(int index) const;
  CPoint* PrevByIndex(int index) const;
  // For a vertex that is not in the polygon: the first, or the last, vertex.
  CPoint* NextOf(const CPoint* vertex) const;
  CPoint* PrevOf(const CPoint* vertex) const;

  // The outline as the first contour (a vertex repeating an earlier place at
  // 0.01 left out), then the contours of every hole.
  CFloatPointArrayArray ToContours() const;
  // For the clipper: path 0 is the outline, path i + 1 hole i.
  ClipperLib::Paths ToGpcPolygon() const;

  // --- intersections
  // 0, 1 (X, Y) or 2 points (X, Y and X2, Y2). Seen from the first centre
  // towards the second, the first point lies on the left.
  static int IntersectCircles(double x1, double y1, double r1, double x2, double y2, double r2,
                              double& X, double& Y, double& X2, double& Y2);
  // A stand-in point for circles that miss: across the gap between circles
  // apart, or across a gap of at most 3 between one circle and one inside it.
  static bool IntersectCirclesNear(double x1, double y1, double r1, double x2, double y2, double r2,
                                   double& X, double& Y);
  // Where two circles that miss come nearest, whatever the gap: on the line
  // through the centres, both radii missing by half of it. False for
  // concentric circles.
  static bool NearestToCircles(double x1, double y1, double r1, double x2, double y2, double r2, double& X,
                               double& Y);
  // What to do with two circles that miss: leave the corner, take the
  // stand-in point of IntersectCirclesNear, or the point nearest both.
  enum class CircleMiss { Skip, Near, Nearest };
  // A corner placed by its lengths r1 and r2 to the corners at (x1, y1) and
  // (x2, y2), the first of them before the second in the outline. Where the
  // circles meet, the second point is in use and the first is the other
  // place, the other way round when the corner lies between the two in the
  // outline (`between`); where they touch or miss, one point and no other.
  struct CirclePlace {
    double X = 0;
    double Y = 0;
    double X2 = 0;
    double Y2 = 0;
    bool HasAlternative = false;

    void Exchange() {
      std::swap(X, X2);
      std::swap(Y, Y2);
    }
  };
  static std::optional<CirclePlace> PlaceOnCircles(double x1, double y1, double r1, double x2, double y2, double r2,
                                                   bool between, CircleMiss miss);
  // Where the segment p1-p2 meets the line l1-l2 (the segment l1-l2 when
  // `bounded`), rounded to 0.0001; with `skipEnds` not at any of the four ends.
  static std::optional<CFloatPoint> IntersectSegmentWithLine(const CPoint& p1, const CPoint& p2,
                                                             CFloatPoint l1, CFloatPoint l2,
                                                             bool bounded, bool skipEnds);
  // The points where the line meets the sides of the outline and its holes,
  // each named after its side.
  CFloatPointArray IntersectLine(CFloatPoint l1, CFloatPoint l2, bool bounded, bool skipEnds,
                                 bool skipOwnSide) const;
  // Where two infinite lines meet; none when they are parallel.
  static std::optional<CFloatPoint> IntersectLines(CFloatPoint a1, CFloatPoint a2, CFloatPoint b1,
                                                   CFloatPoint b2);
  // The outline's vertices with y1 <= Y <= y2.
  CFloatPointArray SelectInYRange(double y1, double y2) const;

  // --- measures
  // Every polygon measure uses this formula; its scaling decides the last
  // bits of the results the construction compares.
  static double Distance(double x1, double y1, double x2, double y2);
  // 0 when either vertex is not calculated.
  double DistanceBetween(int i, int j) const;
  double GetPerimeter() const;
  double GetHolesPerimeter() const;
  // Of the outline alone; the holes are not subtracted.
  double GetArea() const;
  static double TriangleAreaHeron(double a, double b, double c);
  static double ThirdSideByCosines(double a, double b, double angle);
  // 0 to 180 degrees (0 to pi with `radians`); 90 when a direction is null.
  static double GetAngleBetween(CFloatPoint v, CFloatPoint a, CFloatPoint b, bool radians);
  // 0 when the vertex or a neighbour is not calculated.
  double GetAngleAt(int index, bool radians) const;
  // Of the outline; 10000000 in every coordinate that no vertex sets.
  void GetBounds(CFloatPoint& minPt, CFloatPoint& maxPt) const;

  // --- transforms (outline and holes)
  // False, and nothing turned, for an angle of exactly 0.
  bool Rotate(double angle, bool radians);
  void Shift(double dx, double dy);
  void RoundCoords(int digit);
  void ApplyStretch(double kx, double ky, int method, bool enlarge);
  // Exchanges the values; the vertex objects keep their places.
  bool SwapPoints(int i, int j);
  // Top to bottom, and left to right within a row of equal Y at 0.0001.
  void SortByYDescXAsc();
  // Puts the names in byte order between unnamed vertices; positions stay.
  void SortNames();

  // --- additional forms (defined with the forms). The corner is looked for
  // in the outline, then in its holes; a trial run changes nothing.
  // Applies the first `count` forms in order; gives the area less the holes.
  double ApplyFigures(const CFigureArray& figures, int count, double& curveOutline, double& curveHoles,
                      int& curvePointCount, COptionPointArray& levelLines,
                      std::vector<FormFailure>* failures = nullptr);
  FormResult ApplyDeleteCorner(std::string_view corner);
  FormResult ApplyCutCorner(std::string_view corner, double l1, double l2, bool trial);
  FormResult ApplyNewPoint(std::string_view corner, double l1, bool trial);
  // `inHole` is set when the corner was on a hole; the caller clears it.
  FormResult ApplyRoundCorner(std::string_view corner, int count, double l1, double l2, bool outward,
                              double& curveLength, bool& inHole, bool trial);
  FormResult ApplyRectangle(std::string_view corner, double l1, double a, double b, bool outward, bool trial);
  FormResult ApplyTriangle(std::string_view corner, double l1, double a, double b, double c, bool outward,
                           bool trial);
  // Cut-outs are placed from the outline's own corners and become holes.
  FormResult ApplyRectangleCutOut(std::string_view p1, std::string_view p2, double l1, double l2, double l3,
                                  double a, double b, int offsetVariant, bool trial);
  FormResult ApplyTriangleCutOut(std::string_view p1, std::string_view p2, double l1, double l2, double l3,
                                 double a, double b, double c, int offsetVariant, bool trial);
  // An arc over the side after the corner, given by its height `a` or, when
  // `l3` is not 0, by its length; Change 1 when it was (or could be) built.
  FormResult ApplyArc(std::string_view corner, int count, double l1, double l2, double l3, double a, bool outward,
                      double& curveLength, bool& inHole, bool trial);
  // The length along the outline (or the hole holding both corners) from p1
  // forward to p2, and the corners strictly between; nothing changes.
  double CurvedSectionLength(std::string_view p1, std::string_view p2, int& pointCount, bool& inHole) const;
  // Round holes of `count` points; curveLength gets the hole's perimeter.
  FormResult ApplyCircleCutOut(std::string_view p1, std::string_view p2, double l1, double l2, double r, int count,
                               double& curveLength, int offsetVariant, bool trial);
  // A hole built from its own sides and diagonals (line 0 is its first side
  // AB) and placed from P1; into `target` instead when one is given (the
  // preview, never a hole). Change: minus the hole's area.
  FormResult ApplyPolygonCutOut(std::string_view p1, std::string_view p2, double l1, double l2, double l3, int count,
                                const CLineArray* lines, int offsetVariant, CPointArray* target, bool trial);
  // Another ceiling's outline as a hole: its corner q at l1 from P1 and l2
  // from the corner after P1, the corner after q at l3 from that corner.
  // With `inPlace` the drawing itself is moved there and nothing else
  // happens. Change: minus the drawing's area.
  FormResult ApplyPolygonFromFile(std::string_view p1, std::string_view q, double l1, double l2, double l3,
                                  CPointArray& drawing, bool trial, bool inPlace);
  FormResult ApplyEllipseCutOut(std::string_view p1, std::string_view p2, double l1, double l2, double l3, double r1,
                                double r2, int count, double& curveLength, int offsetVariant, bool trial);
  // A cut through the film from a point at l1 along the side that leaves x1
  // to one at l2 along the side that leaves x2; one of them on a cut-out.
  // Added to the holes as a two-point contour. 0 when added (in trial mode:
  // when it could be), -1 when neither corner is on a cut-out or one exists
  // nowhere, -2 when an offset is longer than its side or negative.
  double ApplyFilmCut(std::string_view x1, double l1, std::string_view x2, double l2, bool trial);
  // A level step of height h along the walls from x1 to x2 (all round when
  // they are equal), in the outline or in the hole that holds both. Gives
  // the former wall line, or none, and then the polygon is as it was.
  // `value` is set to 0.
  std::unique_ptr<CPointArray> ApplyLevel(std::string_view x1, std::string_view x2, double h, double& value,
                                          bool inHole);
  // The outline's walls from x1 to x2 moved by h into the room, the end
  // corners sliding along their outer sides. Gives the former wall line, or
  // none, and then the polygon is as it was. `inHole` is not used.
  std::unique_ptr<CPointArray> ApplyShiftSide(std::string_view x1, std::string_view x2, double h, double& value,
                                              bool inHole);
  // The reserved kind: changes nothing.
  FormResult ApplyMinusCeiling(std::string_view corner, double offset, bool trial);

  // --- construction from measured lengths (defined with the base drawing).
  // Each builder discards the corners, makes n unplaced corners named A, B,
  // ..., places the start side and then every corner that two measured
  // lines to placed corners fix. A start side without length builds nothing.
  // Corner `start` at (x1, y1), the corner after it at (x2, y2).
  void BuildFromLines(int start, double x1, double y1, double x2, double y2, int n, const CLineArray& lines,
                      BuildProgress* progress = nullptr);
  // A at (x1, y1), B at (x2, y2); corners weighed by their own lines first.
  void BuildFromLinesByArea(double x1, double y1, double x2, double y2, int n, const CLineArray& lines,
                            BuildProgress* progress = nullptr);
  // Each corner from the first pair of lines that meets, on the side that
  // keeps the outline from crossing itself.
  void BuildFromLinesNoCrossing(int start, double x1, double y1, double x2, double y2, int n,
                                const CLineArray& lines, BuildProgress* progress = nullptr);
  // How badly the drawing, completed on a copy by each builder's rules,
  // disagrees with the lines; this polygon is not changed.
  double CompletionError(int n, const CLineArray& lines) const;
  double CompletionErrorByArea(int n, const CLineArray& lines) const;
  double CompletionErrorNoCrossing(int n, const CLineArray& lines) const;
  // Gives `corner` (one of this polygon's) the positions of `candidate`,
  // choosing which comes first; `usable` are the corner's lines to placed
  // corners.
  void ChooseVertexCandidate(CPoint& corner, const CPoint& candidate, const CObectView<CLine>& usable, bool byX);
  // The measured triangles round unplaced corners that failed to close
  // ("ACD, BCD"), `perRow` to a row.
  std::string ListUnbuiltTriangles(const CLineArray& lines, int perRow) const;

 private:
  // The holes, or none after FreeHoles.
  int HoleCount() const;
  CPointArray* HoleAt(int index) const;
};

// The hole polygons of an outline.
class COptionPointArray : public CObectArray<CPointArray> {
 public:
  CPointArray* GetHole(int index) const { return Get(index); }
  int Add(std::unique_ptr<CPointArray> hole) { return Append(std::move(hole)); }

  CPoint* FindPointByName(std::string_view name) const;
  CPoint* FindPointByCoords(double x, double y) const;
  // The vertex and where it is; when no hole has it, null with the hole
  // index left alone and the vertex index -1 (both left alone without holes).
  CPoint* FindPointIndexByName(std::string_view name, int& holeIndex, int& vertexIndex) const;
  // The holes' areas summed.
  double GetArea() const;
};
