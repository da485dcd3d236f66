/*
 * Runs the firm's texture catalogue dialog and the small editor it opens for one texture or one
 * colour. TfmSPMaterials reads textures from `catalogue_` into `Textures`, shows them in
 * `LBFactura`, and when a texture is chosen reloads that texture's colours into `Colours` and
 * `LBColor`. Add and edit buttons give `fmEditFactura` the names already in use, show one of its
 * pages and run it modally. Only when it returns `kSaved` is the change written to the catalogue,
 * after which the list is reloaded. The `filling_` flag keeps the selection handlers from running
 * while rows or indexes are set from code. Import checks the whole exchange file against the
 * editor's own rules before anything is replaced, and export writes the file only after the names
 * are confirmed storable.
 */
#include "firm/catalogueforms.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "app/mainstate.h"
#include "app/messagetables.h"
#include "app/unstorabletext.h"
#include "platform/numbers.h"
#include "platform/textio.h"

namespace {

// The modal result the editor closes with once its values have passed the checks; the dialog
// compares `ShowModal()` against it and treats any other result as a cancel.
constexpr int kSaved = 1;
// Shared by the import and export file dialogs.
constexpr const char* kFactFilter = "Справочник фактур|*.fact";
// The editor's coefficients, as its spin edits allowed them.
constexpr double kMinKoef = 0.01;
constexpr double kMaxKoef = 0.5;

// Strips spaces and tabs from both ends only; empty or all-blank text gives an empty string, so "
// Oak\t" becomes "Oak". Once `first` is found, `find_last_not_of` cannot fail, so the length is
// never computed from `npos`.
std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The names that more than one texture of an exchange file has, one a line.
std::string RepeatedNames(const std::vector<firm::FactTexture>& textures) {
  // Names are compared after trimming, so "Oak" and " Oak " count as the same name here, as they
  // do in the editor.
  std::vector<std::string> seen;
  std::string repeated;
  for (const firm::FactTexture& t : textures) {
    const std::string name = Trimmed(t.Name);
    if (std::find(seen.begin(), seen.end(), name) == seen.end()) {
      seen.push_back(name);
    } else if (repeated.find("«" + name + "»\n") == std::string::npos) {
      repeated += "«" + name + "»\n";
    }
  }
  // Drops the last line end; the result is empty exactly when no name repeats.
  if (!repeated.empty()) repeated.pop_back();
  return repeated;
}

// Unparsable text becomes -1, which lies outside every range `TextureRefusal` accepts. A garbled
// width or stretch is therefore refused as out of range instead of passing as 0.
double Number(const vx::Edit& edit) {
  double v = 0;
  return vx::TryParseFloat(edit.Text(), v) ? v : -1;
}

// An exact, case-sensitive match; callers pass names that are already trimmed.
bool Taken(const std::string& name, const std::vector<std::string>& takenNames) {
  return std::find(takenNames.begin(), takenNames.end(), name) != takenNames.end();
}

// Why the file's catalogue is not taken: the first texture or colour the
// editor would refuse, named; empty when every one would be saved.
std::string ImportRefusal(const std::vector<firm::FactTexture>& textures, const CMessageTextArray* texts) {
  // `names` holds only the textures checked so far, so each texture is compared with those before
  // it in the file. `colours` starts empty for each texture, so the same colour under two textures
  // is allowed.
  std::vector<std::string> names;
  for (const firm::FactTexture& t : textures) {
    const std::string name = Trimmed(t.Name);
    // A refused texture leaves `refusal` non-zero, so the colour loop below never runs for it.
    int refusal = TextureRefusal(name, t.Width, t.KoefX, t.KoefY, names);
    std::string what = "«" + name + "»";
    std::vector<std::string> colours;
    // Stops at the first refused colour of this texture.
    for (std::size_t j = 0; j < t.Colours.size() && !refusal; ++j) {
      const std::string colour = Trimmed(t.Colours[j]);
      refusal = ColourRefusal(colour, colours);
      // Colours are numbered from one: a refusal at j = 2 adds ", цвет 3" with that colour's name.
      if (refusal) what += ", цвет " + std::to_string(j + 1) + " «" + colour + "»";
      colours.push_back(colour);
    }
    // The first refused texture ends the check; the text gives its name, any refused colour, then
    // the message.
    if (refusal) return what + ": " + MessageText(texts, refusal);
    names.push_back(name);
  }
  return {};
}

}  // namespace

// Checks run in a fixed order: empty name, width, both stretches, then name taken. The first
// failure decides the message, so a blank name with a bad width reports only the name.
int TextureRefusal(const std::string& name, double width, double koefX, double koefY,
                   const std::vector<std::string>& takenNames) {
  if (Trimmed(name).empty()) return kMessageFirmNameEmpty;
  // No roll is wider than ten metres.
  if (!(width > 0) || width > 1000) return kMessageFirmWidth;
  // koefX and koefY share one range and one message. For example, 0.5 passes while 0.51 and 0.005
  // are refused.
  for (double k : {koefX, koefY})
    if (!(k >= kMinKoef && k <= kMaxKoef)) return kMessageFirmStretch;
  if (Taken(Trimmed(name), takenNames)) return kMessageFirmNameTaken;
  return 0;
}

// The colour rule is the texture rule without width or stretch: not empty, and not among the
// texture's other colours.
int ColourRefusal(const std::string& name, const std::vector<std::string>& takenNames) {
  if (Trimmed(name).empty()) return kMessageFirmNameEmpty;
  if (Taken(Trimmed(name), takenNames)) return kMessageFirmColourTaken;
  return 0;
}

// --- the editor

TfmEditFactura::TfmEditFactura(vx::Services& services, const CMessageTextArray* texts,
                               const CMessageTextArray* captions)
    : vx::Form("fmEditFactura", "", 290, 156), services_(services), texts_(texts), captions_(captions) {
  SetServices(&services);
  pnColorButtons.Add({&cxButton2, &cxButton3});
  tsColor.Add({Rows.Row(TENameColor, 60), &pnColorButtons});
  pnFacturaButtons.Add({&BSaveFactura, &cxButton1});
  tsFactura.Add({Rows.Row(TName, 160), Rows.Row(EWidth, 160), Rows.Row(EKoefX, 160), Rows.Row(EKoefY, 160),
                 &pnFacturaButtons});
  cxPageControl1.AddPage(&tsColor);
  cxPageControl1.AddPage(&tsFactura);
  // With the tabs hidden, the user cannot switch pages; only `ShowColourPage` and
  // `ShowTexturePage` choose which one is shown.
  for (vx::TabSheet* page : {&tsColor, &tsFactura}) page->SetTabVisible(false);
  Add({&cxPageControl1});
  cxButton2.OnClick = [this] { cxButton2Click(); };
  BSaveFactura.OnClick = [this] { BSaveFacturaClick(); };
  // Both cancel buttons close with `kIdCancel`, never `kSaved`, so the caller discards whatever
  // was typed.
  for (vx::Button* b : {&cxButton1, &cxButton3}) b->OnClick = [this] { SetModalResult(vx::kIdCancel); };
  // Each numeric edit filters its keys against its own current text. The lambda captures that
  // edit's pointer, so the three filters never see each other's fields.
  for (vx::Edit* e : {&EWidth, &EKoefX, &EKoefY})
    e->OnKeyPress = [e](std::string& key) { vx::FilterNumberKey(key, e->Text()); };
}

// The height fits the single row of the colour page; the texture page uses the constructor's 156.
void TfmEditFactura::ShowColourPage(const std::string& caption, const std::string& name) {
  SetCaption(caption);
  Height = 123;
  TENameColor.SetText(name);
  cxPageControl1.SetActivePageIndex(0);
}

// The caller sets `TakenNames` before this, since saving checks the typed name against that list.
void TfmEditFactura::ShowTexturePage(const std::string& caption, const CMaterial& values) {
  SetCaption(caption);
  Height = 156;
  TName.SetText(values.Name);
  EWidth.SetText(vx::FormatFloat(values.Width));
  EKoefX.SetText(vx::FormatFloat(values.KoefX));
  EKoefY.SetText(vx::FormatFloat(values.KoefY));
  cxPageControl1.SetActivePageIndex(1);
}

// These read the edits when called. The dialog calls them after `ShowModal` returns `kSaved`,
// while the fields still hold the values that passed. The numeric ones give -1 for unparsable
// text.
std::string TfmEditFactura::TextureName() const { return Trimmed(TName.Text()); }
std::string TfmEditFactura::ColourName() const { return Trimmed(TENameColor.Text()); }
double TfmEditFactura::Width() const { return Number(EWidth); }
double TfmEditFactura::KoefX() const { return Number(EKoefX); }
double TfmEditFactura::KoefY() const { return Number(EKoefY); }

// Only warns; no modal result is set, so the editor stays open for the user to correct the field.
void TfmEditFactura::Refuse(int message) {
  services_.MessageBox(MessageText(texts_, message), GetMessageText(captions_, kCaptionWarning),
                       vx::kMbOk | vx::kMbIconExclamation);
}

void TfmEditFactura::cxButton2Click() {
  // Returning `Refuse`'s void result skips `SetModalResult`, so the editor closes only with a name
  // the colour rule accepts.
  if (const int refusal = ColourRefusal(ColourName(), TakenColours)) return Refuse(refusal);
  SetModalResult(kSaved);
}

void TfmEditFactura::BSaveFacturaClick() {
  // Reads each field at click time through the same getters the dialog uses afterwards, so the
  // values checked are the values saved.
  if (const int refusal = TextureRefusal(TextureName(), Width(), KoefX(), KoefY(), TakenNames)) return Refuse(refusal);
  SetModalResult(kSaved);
}

// --- the catalogue dialog

TfmSPMaterials::TfmSPMaterials(vx::Services& services, firm::TextureCatalogue& catalogue,
                               const CMessageTextArray* texts, const CMessageTextArray* captions,
                               const vx::IniFile* language)
    : vx::Form("fmSPMaterials", "Справочник материалов", 646, 409),
      fmEditFactura(services, texts, captions),
      services_(services),
      catalogue_(catalogue),
      texts_(texts),
      captions_(captions) {
  SetServices(&services);
  for (vx::Button* b : {&BAddFactura, &BEditFactura, &BDelFactura, &cxBFactlUp, &cxBFactDown, &BAddColor,
                        &BEditColor, &BDelColor, &cxBColorUp, &cxBColorDown, &cxBImport, &cxBExport, &BOk})
    b->Large = false;
  pnFacturaButtons.Add({&BAddFactura, &BEditFactura, &BDelFactura, &cxBFactlUp, &cxBFactDown});
  cxGroupBox1.Add({&LBFactura, &pnFacturaButtons});
  for (vx::Edit* e : {&TName, &EWidth, &EKoefX, &EKoefY}) e->SetEnabled(false);
  cxGroupBox4.Add({&LName, &TName, &LWidth, &EWidth, &LKoefX, &EKoefX, &LKoefY, &EKoefY});
  pnColorButtons.Add({&BAddColor, &BEditColor, &BDelColor, &cxBColorUp, &cxBColorDown});
  cxGroupBox3.Add({&LBColor, &pnColorButtons});
  pnLists.Add({&cxGroupBox1, &cxGroupBox4, &cxGroupBox3});
  pnLists.Stretch = 1;
  pnButtons.Add({&cxBImport, &cxBExport, &BOk});
  Add({&pnLists, &pnButtons});

  LBFactura.OnSelectItem = [this] {
    if (!filling_) LBFacturaClick();
  };
  LBColor.OnSelectItem = [this] {
    if (!filling_) LBColorClick();
  };
  BAddFactura.OnClick = [this] { BAddFacturaClick(); };
  BEditFactura.OnClick = [this] { BEditFacturaClick(); };
  BDelFactura.OnClick = [this] { BDelFacturaClick(); };
  cxBFactlUp.OnClick = [this] { cxBFactlUpClick(); };
  cxBFactDown.OnClick = [this] { cxBFactDownClick(); };
  BAddColor.OnClick = [this] { BAddColorClick(); };
  BEditColor.OnClick = [this] { BEditColorClick(); };
  BDelColor.OnClick = [this] { BDelColorClick(); };
  cxBColorUp.OnClick = [this] { cxBColorUpClick(); };
  cxBColorDown.OnClick = [this] { cxBColorDownClick(); };
  cxBImport.OnClick = [this] { cxBImportClick(); };
  cxBExport.OnClick = [this] { cxBExportClick(); };
  BOk.OnClick = [this] { SetModalResult(vx::kIdOk); };

  if (language) LoadLanguage(*language);
  LoadTextures();
  if (!Textures.Empty()) LBFactura.SetItemIndex(0);
  TextureButtons();
}

// A true status passes silently. A failure shows the catalogue message with the status text and
// returns false. Some callers ignore the result and reload regardless.
bool TfmSPMaterials::Check(const vx::storage::SqlStatus& status) {
  if (status) return true;
  services_.MessageBox(FormatTemplate(MessageText(texts_, kMessageFirmCatalogue), {status.Message}),
                       GetMessageText(captions_, kCaptionError), vx::kMbOk | vx::kMbIconStop);
  return false;
}

// Bounds-checked, so an index of -1, or one left past the end by a shorter reload, gives nullptr
// rather than a bad row.
const CMaterial* TfmSPMaterials::SelectedTexture() const {
  const int row = LBFactura.ItemIndex();
  return row >= 0 && row < Textures.Count() ? Textures.GetMaterial(row) : nullptr;
}

const CColorFactura* TfmSPMaterials::SelectedColour() const {
  const int row = LBColor.ItemIndex();
  return row >= 0 && row < Colours.Count() ? Colours.GetColor(row) : nullptr;
}

// Edit, delete and add-colour need a chosen texture; up is off at the first row and down at the
// last. The disabled detail edits mirror the chosen texture, or are cleared when none is chosen.
void TfmSPMaterials::TextureButtons() {
  const int row = LBFactura.ItemIndex();
  const bool chosen = SelectedTexture() != nullptr;
  for (vx::Button* b : {&BEditFactura, &BDelFactura, &BAddColor}) b->SetEnabled(chosen);
  cxBFactlUp.SetEnabled(chosen && row > 0);
  cxBFactDown.SetEnabled(chosen && row + 1 < Textures.Count());
  if (const CMaterial* m = SelectedTexture()) {
    TName.SetText(m->Name);
    EWidth.SetText(vx::FormatFloat(m->Width));
    EKoefX.SetText(vx::FormatFloat(m->KoefX));
    EKoefY.SetText(vx::FormatFloat(m->KoefY));
  } else {
    for (vx::Edit* e : {&TName, &EWidth, &EKoefX, &EKoefY}) e->SetText("");
  }
}

void TfmSPMaterials::ColourButtons() {
  const int row = LBColor.ItemIndex();
  const bool chosen = SelectedColour() != nullptr;
  for (vx::Button* b : {&BEditColor, &BDelColor}) b->SetEnabled(chosen);
  cxBColorUp.SetEnabled(chosen && row > 0);
  cxBColorDown.SetEnabled(chosen && row + 1 < Colours.Count());
}

// The chosen index is read before the reload so it can be restored afterwards. The rows are
// replaced under `filling_`, so list events during the refill do not run `LBFacturaClick`.
void TfmSPMaterials::LoadTextures() {
  const int row = LBFactura.ItemIndex();
  Check(catalogue_.LoadTextures(Textures));
  std::vector<std::vector<std::string>> rows;
  // Each row shows the name followed by the formatted roll width in parentheses.
  for (const CMaterial* m : Textures) rows.push_back({m->Name + " (" + vx::FormatFloat(m->Width) + ")"});
  {
    FlagScope guard(filling_, true);
    LBFactura.SetRows(std::move(rows));
  }
  // The row chosen stays chosen while it is there; its colours come again.
  if (row >= 0 && row < Textures.Count()) LBFactura.SetItemIndex(row);
  else LBFacturaClick();
}

// Loads the chosen texture's colours, or empties the list when no texture is chosen. The colour
// index is restored inside the guard, so `ColourButtons` is called explicitly afterwards.
void TfmSPMaterials::LoadColours() {
  const int row = LBColor.ItemIndex();
  if (const CMaterial* m = SelectedTexture()) Check(catalogue_.LoadColours(m->ID, Colours));
  else Colours.Clear();
  std::vector<std::vector<std::string>> rows;
  for (const CColorFactura* c : Colours) rows.push_back({c->Name});
  {
    FlagScope guard(filling_, true);
    LBColor.SetRows(std::move(rows));
    if (row >= 0 && row < Colours.Count()) LBColor.SetItemIndex(row);
  }
  ColourButtons();
}

// Clearing the colour index before `LoadColours` makes it read -1, so a newly chosen texture
// starts with no colour chosen.
void TfmSPMaterials::LBFacturaClick() {
  TextureButtons();
  {
    FlagScope guard(filling_, true);
    LBColor.SetItemIndex(-1);
  }
  LoadColours();
}

void TfmSPMaterials::LBColorClick() { ColourButtons(); }

// Editing passes the edited texture's id, so its own unchanged name does not count as taken.
std::vector<std::string> TfmSPMaterials::TextureNames(const std::string& exceptId) const {
  std::vector<std::string> names;
  for (const CMaterial* m : Textures)
    if (m->ID != exceptId) names.push_back(Trimmed(m->Name));
  return names;
}

std::vector<std::string> TfmSPMaterials::ColourNames(const std::string& exceptId) const {
  std::vector<std::string> names;
  for (const CColorFactura* c : Colours)
    if (c->ID != exceptId) names.push_back(Trimmed(c->Name));
  return names;
}

// Starts a new texture with width 130 and both stretches 0.05, the same values as the editor's
// initial texts.
void TfmSPMaterials::BAddFacturaClick() {
  CMaterial fresh;
  fresh.Width = 130;
  fresh.KoefX = fresh.KoefY = 0.05;
  fmEditFactura.TakenNames = TextureNames({});
  fmEditFactura.ShowTexturePage("Добавление новой фактуры", fresh);
  // Any result other than `kSaved` leaves the catalogue and the lists untouched.
  if (fmEditFactura.ShowModal() != kSaved) return;
  Check(catalogue_.AddTexture(fmEditFactura.TextureName(), fmEditFactura.Width(), fmEditFactura.KoefX(),
                              fmEditFactura.KoefY()));
  LoadTextures();
}

void TfmSPMaterials::BEditFacturaClick() {
  const CMaterial* m = SelectedTexture();
  if (!m) return;
  // The id is copied so the catalogue call after the modal does not read through `m`.
  const std::string id = m->ID;
  fmEditFactura.TakenNames = TextureNames(id);
  fmEditFactura.ShowTexturePage("Редактирование фактуры", *m);
  if (fmEditFactura.ShowModal() != kSaved) return;
  Check(catalogue_.EditTexture(id, fmEditFactura.TextureName(), fmEditFactura.Width(), fmEditFactura.KoefX(),
                               fmEditFactura.KoefY()));
  LoadTextures();
}

void TfmSPMaterials::BDelFacturaClick() {
  const CMaterial* m = SelectedTexture();
  // The texture is hidden in the catalogue; on failure the lists stay as they were.
  if (!m || !Check(catalogue_.HideTexture(m->ID))) return;
  {
    FlagScope guard(filling_, true);
    // The index is cleared first so the reload does not choose whichever texture moves into the
    // deleted one's row; the dialog ends with no texture chosen.
    LBFactura.SetItemIndex(-1);
  }
  LoadTextures();
}

// A colour can be added only to a chosen texture, and its name is checked against that texture's
// colours alone.
void TfmSPMaterials::BAddColorClick() {
  const CMaterial* m = SelectedTexture();
  if (!m) return;
  const std::string id = m->ID;
  fmEditFactura.TakenColours = ColourNames({});
  fmEditFactura.ShowColourPage("Добавление нового цвета", "");
  if (fmEditFactura.ShowModal() != kSaved) return;
  Check(catalogue_.AddColour(id, fmEditFactura.ColourName()));
  LoadColours();
}

void TfmSPMaterials::BEditColorClick() {
  const CColorFactura* c = SelectedColour();
  if (!c) return;
  const std::string id = c->ID;
  fmEditFactura.TakenColours = ColourNames(id);
  fmEditFactura.ShowColourPage("Редактирование цвета", c->Name);
  if (fmEditFactura.ShowModal() != kSaved) return;
  Check(catalogue_.EditColour(id, fmEditFactura.ColourName()));
  LoadColours();
}

void TfmSPMaterials::BDelColorClick() {
  const CColorFactura* c = SelectedColour();
  // Mirrors texture deletion: on success the colour index is cleared so the reload leaves no
  // colour chosen.
  if (!c || !Check(catalogue_.HideColour(c->ID))) return;
  {
    FlagScope guard(filling_, true);
    LBColor.SetItemIndex(-1);
  }
  LoadColours();
}

// Swaps two positions in the full id order and hands the whole order to the catalogue. For
// example, row 2 with delta -1 swaps ids[2] and ids[1]. Moves past either end return without any
// catalogue call.
void TfmSPMaterials::MoveTexture(int delta) {
  const int row = LBFactura.ItemIndex();
  const int to = row + delta;
  if (row < 0 || to < 0 || to >= Textures.Count()) return;
  std::vector<std::string> ids;
  for (const CMaterial* m : Textures) ids.push_back(m->ID);
  std::swap(ids[static_cast<std::size_t>(row)], ids[static_cast<std::size_t>(to)]);
  if (!Check(catalogue_.RenumberTextures(ids))) return;
  {
    FlagScope guard(filling_, true);
    // The target index is set under the guard; `LoadTextures` then finds it in range and keeps the
    // moved texture chosen.
    LBFactura.SetItemIndex(to);
  }
  LoadTextures();
}

void TfmSPMaterials::MoveColour(int delta) {
  const int row = LBColor.ItemIndex();
  const int to = row + delta;
  // The same swap-and-renumber scheme, applied to the chosen texture's colours.
  if (row < 0 || to < 0 || to >= Colours.Count()) return;
  std::vector<std::string> ids;
  for (const CColorFactura* c : Colours) ids.push_back(c->ID);
  std::swap(ids[static_cast<std::size_t>(row)], ids[static_cast<std::size_t>(to)]);
  if (!Check(catalogue_.RenumberColours(ids))) return;
  {
    FlagScope guard(filling_, true);
    LBColor.SetItemIndex(to);
  }
  LoadColours();
}

void TfmSPMaterials::cxBFactlUpClick() { MoveTexture(-1); }
void TfmSPMaterials::cxBFactDownClick() { MoveTexture(1); }
void TfmSPMaterials::cxBColorUpClick() { MoveColour(-1); }
void TfmSPMaterials::cxBColorDownClick() { MoveColour(1); }

// Nothing changes unless the user confirms the replacement and picks a file.
void TfmSPMaterials::cxBImportClick() {
  if (services_.MessageBox("При импорте старый список фактур будет заменен на новый!\n"
                           "Продолжить импорт справочника фактур?",
                           "Внимание", vx::kMbYesNo | vx::kMbIconQuestion) != vx::kIdYes)
    return;
  vx::FileDialogRequest request;
  request.Filter = kFactFilter;
  request.FileName = "Factura.fact";
  request.DefaultExt = "fact";
  const std::optional<std::string> path = services_.OpenFileDialog(request);
  if (!path) return;
  // The whole file is read before anything changes: a damaged one leaves
  // the catalogue as it was.
  std::string bytes, error;
  std::optional<std::vector<firm::FactTexture>> textures;
  // A read failure and a file `ReadFactFile` cannot parse both leave `textures` empty and get the
  // same message. The reader's error text is appended when it gave one.
  if (vx::ReadFileBytes(*path, bytes, &error)) textures = firm::ReadFactFile(bytes);
  if (!textures) {
    std::string message = FormatTemplate(MessageText(texts_, kMessageFirmImportDamaged), {*path});
    if (!error.empty()) message += "\n" + error;
    services_.MessageBox(message, GetMessageText(captions_, kCaptionError), vx::kMbOk | vx::kMbIconStop);
    return;
  }
  // Names tell textures apart in the combo and in a saved file, so the
  // file is held to the editor's rule.
  if (const std::string repeated = RepeatedNames(*textures); !repeated.empty()) {
    services_.MessageBox(FormatTemplate(MessageText(texts_, kMessageFirmImportRepeated), {*path, repeated}),
                         GetMessageText(captions_, kCaptionError), vx::kMbOk | vx::kMbIconStop);
    return;
  }
  // The editor would refuse it: taken, it would spoil the lists and every
  // order made with it.
  if (const std::string refusal = ImportRefusal(*textures, texts_); !refusal.empty()) {
    services_.MessageBox(FormatTemplate(MessageText(texts_, kMessageFirmImportRefused), {*path, refusal}),
                         GetMessageText(captions_, kCaptionError), vx::kMbOk | vx::kMbIconStop);
    return;
  }
  // Replaces the whole catalogue with the file's textures. Clearing the index keeps the reload
  // from carrying an old row number into the new list.
  Check(catalogue_.Replace(*textures));
  {
    FlagScope guard(filling_, true);
    LBFactura.SetItemIndex(-1);
  }
  LoadTextures();
}

// Picks the path first, then reads the catalogue; a cancelled dialog or a failed read writes
// nothing.
void TfmSPMaterials::cxBExportClick() {
  vx::FileDialogRequest request;
  request.Filter = kFactFilter;
  request.FileName = "Factura.fact";
  request.DefaultExt = "fact";
  const std::optional<std::string> path = services_.SaveFileDialog(request);
  if (!path) return;
  std::vector<firm::FactTexture> textures;
  if (!Check(catalogue_.Export(textures))) return;
  // The file is Windows-1251: a name it cannot hold would come back changed.
  const auto field = [](const vx::Control& label, const std::string& name) {
    // Each name is labelled with a field caption and the name itself, and colours are prefixed
    // with their texture, so the confirmation can say which text cannot be stored.
    return FieldName({}, label.Caption()) + " «" + name + "»";
  };
  std::vector<StoredText> names;
  for (const firm::FactTexture& t : textures) {
    names.push_back({field(LName, t.Name), t.Name});
    for (const std::string& c : t.Colours)
      names.push_back({field(LName, t.Name) + ": " + field(fmEditFactura.TENameColor, c), c});
  }
  // The user may decline after seeing the names that cannot be stored; nothing is written then.
  if (!ConfirmStorableTexts(services_, texts_, captions_, names)) return;
  std::string error;
  // Success is silent; a failure reports the path together with the writer's error.
  if (!vx::WriteFileAtomic(*path, firm::WriteFactFile(textures), &error)) {
    std::string message = FormatTemplate(MessageText(texts_, kMessageWriteFailed), {*path});
    services_.MessageBox(message + "\n" + error, GetMessageText(captions_, kCaptionError),
                         vx::kMbOk | vx::kMbIconStop);
  }
}

// Reads the "Firm" section, with the built-in texts as defaults for any missing key. Each field
// caption goes to both its label and its edit, so the two always match.
void TfmSPMaterials::LoadLanguage(const vx::IniFile& language) {
  const auto text = [&](const char* key, const char* def) { return language.ReadString("Firm", key, def); };
  SetCaption(text("CaptionFactura", "Справочник материалов"));
  cxGroupBox4.SetCaption(text("FacturaDetail", "Подробная информация"));
  const std::pair<const char*, const char*> fields[] = {{"FacturaF", "Фактура:"},
                                                       {"FacturaW", "Ширина полотна:"},
                                                       {"FacturaKX", "Коэф-т растяжения по X:"},
                                                       {"FacturaKY", "Коэф-т растяжения по Y:"}};
  vx::Label* labels[] = {&LName, &LWidth, &LKoefX, &LKoefY};
  vx::Edit* edits[] = {&TName, &EWidth, &EKoefX, &EKoefY};
  for (int i = 0; i < 4; ++i) {
    const std::string caption = text(fields[i].first, fields[i].second);
    labels[i]->SetCaption(caption);
    edits[i]->SetCaption(caption);
  }
  cxGroupBox1.SetCaption(text("FacturaLF", "Список фактур"));
  cxGroupBox3.SetCaption(text("FacturaLC", "Список цветов"));
}
