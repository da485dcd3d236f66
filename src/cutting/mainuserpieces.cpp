// The main window's side of hand-drawn film pieces: the user-seams layout,
// the remainder piece and the piece panel with its tree.
#include <algorithm>
#include <tuple>
#include <utility>

#include "app/mainform.h"
#include "cutting/userlayout.h"
#include "platform/numbers.h"

namespace {

// The remainder piece is the cutting contour's box grown by this on every side.
constexpr double kRemainderMargin = 10;

CPointArray RemainderOutline(const CPointArray& contour) {
  CFloatPoint lo, hi;
  contour.GetBounds(lo, hi);
  CPointArray box;
  box.AddXY(lo.X - kRemainderMargin, lo.Y - kRemainderMargin, false);
  box.AddXY(lo.X - kRemainderMargin, hi.Y + kRemainderMargin, false);
  box.AddXY(hi.X + kRemainderMargin, hi.Y + kRemainderMargin, false);
  box.AddXY(hi.X + kRemainderMargin, lo.Y - kRemainderMargin, false);
  return box;
}

// A file keeps the remainder piece as a piece like any other: it is known
// again by its outline.
bool IsRemainderOutline(const CPointArray& outline, const CPointArray& contour) {
  const CPointArray box = RemainderOutline(contour);
  if (outline.Count() != box.Count()) return false;
  for (int i = 0; i < box.Count(); ++i)
    if (!vx::SameAt(outline.GetPoint(i)->X, box.GetPoint(i)->X, -1) ||
        !vx::SameAt(outline.GetPoint(i)->Y, box.GetPoint(i)->Y, -1))
      return false;
  return true;
}

CFloatPoint Vertex(const CPointArray& contour, int index) { return ToFloatPoint(*contour.GetPoint(index)); }

}  // namespace

CVectorShov* TfmMain::CurrentSeamRecord() const {
  if (!UserPanels || CurrentPiece < 0 || CurrentPiece >= UserPanels->Count()) return nullptr;
  const CVectorShovArray& seams = UserPanels->GetPiece(CurrentPiece)->Seams;
  return CurrentSeam >= 0 && CurrentSeam < seams.Count() ? seams.GetSeam(CurrentSeam) : nullptr;
}

bool TfmMain::BuildUserSeamLayout(bool recompute) {
  CutContour = std::make_unique<CPointArray>(*Contour);
  TextureContours = std::make_unique<COptionPointArray>();
  for (const CPointArray* line : *LevelLines) TextureContours->Add(std::make_unique<CPointArray>(*line));
  PrintLamps = std::make_unique<CLampArrayArray>(*Lamps);
  // The outputs of an automatic run before do not describe these pieces.
  CutPointRows.reset();
  TextureAreas = std::make_unique<CIndexMultiFactureArray>();
  LayoutMarks = std::make_unique<CFloatPointArray>();
  FilmArea = FilmLength = 0;
  if (CutContour->Count() < 3) {
    UserSeamLines = std::make_unique<CFloatPointArrayArray>();
    Panels = std::make_unique<CFloatPointArrayArray>();
    return true;
  }

  if (UserPanels) UserPanels->SetBasePolygon(*CutContour);
  else UserPanels = std::make_unique<CUserPolotnoArray>(*CutContour);
  NoticeStoredRemainder(*CutContour);

  if (recompute) {
    DropRemainderPiece();
    const auto [from, to] = PieceDirection();
    UserPanels->Rebase(from, to);
    UserPanels->Rebuild();
    RemainderPieceAdded = AddRemainderPiece();
  }
  LayUserPieceStrips();
  return true;
}

std::pair<CFloatPoint, CFloatPoint> TfmMain::PieceDirection() const {
  // Forms, lengths typed again and corners dragged leave the pieces where
  // they were drawn; only a turn of the room turns them.
  CPointArray arrow;
  arrow.AddXY(0, 0, false);
  arrow.AddXY(0, 100, false);
  arrow.Rotate(90.0 * QuarterTurns, false);
  return {Vertex(arrow, 0), Vertex(arrow, 1)};
}

void TfmMain::RecutUserPieces() {
  if (!UserPanels) return;
  // A file keeps the pieces' outlines, not their regions: on opening, as
  // after every change of the contour, they are cut again from the contour
  // the drawing and forms give, and the strips follow from them when the
  // cutting tab is shown.
  if (Contour && Contour->Count() >= 3) {
    const auto [from, to] = PieceDirection();
    UserPanels->Rebase(from, to);
    UserPanels->SetBasePolygon(*Contour);
    NoticeStoredRemainder(*Contour);
    // The remainder covers what the pieces leave of the ceiling as it now
    // is; its seams stay as the user set them.
    if (RemainderPieceAdded) {
      CUserPolotno& remainder = *UserPanels->GetPiece(UserPanels->Count() - 1);
      remainder.Outline = RemainderOutline(*Contour);
      remainder.OutlineCopy = CPointArray(remainder.Outline);
    }
    UserPanels->Rebuild();
  }
  // The tree keeps its selection, but no region is chosen anew by it: the
  // cutting controls keep their values.
  auto chosen = std::exchange(TVMFUser.OnChange, nullptr);
  FillUserPieceTree();
  TVMFUser.OnChange = std::move(chosen);
}

void TfmMain::NoticeStoredRemainder(const CPointArray& contour) {
  if (RemainderPieceAdded || !UserPanels || UserPanels->Empty()) return;
  RemainderPieceAdded = IsRemainderOutline(UserPanels->GetPiece(UserPanels->Count() - 1)->Outline, contour);
}

void TfmMain::DropRemainderPiece() {
  if (!RemainderPieceAdded || !UserPanels || UserPanels->Empty()) return;
  const int last = UserPanels->Count() - 1;
  UserMaterials->RemoveAt(last);
  UserPanels->RemoveAt(last);
  RemainderPieceAdded = false;
}

bool TfmMain::AddRemainderPiece() {
  if (!UserPanels || !CutContour || CutContour->Count() < 3) return false;
  bool ok = false;
  // Without a material there is no film to lay over what is left.
  if (CurMaterial) {
    const auto [from, to] = PieceDirection();
    auto piece = UserPanels->NewPiece(RemainderOutline(*CutContour), from, to);
    piece->MaterialIndex = UserMaterials->Count();
    UserPanels->SetBasePolygon(*CutContour);
    CVectorShov& seam = *piece->Seams.DefaultSeam;
    seam.MaterialIndex = piece->MaterialIndex;
    seam.Width = CurMaterial->Width;
    seam.KoefX = CurMaterial->KoefX;
    seam.KoefY = CurMaterial->KoefY;
    ok = UserPanels->AddPiece(std::move(piece));
    if (ok) UserMaterials->Add(std::make_unique<CMaterial>(*CurMaterial));
  }
  if (UserSeamPoints) UserSeamPoints->FreeAll();
  else UserSeamPoints = std::make_unique<CPointArray>();
  // The tree tells the newest piece by it.
  RemainderPieceAdded = ok;
  FillUserPieceTree();
  return ok;
}

bool TfmMain::LayUserPieceStrips() {
  if (!UserPanels) return false;
  cutting::UserStripParams p;
  p.StretchMethod = TypeCalcUsadca;
  p.TypeRaskroy = TypeRaskroy;
  p.Mirrored = dxBBInvert.Down();
  p.WorkshopSheetDown = dxBPrinterIspolnKord.Down();
  p.ContourVertexCount = CutContour ? CutContour->Count() : 0;
  cutting::UserStripLayout layout = cutting::LayUserPieces(*UserPanels, p);
  UserSeamLines = std::move(layout.SeamLines);
  Panels = std::move(layout.Panels);
  CutPoints = std::move(layout.CutPoints);
  FilmArea = layout.FilmArea;
  FilmLength = layout.FilmLength;
  // The sheets give the ceiling at film size by the stretch a layout of the
  // program would take.
  std::tie(CutStretchX, CutStretchY) = RibbonStretch();
  CuttingDone = true;
  FitChart3();
  return true;
}
