/*
 * Builds the one-line caption of a form from its kind, its anchor corner names, its count and its
 * dimensions, taking every word from the message table at a fixed index for each kind. Most
 * dimensions are shown through Tenths, rounded to 0.1. The polygon cut-out and the polygon read
 * from file show their lengths unrounded through Exact. A kind value outside the switch gives an
 * empty caption.
 */
#include <string>

#include "app/messagetables.h"
#include "forms/figure.h"
#include "model/records.h"
#include "platform/numbers.h"

namespace {

// [x]: the dimension at 0.1.
std::string Tenths(double value) { return vx::FormatFloat(vx::RoundTo(value, -1)); }

// No rounding, so a polygon length of 1234.567 is shown in full rather than as 1234.6.
std::string Exact(double value) { return vx::FormatFloat(value); }

}  // namespace

std::string CFigure::GetDescription(const CMessageTextArray& names) const {
  // An entry the table lacks reads as empty, so a short language file still
  // gives a readable caption.
  auto n = [&](int index) { return GetMessageText(&names, index); };
  // Only the arc, the polygon cut-out, the round corner and the lamp group show the count; it is
  // turned into text once here for all of them.
  const std::string count = std::to_string(Count);
  // Direction word of the triangle and the rectangle.
  const std::string way = n(SubKind == FigureSubKind::Inward ? 1 : SubKind == FigureSubKind::Outward ? 2 : 3);
  // Inward and Outward pick entries 1 and 2, while CutOut and None both fall to entry 3, so a
  // cut-out triangle and a plain one get the same direction word.
  switch (Kind) {
    // The triangle shows all six dimensions; the rectangle below drops C because it has no third
    // side.
    case FigureKind::Triangle:
      return n(0) + "-" + way + " " + n(4) + ": " + Name + "(l1=" + Tenths(L1) + "; l2=" + Tenths(L2) +
             "; l3=" + Tenths(L3) + "; A=" + Tenths(A) + "; B=" + Tenths(B) + "; C=" + Tenths(C) + ")";
    case FigureKind::Rectangle:
      return n(5) + "-" + way + " " + n(4) + ": " + Name + "(l1=" + Tenths(L1) + "; l2=" + Tenths(L2) +
             "; l3=" + Tenths(L3) + "; A=" + Tenths(A) + "; B=" + Tenths(B) + ")";
    case FigureKind::DeleteCorner:
      return n(6) + "-" + Name;
    case FigureKind::CutCorner:
      return n(7) + "-" + Name + "(l1=" + Tenths(L1) + "; l2=" + Tenths(L2) + ")";
    case FigureKind::Arc: {
      // The arc has its own direction entries, 10 and 11; CutOut and None give an empty word, so
      // the caption then reads "word- " with nothing between the dash and the space.
      const std::string arcWay = SubKind == FigureSubKind::Inward ? n(10)
                                 : SubKind == FigureSubKind::Outward ? n(11)
                                                                     : std::string();
      return n(9) + "-" + arcWay + " " + n(4) + ": " + Name + " " + n(24) + ": " + count + "(l1=" + Tenths(L1) +
             "; l2=" + Tenths(L2) + "; l3=" + Tenths(L3) + "; A=" + Tenths(A) + ")";
    }
    case FigureKind::CircleCutOut:
      // L3 is labelled R here because the circle cut-out keeps its radius in L3.
      return n(13) + " " + Name + "(l1=" + Tenths(L1) + "; l2=" + Tenths(L2) + "; R=" + Tenths(L3) + ")";
    case FigureKind::FilmCut:
      // The film cut shows both corners, Name as X1 and Name2 as X2, each paired with its own
      // length.
      return n(14) + " (X1=" + Name + "; l1=" + Tenths(L1) + "; X2=" + Name2 + "; l2=" + Tenths(L2) + ")";
    case FigureKind::Level:
      return n(15) + " (P1=" + Name + "; P2=" + Name2 + "; H=" + Tenths(L1) + ")";
    case FigureKind::CurvedSection:
      return n(17) + " (P1=" + Name + "; P2=" + Name2 + ")";
    case FigureKind::PolygonCutOut:
      return n(18) + " " + Name + " (" + n(19) + "=" + count + "; L1=" + Exact(L1) + "; L2=" + Exact(L2) +
             "; L3=" + Exact(L3) + ")";
    case FigureKind::RoundCorner:
      return n(21) + "-" + Name + ", " + n(24) + ": " + count + "(l1=" + Tenths(L1) + "; l2=" + Tenths(L2) + ")";
    case FigureKind::NewPoint:
      return n(8) + "-" + Name + "(l1=" + Tenths(L1) + ")";
    case FigureKind::EllipseCutOut:
      return n(12) + " " + Name + "(l1=" + Tenths(L1) + "; l2=" + Tenths(L2) + "; l3=" + Tenths(L3) +
             "; R1=" + Tenths(A) + "; R2=" + Tenths(B) + ")";
    case FigureKind::ShiftSide:
      return n(16) + " (P1=" + Name + "; P2=" + Name2 + "; H=" + Tenths(L1) + ")";
    case FigureKind::MinusCeiling:
      return n(22) + " P1=" + Name + ", P2=" + Name2;
    case FigureKind::PolygonFromFile:
      return n(20) + " " + Name + " ( ; L1=" + Exact(L1) + "; L2=" + Exact(L2) + "; L3=" + Exact(L3) + ")";
    case FigureKind::LampGroup:
      // Entry 25 follows the count directly with no space, so any spacing must come from the table
      // text itself.
      return n(23) + " (" + count + n(25) + ")";
  }
  // Reached only by a Kind value outside the enumerators, which a record can hold as read; such a
  // form gets an empty caption.
  return {};
}
