// Taking the drawings of the other programs' files into the window.
#include <algorithm>
#include <functional>
#include <vector>

#include "app/mainform.h"
#include "app/messagetables.h"
#include "model/helpers.h"
#include "platform/numbers.h"
#include "storage/imports.h"

namespace {

constexpr int kMessageFilm = 30;

std::string CornerName(int index) { return CPointArray::PointNameByIndex(index); }

// What the controls show before an import, put back after the reset it
// starts with: the file then changes only what it carries.
class KeptFields {
 public:
  template <typename Control>
  void Keep(Control& control) {
    restore_.push_back([&control, text = control.Text()] { control.SetText(text); });
  }
  void Keep(vx::Button& button) {
    restore_.push_back([&button, down = button.Down()] { button.SetDown(down); });
  }
  // A logo switch before its path edit: setting it empties the edit.
  void Keep(vx::CheckBox& box) {
    restore_.push_back([&box, checked = box.Checked()] { box.SetChecked(checked); });
  }
  void Keep(vx::Image& image) {
    restore_.push_back([&image, picture = image.GetPicture(), shown = image.Visible()] {
      image.SetPicture(picture);
      image.SetVisible(shown);
    });
  }
  void Keep(std::string& text) {
    restore_.push_back([&text, kept = text] { text = kept; });
  }
  void Restore() const {
    for (const auto& f : restore_) f();
  }

 private:
  std::vector<std::function<void()>> restore_;
};

}  // namespace

void TfmMain::ResetForImport() {
  KeptFields kept;
  for (vx::Edit* e : {&dxBENumZakaz, &dxDateZakaz, &dxBEClient, &dxBEAdress, &dxBETelClient, &dxBECommentClient,
                      &dxBEComment, &dxBCountPointByEllipse, &dxBR1ByEllipse, &dxBR2ByEllipse, &dxBEOtstupP1,
                      &dxBEOtstupP2, &dxBEOtstupUp, &dxBEOtstupDown, &dxBEKoefRasX, &dxBEKoefRasY, &dxBEWidthPol})
    kept.Keep(*e);
  for (vx::ComboBox* c : {&dxBCGarpun, &dxMaterial, &dxBEArt, &dxBCLineRaskr}) kept.Keep(*c);
  for (vx::Button* b : {&dxBTypeRaskroy1, &dxBTypeRaskroy2, &dxBTypeRaskroy3, &dxBTypeRaskroy4, &dxBTypeRaskroy5,
                        &dxBTypeRaskroy6, &dxBLBOtstupPoint, &dxBTypeOtstup})
    kept.Keep(*b);
  // The producer's and the dealer's blocks: neither import carries them.
  for (vx::CheckBox* b : {&CBLogoIspoln, &CBLogoDialer}) kept.Keep(*b);
  for (vx::Edit* e : {&cxTENameIspoln, &cxTENamePrintIspoln, &cxTEAdressIspoln, &cxTETelIspoln, &cxBELogoIspoln,
                      &cxTENameDialer, &cxTENamePrintDialer, &cxTEAdressDialer, &cxTETelDialer, &cxBELogoDialer})
    kept.Keep(*e);
  for (vx::Image* i : {&cxILogoIspoln, &cxILogoDialer}) kept.Keep(*i);
  for (std::string* file : {&IspolnLogoFile, &DialerLogoFile}) kept.Keep(*file);
  const std::optional<CMaterial> material = CurMaterial;
  const double stretchX = StretchX;
  const double stretchY = StretchY;
  ResetDocument();
  // The controls are put back as they were shown: none of their handlers
  // may lay out, store or ask on the way.
  FlagScope cut(UpdatingCutParams, true);
  FlagScope shift(UpdatingSeamShift, true);
  FlagScope controls(UpdatingControls, true);
  FlagScope combo(MaterialComboLive, false);
  FlagScope date(OrderDateLive, false);
  kept.Restore();
  CurMaterial = material;
  StretchX = stretchX;
  StretchY = stretchY;
}

void TfmMain::ShowFilmMessage(const std::string& film, const std::string& width) {
  // The user picks the material by hand from what the file says of it.
  services_.MessageBox(FormatTemplate(MessageText(MessageTexts.get(), kMessageFilm), {film, width}),
                       GetMessageText(MessageCaptions.get(), kCaptionWarning), vx::kMbOk | vx::kMbIconExclamation);
}

void TfmMain::ImportNewFile(const NewFileImport& file, const std::string& path) {
  LoadingFile = true;
  ResetForImport();
  OrderDateLive = false;
  dxDateZakaz.SetText(file.Date);
  OrderDateLive = true;
  dxBEClient.SetText(file.Client);
  dxBEAdress.SetText(file.Address);
  dxBETelClient.SetText(file.Tel);
  dxBECommentClient.SetText(file.CommentClient);
  dxBEComment.SetText(file.Comment);

  CornerCount = file.CornerCount;
  dxBECountPoints.SetText(std::to_string(std::max(CornerCount, 3)));
  dxBECountPointsPropertiesChange();
  BasePoints = std::make_unique<CPointArray>();
  bool placed = true;
  for (std::size_t k = 0; k < file.Corners.size(); ++k) {
    const auto& [x, y] = file.Corners[k];
    BasePoints->AddPoint(CornerName(static_cast<int>(k)), x, y);
    placed = placed && x != vx::kNoValue && y != vx::kNoValue;
  }
  Lines = std::make_unique<CLineArray>();
  for (int k = 0; k < CornerCount; ++k)
    Lines->AddLine(CornerName(k) + CornerName(k + 1 < CornerCount ? k + 1 : 0), vx::kNoValue);
  for (const ImportedLength& length : file.Lengths) {
    const std::string name = CornerName(length.First) + CornerName(length.Second);
    if (CLine* line = Lines->FindByName(name)) {
      line->Length = length.Length;
    } else {
      Lines->AddLine(name, length.Length);
    }
  }
  // The corners come from the file; a corner without a number is no drawing.
  BaseBuilt = CornerCount >= 3 && static_cast<int>(file.Lengths.size()) >= 2 * CornerCount - 3 && placed;
  if (BaseBuilt) BaseArea = BasePoints->GetArea();

  // The layout type sets its button only: laying out waits for the cutting tab.
  UpdatingCutParams = true;
  if (file.LayoutType >= 1 && file.LayoutType <= 4) {
    vx::Button* layouts[] = {&dxBTypeRaskroy1, &dxBTypeRaskroy2, &dxBTypeRaskroy3,
                             &dxBTypeRaskroy4, &dxBTypeRaskroy5, &dxBTypeRaskroy6};
    for (vx::Button* b : layouts) b->SetDown(false);
    layouts[file.LayoutType - 1]->SetDown(true);
  }
  dxBCLineRaskr.SetText(CornerName(file.SegmentFirst) + CornerName(file.SegmentSecond));
  UpdatingCutParams = false;

  ShowFilmMessage(file.Film, file.FilmWidth);
  FinishOpening(path);
  if (!BaseBuilt) {
    // Corners the file places are no drawing until enough is measured.
    Perimeter = 0;
    ShowPerimetersAsZero();
    LCalcError.SetCaption("");
  }
  FilePath = path;
  // Save asks for a name: the other program's file is never overwritten.
  HasFilePath = false;
}

void TfmMain::ImportSd2File(const Sd2FileImport& file, const std::string& path) {
  LoadingFile = true;
  ResetForImport();
  {
    // The file names a film of its own: the user picks it by hand.
    FlagScope combo(MaterialComboLive, false);
    dxMaterial.SetText("");
    dxBEArt.SetText("");
  }
  CurMaterial.reset();
  dxBENumZakaz.SetText(file.Number);
  CornerCount = file.CornerCount;
  dxBECountPoints.SetText(std::to_string(std::max(CornerCount, 3)));
  dxBECountPointsPropertiesChange();
  // The corners are read and checked, but the build from the lengths places them.
  BasePoints = std::make_unique<CPointArray>();
  for (const auto& [x, y] : file.Corners) BasePoints->AddXY(x, y, false);
  Lines = std::make_unique<CLineArray>();
  for (const ImportedLength& length : file.Lengths)
    Lines->AddLine(CornerName(length.First) + CornerName(length.Second), length.Length);
  Lines->OrderSides(CornerCount);
  dxBEClient.SetText(file.Client);
  ShowFilmMessage(file.Film, vx::FormatFloat(file.FilmWidth));
  BuildBaseDrawing();
  FinishOpening(path);
  FilePath = path;
  HasFilePath = false;
}
