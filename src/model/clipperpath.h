// The polygon clipper works on integer coordinates: centimetres are scaled by
// 1000, so a thousandth of a millimetre survives a round trip.
#pragma once

#include <clipper.hpp>

#include <cmath>

inline constexpr double kClipperScale = 1000.0;

inline ClipperLib::IntPoint ToClipperPoint(double x, double y) {
  return ClipperLib::IntPoint(std::llround(x * kClipperScale), std::llround(y * kClipperScale));
}

inline double FromClipperCoord(ClipperLib::cInt v) { return static_cast<double>(v) / kClipperScale; }
