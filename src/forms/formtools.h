// The ribbon tools of the forms tab, by which the tools themselves and the
// commands that add and change forms both find a form's editors.
#pragma once

#include "app/mainform.h"

namespace formtools {

enum FormField : unsigned {
  kCount = 1u << 0,
  kL1 = 1u << 1,
  kL2 = 1u << 2,
  kL3 = 1u << 3,
  kA = 1u << 4,
  kB = 1u << 5,
  kC = 1u << 6,
  // The second anchor and the offset variant of the cut-outs.
  kAnchors = 1u << 7,
  // The two-corner kinds: Name and Name2 from cxCBP1 and cxCBP2; the film
  // cut's offsets L1 and L2 from cxEL1 and cxEL2, or the height of a level
  // or wall shift into L1 from cxEL2.
  kCornerPair = 1u << 8,
  kCutOffsets = 1u << 9,
  kHeight = 1u << 10,
  // Every field of the polygon cut-out, from its page, with its lines.
  kPolygonPage = 1u << 11,
  // Every field of the drawing from a file, from its page, with its points.
  kFilePage = 1u << 12,
};

inline constexpr const char* kFormsListHint = "Список дополнительных форм";

}  // namespace formtools

struct TfmMain::FormTool {
  vx::Button MainControls::*Button;
  // The direction item of a drop-down tool; null for a plain one.
  vx::Button MainControls::*Item;
  FigureKind Kind;
  FigureSubKind SubKind;
  unsigned Fields;
  // A selected form of the tool's kind stays selected and its values come
  // into the editors; otherwise the tool clears the selection.
  bool KeepsMatching;
};

namespace formtools {

using Tool = TfmMain::FormTool;

// In the order the add command tests them: the cut-out items before the
// rest of their drop-downs.
inline const Tool kFormTools[] = {
    {&MainControls::dxBTriangleInOut, &MainControls::dxBCut, FigureKind::Triangle, FigureSubKind::CutOut,
     kL1 | kL2 | kL3 | kA | kB | kC | kAnchors, true},
    {&MainControls::dxBRectInOut, &MainControls::dxBCutRectPM, FigureKind::Rectangle, FigureSubKind::CutOut,
     kL1 | kL2 | kL3 | kA | kB | kAnchors, true},
    {&MainControls::dxBTriangleInOut, &MainControls::dxBOut, FigureKind::Triangle, FigureSubKind::Outward,
     kL1 | kA | kB | kC, true},
    {&MainControls::dxBTriangleInOut, &MainControls::dxBIn, FigureKind::Triangle, FigureSubKind::Inward,
     kL1 | kA | kB | kC, true},
    {&MainControls::dxBRectInOut, &MainControls::dxBOutRect, FigureKind::Rectangle, FigureSubKind::Outward,
     kL1 | kA | kB, true},
    {&MainControls::dxBRectInOut, &MainControls::dxBInRect, FigureKind::Rectangle, FigureSubKind::Inward,
     kL1 | kA | kB, true},
    {&MainControls::dxBDelPoint, nullptr, FigureKind::DeleteCorner, FigureSubKind::None, 0, false},
    {&MainControls::dxBCutPoint, nullptr, FigureKind::CutCorner, FigureSubKind::None, kL1 | kL2, false},
    {&MainControls::dxBLBNewPoint, nullptr, FigureKind::NewPoint, FigureSubKind::None, kL1, false},
    {&MainControls::dxBLBRoundPoint, &MainControls::dxBRoundAngleOut, FigureKind::RoundCorner,
     FigureSubKind::Outward, kCount | kL1 | kL2, true},
    {&MainControls::dxBLBRoundPoint, &MainControls::dxBRoundAngleIn, FigureKind::RoundCorner, FigureSubKind::Inward,
     kCount | kL1 | kL2, true},
    {&MainControls::dxBArc, &MainControls::dxBOutArc, FigureKind::Arc, FigureSubKind::Outward,
     kCount | kL1 | kL2 | kL3 | kA, true},
    {&MainControls::dxBArc, &MainControls::dxBInArc, FigureKind::Arc, FigureSubKind::Inward,
     kCount | kL1 | kL2 | kL3 | kA, true},
    {&MainControls::dxBCutEllipse, &MainControls::dxBBCircle, FigureKind::CircleCutOut, FigureSubKind::CutOut,
     kCount | kL1 | kL2 | kL3 | kAnchors, false},
    // L3 counts only from two corners; the variant enables it.
    {&MainControls::dxBCutEllipse, &MainControls::dxBBEllipse, FigureKind::EllipseCutOut, FigureSubKind::CutOut,
     kCount | kL1 | kL2 | kL3 | kA | kB | kAnchors, false},
    {&MainControls::dxBLArcManual, nullptr, FigureKind::CurvedSection, FigureSubKind::None, kCornerPair, false},
    {&MainControls::dxBRazrez, nullptr, FigureKind::FilmCut, FigureSubKind::Inward, kCornerPair | kCutOffsets, true},
    {&MainControls::dxBLBUroven, nullptr, FigureKind::Level, FigureSubKind::None, kCornerPair | kHeight, true},
    {&MainControls::dxBLBMoveLine, nullptr, FigureKind::ShiftSide, FigureSubKind::None, kCornerPair | kHeight, true},
    {&MainControls::dxBLBLamp, nullptr, FigureKind::LampGroup, FigureSubKind::None, kCount, false},
    {&MainControls::dxBCutPolygon, &MainControls::dxBBPolygonUser, FigureKind::PolygonCutOut, FigureSubKind::None,
     kPolygonPage | kAnchors, false},
    {&MainControls::dxBCutPolygon, &MainControls::dxBPolygonFile, FigureKind::PolygonFromFile, FigureSubKind::None,
     kFilePage, false},
};

enum ToolIndex {
  kTriangleCut,
  kRectangleCut,
  kTriangleOut,
  kTriangleIn,
  kRectangleOut,
  kRectangleIn,
  kDeleteCornerTool,
  kCutCornerTool,
  kNewPointTool,
  kRoundOut,
  kRoundIn,
  kArcOut,
  kArcIn,
  kCircleTool,
  kEllipseTool,
  kCurvedSectionTool,
  kFilmCutTool,
  kLevelTool,
  kShiftSideTool,
  kLampTool,
  kPolygonTool,
  kFileTool,
};

}  // namespace formtools
