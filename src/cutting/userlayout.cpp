#include "cutting/userlayout.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "cutting/layout.h"
#include "cutting/panels.h"
#include "cutting/rows.h"
#include "model/helpers.h"
#include "platform/numbers.h"

namespace cutting {

namespace {

// Far beyond any room, as in the automatic layout.
constexpr int kMaxStrips = 10000;

int HighestCornerIndex(const CUserPolotnoArray& pieces) {
  int highest = 0;
  for (const CUserPolotno* piece : pieces)
    for (const CFloatPointArray* region : piece->Contours)
      for (const CFloatPoint* p : *region) highest = std::max(highest, CornerIndex(p->Name));
  return highest;
}

// The clockwise angle from straight up to a -> b, 0 to 360.
double Heading(CFloatPoint a, CFloatPoint b) {
  const CFloatPoint up(a.X, std::max(a.Y, b.Y) + 50);
  const double angle = CPointArray::GetAngleBetween(a, b, up, false);
  return a.X <= b.X ? angle : 360 - angle;
}

struct RegionStrips {
  std::unique_ptr<CFloatPointArrayArray> Rows;
  std::unique_ptr<CFloatPointArrayArray> Panels;
  double FilmArea = 0;
  double FilmLength = 0;
};

// One region's seam rows (room frame) and panels (film frame), or nothing
// when its seam cannot be laid.
bool LayRegion(const CFloatPointArray& region, CVectorShov& seam, const UserStripParams& params, int& next,
               CPointArray& seamPoints, RegionStrips& out) {
  CPointArray r = RegionPolygon(region);
  const double kx = seam.KoefX;
  const double ky = seam.KoefY;
  const int method = params.StretchMethod;
  if (!(seam.Width > 0) || !std::isfinite(seam.Width) || !UsableStretch(kx, method) || !UsableStretch(ky, method))
    return false;
  const double wst = StretchedWidth(seam.Width, ky, method);
  if (!(wst > 0)) return false;
  double shift = seam.Shift;
  if (shift > seam.Width) {
    shift = std::fmod(shift, seam.Width);
    if (shift == 0) shift = seam.Width;
  }

  std::string n1, n2;
  SplitLineName(seam.Name, n1, n2);
  CPoint* v1 = r.FindByName(n1);
  CPoint* v2 = v1 ? r.FindByName(n2) : nullptr;
  if ((!v1 || !v2) && r.Count() >= 2) {
    // A side the region's outline lacks: its first side, as the order gets
    // it when opened, so that no region goes without film.
    seam.Name = r.GetPoint(0)->Name + r.GetPoint(1)->Name;
    SplitLineName(seam.Name, n1, n2);
    v1 = r.FindByName(n1);
    v2 = v1 ? r.FindByName(n2) : nullptr;
  }
  if (!v1 || !v2) {
    seam.Name.clear();
    return false;
  }
  CFloatPoint a = SegmentEnd(r, *v1, seam.OffsetP1);
  CFloatPoint b = SegmentEnd(r, *v2, seam.OffsetP2);

  // Into the film frame: the side pointing up, or to the right for panels
  // parallel to it; the seams are then horizontal.
  double theta = Heading(a, b);
  if (seam.LayoutKind == 0) theta -= 90;
  const bool rotated = r.Rotate(-theta, false);
  if (rotated) {
    a = SegmentEnd(r, *v1, seam.OffsetP1);
    b = SegmentEnd(r, *v2, seam.OffsetP2);
  }

  CFloatPoint lo, hi;
  r.GetBounds(lo, hi);
  const double top1 = std::max(v1->Y, v2->Y);
  const double span = std::fabs(v1->Y - v2->Y);
  double y0 = a.Y;
  switch (seam.LayoutKind) {
    case 2: y0 = top1 + (wst / 2 - span / 2); break;
    case 3: y0 = top1 - span / 2; break;
    case 4: y0 = lo.Y + ((hi.Y - lo.Y) / 2 - wst / 2); break;
    case 5: y0 = lo.Y + (hi.Y - lo.Y) / 2; break;
    default: break;
  }
  y0 = seam.ShiftUp ? y0 + shift : y0 - shift;

  r.RoundCoords(-2);
  y0 = vx::RoundTo(y0, -2);
  const double ax = vx::RoundTo(a.X, -2);
  double bx = vx::RoundTo(b.X, -2);
  if (bx == ax) bx += 1.0;
  r.GetBounds(lo, hi);
  const double reach = std::max({hi.Y - lo.Y, std::fabs(y0 - lo.Y), std::fabs(y0 - hi.Y)});
  if (!(reach / wst <= kMaxStrips)) return false;

  // From the first line above the region down, until a line misses it.
  while (y0 <= hi.Y) y0 += wst;
  while (y0 - wst > hi.Y) y0 -= wst;
  int tries = 0;
  bool hit = false;
  do {
    hit = false;
    ++tries;
    const CFloatPointArray hits = r.IntersectLine(CFloatPoint(ax, y0), CFloatPoint(bx, y0), false, false, false);
    for (const CFloatPoint* p : hits) {
      hit = true;
      if (seamPoints.FindByCoords(p->X, p->Y)) continue;
      if (r.FindByCoords(p->X, p->Y)) {
        seamPoints.AddPointAutoName(*p, true, p->Name);
      } else {
        seamPoints.AddPointWithAlternative(CornerLabel(next++), p->X, p->Y, DBL_MAX, DBL_MAX);
      }
    }
    y0 -= wst;
  } while ((hit || tries <= 1) && tries <= kMaxStrips + 2);

  seamPoints.SortByYDescXAsc();
  seamPoints.SortNames();
  out.Rows = GroupPointsIntoRows(seamPoints);
  std::vector<double> levels;
  for (const CPoint* p : seamPoints)
    if (levels.empty() || levels.back() != p->Y) levels.push_back(p->Y);
  const double top = levels.empty() ? lo.Y : levels.front();
  const double bottom = levels.empty() ? lo.Y : levels.back();

  out.Panels = std::make_unique<CFloatPointArrayArray>();
  const auto strip = [&](double y1, double y2) {
    out.Panels->AddAll(std::move(*IntersectPolygons(r, StripRect(lo.X, hi.X, y1, y2), &seamPoints)));
  };
  strip(top, top + wst);
  for (std::size_t i = 0; i + 1 < levels.size(); ++i) strip(levels[i + 1], levels[i]);
  if (!levels.empty()) strip(bottom - wst, bottom);

  // Measured in the film frame, where the roll runs along X, whether or not
  // the panels stay in the room.
  for (const CFloatPointArray* panel : *out.Panels) {
    CFloatPoint plo, phi;
    panel->GetBounds(plo, phi);
    const double length = StretchSize(phi.X - plo.X, kx, method, false);
    out.FilmLength += length;
    out.FilmArea += length * seam.Width;
  }
  if (rotated) out.Rows->Rotate(theta, false);
  if (params.WorkshopSheetDown) {
    if (rotated) out.Panels->Rotate(theta, false);
  } else {
    // Shrunk in the film frame, where the roll runs along X.
    ToFilmSize(*out.Panels, kx, ky, method, CutFromRight(params.TypeRaskroy, params.Mirrored));
  }
  return true;
}

}  // namespace

CPointArray RegionPolygon(const CFloatPointArray& region) {
  CPointArray polygon;
  CPointArray* run = &polygon;
  for (const CFloatPoint* p : region) {
    if (p->HoleStart) {
      auto hole = std::make_unique<CPointArray>();
      run = hole.get();
      polygon.Holes->Add(std::move(hole));
    }
    run->AddPoint(p->Name, p->X, p->Y);
  }
  return polygon;
}

UserStripLayout LayUserPieces(CUserPolotnoArray& pieces, const UserStripParams& params) {
  UserStripLayout out;
  int next = std::max(params.ContourVertexCount, HighestCornerIndex(pieces)) + 1;
  for (CUserPolotno* piece : pieces) {
    for (int j = 0; j < piece->Contours.Count(); ++j) {
      // A fresh list per region: the seam points of one region are no
      // corners of the next.
      out.CutPoints = std::make_unique<CPointArray>();
      if (j >= piece->Seams.Count()) piece->Seams.AddCopy(*piece->Seams.DefaultSeam);
      RegionStrips strips;
      if (!LayRegion(*piece->Contours.GetContour(j), *piece->Seams.GetSeam(j), params, next, *out.CutPoints, strips))
        continue;
      out.SeamLines->AddAll(std::move(*strips.Rows));
      out.Panels->AddAll(std::move(*strips.Panels));
      out.FilmArea += strips.FilmArea;
      out.FilmLength += strips.FilmLength;
    }
  }
  return out;
}

}  // namespace cutting
