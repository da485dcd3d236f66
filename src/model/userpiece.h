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
  CUserPolotnoArray() = default;
  // On a base polygon, whose first two vertices give the base direction.
  explicit CUserPolotnoArray(const CPointArray& base);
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

  // A copy of `polygon` becomes the base; the direction is taken once.
  void SetBasePolygon(const CPointArray& polygon);
  // A piece drawn with the base's first side running `from` -> `to`: its
  // stored copy is turned back to the base direction, so the piece stays
  // where it was drawn when the room turns again.
  std::unique_ptr<CUserPolotno> NewPiece(const CPointArray& polygon, CFloatPoint from, CFloatPoint to) const;
  // Cuts the piece by every earlier piece and by the base and appends it;
  // false, and the piece dropped, when nothing of it remains.
  bool AddPiece(std::unique_ptr<CUserPolotno> piece);
  // Cuts every piece anew, in list order.
  void Rebuild();
  // Names region vertices from piece `first` on: a base corner's or an
  // earlier region point's name at the same place, else the next free name.
  void RenameVertices(int first);
  // The first region point at (x, y), compared at 0.01, over the first `n`
  // pieces (all when n < 0).
  CFloatPoint* FindVertex(double x, double y, int n) const;
  // Turns every piece from its stored copy by the turn of `from` -> `to`
  // against the base direction; repeated calls never add up.
  void SetDirection(CFloatPoint from, CFloatPoint to);
  // Turns every piece for `from` -> `to` and makes that the base direction,
  // each piece's stored copy the outline as it now lies: the pieces are then
  // what a file holds of them and what reading it gives back.
  void Rebase(CFloatPoint from, CFloatPoint to);
  // One place towards the front or the end, then a rebuild; false when the
  // piece cannot move.
  bool MoveUp(int index);
  bool MoveDown(int index);
  // The base polygon's part within `regions`: one region per outer path of
  // the result, with the paths inside it (cut-outs, earlier pieces) as hole
  // runs, and the base's film cuts that pass through it as runs of their own.
  CFloatPointArrayArray IntersectWithBase(const CFloatPointArrayArray& regions) const;

  // Degrees clockwise from +Y of the direction p -> q.
  static double Bearing(CFloatPoint p, CFloatPoint q);

  // The "Ver3MFUser" block of the ceiling file; nothing for an empty list.
  void WriteToFile(vx::TextWriter& file) const;
  // Appends the block's pieces; without the block the reader is left where it
  // was and the result is true. False for a damaged block.
  bool ReadFromFile(vx::LineReader& file);

 private:
  // Regions of a piece outline once the pieces before `index` are taken off.
  CFloatPointArrayArray CutPiece(const CPointArray& outline, int index) const;
};

// `subject` less `clip`, each a list of paths filled even-odd; vertices that
// make a triangle under about 50 cm2 with their neighbours are dropped, and
// paths left with fewer than three points.
CFloatPointArrayArray SubtractContours(const CFloatPointArrayArray& subject, const CFloatPointArrayArray& clip);
