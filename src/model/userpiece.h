// Film pieces that the user draws on the cutting tab, each cut to the
// cutting contour and laid out region by region.
#pragma once

#include <memory>

#include "model/floatpoint.h"
#include "model/lists.h"
#include "model/pointarray.h"
#include "model/records.h"

namespace vx {
class LineReader;
class TextWriter;
}  // namespace vx

struct CUserPolotno {
  // Index of its material in the user materials; -1 until set.
  int MaterialIndex = -1;
  // The drawn polygon in the current orientation.
  CPointArray Outline;
  // The same polygon in the orientation of the base direction, kept for
  // turning it again; this is what the ceiling file stores.
  CPointArray OutlineCopy;
  // The regions left after clipping: an outer run, then hole runs.
  CFloatPointArrayArray Contours;
  // One seam record per region, at the region's index.
  CVectorShovArray Seams;

  explicit CUserPolotno(const CPointArray& polygon) : Outline(polygon), OutlineCopy(polygon) {}
};

// In priority order: an earlier piece keeps the film where pieces overlap.
class CUserPolotnoArray : public CObectArray<CUserPolotno> {
 public:
  // A copy of the cutting contour, holes included, that every piece is cut
  // to; none until the list first gets one.
  std::unique_ptr<CPointArray> BasePolygon;
  // Vertices of BasePolygon, its holes' vertices included.
  int BaseVertexCount = 0;
  // The base direction: the cutting contour's first two vertices when the
  // list first got a base polygon.
  CFloatPoint DirFrom;
  CFloatPoint DirTo;
  bool DirSet = false;

  CUserPolotno* GetPiece(int index) const { return Get(index); }
  // Appends a piece as stored, without clipping it.
  bool AddPieceRecord(const CPointArray& polygon, int materialIndex);

  // The "Ver3MFUser" block of the ceiling file; nothing for an empty list.
  void WriteToFile(vx::TextWriter& file) const;
  // Appends the block's pieces; without the block the reader is left where it
  // was and the result is true. False for a damaged block.
  bool ReadFromFile(vx::LineReader& file);
};
