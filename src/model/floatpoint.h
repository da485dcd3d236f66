// Named points, contours (an outer run optionally followed by hole runs) and
// lists of contours such as film panels and clipping results.
#pragma once

#include <memory>
#include <string>

#include "model/clipperpath.h"
#include "model/lists.h"

struct CFloatPoint {
  double X = 0;
  double Y = 0;
  std::string Name;
  // In a contour with holes: the first point of a hole run.
  bool HoleStart = false;

  CFloatPoint() = default;
  CFloatPoint(double x, double y, std::string name = {});

  // About the origin; a positive angle turns clockwise with Y pointing up.
  void Rotate(double angle, bool radians);
  // Subtracts the offsets: moves the origin to (dx, dy).
  CFloatPoint& Shift(double dx, double dy);
};

template <class P>
CFloatPoint ToFloatPoint(const P& p) {
  return CFloatPoint(p.X, p.Y);
}

// A contour. The points before the first HoleStart point are the outer run;
// each HoleStart point begins a hole run. Every run closes on itself.
class CFloatPointArray : public CObectArray<CFloatPoint> {
 public:
  CFloatPoint* GetPoint(int index) const { return Get(index); }

  // With `unique`, nothing is added when a point lies at the coordinates
  // (compared at 0.01).
  void AddXY(double x, double y, std::string name, bool unique);
  void AddCopy(const CFloatPoint& point, bool unique);
  void AddNamedUnique(CFloatPoint point, std::string name);
  void AddMissing(const CFloatPointArray& other);
  // Index 0 or less appends a copy (skipped when the place is taken) and
  // gives Count - 1; otherwise the list takes the object over at the index.
  int InsertAt(int index, std::unique_ptr<CFloatPoint> point);

  CFloatPoint* FindByCoords(double x, double y) const;
  // Neighbours that wrap around; the contour must not be empty.
  CFloatPoint* NextByIndex(int index) const;
  CFloatPoint* PrevByIndex(int index) const;

  // False, and nothing turned, for an angle of exactly 0.
  bool Rotate(double angle, bool radians);
  // Exchanges the values; the point objects keep their places.
  void Swap(int i, int j);
  // Top to bottom, and left to right within a row of equal Y at 0.0001.
  void SortByYDescXAsc();
  void SortByX();
  // Keeps the first point of every name (the empty name included).
  void RemoveDuplicateNames();

  // 10000000 in every coordinate that no point sets.
  void GetBounds(CFloatPoint& minPt, CFloatPoint& maxPt) const;
  // With `holes`, the outer run's area less every hole run's; otherwise the
  // area of all points taken as one polygon.
  double GetAreaWithHoles(bool holes) const;
  static double TriangleArea(CFloatPoint a, CFloatPoint b, CFloatPoint c);

  void ApplyStretch(double kx, double ky, int method, bool enlarge);
  void Shift(double dx, double dy);

 private:
  // Replaces the values of the points in place, keeping the objects.
  template <class Less>
  void StableSortValues(int from, int to, Less less);
};

class CFloatPointArrayArray : public CObectArray<CFloatPointArray> {
 public:
  CFloatPointArray* GetContour(int index) const { return Get(index); }
  int Add(std::unique_ptr<CFloatPointArray> contour) { return Append(std::move(contour)); }
  // Takes the other list's contours over; the other list ends empty, so each
  // contour keeps exactly one owner.
  void AddAll(CFloatPointArrayArray&& other);

  void GetBounds(CFloatPoint& minPt, CFloatPoint& maxPt) const;
  void ApplyStretch(double kx, double ky, int method, bool enlarge);
  // The result for the last contour; false for an empty list.
  bool Rotate(double angle, bool radians);
  // Turns every outer run to start at its lowest of the leftmost points and
  // reverses its direction; the hole runs stay behind it.
  void NormalizeContourStarts();

  // One clipper path per contour, every run of it joined as it stands.
  ClipperLib::Paths ToGpcPolygon() const;
  // One new contour of unnamed points per path; nothing marks holes.
  void AddGpcPolygon(const ClipperLib::Paths& paths);
};

// Deep copies, points with their names and hole marks.
std::unique_ptr<CFloatPointArray> CopyContour(const CFloatPointArray& contour);
std::unique_ptr<CFloatPointArrayArray> CopyContours(const CFloatPointArrayArray& contours);
