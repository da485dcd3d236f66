// The ceiling file a measurer's order of n corners becomes: a circle of
// 10 m measured by its sides and the fan of diagonals from A, the built
// corners, and for 40 corners the 30 forms of forty_corners.h.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "../tests/basedraw/rooms.h"
#include "basedraw/basebuild.h"
#include "forty_corners.h"
#include "platform/textio.h"
#include "storage/ceilingfile.h"

inline std::string CeilingFileOf(int n) {
  std::vector<XY> room;
  for (int i = 0; i < n; ++i) {
    const double angle = -2 * 3.141592653589793 * i / n;
    room.push_back({1000 * std::cos(angle), 1000 * std::sin(angle)});
  }
  CLineArray lines = MeasureRoom(room, false);
  const CFigureArray figures = n == 40 ? ThirtyForms() : CFigureArray();
  CeilingHeader header;
  header.Manufacturer.FullName = "ООО \"Потолки\"";
  header.Order.Number = std::to_string(n);
  header.Order.Client = "Иванов";
  header.CornerCount = n;
  const BaseBuildResult built = BuildBaseOutline(n, lines, {});
  for (const CPoint* p : built.Points) header.Coordinates.emplace_back(p->X, p->Y);
  header.MultiMode = "MF0";
  const CLampArrayArray lamps;
  vx::TextWriter out;
  WriteCeilingFile(out, header, CeilingLists{&lines, &figures, &lamps, nullptr, nullptr, nullptr});
  return out.Bytes();
}
