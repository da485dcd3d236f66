// The reference lists of the order database ("Справочники"): clients,
// dealers, managers, textures with their colours, colours and printing
// pictures, edited in place and also used to pick one row; and the colour
// picker that adds a colour to a texture.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/services.h"
#include "storage/sqlite.h"

// Shows why the database refused an operation.
using RefusalReport = std::function<void(const vx::storage::SqlStatus& reason)>;
// Shows message `text` of the tables with its "%s" filled in order; the
// button pressed. Questions (deleting) are Yes / No, refusals Ok.
using MessageAsk = std::function<int(int text, const std::vector<std::string>& arguments)>;

// The message asked before deleting a row that orders or rooms refer to,
// and the one refusing a number column's text.
inline constexpr int kMessageDeleteReferenced = 178;
inline constexpr int kMessageNotANumber = 112;
// The question before a colour is taken off a texture.
inline constexpr int kMessageRemoveTextureColour = 180;

// One table shown as a grid with an edit per column: typing changes the row
// shown, which is written when another row is chosen or the window closes.
class RefTablePage {
 public:
  struct Column {
    const char* Name;
    const char* Caption;
    bool Picture = false;  // a blob chosen from a file, not shown in the grid
  };
  RefTablePage(vx::Services& services, vx::storage::Database& db, RefusalReport refused, std::string name,
               std::string table, std::string key, std::vector<Column> columns);

  // Reads the table again; the row with `keepId` stays chosen when there.
  // False, after saying so, when the database refused.
  bool Reload(const std::string& keepId = {});
  // Writes the edits of the chosen row when they changed it; false, after
  // saying so, when a number column holds no number or the database refused.
  bool Post();
  void Append();
  bool DeleteChosen();
  // The chosen row's id and a column's value, as text; nullopt for none.
  std::optional<std::string> ChosenId() const;
  std::string ChosenText(const std::string& column) const;
  // A column of the row the edits show, as typed.
  std::string ShownText(const std::string& column) const;

  vx::Panel Panel;
  vx::ListView Grid;
  std::vector<std::unique_ptr<vx::Label>> Labels;
  std::vector<std::unique_ptr<vx::Edit>> Edits;
  std::vector<std::unique_ptr<vx::Button>> PictureButtons;
  std::function<void()> OnRowChosen;
  // Why the row as typed cannot be stored (a texture without a usable
  // width, ...); empty when it can. Asked before every write of a row.
  std::function<std::string()> RowFault;
  MessageAsk Ask;
  const std::string Table;
  const std::string Key;

 private:
  void ShowChosen();
  // Takes a row off the grid, not the table.
  void DropRow(int row);
  void PickPicture(std::size_t column);

  vx::Services& services_;
  vx::storage::Database& db_;
  RefusalReport refused_;
  std::vector<Column> columns_;
  std::vector<std::int64_t> ids_;
  std::vector<std::vector<std::string>> values_;
  int shown_ = -1;
  bool filling_ = false;
};

// "Выбор цвета фактуры": the colour table and "Выбрать" / "Отмена".
class TfmColorSelect : public vx::Form {
 public:
  // Every colour but those of `texture`, which it has already.
  TfmColorSelect(vx::Services& services, vx::storage::Database& db, std::int64_t texture);
  vx::ListView cxGrid5DBTableView1{"cxGrid5DBTableView1", {"Артикул", "Название"}};
  vx::Panel pnButtons{"pnButtons", {}, vx::LayoutKind::Horizontal};
  vx::Button cxButton1{"cxButton1", "Выбрать"};
  vx::Button cxButton2{"cxButton2", "Отмена"};
  // The chosen colour's IDColor.
  std::optional<std::string> ChosenId() const;

 private:
  std::vector<std::int64_t> ids_;
};

class TfmAllList : public vx::Form {
 public:
  enum Page { kClientsPage = 0, kDealersPage = 1, kManagersPage = 2, kTexturesPage = 3 };
  // The pages of the texture tab (cxPCFactura).
  enum TexturePage { kTextureListPage = 0, kColourListPage = 1, kPictureListPage = 2 };

  TfmAllList(vx::Services& services, vx::storage::Database& db, RefusalReport refused);

  // False when the lists could not be read (said once): the window is then
  // not worth showing.
  bool Loaded() const { return loaded_; }
  // Messages of the window and of its pages; without it, deletions ask
  // nothing and refusals are silent.
  MessageAsk Ask;
  // Shows the window modally: one page only as a picker, else (page -1)
  // every page.
  int ShowAs(int page, bool pick);
  int PickMode = 0;

  struct Row {
    std::string Id;
    std::vector<std::pair<std::string, std::string>> Values;
    std::string Text(const std::string& column) const;
  };
  // The row chosen on a main page when the window closed with "Выбрать".
  std::optional<Row> ChosenRow(int page) const;
  // The colour row chosen in the texture's colour list: its IDColor.
  std::optional<std::string> ChosenColorId() const;

  void dxRibbon1TabChanging(int newIndex);
  void dxBarLargeButton1Click();
  void dxBarLargeButton2Click();
  void dxBarLargeButton3Click();
  void dxBarLargeButton4Click();
  void PickRowDblClick();
  void RefreshTextureColors();
  void cxBAddColorForFacturaClick();
  void cxBDeleteColorInFacturaClick();

  vx::Panel pnOperations{"pnOperations", "Операции", vx::LayoutKind::Horizontal};
  vx::Button dxBarLargeButton1{"dxBarLargeButton1", "Новый"};
  vx::Button dxBarLargeButton2{"dxBarLargeButton2", "Удалить"};
  vx::Button dxBarLargeButton3{"dxBarLargeButton3", "Выбрать"};
  vx::Button dxBarLargeButton4{"dxBarLargeButton4", "Закрыть"};
  vx::PageControl cxPCList{"cxPCList"};
  vx::TabSheet tsClients{"tsClients", "Клиенты"};
  vx::TabSheet tsDealers{"tsDealers", "Дилеры"};
  vx::TabSheet tsManagers{"tsManagers", "Менеджеры"};
  vx::TabSheet tsTextures{"tsTextures", "Фактуры"};
  vx::PageControl cxPCFactura{"cxPCFactura"};
  vx::TabSheet tsTextureList{"tsTextureList", "Справочник фактур"};
  vx::TabSheet tsColourList{"tsColourList", "Справочник цветов"};
  vx::TabSheet tsPictureList{"tsPictureList", "Справочник для фотопечати"};
  vx::Panel cxGBTextureColors{"cxGBTextureColors", "Список цветов для выбранной фактуры"};
  vx::ListView cxGrid7DBTableView1{"cxGrid7DBTableView1", {"Артикул", "Название"}};
  vx::Panel pnColorButtons{"pnColorButtons", {}, vx::LayoutKind::Horizontal};
  vx::Button cxBAddColorForFactura{"cxBAddColorForFactura", "Добавить"};
  vx::Button cxBDeleteColorInFactura{"cxBDeleteColorInFactura", "Удалить"};

  RefTablePage Clients, Dealers, Managers, Textures, Colours, Pictures;

 private:
  RefTablePage& CurrentPage();
  RefTablePage* PageOf(int page);
  // How many orders and rooms name the chosen row of `page`.
  std::int64_t UsesOfChosen(const RefTablePage& page, vx::storage::SqlStatus& status);
  bool AllPosted();

  vx::Services& services_;
  vx::storage::Database& db_;
  RefusalReport refused_;
  // IDFacCol and IDColor of the colour rows shown.
  std::vector<std::pair<std::int64_t, std::int64_t>> textureColors_;
  bool loaded_ = true;
};
