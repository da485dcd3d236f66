// Hand-drawn film pieces cut to the ceiling and to each other: an earlier
// piece keeps the film where pieces overlap, like layers seen from above.
#include <algorithm>
#include <cmath>
#include <utility>

#include "cutting/clip.h"
#include "cutting/panels.h"
#include "model/helpers.h"
#include "model/userpiece.h"
#include "platform/numbers.h"

namespace {

// Regions and difference vertices under this many m2 (at 0.01) are dropped.
bool NoArea(double cm2) { return vx::RoundTo(cm2 * 0.0001, -2) == 0; }

ClipperLib::Paths ContourPaths(const CFloatPointArrayArray& contours) {
  ClipperLib::Paths paths;
  for (const CFloatPointArray* contour : contours) {
    ClipperLib::Paths runs = cutting::RunPaths(*contour);
    paths.insert(paths.end(), runs.begin(), runs.end());
  }
  return paths;
}

// Drops vertices whose triangle with their neighbours has no area worth the
// name; the last two are never looked at, as the rule has always been.
void DropThinVertices(CFloatPointArray& contour) {
  for (int i = 0; i < contour.Count() - 2;) {
    const CFloatPoint& p = *contour.GetPoint(i);
    if (NoArea(CFloatPointArray::TriangleArea(*contour.PrevByIndex(i), p, *contour.NextByIndex(i)))) {
      contour.RemoveAt(i);
      i = 0;
    } else {
      ++i;
    }
  }
}

// The outer path holding the hole: the smallest one around any of its
// vertices that is not on a boundary.
int OwnerOf(const ClipperLib::Paths& paths, const ClipperLib::Path& hole) {
  int best = -1;
  double bestArea = 0;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (!ClipperLib::Orientation(paths[i])) continue;
    for (const ClipperLib::IntPoint& p : hole) {
      const int where = ClipperLib::PointInPolygon(p, paths[i]);
      if (where == 0) continue;
      const double area = std::fabs(ClipperLib::Area(paths[i]));
      if (where == 1 && (best < 0 || area < bestArea)) {
        best = static_cast<int>(i);
        bestArea = area;
      }
      break;
    }
  }
  return best;
}

void AppendPath(CFloatPointArray& contour, const ClipperLib::Path& path, bool hole) {
  bool first = true;
  for (const ClipperLib::IntPoint& p : path) {
    CFloatPoint point(FromClipperCoord(p.X), FromClipperCoord(p.Y));
    point.HoleStart = hole && first;
    first = false;
    contour.AddCopy(point, false);
  }
}

}  // namespace

CFloatPointArrayArray SubtractContours(const CFloatPointArrayArray& subject, const CFloatPointArrayArray& clip) {
  const ClipperLib::Paths difference =
      cutting::ClipPolygons(ContourPaths(subject), ContourPaths(clip), ClipperLib::ctDifference);
  CFloatPointArrayArray result;
  result.AddGpcPolygon(difference);
  bool dropped = false;
  for (int i = 0; i < result.Count();) {
    CFloatPointArray& contour = *result.GetContour(i);
    const int before = contour.Count();
    if (contour.Count() >= 3) DropThinVertices(contour);
    dropped = dropped || contour.Count() != before;
    if (contour.Count() < 3) result.RemoveAt(i);
    else ++i;
  }
  if (!dropped) return result;
  // A dropped reflex vertex would push a side out, over the clip or past
  // the subject: that film belongs to another piece, so the result keeps
  // only what the plain difference holds.
  CFloatPointArrayArray clean;
  clean.AddGpcPolygon(cutting::ClipPolygons(ContourPaths(result), difference, ClipperLib::ctIntersection));
  return clean;
}

CUserPolotnoArray::CUserPolotnoArray(const CPointArray& base) {
  SetBasePolygon(base);
  if (base.Count() >= 2) {
    DirFrom = ToFloatPoint(*base.GetPoint(0));
    DirTo = ToFloatPoint(*base.GetPoint(1));
    DirSet = true;
  }
}

void CUserPolotnoArray::SetBasePolygon(const CPointArray& polygon) {
  BasePolygon = std::make_unique<CPointArray>(polygon);
  BaseVertexCount = polygon.Count();
  if (polygon.Holes)
    for (const CPointArray* hole : *polygon.Holes) BaseVertexCount += hole->Count();
  if (!DirSet && BaseVertexCount >= 2 && polygon.Count() >= 2) {
    DirFrom = ToFloatPoint(*polygon.GetPoint(0));
    DirTo = ToFloatPoint(*polygon.GetPoint(1));
    DirSet = true;
  }
}

double CUserPolotnoArray::Bearing(CFloatPoint p, CFloatPoint q) {
  const CFloatPoint h = q.Y >= p.Y ? CFloatPoint(p.X, q.Y) : CFloatPoint(p.X, p.Y + 50);
  const double a = CPointArray::GetAngleBetween(p, q, h, false);
  return q.X >= p.X ? a : 360 - a;
}

std::unique_ptr<CUserPolotno> CUserPolotnoArray::NewPiece(const CPointArray& polygon, CFloatPoint from,
                                                          CFloatPoint to) const {
  auto piece = std::make_unique<CUserPolotno>(polygon);
  if (DirSet) {
    const double turn = Bearing(from, to) - Bearing(DirFrom, DirTo);
    if (turn != 0) piece->OutlineCopy.Rotate(-turn, false);
  }
  return piece;
}

CFloatPointArrayArray CUserPolotnoArray::CutPiece(const CPointArray& outline, int index) const {
  CFloatPointArrayArray s = outline.ToContours();
  for (int k = index - 1; k >= 0 && !s.Empty(); --k) s = SubtractContours(s, GetPiece(k)->Outline.ToContours());
  if (s.Empty()) return s;
  CFloatPointArrayArray regions = IntersectWithBase(s);
  for (int i = regions.Count() - 1; i >= 0; --i)
    if (NoArea(regions.GetContour(i)->GetAreaWithHoles(true))) regions.RemoveAt(i);
  return regions;
}

CFloatPointArrayArray CUserPolotnoArray::IntersectWithBase(const CFloatPointArrayArray& regions) const {
  CFloatPointArrayArray out;
  if (!BasePolygon) return out;
  const ClipperLib::Paths paths =
      cutting::ClipPolygons(BasePolygon->ToGpcPolygon(), ContourPaths(regions), ClipperLib::ctIntersection);
  // Outer paths run counter-clockwise: each is a region, and every other
  // path (a cut-out, or an earlier piece the new one encloses) is a hole of
  // the smallest region around it, so no film is counted twice.
  std::vector<int> regionOf(paths.size(), -1);
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (!ClipperLib::Orientation(paths[i])) continue;
    regionOf[i] = out.Count();
    out.Add(std::make_unique<CFloatPointArray>());
    AppendPath(*out.GetContour(out.Count() - 1), paths[i], false);
  }
  for (const ClipperLib::Path& path : paths) {
    if (ClipperLib::Orientation(path)) continue;
    const int owner = OwnerOf(paths, path);
    if (owner >= 0) AppendPath(*out.GetContour(regionOf[static_cast<std::size_t>(owner)]), path, true);
  }

  // Film cuts (two-point holes) within the regions' height go to every
  // region whose width holds their first point.
  CFloatPoint lo, hi;
  regions.GetBounds(lo, hi);
  const COptionPointArray noHoles;
  for (const CPointArray* hole : BasePolygon->Holes ? *BasePolygon->Holes : noHoles) {
    const CPointArray& cut = *hole;
    // A one-point cut has no segment to follow.
    if (cut.Count() != 2) continue;
    CFloatPointArray part = cut.SelectInYRange(lo.Y, hi.Y);
    if (part.Empty()) continue;
    if (part.Count() == 1) {
      for (double y : {lo.Y, hi.Y}) {
        auto meet = CPointArray::IntersectSegmentWithLine(*cut.GetPoint(0), *cut.GetPoint(1), CFloatPoint(0, y),
                                                          CFloatPoint(1, y), false, false);
        if (!meet || part.FindByCoords(meet->X, meet->Y)) continue;
        const CFloatPoint* named = FindVertex(meet->X, meet->Y, -1);
        meet->Name = named ? named->Name : std::string();
        part.AddCopy(*meet, false);
      }
    }
    const double x = vx::RoundTo(part.GetPoint(0)->X, -2);
    for (CFloatPointArray* contour : out) {
      CFloatPoint clo, chi;
      contour->GetBounds(clo, chi);
      if (vx::RoundTo(clo.X, -2) <= x && x <= vx::RoundTo(chi.X, -2)) cutting::AppendRun(*contour, part);
    }
  }
  return out;
}

bool CUserPolotnoArray::AddPiece(std::unique_ptr<CUserPolotno> piece) {
  const int n = Count();
  CFloatPointArrayArray regions = CutPiece(piece->Outline, n);
  if (regions.Empty()) return false;
  for (int i = 0; i < regions.Count(); ++i) piece->Seams.AddCopy(*piece->Seams.DefaultSeam);
  piece->Contours.AddAll(std::move(regions));
  Append(std::move(piece));
  RenameVertices(n);
  return true;
}

void CUserPolotnoArray::Rebuild() {
  for (int i = 0; i < Count(); ++i) {
    CUserPolotno& piece = *GetPiece(i);
    piece.Contours = CutPiece(piece.Outline, i);
    // Every region has its seam record, however the cut came out.
    while (piece.Seams.Count() < piece.Contours.Count()) piece.Seams.AddCopy(*piece.Seams.DefaultSeam);
  }
  RenameVertices(0);
}

CFloatPoint* CUserPolotnoArray::FindVertex(double x, double y, int n) const {
  const int pieces = n < 0 ? Count() : std::min(n, Count());
  const double rx = vx::RoundTo(x, -2);
  const double ry = vx::RoundTo(y, -2);
  for (int k = 0; k < pieces; ++k)
    for (const CFloatPointArray* region : GetPiece(k)->Contours)
      for (CFloatPoint* p : *region)
        if (vx::RoundTo(p->X, -2) == rx && vx::RoundTo(p->Y, -2) == ry) return p;
  return nullptr;
}

void CUserPolotnoArray::RenameVertices(int first) {
  const auto baseCorner = [this](const CFloatPoint& p) -> const CPoint* {
    const CPoint* corner = BasePolygon ? BasePolygon->FindByCoords(p.X, p.Y) : nullptr;
    if (!corner && BasePolygon && BasePolygon->Holes) corner = BasePolygon->Holes->FindPointByCoords(p.X, p.Y);
    return corner;
  };
  // The names the earlier pieces took, and no more: a piece added now is
  // named as the file's pieces are named when it is opened, all from the
  // first, so a seam keeps its side.
  int counter = BaseVertexCount;
  for (int k = 0; k < first && k < Count(); ++k)
    for (const CFloatPointArray* region : GetPiece(k)->Contours)
      for (const CFloatPoint* p : *region)
        if (!baseCorner(*p) && FindVertex(p->X, p->Y, -1) == p) ++counter;
  for (int k = std::max(first, 0); k < Count(); ++k) {
    for (CFloatPointArray* region : GetPiece(k)->Contours) {
      for (CFloatPoint* p : *region) {
        if (const CPoint* corner = baseCorner(*p)) {
          p->Name = corner->Name;
          continue;
        }
        const CFloatPoint* earlier = FindVertex(p->X, p->Y, -1);
        if (!earlier || (earlier == p && p->Name.empty())) {
          p->Name = CPointArray::PointNameByIndex(counter++);
        } else if (earlier != p) {
          p->Name = earlier->Name;
        }
      }
    }
  }
  for (CUserPolotno* piece : *this)
    for (int j = 0; j < piece->Contours.Count() && j < piece->Seams.Count(); ++j) {
      const CFloatPointArray& region = *piece->Contours.GetContour(j);
      CVectorShov& seam = *piece->Seams.GetSeam(j);
      if (region.Count() < 2) continue;
      // A side whose corners the region lost in a new cut is replaced too:
      // otherwise the region would get no strips at all.
      std::string n1, n2;
      SplitLineName(seam.Name, n1, n2);
      // The side runs along the region's outline, never a hole's.
      const auto has = [&region](const std::string& name) {
        for (int i = 0; i < region.Count(); ++i) {
          const CFloatPoint& p = *region.GetPoint(i);
          if (i > 0 && p.HoleStart) break;
          if (p.Name == name) return true;
        }
        return false;
      };
      if (seam.Name.empty() || !has(n1) || !has(n2))
        seam.Name = region.GetPoint(0)->Name + region.GetPoint(1)->Name;
    }
}

void CUserPolotnoArray::SetDirection(CFloatPoint from, CFloatPoint to) {
  if (!DirSet) return;
  const double turn = Bearing(from, to) - Bearing(DirFrom, DirTo);
  for (CUserPolotno* piece : *this) {
    piece->Outline = CPointArray(piece->OutlineCopy);
    if (turn != 0) piece->Outline.Rotate(turn, false);
  }
}

void CUserPolotnoArray::Rebase(CFloatPoint from, CFloatPoint to) {
  SetDirection(from, to);
  for (CUserPolotno* piece : *this) piece->OutlineCopy = CPointArray(piece->Outline);
  DirFrom = from;
  DirTo = to;
  DirSet = true;
}

bool CUserPolotnoArray::MoveUp(int index) {
  if (index < 1 || index >= Count()) return false;
  Move(index, index - 1);
  Rebuild();
  return true;
}

bool CUserPolotnoArray::MoveDown(int index) {
  if (index < 0 || index >= Count() - 1) return false;
  Move(index, index + 1);
  Rebuild();
  return true;
}
