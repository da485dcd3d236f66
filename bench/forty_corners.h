// A 40-corner room with 30 forms of the common kinds: the ceiling the
// benchmarks of the forms and of the ceiling file work on.
#pragma once

#include <cmath>
#include <memory>
#include <string>

#include "forms/figure.h"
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

// Every form hangs on a corner below the ones before it, so that the names
// it refers to are still those of the base outline when its turn comes.
inline CFigureArray ThirtyForms() {
  CFigureArray figures;
  for (int i = 0; i < 30; ++i) {
    const std::string corner = CPointArray::PointNameByIndex(39 - i);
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
    figures.Add(std::move(f));
  }
  return figures;
}
