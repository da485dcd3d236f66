// Small outlines that several model tests share.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "model/pointarray.h"

// One vertex for the helpers below; name is handed to AddPoint as it stands.
struct NamedXY {
  const char* name;
  double x;
  double y;
};

// Adds the vertices in list order under their given names, so a shape keeps its labels instead of
// taking the array's automatic ones.
inline CPointArray MakeOutline(std::initializer_list<NamedXY> vertices) {
  CPointArray outline;
  for (const NamedXY& v : vertices) outline.AddPoint(v.name, v.x, v.y);
  return outline;
}

// Wraps the outline in a unique_ptr because Holes->Add takes each hole by owning pointer.
inline std::unique_ptr<CPointArray> MakeHole(std::initializer_list<NamedXY> vertices) {
  return std::make_unique<CPointArray>(MakeOutline(vertices));
}

// A (0, 0), B (100, 0), C (100, 100), D (0, 100).
inline CPointArray MakeSquare() {
  return MakeOutline({{"A", 0, 0}, {"B", 100, 0}, {"C", 100, 100}, {"D", 0, 100}});
}

// Lists the labels in vertex order; an unnamed vertex shows as an empty string.
inline std::vector<std::string> VertexNames(const CPointArray& polygon) {
  std::vector<std::string> names;
  for (const CPoint* v : polygon) names.push_back(v->Name);
  return names;
}
