// A 40-corner room with 30 forms of the common kinds: the ceiling the
// benchmarks of the forms and of the ceiling file work on.
#pragma once

#include <cmath>
#include <memory>
#include <string>

#include "forms/figure.h"
#include "model/line.h"
#include "model/pointarray.h"

// A room of 40 corners on a circle of 10 m, clockwise with Y up.
inline CPointArray FortyCorners() {
  CPointArray outline;
  for (int i = 0; i < 40; ++i) {
    const double angle = -2 * 3.141592653589793 * i / 40;
    outline.AddPoint(CPointArray::PointNameByIndex(i), 1000 * std::cos(angle), 1000 * std::sin(angle));
  }
  return outline;
}

// Form number i of the common kinds (cut corner, new corner, rounded corner,
// recess, triangle, rectangular cut-out in turn) on `corner`.
inline std::unique_ptr<CFigure> CommonForm(int i, const std::string& corner) {
  std::unique_ptr<CFigure> f;
  switch (i % 6) {
    case 0:
      f = std::make_unique<CFigure>(corner, FigureKind::CutCorner, FigureSubKind::None, 20);
      f->L2 = 20;
      break;
    case 1:
      f = std::make_unique<CFigure>(corner, FigureKind::NewPoint, FigureSubKind::None, 50);
      break;
    case 2:
      f = std::make_unique<CFigure>(corner, FigureKind::RoundCorner, FigureSubKind::Outward, 30);
      f->L2 = 30;
      f->Count = 8;
      break;
    case 3:
      f = std::make_unique<CFigure>(corner, FigureKind::Rectangle, FigureSubKind::Inward, 40);
      f->A = 30;
      f->B = 20;
      break;
    case 4:
      f = std::make_unique<CFigure>(corner, FigureKind::Triangle, FigureSubKind::Outward, 40);
      f->A = 40;
      f->B = 30;
      f->C = 30;
      break;
    default:
      f = std::make_unique<CFigure>("A", FigureKind::Rectangle, FigureSubKind::CutOut, 20.0 * i);
      f->L2 = 200;
      f->L3 = 200;
      f->A = 10;
      f->B = 10;
      break;
  }
  return f;
}

// Every form hangs on a corner below the ones before it, so that the names
// it refers to are still those of the base outline when its turn comes.
inline CFigureArray ThirtyForms() {
  CFigureArray figures;
  for (int i = 0; i < 30; ++i) figures.Add(CommonForm(i, CPointArray::PointNameByIndex(39 - i)));
  return figures;
}

// A regular octagon of radius 60 as a measurer notes it: its sides, then the
// diagonals from its first corner and from its second, at 0.01.
inline std::unique_ptr<CLineArray> OctagonLines() {
  auto lines = std::make_unique<CLineArray>();
  const auto corner = [](int i) {
    const double angle = -2 * 3.141592653589793 * i / 8;
    return CFloatPoint(60 * std::cos(angle), 60 * std::sin(angle));
  };
  const auto add = [&](int i, int j) {
    const CFloatPoint a = corner(i);
    const CFloatPoint b = corner(j);
    lines->AddLine(CPointArray::PointNameByIndex(i) + CPointArray::PointNameByIndex(j),
                   std::round(std::hypot(b.X - a.X, b.Y - a.Y) * 100) / 100);
  };
  for (int i = 0; i + 1 < 8; ++i) add(i, i + 1);
  add(0, 7);
  for (int j = 2; j < 7; ++j) add(0, j);
  for (int j = 3; j < 8; ++j) add(1, j);
  return lines;
}

// The forms that run the builder or refine a height on every rebuild: five
// octagonal cut-outs built from their lines, five ellipses of 24 points
// placed from two corners, then 15 forms of the common kinds and five arcs
// given by their length, each below the ones before.
inline CFigureArray ThirtyCurvedForms() {
  CFigureArray figures;
  for (int k = 0; k < 5; ++k) {
    auto f = std::make_unique<CFigure>(CPointArray::PointNameByIndex(8 * k), FigureKind::PolygonCutOut,
                                       FigureSubKind::None, 20);
    f->L2 = 250;
    f->L3 = 250;
    f->Count = 8;
    f->Lines = OctagonLines();
    figures.Add(std::move(f));
  }
  for (int k = 0; k < 5; ++k) {
    auto f = std::make_unique<CFigure>(CPointArray::PointNameByIndex(8 * k + 4), FigureKind::EllipseCutOut,
                                       FigureSubKind::CutOut, 300);
    f->L2 = 300;
    f->L3 = 290;
    f->A = 40;
    f->B = 60;
    f->Count = 24;
    f->OffsetVariant = 1;
    figures.Add(std::move(f));
  }
  for (int i = 0; i < 15; ++i) figures.Add(CommonForm(i, CPointArray::PointNameByIndex(39 - i)));
  for (int k = 0; k < 5; ++k) {
    auto f = std::make_unique<CFigure>(CPointArray::PointNameByIndex(24 - k), FigureKind::Arc,
                                       FigureSubKind::Outward, 20);
    f->L2 = 100;
    f->L3 = 110;
    f->Count = 12;
    figures.Add(std::move(f));
  }
  return figures;
}
