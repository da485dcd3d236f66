// Saving the document as a ceiling file.
#include <algorithm>
#include <filesystem>

#include "app/mainform.h"
#include "app/messagetables.h"
#include "app/unstorabletext.h"
#include "basedraw/outlinetools.h"
#include "model/helpers.h"
#include "platform/bitmap.h"
#include "platform/numbers.h"
#include "platform/textio.h"
#include "storage/ceilingfile.h"
#include "storage/documentfiles.h"

namespace {


PartyBlock Party(const vx::Edit& fullName, const vx::Edit& printName, const vx::Edit& address, const vx::Edit& tel,
                 const vx::CheckBox& hasLogo, bool saveLogo, const std::string& logoFile, const vx::Image& logo) {
  PartyBlock block;
  block.FullName = fullName.Text();
  block.PrintName = printName.Text();
  block.Address = address.Text();
  block.Tel = tel.Text();
  block.HasLogo = hasLogo.Checked();
  block.SaveLogo = saveLogo;
  if (hasLogo.Checked() && saveLogo) block.Logo = LogoBytes(logoFile, logo.GetPicture());
  return block;
}

// The radius edits filter keys, not ranges: a text the file cannot hold as
// a radius goes as the number it reads as, or as 0, no radius, which is
// what building from it would have made of it.
std::string StoredRadius(const std::string& typed) {
  double value = 0;
  if (FieldNumber(typed, kEllipseRadiusField, value)) return typed;
  value = ParseNumber(typed);
  return InFieldRange(value, kEllipseRadiusField) ? vx::FormatFloat(value) : "0";
}

}  // namespace

std::string LogoBytes(const std::string& fromFile, const vx::Picture& shown) {
  if (!fromFile.empty()) {
    vx::Picture stored;
    vx::DecodeBitmap(fromFile, stored);
    if (vx::SamePicture(stored, shown)) return fromFile;
  }
  return vx::EncodeBitmap(shown);
}

std::vector<StoredText> TfmMain::PartyTexts(bool dealer) const {
  using Row = std::pair<const vx::Label*, const vx::Edit*>;
  const vx::Panel& group = dealer ? cxGBDialer : cxGBProizv;
  const std::initializer_list<Row> producer = {
      {&cxLPName, &cxTENameIspoln}, {&cxLabel2, &cxTENamePrintIspoln}, {&cxLabel3, &cxTEAdressIspoln}, {&cxLabel4, &cxTETelIspoln}};
  const std::initializer_list<Row> seller = {{&cxLabel6, &cxTENameDialer}, {&cxLabel7, &cxTENamePrintDialer},
                                             {&cxLabel9, &cxTEAdressDialer}, {&cxLabel10, &cxTETelDialer}};
  std::vector<StoredText> texts;
  for (const auto& [label, edit] : dealer ? seller : producer)
    texts.push_back({FieldName(group.Caption(), label->Caption()), edit->Text()});
  return texts;
}

bool TfmMain::ConfirmStorableOrder() {
  std::vector<StoredText> fields;
  const auto add = [&](const std::string& group, const vx::Control& label, const vx::Control& edit,
                       const std::string& text) {
    fields.push_back({FieldName(group, label.Caption().empty() ? edit.Name() : label.Caption()), text});
  };
  const auto edit = [&](const vx::Control& group, const vx::Edit& e) { add(group.Caption(), e, e, e.Text()); };
  edit(dxBMBarZakaz, dxBENumZakaz);
  edit(dxBMBarZakaz, dxDateZakaz);
  for (const vx::Edit* e : {&dxBEClient, &dxBEAdress, &dxBETelClient}) edit(dxBMBarClient, *e);
  add(dxBMBarFactura.Caption(), dxBEArt, dxBEArt, dxBEArt.Text());
  add(dxBMBarFactura.Caption(), dxBCGarpun, dxBCGarpun, dxBCGarpun.Text());
  for (const vx::Edit* e : {&dxBECommentClient, &dxBEComment}) edit(dxBMComments, *e);
  for (const bool dealer : {false, true})
    for (StoredText& field : PartyTexts(dealer)) fields.push_back(std::move(field));
  // The firm panel is typed into only in the firm edition; elsewhere it holds
  // what a file gave, which is stored as it came.
  if (FirmEdition) {
    for (const vx::Edit* e : {&TENumZakaz, &DEDateZakaz, &TECompany}) add({}, *e, *e, e->Text());
    for (int i = 0; i < 11; ++i) add({}, *ClientField(i), *ClientField(i), ClientField(i)->Text());
    for (const std::string& line : MComment.Lines()) add({}, MComment, MComment, line);
  }
  return ConfirmStorableTexts(services_, MessageTexts.get(), MessageCaptions.get(), fields);
}

bool TfmMain::WriteCeilingFile(const std::string& path) {
  CeilingHeader h;
  h.Manufacturer = Party(cxTENameIspoln, cxTENamePrintIspoln, cxTEAdressIspoln, cxTETelIspoln, CBLogoIspoln,
                         SaveLogoProiz, IspolnLogoFile, cxILogoIspoln);
  h.Dealer = Party(cxTENameDialer, cxTENamePrintDialer, cxTEAdressDialer, cxTETelDialer, CBLogoDialer,
                   SaveLogoDialer, DialerLogoFile, cxILogoDialer);

  OrderBlock& order = h.Order;
  order.Number = dxBENumZakaz.Text();
  order.Date = dxDateZakaz.Text();
  order.Client = dxBEClient.Text();
  order.Address = dxBEAdress.Text();
  order.Tel = dxBETelClient.Text();
  if (CurMaterial) {
    order.MaterialCaption = CurMaterial->GetCaption(true, true, false);
    order.MaterialId = CurMaterial->ID;
  }
  order.Harpoon = dxBCGarpun.Text();
  order.Article = dxBEArt.Text();
  order.CommentClient = dxBECommentClient.Text();
  order.Comment = dxBEComment.Text();

  // A file from the firm edition keeps its order panel whatever the edition.
  if (FirmEdition || KeepFirmBlock) {
    FirmOrderBlock firm;
    // Outside the firm edition its panel is never shown: the block's copy of
    // the order header is the ribbon's, or an edit there would be undone by
    // the next open.
    firm.Number = FirmEdition ? TENumZakaz.Text() : dxBENumZakaz.Text();
    firm.Date = FirmEdition ? DEDateZakaz.Text() : dxDateZakaz.Text();
    firm.Company = FirmEdition ? TECompany.Text() : dxBEClient.Text();
    if (CurMaterial) {
      firm.HasMaterial = true;
      firm.MaterialId = CurMaterial->ID;
      firm.MaterialName = CurMaterial->Name;
      firm.Width = CurMaterial->Width;
      firm.KoefX = CurMaterial->KoefX;
      firm.KoefY = CurMaterial->KoefY;
    }
    if (CurColor) {
      firm.ColorId = CurColor->ID;
      firm.ColorName = CurColor->Name;
    }
    for (int code = 3; code >= 0; --code)
      if (HarpoonButton(code)->Checked()) firm.HarpoonCode = std::to_string(code);
    // The reader sets the ribbon's harpoon from this code after the order
    // block, so outside the firm edition it carries the ribbon's choice.
    static constexpr const char* kCodeOfItem[] = {"1", "0", "2"};
    const int item = dxBCGarpun.ItemIndex();
    if (!FirmEdition && item >= 0 && item < 3) firm.HarpoonCode = kCodeOfItem[item];
    for (int i = 0; i < 11; ++i) firm.Client[static_cast<std::size_t>(i)] = ClientField(i)->Text();
    firm.Comment = MComment.Lines();
    h.Firm = std::move(firm);
  }

  h.Ellipse.CurveLength = BaseCurveLength;
  // The file wants a whole number here; anything else would make it unreadable.
  // A count still being typed is held to what the edit takes on leaving.
  if (!vx::TryParseInt(dxBCountPointByEllipse.Text(), h.Ellipse.CornerCount)) h.Ellipse.CornerCount = 3;
  h.Ellipse.CornerCount = std::clamp(h.Ellipse.CornerCount, kMinCorners, kEllipseCountEditMax);
  h.Ellipse.Radius1 = StoredRadius(dxBR1ByEllipse.Text());
  h.Ellipse.Radius2 = StoredRadius(dxBR2ByEllipse.Text());
  h.Ellipse.Invert = dxBBInvert.Down();

  CuttingBlock& cut = h.Cutting;
  cut.Segment = dxBCLineRaskr.Text();
  cut.OffsetP1 = dxBEOtstupP1.Text();
  cut.OffsetP2 = dxBEOtstupP2.Text();
  cut.OffsetUp = dxBEOtstupUp.Text();
  cut.OffsetDown = dxBEOtstupDown.Text();
  // The file says 1 for percent, as the stretch edits read it, else 0.
  cut.KoefType = KoefType == 1 ? 1 : 0;
  cut.Stretch = std::make_pair(StretchX, StretchY);
  const vx::Button* layouts[] = {&dxBTypeRaskroy1, &dxBTypeRaskroy2, &dxBTypeRaskroy3, &dxBTypeRaskroy4,
                                 &dxBTypeRaskroy5};
  cut.LayoutType = 5;
  for (int i = 4; i >= 0; --i)
    if (layouts[i]->Down()) cut.LayoutType = i;

  h.CornerCount = CornerCount;
  const MaterialBlockFlags flags{dxBLBMultiFactura.Down(), cxRGTypePolotna.ItemIndex()};
  h.MultiBlock = flags;
  h.UserBlock = flags;
  h.MultiMode = !dxBLBMultiFactura.Down() ? "MF0" : dxBBAutoMF.Down() ? "MF1" : dxBBUserMF.Down() ? "MF2" : "MF0";
  // No more pairs than corners: a reader takes lines past them for damage.
  if (BaseBuilt)
    for (int i = 0; i < BasePoints->Count() && i < CornerCount; ++i)
      h.Coordinates.emplace_back(BasePoints->GetPoint(i)->X, BasePoints->GetPoint(i)->Y);

  vx::TextWriter out;
  ::WriteCeilingFile(out, h,
                     CeilingLists{Lines.get(), Figures.get(), Lamps.get(), MultiMaterials.get(), UserMaterials.get(),
                                  UserPanels.get()});
  std::string error;
  // A file that could not be written whole leaves the old one in place.
  if (!vx::WriteFileAtomic(std::filesystem::path(path), out.Bytes(), &error)) {
    ShowFileFailure(kMessageWriteFailed, path, error);
    return false;
  }
  FilePath = path;
  dxRibbon1.SetDocumentName(path);
  Modified = false;
  HasFilePath = true;
  AddRecentFile(path);
  return true;
}
