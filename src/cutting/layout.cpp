#include "cutting/layout.h"

#include "cutting/layoutsteps.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "cutting/panels.h"
#include "cutting/rows.h"
#include "model/helpers.h"
#include "platform/numbers.h"

namespace cutting {

namespace {

// Far beyond any room: a 100 m ceiling on a 13 cm roll has under 800 strips.
constexpr double kMaxStrips = 10000;
// Strips that only graze the ceiling take no material.
constexpr double kSliverArea = 100;
constexpr double kMinWorkWidth = 1;

CPoint* FindCorner(const CPointArray& contour, const std::string& name) {
  if (CPoint* v = contour.FindByName(name)) return v;
  return contour.Holes ? contour.Holes->FindPointByName(name) : nullptr;
}

// Whether a strip's parts cover enough of the ceiling to use up a material:
// a strip that misses it or only grazes it, in one place or several, does not.
bool HoldsMaterial(const CFloatPointArrayArray& parts) {
  double area = 0;
  for (const CFloatPointArray* part : parts) area += part->GetAreaWithHoles(true);
  return area >= kSliverArea;
}

double Height(const CFloatPointArray& contour) {
  CFloatPoint lo, hi;
  contour.GetBounds(lo, hi);
  return hi.Y - lo.Y;
}

void Reverse(CFloatPointArrayArray& list) {
  auto items = list.ReleaseAll();
  std::reverse(items.begin(), items.end());
  for (auto& item : items) list.Add(std::move(item));
}

// One point per edge of every run, at its middle, named by `name` from the
// edge's ends. The marks stand on the ceiling: a panel in `turned` was
// turned a half turn about the origin for the workshop, so its marks are
// turned back.
template <typename NameFn>
std::unique_ptr<CFloatPointArray> EdgeMarks(const CFloatPointArrayArray& panels,
                                            const std::vector<const CFloatPointArray*>& turned, NameFn name) {
  auto marks = std::make_unique<CFloatPointArray>();
  for (const CFloatPointArray* panel : panels) {
    const int first = marks->Count();
    int runStart = 0;
    for (int i = 0; i < panel->Count(); ++i) {
      const bool runEnds = i + 1 == panel->Count() || panel->GetPoint(i + 1)->HoleStart;
      const CFloatPoint& p = *panel->GetPoint(i);
      const CFloatPoint& q = *panel->GetPoint(runEnds ? runStart : i + 1);
      marks->AddXY((p.X + q.X) / 2, (p.Y + q.Y) / 2, vx::FormatFloat(vx::RoundTo(name(p, q), -1)), false);
      if (runEnds) runStart = i + 1;
    }
    if (std::find(turned.begin(), turned.end(), panel) != turned.end())
      for (int i = first; i < marks->Count(); ++i) marks->GetPoint(i)->Rotate(180, false);
  }
  return marks;
}

// Per panel its left end, right end and middle at mid height, the middle
// named with the film's width; on the ceiling like the edge marks.
std::unique_ptr<CFloatPointArrayArray> WidthMarks(const CFloatPointArrayArray& panels,
                                                  const std::vector<const CFloatPointArray*>& turned, double kx,
                                                  int method) {
  auto marks = std::make_unique<CFloatPointArrayArray>();
  for (const CFloatPointArray* panel : panels) {
    CFloatPoint lo, hi;
    panel->GetBounds(lo, hi);
    if (std::find(turned.begin(), turned.end(), panel) != turned.end()) {
      // Its box as it lies on the ceiling, so the ends stay left and right.
      std::swap(lo, hi);
      lo = CFloatPoint(-lo.X, -lo.Y);
      hi = CFloatPoint(-hi.X, -hi.Y);
    }
    auto row = std::make_unique<CFloatPointArray>();
    const double y = (lo.Y + hi.Y) / 2;
    row->AddXY(lo.X, y, {}, false);
    row->AddXY(hi.X, y, {}, false);
    row->AddXY((lo.X + hi.X) / 2, y, vx::FormatFloat(vx::RoundTo(StretchSize(hi.X - lo.X, kx, method, false), -1)),
               false);
    marks->Add(std::move(row));
  }
  return marks;
}

// Material of every panel, keyed by its place in the panel list: all panels
// of a strip share one, the strip at the binding side takes material 0, and
// strips past the last material take -1. A strip whose panels were all left
// out as narrow still holds its material, since the strips after it were cut
// at the widths of their own; a sliver the scan passed over shares the next.
void AssignMaterials(const std::vector<int>& stripPanels, const std::vector<bool>& holdsMaterial,
                     int materialCount, bool bottomUp, CIndexMultiFactureArray& out) {
  const std::size_t strips = stripPanels.size();
  std::vector<int> firstPanel(strips, 0);
  for (std::size_t s = 1; s < strips; ++s) firstPanel[s] = firstPanel[s - 1] + stripPanels[s - 1];
  int next = 0;
  for (std::size_t k = 0; k < strips; ++k) {
    const std::size_t s = bottomUp ? strips - 1 - k : k;
    // A sliver shares the material of the strip cut after it.
    const int mat = next < materialCount ? next : -1;
    if (holdsMaterial[s] && mat >= 0) ++next;
    for (int c = 0; c < stripPanels[s]; ++c) out.AddEntry(firstPanel[s] + c, mat);
  }
}

// The material entry of each panel in panel order; kNoEntry where a panel
// has none. Panels are dropped and reordered after the binding, and their
// materials must go with them.
constexpr int kNoEntry = -2;

std::vector<int> MaterialsByPanel(const CIndexMultiFactureArray& areas, int panelCount) {
  std::vector<int> materials(static_cast<std::size_t>(panelCount), kNoEntry);
  for (const CIndexMultiFacture* e : areas)
    if (e->Panel >= 0 && e->Panel < panelCount) materials[static_cast<std::size_t>(e->Panel)] = e->MaterialIndex;
  return materials;
}

void KeyMaterials(const std::vector<int>& materials, CIndexMultiFactureArray& areas) {
  areas.Clear();
  for (std::size_t i = 0; i < materials.size(); ++i)
    if (materials[i] != kNoEntry) areas.AddEntry(static_cast<int>(i), materials[i]);
}

// The panels as the workshop cuts them: narrow ones turned to save roll,
// the ones ticked on the per-panel sheet turned over, each moved to its own
// origin at film size, numbered from the bottom when asked. The material
// records follow their panels.
void CutFilmPieces(CFloatPointArrayArray& panels, const CMaterialArray& materials, const LayoutParams& params,
                   CIndexMultiFactureArray& areas) {
  if (params.Optimize) {
    NarrowPanelRoll roll;
    roll.Width = params.Width;
    roll.StretchY = params.OptimizeStretchY;
    roll.Method = params.StretchMethod;
    if (params.Multi) {
      roll.TextureAreas = &areas;
      roll.MultiMaterials = &materials;
    }
    TurnNarrowPanels(panels, roll);
  }
  if (params.PanelSheetShown) {
    const int items = static_cast<int>(params.TurnedPanels.size());
    for (int i = 0; i < items; ++i) {
      if (!params.TurnedPanels[static_cast<std::size_t>(i)]) continue;
      const int index = params.TypeNamePolotna == 1 ? items - 1 - i : i;
      if (index >= 0 && index < panels.Count()) panels.GetContour(index)->Rotate(180, false);
    }
  }

  ToFilmSize(panels, params.KoefX, params.KoefY, params.StretchMethod,
             CutFromRight(params.TypeRaskroy, params.Mirrored));
  if (params.TypeNamePolotna == 1) {
    std::vector<int> panelMaterials = MaterialsByPanel(areas, panels.Count());
    Reverse(panels);
    std::reverse(panelMaterials.begin(), panelMaterials.end());
    KeyMaterials(panelMaterials, areas);
  }
}

// The film's totals, and each panel's share in its material record, from
// the film pieces in their final order.
void AddFilmTotals(const CFloatPointArrayArray& pieces, const CMaterialArray& materials, const LayoutParams& params,
                   CutLayout& out) {
  const bool multi = params.Multi;
  for (int i = 0; i < pieces.Count(); ++i) {
    const CFloatPointArray& panel = *pieces.GetContour(i);
    CIndexMultiFacture* e = out.TextureAreas->FindByKey(i);
    const bool own = multi && e && e->MaterialIndex >= 0 && e->MaterialIndex < materials.Count();
    CFloatPoint pmin, pmax;
    panel.GetBounds(pmin, pmax);
    // The firm pays for the film as cut, not for the whole roll.
    const double w = own ? materials.GetMaterial(e->MaterialIndex)->Width
                   : params.Firm ? pmax.Y - pmin.Y
                                 : params.Width;
    const double length = pmax.X - pmin.X;
    out.FilmArea += length * w;
    out.FilmLength += length;
    if (multi && e && e->MaterialIndex < materials.Count()) {
      e->Length = length;
      e->FilmArea = length * w;
      e->Area = panel.GetAreaWithHoles(false);
      const auto roomSize = CopyContour(panel);
      roomSize->ApplyStretch(params.KoefX, params.KoefY, params.StretchMethod, true);
      e->AreaStretched = roomSize->GetAreaWithHoles(true);
    }
  }
}

}  // namespace

CFloatPoint SegmentEnd(const CPointArray& contour, const CPoint& v, double offset) {
  if (!(offset > 0)) return CFloatPoint(v.X, v.Y);
  const CPoint& next = *contour.NextOf(&v);
  const double d = CPointArray::Distance(v.X, v.Y, next.X, next.Y);
  if (d == 0) return CFloatPoint(v.X, v.Y);
  return CFloatPoint(v.X + (next.X - v.X) * offset / d, v.Y + (next.Y - v.Y) * offset / d);
}

bool CutFromRight(int typeRaskroy, bool mirrored) {
  return (typeRaskroy == 0 && !mirrored) || (typeRaskroy == 1 && mirrored);
}

bool UsableStretch(double k, int method) {
  const double factor = method == 0 ? 1 + k : 1 - k;
  return std::isfinite(factor) && factor > 0;
}

double StripWorkWidth(const CMaterialArray& materials, int i, double stretchedRoll) {
  const double w = materials.GetMaterial(i)->WorkWidth;
  return std::isfinite(w) && w >= kMinWorkWidth ? w : stretchedRoll;
}

std::unique_ptr<CFloatPointArrayArray> ClipStrip(const LayoutFrame& frame, CutLayout& out, double y1, double y2) {
  return IntersectPolygons(*frame.Cut, StripRect(frame.Lo.X, frame.Hi.X, y1, y2), out.CutPoints.get());
}

bool TurnIntoLayoutFrame(const CPointArray& contour, const COptionPointArray* levelLines, const LayoutParams& params,
                         LayoutFrame& frame, CutLayout& out) {
  const double width = params.Width;
  const int method = params.StretchMethod;
  auto cut = std::make_unique<CPointArray>(contour);
  out.CutStretchX = params.KoefX;
  out.CutStretchY = params.KoefY;
  const double wst = StretchedWidth(width, params.KoefY, method);
  // The seam moves by whole rolls: only the remainder counts.
  double shift = params.Shift;
  if (shift > width) {
    shift = std::fmod(shift, width);
    if (shift == 0) shift = width;
  }

  const std::string lastName = cut->RenameFrom(cut->Count() - 1);
  out.CutPoints = std::make_unique<CPointArray>(lastName);

  std::string n1, n2;
  SplitLineName(params.Segment, n1, n2);
  CPoint* v1 = FindCorner(*cut, n1);
  CPoint* v2 = v1 ? FindCorner(*cut, n2) : nullptr;
  if (!v1 || !v2) {
    out.Status = LayoutStatus::MissingCorner;
    out.MissingCorner = v1 ? n2 : n1;
    out.CutContour = std::move(cut);
    return false;
  }
  CFloatPoint a = SegmentEnd(*cut, *v1, params.OffsetP1);
  CFloatPoint b = SegmentEnd(*cut, *v2, params.OffsetP2);

  // Into the layout frame: the segment horizontal for parallel panels,
  // upright for every other kind.
  const bool parallel = params.Kind == LayoutKind::PanelsParallel;
  double alpha = CPointArray::GetAngleBetween(a, b, parallel ? CFloatPoint(b.X, a.Y) : CFloatPoint(a.X, b.Y), false);
  const double dx = b.X - a.X;
  const double dy = b.Y - a.Y;
  if (dx != 0 && dy != 0 && ((dx > 0) == (dy > 0)) != parallel) alpha = -alpha;
  bool rotated = cut->Rotate(alpha, false);

  out.TextureContours = std::make_unique<COptionPointArray>();
  if (levelLines)
    for (const CPointArray* line : *levelLines) {
      auto copy = std::make_unique<CPointArray>(*line);
      copy->Rotate(alpha, false);
      out.TextureContours->Add(std::move(copy));
    }
  if (params.Firm) {
    // The firm wants the segment's first end in the upper half of the frame.
    CFloatPoint lo, hi;
    cut->GetBounds(lo, hi);
    CFloatPoint frameA = a;
    frameA.Rotate(alpha, false);
    if ((lo.Y + hi.Y) / 2 > frameA.Y) {
      alpha -= 180;
      cut->Rotate(-180, false);
      for (CPointArray* line : *out.TextureContours) line->Rotate(-180, false);
      // The ends are found again in the frame, also when the first turn was none.
      rotated = true;
    }
  }
  out.Angle = alpha;
  if (rotated) {
    a = SegmentEnd(*cut, *v1, params.OffsetP1);
    b = SegmentEnd(*cut, *v2, params.OffsetP2);
  }

  CFloatPoint lo, hi;
  cut->GetBounds(lo, hi);
  const double top1 = std::max(v1->Y, v2->Y);
  const double span = std::fabs(v1->Y - v2->Y);
  double y0 = a.Y;
  switch (params.Kind) {
    case LayoutKind::PanelOnSegmentCentre: y0 = top1 + (wst / 2 - span / 2); break;
    case LayoutKind::SeamOnSegmentCentre: y0 = top1 - span / 2; break;
    case LayoutKind::PanelOnRoomCentre: y0 = lo.Y + ((hi.Y - lo.Y) / 2 - wst / 2); break;
    case LayoutKind::SeamOnRoomCentre: y0 = lo.Y + (hi.Y - lo.Y) / 2; break;
    default: break;
  }
  y0 = params.ShiftUp ? y0 + shift : y0 - shift;

  cut->RoundCoords(-2);
  frame.FirstSeam = vx::RoundTo(y0, -2);
  frame.SeamFromX = vx::RoundTo(a.X, -2);
  frame.SeamToX = vx::RoundTo(b.X, -2);
  if (frame.SeamToX == frame.SeamFromX) frame.SeamToX += 1.0;
  cut->GetBounds(frame.Lo, frame.Hi);
  frame.Cut = std::move(cut);
  frame.StretchedRoll = wst;
  frame.Multi = params.Multi;
  frame.BottomUp = params.Multi && params.BottomUp;
  return true;
}

bool ScanStrips(const LayoutFrame& frame, CutLayout& out) {
  const CMaterialArray& materials = *frame.Materials;
  const double wst = frame.StretchedRoll;
  const bool multi = frame.Multi;
  const bool bottomUp = frame.BottomUp;
  const CFloatPoint& lo = frame.Lo;
  const CFloatPoint& hi = frame.Hi;
  double y0 = frame.FirstSeam;

  // Strip heights: a material's working width, or the stretched roll when it
  // has none that could end a scan (under a centimetre is no strip of film).
  double minStep = wst;
  for (int i = 0; i < materials.Count(); ++i) minStep = std::min(minStep, StripWorkWidth(materials, i, wst));
  const double reach = std::max({hi.Y - lo.Y, std::fabs(y0 - lo.Y), std::fabs(y0 - hi.Y)});
  if (!(reach / minStep <= kMaxStrips)) {
    out.Status = LayoutStatus::TooManyStrips;
    return false;
  }

  // Start outside the contour, on the side the strips are bound to, and no
  // more than one strip out: from further out the first step would miss the
  // contour too and end the scan before it began (a seam shift wider than
  // the first strip, or a roll stretched narrower than it is).
  double step = multi && !materials.Empty() ? StripWorkWidth(materials, 0, wst) : wst;
  if (bottomUp) {
    while (y0 >= lo.Y) y0 -= step;
    while (y0 + step < lo.Y) y0 += step;
  } else {
    while (y0 <= hi.Y) y0 += step;
    while (y0 - step > hi.Y) y0 -= step;
  }

  // The seam points on the line at y; whether the line meets the contour.
  CPointArray& cut = *frame.Cut;
  const auto nameSeamPoints = [&](double y) {
    const CFloatPointArray hits =
        cut.IntersectLine(CFloatPoint(frame.SeamFromX, y), CFloatPoint(frame.SeamToX, y), false, false, false);
    for (const CFloatPoint* p : hits) {
      if (out.CutPoints->FindByCoords(p->X, p->Y)) continue;
      const bool onCorner = cut.FindByCoords(p->X, p->Y) != nullptr;
      out.CutPoints->AddPointAutoName(*p, onCorner, p->Name);
    }
    return !hits.Empty();
  };

  // Scan the seam lines across the contour until one misses it.
  int m = 0;
  int tries = 0;
  bool hit = false;
  do {
    ++tries;
    hit = nameSeamPoints(y0);
    step = multi && m < materials.Count() ? StripWorkWidth(materials, m, wst) : wst;
    const double yPrev = y0;
    y0 = bottomUp ? y0 + step : y0 - step;
    if (multi) {
      // The strip's far seam points are named before it is cut: the clip
      // drops a second unnamed point, and a strip that lost its corners
      // would count as empty and charge every later strip one material on.
      if (hit || tries <= 1) nameSeamPoints(y0);
      if (HoldsMaterial(*ClipStrip(frame, out, yPrev, y0))) ++m;
    }
  } while ((hit || tries <= 1) && tries <= kMaxStrips + 2);
  return true;
}

PanelStrips CutPanelStrips(const LayoutParams& params, const LayoutFrame& frame, CutLayout& out) {
  const CMaterialArray& materials = *frame.Materials;
  const double wst = frame.StretchedRoll;
  const bool multi = frame.Multi;
  const CFloatPoint& lo = frame.Lo;
  const CFloatPoint& hi = frame.Hi;
  const auto clipStrip = [&](double y1, double y2) { return ClipStrip(frame, out, y1, y2); };

  // Seam levels, top down.
  out.CutPoints->SortByYDescXAsc();
  out.CutPoints->SortNames();
  std::vector<double> levels;
  for (const CPoint* p : *out.CutPoints)
    if (levels.empty() || levels.back() != p->Y) levels.push_back(p->Y);
  const double top = levels.empty() ? lo.Y : levels.front();
  double bottom = levels.empty() ? lo.Y : levels.back();

  // Panels, strip after strip from the top.
  PanelStrips strips;
  out.Panels = std::make_unique<CFloatPointArrayArray>();
  out.TextureAreas = std::make_unique<CIndexMultiFactureArray>();
  CIndexMultiFactureArray groups;
  const auto takeStrip = [&](std::unique_ptr<CFloatPointArrayArray> parts) {
    const int c = parts->Count();
    if (c > 0) {
      groups.AddEntry(groups.Count(), c);
      // As the scan counted the strips' materials.
      strips.HoldsMaterial.push_back(HoldsMaterial(*parts));
    }
    out.Panels->AddAll(std::move(*parts));
    return c;
  };

  double topHeight = wst;
  bool tooMany = false;
  if (multi && !materials.Empty()) {
    if (!frame.BottomUp) {
      topHeight = StripWorkWidth(materials, 0, wst);
    } else {
      int k = static_cast<int>(levels.size()) + (clipStrip(top, top + wst)->Empty() ? 0 : 1);
      if (clipStrip(bottom - wst, bottom)->Empty()) {
        --k;
        // The lowest seam lies on the contour's bottom: the strip above it
        // becomes the bottom strip.
        if (!levels.empty()) levels.pop_back();
        if (!levels.empty()) bottom = levels.back();
      }
      if (k > materials.Count()) {
        tooMany = true;
      } else if (k > 0) {
        topHeight = StripWorkWidth(materials, k - 1, wst);
      }
    }
  }
  // The outer strips reach the contour's top and bottom whatever their
  // material says: with several materials a strip that took none (a sliver
  // at the top) shifts the count, and a strip cut short would leave film out.
  topHeight = std::max(topHeight, hi.Y - top);
  const bool hadTop = takeStrip(clipStrip(top, top + topHeight)) > 0;
  int n = 0;
  for (std::size_t i = 0; i + 1 < levels.size(); ++i, ++n) takeStrip(clipStrip(levels[i + 1], levels[i]));
  if (hadTop && !tooMany) ++n;
  const double bottomHeight =
      std::max(multi && n < materials.Count() ? StripWorkWidth(materials, n, wst) : wst, bottom - lo.Y);
  auto bottomParts = clipStrip(bottom - bottomHeight, bottom);
  if (params.RotatePanels && !out.Panels->Empty() && !params.WorkshopSheetDown)
    for (CFloatPointArray* part : *bottomParts)
      if (Height(*part) != wst) {
        part->Rotate(180, false);
        strips.Turned.push_back(part);
      }
  takeStrip(std::move(bottomParts));

  // Narrow panels are left out; their strip keeps its material, so that no
  // panel is charged at the roll of a strip it was not cut from.
  for (const CIndexMultiFacture* g : groups) strips.PanelCounts.push_back(g->MaterialIndex);
  for (int i = out.Panels->Count() - 1; i >= 0; --i) {
    const double h = Height(*out.Panels->GetContour(i));
    if (h == 0 || (params.IgnoreNarrow && h <= params.MinPanelWidth)) {
      out.Panels->RemoveAt(i);
      int first = 0;
      for (int& count : strips.PanelCounts) {
        if (i < first + count) {
          --count;
          break;
        }
        first += count;
      }
    }
  }
  return strips;
}

void ChargeMaterials(const LayoutFrame& frame, const PanelStrips& strips, CutLayout& out) {
  if (frame.Multi)
    AssignMaterials(strips.PanelCounts, strips.HoldsMaterial, frame.Materials->Count(), frame.BottomUp,
                    *out.TextureAreas);
}

void MarkPanelEdges(const LayoutParams& params, const std::vector<const CFloatPointArray*>& turned, CutLayout& out) {
  out.LayoutMarks = EdgeMarks(*out.Panels, turned, [](const CFloatPoint& p, const CFloatPoint& q) {
    return DistanceXY(p.X, p.Y, q.X, q.Y);
  });
  if (params.Firm) {
    out.FirmFilmMarks = EdgeMarks(*out.Panels, turned, [&](const CFloatPoint& p, const CFloatPoint& q) {
      return StretchedSegmentLength(p, q, params.KoefX, params.KoefY, params.StretchMethod, false);
    });
    out.FirmWidthMarks = WidthMarks(*out.Panels, turned, params.KoefX, params.StretchMethod);
  }
}

void TotalFilm(const LayoutParams& params, const CMaterialArray& materials, CutLayout& out) {
  if (!params.WorkshopSheetDown || params.CuttingPageShown) {
    CutFilmPieces(*out.Panels, materials, params, *out.TextureAreas);
    AddFilmTotals(*out.Panels, materials, params, out);
  } else {
    // The workshop's own sheets draw the panels where they lie on the
    // ceiling, yet print the film they take: measured on cut copies, and
    // the records then keyed to the panels as they lie.
    const auto pieces = CopyContours(*out.Panels);
    CutFilmPieces(*pieces, materials, params, *out.TextureAreas);
    AddFilmTotals(*pieces, materials, params, out);
    if (params.TypeNamePolotna == 1)
      for (CIndexMultiFacture* e : *out.TextureAreas) e->Panel = pieces->Count() - 1 - e->Panel;
  }
}

void TurnOutOfLayoutFrame(const LayoutParams& params, CPointArray& cut, CutLayout& out) {
  if (params.TypeLineVector == 1) {
    std::swap(out.CutStretchX, out.CutStretchY);
    cut.Rotate(-90, false);
    out.LayoutMarks->Rotate(-90, false);
    out.CutPointRows->Rotate(-90, false);
    for (CPointArray* line : *out.TextureContours) line->Rotate(-90, false);
    if (params.Firm) {
      out.FirmFilmMarks->Rotate(-90, false);
      out.FirmWidthMarks->Rotate(-90, false);
      if (params.WorkshopSheetDown) out.Panels->Rotate(-90, false);
    }
    out.QuarterTurn = true;
  }
  if (params.Firm) {
    // After a quarter turn the stretches are exchanged with the axes.
    CPointArray film(cut);
    film.ApplyStretch(out.CutStretchX, out.CutStretchY, params.StretchMethod, false);
    out.FilmContourArea = film.GetArea();
  }
}

CutLayout BuildLayout(const CPointArray& contour, const COptionPointArray* levelLines, const LayoutParams& params) {
  CutLayout out;
  if (contour.Empty() || !std::isfinite(params.Width) || !(params.Width > 0)) return out;
  if (!UsableStretch(params.KoefX, params.StretchMethod) || !UsableStretch(params.KoefY, params.StretchMethod)) {
    out.Status = LayoutStatus::BadStretch;
    return out;
  }
  const CMaterialArray noMaterials;
  LayoutFrame frame;
  frame.Materials = params.Multi && params.MultiMaterials ? params.MultiMaterials : &noMaterials;
  if (!TurnIntoLayoutFrame(contour, levelLines, params, frame, out)) return out;
  if (!ScanStrips(frame, out)) return out;
  const PanelStrips strips = CutPanelStrips(params, frame, out);
  ChargeMaterials(frame, strips, out);
  MarkPanelEdges(params, strips.Turned, out);
  TotalFilm(params, *frame.Materials, out);
  out.CutPointRows = GroupPointsIntoRows(*out.CutPoints);
  TurnOutOfLayoutFrame(params, *frame.Cut, out);
  out.CutContour = std::move(frame.Cut);
  out.Status = LayoutStatus::Done;
  return out;
}

double StretchedSegmentLength(const CFloatPoint& p, const CFloatPoint& q, double kx, double ky, int method,
                              bool enlarge) {
  if (method != 0 && method != 1) return 0;
  const double dx = StretchSize(q.X - p.X, kx, method, enlarge);
  const double dy = StretchSize(q.Y - p.Y, ky, method, enlarge);
  return std::sqrt(dx * dx + dy * dy);
}

double FirmPaidArea(double area, double filmArea, double filmContourArea, double notPayS, double procPay) {
  const double waste = filmArea - filmContourArea;
  const double paid = waste >= notPayS * 10000 ? (waste - notPayS * 10000) * 0.01 * procPay : 0;
  return vx::RoundTo((paid > 0 ? area + paid : area) * 0.0001, -2);
}

std::unique_ptr<CLampArrayArray> LampsInLayoutFrame(const CLampArrayArray& lamps, const CutLayout& layout) {
  auto turned = std::make_unique<CLampArrayArray>(lamps);
  turned->Rotate(layout.Angle, false);
  if (layout.QuarterTurn) turned->Rotate(-90, false);
  return turned;
}

}  // namespace cutting
