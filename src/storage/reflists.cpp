/*
 * Lets the user edit the reference tables: clients, dealers, managers, textures, colours and
 * pictures. Each RefTablePage shows one table as a grid with one edit per column, or a file button
 * for a picture column. It keeps ids_ and values_ parallel to the grid rows and tracks in shown_
 * the row whose values sit in the edits. Edits are written back by Post whenever that row is left,
 * a row is appended, a picture is chosen or the window closes. A row added with Append holds id 0
 * until the first text typed into it is stored. TfmAllList places the pages on tabs, sends the
 * operation buttons to the current page, keeps the chosen texture's colour links in a side grid,
 * and asks before deleting a row that orders or rooms refer to.
 */
#include "storage/reflists.h"

#include <filesystem>

#include "model/helpers.h"
#include "platform/numbers.h"
#include "platform/textio.h"
#include "storage/orderdatabase.h"

using vx::storage::SqlStatus;
using vx::storage::SqlValue;
using vx::storage::Statement;
using vx::storage::Transaction;

namespace {

// The columns that hold numbers: a typed text that is none is stored as NULL.
bool NumberColumn(const std::string& name) {
  // Matched by name alone, so a column with one of these names is checked as a number on any page
  // that has it.
  return name == "Width" || name == "KoefX" || name == "KoefY" || name == "PriceDialer" || name == "PriceClient" ||
         name == "Length";
}

// The id of a row appended with "Новый" and not stored yet.
constexpr std::int64_t kUnstoredRow = 0;

// Picture columns have no grid cell, so a grid row is shorter than a values_ row, which holds one
// slot for every column.
std::vector<std::string> GridCaptions(const std::vector<RefTablePage::Column>& columns) {
  std::vector<std::string> captions;
  for (const auto& c : columns)
    if (!c.Picture) captions.push_back(c.Caption);
  return captions;
}


}  // namespace

// --- one table

RefTablePage::RefTablePage(vx::Services& services, vx::storage::Database& db, RefusalReport refused,
                           std::string name, std::string table, std::string key, std::vector<Column> columns)
    : Panel(name), Grid(name + "Grid", GridCaptions(columns)), Table(std::move(table)), Key(std::move(key)), services_(services),
      db_(db), refused_(std::move(refused)), columns_(std::move(columns)) {
  Panel.Add({&Grid});
  Grid.Stretch = 1;
  // Edits gets one entry per column, null for a picture column, so index i means the same column
  // in columns_, Edits and every values_ row; the other methods test Edits[i] to skip pictures.
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    const Column& c = columns_[i];
    Labels.push_back(std::make_unique<vx::Label>(name + "L" + c.Name, c.Caption));
    Panel.Add({Labels.back().get()});
    if (c.Picture) {
      PictureButtons.push_back(std::make_unique<vx::Button>(name + "B" + c.Name, "Выбрать файл..."));
      PictureButtons.back()->Large = false;
      // `i` is captured by value, so each button writes its own column.
      PictureButtons.back()->OnClick = [this, i] { PickPicture(i); };
      Panel.Add({PictureButtons.back().get()});
      Edits.push_back(nullptr);
      continue;
    }
    Edits.push_back(std::make_unique<vx::Edit>(name + "E" + c.Name));
    Panel.Add({Edits.back().get()});
  }
  Grid.OnSelectItem = [this] {
    // Selections the code makes itself are wrapped in filling_, so they do not post or refresh a
    // second time.
    if (filling_) return;
    // The row left is written first, as the data-aware grid posted it; a
    // row that cannot be written stays chosen with what was typed.
    if (!Post()) {
      filling_ = true;
      // The row left is chosen again without calling ShowChosen, so the edits keep the text that
      // failed to post.
      Grid.SetItemIndex(shown_);
      filling_ = false;
      return;
    }
    // A new row left empty was never stored and goes.
    if (shown_ >= 0 && ids_[shown_] == kUnstoredRow) DropRow(shown_);
    // Runs after any DropRow, so it reads the chosen index as it stands once the row is removed.
    ShowChosen();
    if (OnRowChosen) OnRowChosen();
  };
}

// The SELECT holds the key, then the non-picture columns in page order, so the SELECT index `c`
// runs apart from the column index. The row whose id, written as decimal text, equals `keepId` is
// chosen again; otherwise the first row is chosen, or none when the table is empty. For example,
// keepId "7" with ids 3, 7 and 9 chooses row 1.
bool RefTablePage::Reload(const std::string& keepId) {
  std::string sql = "SELECT " + Key;
  for (const Column& c : columns_)
    if (!c.Picture) sql += std::string(", ") + c.Name;
  sql += " FROM " + Table + " ORDER BY " + Key;
  Statement st = db_.Prepare(sql);
  ids_.clear();
  values_.clear();
  std::vector<std::vector<std::string>> rows;
  int keep = -1;
  while (st.Next()) {
    ids_.push_back(st.Int(0));
    std::vector<std::string> values;
    std::vector<std::string> shown;
    int c = 1;
    for (const Column& column : columns_) {
      if (column.Picture) {
        values.emplace_back();
        continue;
      }
      const SqlValue v = st.Value(c++);
      // Reals go through FormatFloat, so the edit shows the same text the grid does; values_ keeps
      // that text, and Post later compares the edits with it to detect a change.
      std::string text = std::holds_alternative<double>(v) ? vx::FormatFloat(std::get<double>(v)) : st.Text(c - 1);
      shown.push_back(text);
      values.push_back(std::move(text));
    }
    if (std::to_string(ids_.back()) == keepId) keep = static_cast<int>(rows.size());
    values_.push_back(std::move(values));
    rows.push_back(std::move(shown));
  }
  // A read that fails partway is reported, but the rows read so far still fill the grid.
  if (!st.Status()) refused_(st.Status());
  filling_ = true;
  Grid.SetRows(std::move(rows));
  Grid.SetItemIndex(keep >= 0 ? keep : (ids_.empty() ? -1 : 0));
  filling_ = false;
  ShowChosen();
  // What hangs on the chosen row (a texture's colours) follows it.
  if (OnRowChosen) OnRowChosen();
  return st.Status().Ok();
}

// Removes the row from the grid and from both parallel lists. The chosen index moves up one when
// it lay below the dropped row or now falls past the end. For example, with four rows and row 3
// chosen, dropping row 3 chooses row 2, while dropping row 3 with row 1 chosen keeps row 1;
// dropping the only row leaves -1.
void RefTablePage::DropRow(int row) {
  std::vector<std::vector<std::string>> rows = Grid.Rows();
  int chosen = Grid.ItemIndex();
  ids_.erase(ids_.begin() + row);
  values_.erase(values_.begin() + row);
  rows.erase(rows.begin() + row);
  if (chosen > row || chosen >= static_cast<int>(rows.size())) --chosen;
  filling_ = true;
  Grid.SetRows(std::move(rows));
  Grid.SetItemIndex(chosen);
  filling_ = false;
  // The edits no longer belong to any row; callers follow this with ShowChosen.
  shown_ = -1;
}

// Fills the edits with the chosen row's stored values, not with anything typed before. With no row
// chosen, the edits are emptied and disabled.
void RefTablePage::ShowChosen() {
  shown_ = Grid.ItemIndex();
  for (std::size_t i = 0; i < Edits.size(); ++i) {
    if (!Edits[i]) continue;
    Edits[i]->SetText(shown_ >= 0 ? values_[shown_][i] : "");
    Edits[i]->SetEnabled(shown_ >= 0);
  }
  // A picture belongs to a row: without one the button would do nothing.
  for (auto& button : PictureButtons) button->SetEnabled(shown_ >= 0);
}

// True when there is nothing to write or the write succeeded. False leaves the row shown with what
// was typed, so the caller must not move on.
bool RefTablePage::Post() {
  if (shown_ < 0 || shown_ >= static_cast<int>(ids_.size())) return true;
  std::string sql = "UPDATE " + Table + " SET ";
  std::vector<SqlValue> values;
  bool changed = false;
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (!Edits[i]) continue;
    const std::string& text = Edits[i]->Text();
    if (text != values_[shown_][i]) changed = true;
    // "320 см" or "1 500" would be stored as nothing.
    if (NumberColumn(columns_[i].Name) && !text.empty() && std::holds_alternative<std::monostate>(NumberValue(text))) {
      // Ask is set by TfmAllList for every page; the refusal holds whether or not the question is
      // shown.
      if (Ask) Ask(kMessageNotANumber, {columns_[i].Caption});
      Edits[i]->SetFocus();
      return false;
    }
    sql += std::string(values.empty() ? "" : ", ") + columns_[i].Name + "=?";
    // In a number column, empty text becomes NULL; other columns store the text as typed, with an
    // empty edit stored as an empty string.
    values.push_back(NumberColumn(columns_[i].Name) ? NumberValue(text) : SqlValue{text});
  }
  // Nothing typed differs from the stored text: no write is made and RowFault is not asked.
  if (!changed) return true;
  // RowFault judges the whole row as typed; any non-empty text it returns refuses the write.
  if (const std::string fault = RowFault ? RowFault() : std::string(); !fault.empty()) {
    refused_({fault});
    return false;
  }
  const bool fresh = ids_[shown_] == kUnstoredRow;
  // The INSERT names the same columns, skipped in the same way, as the UPDATE loop built `values`
  // for, so the bound values line up. The key is left out for the database to assign.
  if (fresh) {
    // The new row is stored with the first thing typed into it.
    std::string names;
    std::string marks;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      if (!Edits[i]) continue;
      names += std::string(names.empty() ? "" : ",") + columns_[i].Name;
      marks += marks.empty() ? "?" : ",?";
    }
    sql = "INSERT INTO " + Table + "(" + names + ") VALUES(" + marks + ")";
  } else {
    sql += " WHERE " + Key + "=?";
    // The key is bound last to match the trailing WHERE placeholder.
    values.emplace_back(ids_[shown_]);
  }
  const SqlStatus status = db_.Execute(sql, values);
  if (!status) {
    refused_(status);
    return false;
  }
  // The assigned id replaces 0, so the next Post on this row runs an UPDATE.
  if (fresh) ids_[shown_] = db_.LastInsertId();
  for (std::size_t i = 0; i < columns_.size(); ++i)
    if (Edits[i]) values_[shown_][i] = Edits[i]->Text();
  std::vector<std::vector<std::string>> rows = Grid.Rows();
  std::vector<std::string> shown;
  for (std::size_t i = 0; i < columns_.size(); ++i)
    if (Edits[i]) shown.push_back(values_[shown_][i]);
  const int keep = Grid.ItemIndex();
  // rows[shown_] is the row just written, which may differ from the chosen row when Post runs from
  // the grid's selection change; the chosen index is restored afterwards.
  rows[shown_] = std::move(shown);
  filling_ = true;
  Grid.SetRows(std::move(rows));
  Grid.SetItemIndex(keep);
  filling_ = false;
  return true;
}

void RefTablePage::Append() {
  // The row being left is written first; if that fails, nothing is appended.
  if (!Post()) return;
  // Stored only once something is typed: an empty row would be a nameless
  // entry of every list. A new row still empty is the one to type into.
  if (shown_ < 0 || ids_[shown_] != kUnstoredRow) {
    ids_.push_back(kUnstoredRow);
    // values_ gets a slot for every column, while the grid row gets one only for the non-picture
    // columns.
    values_.emplace_back(columns_.size());
    std::vector<std::vector<std::string>> rows = Grid.Rows();
    rows.emplace_back(GridCaptions(columns_).size());
    filling_ = true;
    Grid.SetRows(std::move(rows));
    Grid.SetItemIndex(static_cast<int>(ids_.size()) - 1);
    filling_ = false;
    ShowChosen();
    if (OnRowChosen) OnRowChosen();
  }
  // The focus goes to the first column that has an edit, skipping picture buttons.
  for (auto& edit : Edits) {
    if (edit) {
      edit->SetFocus();
      break;
    }
  }
}

bool RefTablePage::DeleteChosen() {
  const int row = Grid.ItemIndex();
  if (row < 0) return false;
  // An unstored row exists only on screen, so it is dropped without touching the database.
  if (ids_[row] == kUnstoredRow) {
    DropRow(row);
    ShowChosen();
    if (OnRowChosen) OnRowChosen();
    return true;
  }
  const SqlStatus status = db_.Execute("DELETE FROM " + Table + " WHERE " + Key + "=?", {ids_[row]});
  if (!status) {
    refused_(status);
    return false;
  }
  // The deleted row's index no longer names a row; Reload then rebuilds every list from the table.
  shown_ = -1;
  Reload();
  return true;
}

std::optional<std::string> RefTablePage::ChosenId() const {
  const int row = Grid.ItemIndex();
  // An unstored row also gives no id, so nothing can be linked to it or given a picture before it
  // is written. The id is returned as decimal text.
  if (row < 0 || row >= static_cast<int>(ids_.size()) || ids_[row] == kUnstoredRow) return std::nullopt;
  return std::to_string(ids_[row]);
}

std::string RefTablePage::ChosenText(const std::string& column) const {
  const int row = Grid.ItemIndex();
  if (row < 0 || row >= static_cast<int>(values_.size())) return {};
  for (std::size_t i = 0; i < columns_.size(); ++i)
    if (column == columns_[i].Name) return Edits[i] && row == shown_ ? Edits[i]->Text() : values_[row][i];
  return {};
}

// Reads only the edits, whichever row they show; a picture column or an unknown name gives empty
// text.
std::string RefTablePage::ShownText(const std::string& column) const {
  for (std::size_t i = 0; i < columns_.size(); ++i)
    if (column == columns_[i].Name && Edits[i]) return Edits[i]->Text();
  return {};
}

void RefTablePage::PickPicture(std::size_t column) {
  // A new row typed into gets its id first.
  if (!Post()) return;
  // No id here means no row is chosen or the new row is still empty and unstored.
  const auto id = ChosenId();
  if (!id) return;
  vx::FileDialogRequest request;
  request.Filter = "Bitmaps (*.bmp)|*.bmp";
  const std::optional<std::string> file = services_.OpenPictureDialog(request);
  if (!file) return;
  std::string bytes;
  std::string reason;
  if (!vx::ReadFileBytes(std::filesystem::path(*file), bytes, &reason)) {
    refused_({*file + "\n" + reason});
    return;
  }
  // The whole file is stored as a blob without checking its contents; the text id is turned back
  // into an integer by IdValue.
  const SqlStatus status = db_.Execute("UPDATE " + Table + " SET " + columns_[column].Name + "=? WHERE " + Key + "=?",
                                       {vx::storage::SqlBlob(bytes.begin(), bytes.end()), IdValue(*id)});
  if (!status) refused_(status);
}

// --- the colour picker

TfmColorSelect::TfmColorSelect(vx::Services& services, vx::storage::Database& db, std::int64_t texture)
    : vx::Form("fmColorSelect", "Выбор цвета фактуры", 420, 420) {
  SetServices(&services);
  pnButtons.Add({&cxButton1, &cxButton2});
  Add({&cxGrid5DBTableView1, &pnButtons});
  cxGrid5DBTableView1.Stretch = 1;
  cxButton1.OnClick = [this] { SetModalResult(vx::kIdOk); };
  cxButton2.OnClick = [this] { SetModalResult(vx::kIdCancel); };
  cxGrid5DBTableView1.OnDblClick = [this] { SetModalResult(vx::kIdOk); };
  // Lists only the colours not yet linked to this texture. The IS NOT NULL inside the subquery
  // matters, because under SQL's rules NOT IN against a list holding a NULL matches no row at all.
  Statement st = db.Prepare(
      "SELECT IDColor, Articul, Name FROM FColor WHERE IDColor NOT IN (SELECT IDColor FROM FacturaColor WHERE "
      "IDFactura=? AND IDColor IS NOT NULL) ORDER BY IDColor");
  st.BindInt(1, texture);
  std::vector<std::vector<std::string>> rows;
  while (st.Next()) {
    // ids_ runs parallel to the grid rows.
    ids_.push_back(st.Int(0));
    rows.push_back({st.Text(1), st.Text(2)});
  }
  cxGrid5DBTableView1.SetRows(std::move(rows));
  // The first colour is chosen in advance, so OK returns a colour without a click.
  if (!ids_.empty()) cxGrid5DBTableView1.SetItemIndex(0);
}

std::optional<std::string> TfmColorSelect::ChosenId() const {
  const int row = cxGrid5DBTableView1.ItemIndex();
  if (row < 0 || row >= static_cast<int>(ids_.size())) return std::nullopt;
  return std::to_string(ids_[row]);
}

// --- the reference lists

TfmAllList::TfmAllList(vx::Services& services, vx::storage::Database& db, RefusalReport refused)
    : vx::Form("fmAllList", "Справочники", 1000, 640),
      Clients(services, db, refused, "Client", "Client", "IDClient",
              {{"FIO", "ФИО"}, {"Adres", "Адрес"}, {"Tel", "Телефон"}}),
      Dealers(services, db, refused, "Dialer", "Dialer", "IDDialer",
              {{"Nik", "Ник"},
               {"Name", "Юредическое название"},
               {"NamePrint", "Название для печати"},
               {"Tel", "Телефон"},
               {"Adres", "Адрес"},
               {"Comment", "Примечание"},
               {"Logo", "Логотип", true}}),
      Managers(services, db, refused, "Menedger", "Menedger", "IDMenedger",
               {{"FIO", "ФИО"}, {"Tel", "Телефон"}, {"Login", "Логин"}}),
      Textures(services, db, refused, "Factura", "Factura", "IDFactura",
               {{"Name", "Название"},
                {"Width", "Ширина (см)"},
                {"KoefX", "Коэф-т по X"},
                {"KoefY", "Коэф-т по Y"},
                {"PriceDialer", "Цена для дилера"},
                {"PriceClient", "Цена для клиента"}}),
      Colours(services, db, refused, "FColor", "FColor", "IDColor", {{"Articul", "Артикул"}, {"Name", "Название"}}),
      Pictures(services, db, refused, "Art", "Art", "IDArt", {{"Name", "Название"}, {"Picture", "Картинка", true}}),
      services_(services),
      db_(db),
      refused_(std::move(refused)) {
  SetServices(&services);
  pnOperations.Add({&dxBarLargeButton1, &dxBarLargeButton2, &dxBarLargeButton3, &dxBarLargeButton4});
  tsClients.Add({&Clients.Panel});
  tsDealers.Add({&Dealers.Panel});
  tsManagers.Add({&Managers.Panel});
  pnColorButtons.Add({&cxBAddColorForFactura, &cxBDeleteColorInFactura});
  cxGBTextureColors.Add({&cxGrid7DBTableView1, &pnColorButtons});
  // The texture's colours beside its edits, so that neither grid is squeezed
  // to a few rows.
  cxGrid7DBTableView1.Stretch = 1;
  cxGBTextureColors.Width = 320;
  Textures.Panel.Stretch = 1;
  tsTextureList.Layout = vx::LayoutKind::Horizontal;
  tsTextureList.Add({&Textures.Panel, &cxGBTextureColors});
  tsColourList.Add({&Colours.Panel});
  tsPictureList.Add({&Pictures.Panel});
  for (vx::TabSheet* t : {&tsTextureList, &tsColourList, &tsPictureList}) cxPCFactura.AddPage(t);
  tsTextures.Add({&cxPCFactura});
  for (vx::TabSheet* t : {&tsClients, &tsDealers, &tsManagers, &tsTextures}) cxPCList.AddPage(t);
  cxPCList.Stretch = 1;
  Add({&pnOperations, &cxPCList});

  dxBarLargeButton1.OnClick = [this] { dxBarLargeButton1Click(); };
  dxBarLargeButton2.OnClick = [this] { dxBarLargeButton2Click(); };
  dxBarLargeButton3.OnClick = [this] { dxBarLargeButton3Click(); };
  dxBarLargeButton4.OnClick = [this] { dxBarLargeButton4Click(); };
  cxPCList.OnChange = [this] { dxRibbon1TabChanging(cxPCList.ActivePageIndex()); };
  // The colour grid follows every change of the chosen texture, including changes made by Reload,
  // Append and DeleteChosen.
  Textures.OnRowChosen = [this] { RefreshTextureColors(); };
  // The catalogue could not lay out a film with the row: it is not stored.
  Textures.RowFault = [this] {
    const auto number = [this](const char* column) {
      // Text that is no number counts as 0 for the range check.
      const SqlValue v = NumberValue(Textures.ShownText(column));
      return std::holds_alternative<double>(v) ? std::get<double>(v) : 0.0;
    };
    return TextureRangeFault(Textures.ShownText("Name"), number("Width"), number("KoefX"), number("KoefY"));
  };
  for (vx::ListView* grid : {&Clients.Grid, &Dealers.Grid, &Textures.Grid, &cxGrid7DBTableView1})
    grid->OnDblClick = [this] { PickRowDblClick(); };
  cxBAddColorForFactura.OnClick = [this] { cxBAddColorForFacturaClick(); };
  cxBDeleteColorInFactura.OnClick = [this] { cxBDeleteColorInFacturaClick(); };
  // Rows left unposted when the window closes are written then; one that
  // cannot be keeps the window open.
  OnCloseQuery = [this](bool& canClose) { canClose = AllPosted(); };
  for (RefTablePage* p : {&Clients, &Dealers, &Managers, &Textures, &Colours, &Pictures}) {
    // Calls through to the window's own Ask at call time, so Ask may be set after construction;
    // without one, every question is answered OK.
    p->Ask = [this](int text, const std::vector<std::string>& arguments) {
      return Ask ? Ask(text, arguments) : vx::kIdOk;
    };
    // After the first refusal the others would only wait and say it again.
    if (!p->Reload()) {
      // The pages after the failing one are never loaded, and the colour grid is not filled.
      loaded_ = false;
      return;
    }
  }
  RefreshTextureColors();
}

// Stops at the first page that refuses, leaving the pages after it unposted.
bool TfmAllList::AllPosted() {
  for (RefTablePage* p : {&Clients, &Dealers, &Managers, &Textures, &Colours, &Pictures})
    if (!p->Post()) return false;
  return true;
}

int TfmAllList::ShowAs(int page, bool pick) {
  // A negative page shows every tab and opens on the first one; PickMode 1 lets a double click
  // pick a row, and button 3 is visible only when picking.
  PickMode = pick ? 1 : 0;
  for (int i = 0; i < cxPCList.PageCount(); ++i) cxPCList.Page(i)->SetTabVisible(page < 0 || i == page);
  cxPCList.SetActivePageIndex(page < 0 ? 0 : page);
  dxBarLargeButton3.SetVisible(pick);
  const int result = ShowModal();
  // A modal close by a button leaves the edits of the shown row to post.
  for (RefTablePage* p : {&Clients, &Dealers, &Managers, &Textures, &Colours, &Pictures}) p->Post();
  return result;
}

// The first three tab indices map straight to their pages; any other index is the textures tab,
// where the inner tab decides the page.
RefTablePage* TfmAllList::PageOf(int page) {
  switch (page) {
    case kClientsPage: return &Clients;
    case kDealersPage: return &Dealers;
    case kManagersPage: return &Managers;
    default: break;
  }
  switch (cxPCFactura.ActivePageIndex()) {
    case kColourListPage: return &Colours;
    case kPictureListPage: return &Pictures;
    default: return &Textures;
  }
}

RefTablePage& TfmAllList::CurrentPage() { return *PageOf(cxPCList.ActivePageIndex()); }

std::string TfmAllList::Row::Text(const std::string& column) const {
  // A linear search over the copied values; a column that was not copied gives empty text.
  for (const auto& [name, value] : Values)
    if (name == column) return value;
  return {};
}

std::optional<TfmAllList::Row> TfmAllList::ChosenRow(int page) const {
  // Any page other than clients, dealers or managers reads from Textures.
  const RefTablePage* p = page == kClientsPage   ? &Clients
                          : page == kDealersPage ? &Dealers
                          : page == kManagersPage ? &Managers
                                                  : &Textures;
  const auto id = p->ChosenId();
  if (!id) return std::nullopt;
  Row row{*id, {}};
  // All six names are read on every page; those a page lacks come back empty from ChosenText.
  for (const char* column : {"FIO", "Adres", "Tel", "Nik", "Name", "NamePrint"})
    row.Values.emplace_back(column, p->ChosenText(column));
  return row;
}

std::optional<std::string> TfmAllList::ChosenColorId() const {
  const int row = cxGrid7DBTableView1.ItemIndex();
  if (row < 0 || row >= static_cast<int>(textureColors_.size())) return std::nullopt;
  // Gives the colour's id, not the link's id, which is kept as `first`.
  return std::to_string(textureColors_[row].second);
}

void TfmAllList::dxRibbon1TabChanging(int newIndex) {
  if (newIndex == kTexturesPage) RefreshTextureColors();
}

void TfmAllList::dxBarLargeButton1Click() { CurrentPage().Append(); }

// Managers has no query, so it counts 0 uses and `status` is left untouched. An unstored row also
// counts 0, and a count that is not an integer reads as 0.
std::int64_t TfmAllList::UsesOfChosen(const RefTablePage& page, SqlStatus& status) {
  const auto id = page.ChosenId();
  const char* sql = &page == &Clients    ? "SELECT count(*) FROM Zakaz WHERE IDClient=?"
                    : &page == &Dealers  ? "SELECT count(*) FROM Zakaz WHERE IDDialer=?"
                    : &page == &Textures ? "SELECT count(*) FROM Potolok WHERE IDFactura=?"
                    : &page == &Colours  ? "SELECT count(*) FROM Potolok WHERE IDColor=?"
                    : &page == &Pictures ? "SELECT count(*) FROM Potolok WHERE IDArt=?"
                                         : nullptr;
  if (!id || !sql) return 0;
  const auto count = db_.QueryValue(sql, {IdValue(*id)}, &status);
  return count && std::holds_alternative<std::int64_t>(*count) ? std::get<std::int64_t>(*count) : 0;
}

void TfmAllList::dxBarLargeButton2Click() {
  RefTablePage& page = CurrentPage();
  const auto id = page.ChosenId();
  // A new row not stored yet just goes.
  if (!id) {
    page.DeleteChosen();
    return;
  }
  // Orders and rooms that name the row lose it: asked first, with how many.
  SqlStatus status;
  const std::int64_t uses = UsesOfChosen(page, status);
  if (!status) {
    refused_(status);
    return;
  }
  std::string name;
  // The first non-empty of these columns names the row in the question: FIO for a client, Name for
  // a colour that has one, otherwise its Articul.
  for (const char* column : {"FIO", "Name", "Nik", "Articul"}) {
    name = page.ChosenText(column);
    if (!name.empty()) break;
  }
  // Without Ask, the row is deleted without a question.
  if (Ask && Ask(kMessageDeleteReferenced, {"\"" + name + "\"", std::to_string(uses)}) != vx::kIdYes) return;
  if (&page != &Textures) {
    page.DeleteChosen();
    return;
  }
  // The texture and its colour links go together or not at all.
  Transaction transaction(db_);
  status = transaction.Status();
  if (status) status = db_.Execute("DELETE FROM FacturaColor WHERE FacturaColor.IDFactura=?", {IdValue(*id)});
  if (status) status = db_.Execute("DELETE FROM Factura WHERE IDFactura=?", {IdValue(*id)});
  if (status) status = transaction.Commit();
  if (!status) {
    refused_(status);
    return;
  }
  // Reloaded with no id to keep, so the choice goes to the first texture, and the colour grid
  // follows it.
  Textures.Reload();
}

void TfmAllList::dxBarLargeButton3Click() {
  // A page that cannot post keeps the window open.
  if (AllPosted()) SetModalResult(vx::kIdOk);
}

void TfmAllList::dxBarLargeButton4Click() {
  // Cancel also writes what was typed; it differs from OK only in the result it returns.
  if (AllPosted()) SetModalResult(vx::kIdCancel);
}

void TfmAllList::PickRowDblClick() {
  if (PickMode == 1) SetModalResult(vx::kIdOk);
}

void TfmAllList::RefreshTextureColors() {
  textureColors_.clear();
  std::vector<std::vector<std::string>> rows;
  // No texture chosen, or an unstored one, leaves the colour grid empty.
  if (const auto id = Textures.ChosenId()) {
    // Hidden colours as well: here every link is kept.
    for (const TextureColourRow& c : ReadTextureColours(db_, std::stoll(*id), false)) {
      // Each pair holds the link id and the colour id, in the same order as the grid rows.
      textureColors_.emplace_back(c.IDFacCol, c.IDColor);
      rows.push_back({c.Articul, c.Name});
    }
  }
  cxGrid7DBTableView1.SetRows(std::move(rows));
  if (!textureColors_.empty()) cxGrid7DBTableView1.SetItemIndex(0);
}

void TfmAllList::cxBAddColorForFacturaClick() {
  // What every page holds typed is stored first: a new texture could take
  // no colour, a colour typed on its page would be missing from the picker.
  if (!AllPosted()) return;
  const auto texture = Textures.ChosenId();
  if (!texture) return;
  TfmColorSelect picker(services_, db_, std::stoll(*texture));
  const int result = picker.ShowModal();
  const auto color = picker.ChosenId();
  // A picker that was cancelled, or that had no unlinked colour to offer, changes nothing.
  if (result != vx::kIdOk || !color) return;
  // Linked once, even when another program linked it meanwhile.
  const SqlStatus status = db_.Execute(
      "INSERT INTO FacturaColor(IDFactura,IDColor) SELECT ?1, ?2 WHERE NOT EXISTS (SELECT 1 FROM FacturaColor WHERE "
      "IDFactura=?1 AND IDColor=?2)",
      {IdValue(*texture), IdValue(*color)});
  // The grid is refreshed even after a failure, so it always shows what the database holds.
  if (!status) refused_(status);
  RefreshTextureColors();
}

void TfmAllList::cxBDeleteColorInFacturaClick() {
  const int row = cxGrid7DBTableView1.ItemIndex();
  if (row < 0 || row >= static_cast<int>(textureColors_.size())) return;
  const std::vector<std::string>& colour = cxGrid7DBTableView1.Rows()[row];
  // The articul and name are joined with a space, for example "A12 Белый"; when the articul is
  // empty, the name is used alone.
  const std::string name = colour[0].empty() ? colour[1] : colour[0] + " " + colour[1];
  if (Ask && Ask(kMessageRemoveTextureColour, {"\"" + name + "\"", "\"" + Textures.ChosenText("Name") + "\""}) !=
                 vx::kIdYes)
    return;
  // Only the link is deleted by its own id; the colour itself stays in FColor.
  const SqlStatus status = db_.Execute("DELETE FROM FacturaColor WHERE IDFacCol=?", {textureColors_[row].first});
  if (!status) refused_(status);
  RefreshTextureColors();
}
