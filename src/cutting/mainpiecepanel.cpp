// The user-seams page of the multi-material box: adding, ordering and
// deleting hand-drawn pieces, and choosing the region the cutting controls
// edit.
#include <algorithm>

#include "app/mainform.h"
#include "model/helpers.h"

namespace {

// A null material gives an empty caption, and a material with an empty ID gives just its name;
// otherwise both are joined, so ID "A1" and name "Satin" read "A1, Satin".
std::string MaterialText(const CMaterial* m) {
  if (!m) return {};
  return m->ID.empty() ? m->Name : m->ID + ", " + m->Name;
}

// Pieces and their materials stay at matching places, and so do the
// indexes the pieces and their seams keep.
void NumberMaterials(CUserPolotnoArray& pieces) {
  // Piece i's material sits at UserMaterials index i, so after a move or a delete each piece, its
  // default seam and every seam it holds get i again; a stale index would send a seam to another
  // piece's material.
  for (int i = 0; i < pieces.Count(); ++i) {
    CUserPolotno& piece = *pieces.GetPiece(i);
    piece.MaterialIndex = i;
    piece.Seams.DefaultSeam->MaterialIndex = i;
    for (CVectorShov* seam : piece.Seams) seam->MaterialIndex = i;
  }
}

}  // namespace

// The selection is kept as a parent and an index, with parent -1 for a top-level node, and is
// found again in the rebuilt tree; with nothing selected, 0 and 0 pick the first region of the
// first piece.
void TfmMain::FillUserPieceTree() {
  int parent = 0;
  int index = 0;
  if (const vx::TreeNode* node = TVMFUser.Selected()) {
    parent = node->Parent() ? node->Parent()->Index() : -1;
    index = node->Index();
  }
  vx::TreeNode* select = nullptr;
  TVMFUser.BeginUpdate();
  TVMFUser.Clear();
  if (UserPanels) {
    // The newest hand-drawn piece is the last one, or the one before it when a remainder was
    // appended after it; four pieces with a remainder give index 2.
    const int newest = UserPanels->Count() - (RemainderPieceAdded ? 2 : 1);
    for (int i = 0; i < UserPanels->Count(); ++i) {
      vx::TreeNode* top = TVMFUser.Add("Слой " + std::to_string(i + 1));
      if (!SelectNewPiece && parent == -1 && index == i) select = top;
      // A piece beyond the stored materials is labelled with the current material, or with an
      // empty caption when there is none.
      const CMaterial* material = i < UserMaterials->Count() ? UserMaterials->GetMaterial(i)
                                                            : (CurMaterial ? &*CurMaterial : nullptr);
      for (int j = 0; j < UserPanels->GetPiece(i)->Contours.Count(); ++j) {
        vx::TreeNode* region = top->AddChild(MaterialText(material));
        // The new-piece request wins over the remembered selection and is used once, so later
        // rebuilds return to the user's own choice.
        if ((!SelectNewPiece && parent == i && index == j) || (SelectNewPiece && i == newest && j == 0)) {
          select = region;
          SelectNewPiece = false;
        }
      }
    }
  }
  TVMFUser.FullExpand();
  TVMFUser.EndUpdate();
  // Selected after EndUpdate; when the remembered place no longer exists, select stays null.
  TVMFUser.SetSelected(select);
}

void TfmMain::TVMFUserClick() {
  FlagScope guard(UpdatingCutParams, true);
  dxBCLineRaskr.SetItems({});
  // With no pieces the current piece and seam are reset; otherwise they keep their last values
  // when a top-level node is chosen.
  if (!UserPanels || UserPanels->Empty()) CurrentPiece = CurrentSeam = -1;
  const vx::TreeNode* node = TVMFUser.Selected();
  if (!node || !node->Parent()) return;
  const int p = node->Parent()->Index();
  const int j = node->Index();
  if (!UserPanels || p >= UserPanels->Count()) return;
  const CUserPolotno& piece = *UserPanels->GetPiece(p);
  // The region index must exist in both Contours and Seams, since both are read below.
  if (j >= piece.Contours.Count() || j >= piece.Seams.Count()) return;
  CurrentPiece = p;
  CurrentSeam = j;
  const CFloatPointArray& region = *piece.Contours.GetContour(j);
  std::vector<std::string> sides;
  // Each side is named by its two end points, and a closing side joins the first point and the
  // last; points A, B, C give AB, BC and AC.
  for (int k = 0; k + 1 < region.Count(); ++k) sides.push_back(region.GetPoint(k)->Name + region.GetPoint(k + 1)->Name);
  if (region.Count() >= 2) sides.push_back(region.GetPoint(0)->Name + region.GetPoint(region.Count() - 1)->Name);
  dxBCLineRaskr.SetItems(std::move(sides));
  const CVectorShov& seam = *piece.Seams.GetSeam(j);
  dxBCLineRaskr.SetText(seam.Name);
  vx::Button* kinds[] = {&dxBTypeRaskroy1, &dxBTypeRaskroy2, &dxBTypeRaskroy3,
                         &dxBTypeRaskroy4, &dxBTypeRaskroy5, &dxBTypeRaskroy6};
  // Only the button at the seam's LayoutKind is pressed; a kind outside 0 to 5 leaves all six up.
  for (int i = 0; i < 6; ++i) kinds[i]->SetDown(i == seam.LayoutKind);
}

void TfmMain::cxBPolEditClick() {
  const int row = cxCBPolFactura.ItemIndex();
  // Needs at least three seam points, a valid catalogue row and a contour of at least three
  // points; otherwise nothing changes.
  if (!UserSeamPoints || UserSeamPoints->Count() < 3 || row < 0 || row >= Materials->Count() || !Contour ||
      Contour->Count() < 3)
    return;
  if (!CutContour) CutContour = std::make_unique<CPointArray>(*Contour);
  NoticeStoredRemainder(*CutContour);
  // The remainder is taken off, including one recognised from a file, so the new piece goes before
  // it; it is added again below.
  DropRemainderPiece();
  if (UserPanels) UserPanels->SetBasePolygon(*CutContour);
  else UserPanels = std::make_unique<CUserPolotnoArray>(*CutContour);

  const CMaterial& chosen = *Materials->GetMaterial(row);
  auto material = std::make_unique<CMaterial>();
  material->ID = cxTEPolArticul.Text();
  material->Name = chosen.Name;
  material->Width = material->WorkWidth = chosen.Width;
  material->KoefX = chosen.KoefX;
  material->KoefY = chosen.KoefY;
  const auto [from, to] = PieceDirection();
  auto piece = UserPanels->NewPiece(*UserSeamPoints, from, to);
  // The remainder has been dropped, so the material count equals the position the new piece will
  // take.
  piece->MaterialIndex = UserMaterials->Count();
  CVectorShov& seam = *piece->Seams.DefaultSeam;
  seam.MaterialIndex = piece->MaterialIndex;
  seam.Width = material->WorkWidth;
  seam.KoefX = material->KoefX;
  seam.KoefY = material->KoefY;
  UserMaterials->Add(std::move(material));
  // A refused piece takes its material back out, keeping pieces and materials at matching places.
  if (!UserPanels->AddPiece(std::move(piece))) UserMaterials->RemoveAt(UserMaterials->Count() - 1);

  SelectNewPiece = true;
  // AddRemainderPiece refills the tree, where SelectNewPiece selects the new piece.
  RemainderPieceAdded = AddRemainderPiece();
  LayUserPieceStrips();
  MarkModified();
  Chart3.Repaint();
}

void TfmMain::cxBPolClearClick() {
  const bool had = (UserPanels && !UserPanels->Empty()) || !UserMaterials->Empty();
  if (UserPanels) UserPanels->Clear();
  UserMaterials->Clear();
  RemainderPieceAdded = false;
  CurrentPiece = CurrentSeam = -1;
  BuildUserSeamLayout(true);
  // The remainder is remade over the whole ceiling; only pieces that were
  // there make this a change of the order.
  if (had) MarkModified();
  Chart3.Repaint();
}

namespace {

// The piece of the selected node; -1 without a selection.
int SelectedPiece(const vx::TreeView& tree) {
  const vx::TreeNode* node = tree.Selected();
  if (!node) return -1;
  return node->Parent() ? node->Parent()->Index() : node->Index();
}

}  // namespace

void TfmMain::cxBPolUpClick() {
  const int i = SelectedPiece(TVMFUser);
  if (i < 0 || !UserPanels) return;
  // The remainder stays last: it is remade from the pieces before it.
  const int userPieces = UserPanels->Count() - (RemainderPieceAdded ? 1 : 0);
  // MoveUp is only called for a hand-drawn piece that has one above it.
  const bool moved = i > 0 && i < userPieces && UserPanels->MoveUp(i);
  if (moved) {
    if (i < UserMaterials->Count()) UserMaterials->Move(i, i - 1);
    NumberMaterials(*UserPanels);
  }
  BuildUserSeamLayout(true);
  if (moved) MarkModified();
  Chart3.Repaint();
}

void TfmMain::cxBPolDownClick() {
  const int i = SelectedPiece(TVMFUser);
  if (i < 0 || !UserPanels) return;
  const int userPieces = UserPanels->Count() - (RemainderPieceAdded ? 1 : 0);
  // The last hand-drawn piece cannot pass the remainder: with three pieces and a remainder, i = 2
  // gives 3 < 3, so nothing moves.
  const bool moved = i + 1 < userPieces && UserPanels->MoveDown(i);
  if (moved) {
    if (i + 1 < UserMaterials->Count()) UserMaterials->Move(i, i + 1);
    NumberMaterials(*UserPanels);
  }
  BuildUserSeamLayout(true);
  if (moved) MarkModified();
  Chart3.Repaint();
}

void TfmMain::cxBPolDelClick() {
  const int i = SelectedPiece(TVMFUser);
  if (i < 0 || !UserPanels) return;
  const int userPieces = UserPanels->Count() - (RemainderPieceAdded ? 1 : 0);
  // The remainder cannot be deleted here.
  if (i >= userPieces) return;
  UserPanels->RemoveAt(i);
  UserMaterials->RemoveAt(i);
  NumberMaterials(*UserPanels);
  // Indexes after i have shifted, so no seam stays chosen.
  CurrentPiece = CurrentSeam = -1;
  BuildUserSeamLayout(true);
  MarkModified();
  Chart3.Repaint();
}

void TfmMain::cxCBPolFacturaPropertiesChange() {
  const int row = cxCBPolFactura.ItemIndex();
  // The article field then holds the row's ID, which cxBPolEditClick gives to the material of a
  // new piece.
  if (row >= 0 && row < Materials->Count()) cxTEPolArticul.SetText(Materials->GetMaterial(row)->ID);
}

void TfmMain::ConnectPiecePanelHandlers() {
  for (vx::Button* b : {&cxBPolEdit, &cxBPolUp, &cxBPolDown, &cxBPolDel, &cxBPolClear}) b->Large = false;
  // Two rows, so that every caption fits the box.
  pnPolButtons.Add({&cxBPolEdit, &cxBPolDel, &cxBPolClear});
  pnPolOrder.Add({&cxBPolUp, &cxBPolDown});
  for (vx::Label* l : {&LPolFactura, &LPolArticul}) l->Width = 70;
  cxCBPolFactura.Stretch = 1;
  cxTEPolArticul.Stretch = 1;
  pnPolFactura.Add({&LPolFactura, &cxCBPolFactura});
  pnPolArticul.Add({&LPolArticul, &cxTEPolArticul});
  cxGBUserMFOper.Add({&pnPolButtons, &pnPolOrder, &pnPolFactura, &pnPolArticul});
  TVMFUser.Stretch = 1;

  cxBPolEdit.OnClick = [this] { cxBPolEditClick(); };
  cxBPolClear.OnClick = [this] { cxBPolClearClick(); };
  cxBPolUp.OnClick = [this] { cxBPolUpClick(); };
  cxBPolDown.OnClick = [this] { cxBPolDownClick(); };
  cxBPolDel.OnClick = [this] { cxBPolDelClick(); };
  cxCBPolFactura.OnChange = [this] { cxCBPolFacturaPropertiesChange(); };
  // The selection decides which seam the cutting controls edit, however
  // it was made.
  TVMFUser.OnChange = [this](vx::TreeNode*) { TVMFUserClick(); };
  TVMFUser.OnClick = [this] { TVMFUserClick(); };
}
