// Pieces of the base drawing's tools that tests and benchmarks call alone:
// the texts of the diagonal tree, the ellipse outlines, the quarter turns.
#pragma once

#include <string>
#include <vector>

#include "model/line.h"
#include "model/pointarray.h"

inline constexpr int kMinCorners = 3;
// The corner-count edits and the ceiling file's reader take no more.
inline constexpr int kMaxCorners = 3200;
// The ellipse's corner-count edit takes up to this; the command refuses a
// count above kMaxCorners with a message.
inline constexpr int kEllipseCountEditMax = 32000;
// The pages of the sides panel.
inline constexpr int kLinesTablePage = 0;
inline constexpr int kLinesTreePage = 1;
inline constexpr int kCoordinatesPage = 2;
inline constexpr int kAnglesPage = 3;

// The count a corner-count edit's text stands for; 0 for no number.
int CornerCountOf(const std::string& text);

// How the diagonal tree writes a side or diagonal: its name, " : " and the
// measured length, and " => " the built length with the error in percent
// when the drawing does not meet the measure ("AB : 350 => 349.87 (-0.04)").
// " : 350"
std::string LineLengthPart(const CLine& line);
// " => 349.87 (-0.04)", or nothing for a line without error.
std::string LineCorrectionPart(const CLine& line);
// The name a node's text starts with; `hadColon` tells whether a length followed.
std::string LineNameOfText(const std::string& text, bool* hadColon);
// The text of a line as its values stand now; the bare name when it has no length.
std::string LineTextNow(const std::string& name, const CLine* line);
// The texts of the diagonals listed under `side`: from its first corner to
// the corners after its second (to every corner with `allLines`).
std::vector<std::string> SideDiagonalTexts(const CLine& side, const CPointArray& corners, const CLineIndex& lines,
                                           bool allLines);

// How many quarter turns the drawing stands from its standard position (A at
// the origin, B straight above it); 0 when A or B is elsewhere.
int QuarterTurnsOf(const CPointArray& corners);

// The corners of a polygon inscribed in an ellipse with the half-axes r1
// along X and r2 along Y (in half of it with `half`), named A, B, ..., with
// pi taken as 3.14 as the stored drawings were made. False, with the corners
// incomplete, when two of them fall within 0.1 cm of each other.
bool EllipseCorners(int count, double r1, double r2, bool half, CPointArray& corners);
// The sides in order, the closing side, then the fan of diagonals from the
// first corner: the 2N - 3 lengths that fix N corners, rounded to 0.01.
void EllipseLines(const CPointArray& corners, CLineArray& lines);
