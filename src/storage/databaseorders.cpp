// The order database mode of the main window: the order list, the orders
// and their rooms, and loading a room onto the screen.
#include <algorithm>

#include "app/mainform.h"
#include "app/messagetables.h"
#include "basedraw/outlinetools.h"
#include "model/helpers.h"
#include "platform/bitmap.h"
#include "storage/ceilingfile.h"
#include "storage/databasevalues.h"
#include "storage/documentfiles.h"
#include "storage/roomtexts.h"

using vx::storage::SqlStatus;
using vx::storage::SqlValue;
using vx::storage::Statement;
using vx::storage::Transaction;
using dbvalues::IdOrZero;
using dbvalues::Int;
using dbvalues::ShowRoomProfile;
using dbvalues::Text;

namespace {

constexpr int kMessageDamaged = 6;
constexpr int kMessageDeleteOrder = 173;
constexpr int kMessageDeleteRoom = 174;

std::string Number(const std::optional<double>& value) { return value ? vx::FormatFloat(*value) : "0"; }

// The order's header on the form, from an order's row or a room's.
template <class Row>
void ShowOrderHeader(TfmMain& form, const Row& row) {
  form.OrderIdText = std::to_string(row.IDZakaz);
  form.dxBENumZakaz.SetText(row.NumZakaz);
  {
    FlagScope date(form.OrderDateLive, false);
    form.dxDateZakaz.SetText(row.DateIn);
  }
  form.dxBEClient.SetText(row.FIO);
  form.dxBEAdress.SetText(row.Adres);
  form.dxBETelClient.SetText(row.Tel);
  form.ShownClient[0] = row.FIO;
  form.ShownClient[1] = row.Adres;
  form.ShownClient[2] = row.Tel;
  form.TypedClientIdText.clear();
  form.RoomWriteFailed = false;
}

}  // namespace

// --- the order list and the rooms

bool TfmMain::RefreshOrderList() {
  if (!DatabaseOpen()) return false;
  SqlStatus status;
  std::vector<OrderListRow> read = ReadOrderList(DM->Db, cxCBStatus.ItemIndex(), &status);
  // A list that could not be read is no empty list: the orders stay shown.
  if (!status) {
    ShowDatabaseFailure(status);
    return false;
  }
  OrderRows = std::move(read);
  std::vector<std::vector<std::string>> rows;
  rows.reserve(OrderRows.size());
  int selected = -1;
  for (const OrderListRow& r : OrderRows) {
    if (std::to_string(r.IDZakaz) == OrderIdText) selected = static_cast<int>(rows.size());
    rows.push_back({r.NumZakaz, r.DateIn, r.FIO, r.Adres, r.Tel});
  }
  FlagScope guard(UpdatingOrderGrids, true);
  cxGrid1DBTableView1.SetRows(std::move(rows));
  cxGrid1DBTableView1.SetItemIndex(selected);
  return true;
}

bool TfmMain::RefreshRoomList() {
  std::vector<RoomRow> read;
  if (DatabaseOpen() && !OrderIdText.empty()) {
    SqlStatus status;
    const SqlValue id = IdValue(OrderIdText);
    if (const auto* order = std::get_if<std::int64_t>(&id)) read = ReadRooms(DM->Db, *order, &status);
    if (!status) {
      ShowDatabaseFailure(status);
      return false;
    }
  }
  RoomRows = std::move(read);
  std::vector<std::vector<std::string>> rows;
  int selected = -1;
  for (const RoomRow& r : RoomRows) {
    if (std::to_string(r.IDPotolok) == RoomIdText) selected = static_cast<int>(rows.size());
    rows.push_back({r.Name, r.CountPoint ? std::to_string(*r.CountPoint) : "", r.TypeGarpun.value_or(""),
                    r.CommentClient.value_or("")});
  }
  FlagScope guard(UpdatingOrderGrids, true);
  cxGrid2DBTableView1.SetRows(std::move(rows));
  cxGrid2DBTableView1.SetItemIndex(selected);
  return true;
}

void TfmMain::LoadOrderDealer() {
  if (!DatabaseOpen()) return;
  Statement st = DM->Db.Prepare(
      "SELECT Nik, Name, NamePrint, Adres, Tel, Logo, Dialer.IDDialer FROM Dialer, Zakaz WHERE "
      "Dialer.IDDialer=Zakaz.IDDialer AND Zakaz.IDZakaz=?");
  st.Bind(1, IdValue(OrderIdText));
  // An order without a dealer row leaves the dealer block as it was. The
  // dealer shown is not the one new orders take: only the picker and the
  // settings row set that.
  if (!st.Next()) {
    if (!st.Status()) ShowDatabaseFailure(st.Status());
    return;
  }
  cxTENameDialer.SetText(st.Text(1));
  cxTENamePrintDialer.SetText(st.Text(2));
  cxTEAdressDialer.SetText(st.Text(3));
  cxTETelDialer.SetText(st.Text(4));
  const vx::storage::SqlBlob logo = st.Blob(5);
  vx::Picture picture;
  const bool shown = !logo.empty() && vx::DecodeBitmap(std::string(logo.begin(), logo.end()), picture);
  cxILogoDialer.SetPicture(shown ? picture : vx::Picture{});
  cxILogoDialer.SetVisible(shown);
  CBLogoDialer.SetChecked(shown);
}

void TfmMain::SelectOrder() {
  const int row = cxGrid1DBTableView1.ItemIndex();
  if (row < 0 || row >= static_cast<int>(OrderRows.size())) return;
  const OrderListRow order = OrderRows[row];
  DatabaseOperation operation(*this);
  // What the open order holds goes in first; a changed document that is no
  // room, or a room whose write failed, is asked about. Cancel keeps it and
  // the order it stands under.
  if (!QueryLeaveDocument()) {
    RefreshOrderList();
    return;
  }
  // The order open stays open when its rooms cannot be read.
  const std::string previous = OrderIdText;
  OrderIdText = std::to_string(order.IDZakaz);
  if (!RefreshRoomList()) {
    OrderIdText = previous;
    RefreshOrderList();
    return;
  }
  RoomIdText.clear();
  if (!RoomRows.empty() && LoadRoomFromDatabase(RoomRows.front())) {
    FlagScope guard(UpdatingOrderGrids, true);
    cxGrid2DBTableView1.SetItemIndex(0);
  } else {
    // No room to show: the screen must not keep another order's room, whose
    // changes would then be stored nowhere.
    ShowOrderWithoutRoom(order);
  }
  LoadOrderDealer();
  // The list marks the order now open, whatever a refresh on the way (the
  // order left being written) marked.
  for (std::size_t i = 0; i < OrderRows.size(); ++i) {
    if (std::to_string(OrderRows[i].IDZakaz) != OrderIdText) continue;
    FlagScope guard(UpdatingOrderGrids, true);
    cxGrid1DBTableView1.SetItemIndex(static_cast<int>(i));
  }
}

void TfmMain::ShowOrderWithoutRoom(const OrderListRow& order) {
  ResetDocument();
  FlagScope loading(LoadingFile, true);
  ShowOrderHeader(*this, order);
  RememberShownColumns();
}

void TfmMain::cxGrid1DBTableView1CellClick() {
  if (!UpdatingOrderGrids && DatabaseMode) SelectOrder();
}

void TfmMain::cxGrid2DBTableView1CellClick() {
  // Every room of the order can be opened, not only the first.
  if (UpdatingOrderGrids || !DatabaseMode) return;
  const int row = cxGrid2DBTableView1.ItemIndex();
  if (row < 0 || row >= static_cast<int>(RoomRows.size())) return;
  const std::int64_t id = RoomRows[row].IDPotolok;
  DatabaseOperation operation(*this);
  if (!QueryLeaveDocument()) {
    RefreshRoomList();
    return;
  }
  // The row as stored now, with what this program wrote since the list was
  // read and what another program did: the list's copy is older.
  if (!RefreshRoomList()) return;
  for (std::size_t i = 0; i < RoomRows.size(); ++i) {
    if (RoomRows[i].IDPotolok != id) continue;
    const RoomRow fresh = RoomRows[i];
    if (LoadRoomFromDatabase(fresh)) {
      FlagScope guard(UpdatingOrderGrids, true);
      cxGrid2DBTableView1.SetItemIndex(static_cast<int>(i));
    }
    return;
  }
}

void TfmMain::cxCBStatusPropertiesChange() {
  if (DatabaseMode) RefreshOrderList();
}

SqlStatus TfmMain::InsertNewOrder() {
  const std::optional<SqlValue> last = DM->Db.QueryValue("SELECT BeginNumZakaz FROM Settings WHERE IDSettings=1");
  const std::int64_t n = (last && std::holds_alternative<std::int64_t>(*last) ? std::get<std::int64_t>(*last) : 0) + 1;
  if (SqlStatus s = Sql("UPDATE Settings SET BeginNumZakaz=? WHERE IDSettings=1", {Int(n)}); !s) return s;
  const std::string number = DealerNik + "-" + std::to_string(n);
  {
    FlagScope guard(LoadingFile, true);
    dxBENumZakaz.SetText(number);
    FlagScope date(OrderDateLive, false);
    dxDateZakaz.SetText(TodayDateText());
  }
  // Status comes from the column's default: a new order is "Новые".
  if (SqlStatus s = Sql("INSERT INTO Zakaz(NumZakaz,DateIn,IDDialer) VALUES(?,?,?)",
                        {Text(number), Text(IsoDate(dxDateZakaz.Text())), IdOrZero(DealerIdText)});
      !s)
    return s;
  // The new order's own id, whatever the list shows.
  OrderIdText = std::to_string(DM->Db.LastInsertId());
  if (SqlStatus s = Sql("INSERT INTO Potolok(Name,IDZakaz) VALUES(?,?)", {Text("Помещение 1"), IdValue(OrderIdText)});
      !s)
    return s;
  RoomIdText = std::to_string(DM->Db.LastInsertId());
  return {};
}

bool TfmMain::NewOrder() {
  if (!DatabaseWritable()) return false;
  const std::string oldOrder = OrderIdText;
  const std::string oldRoom = RoomIdText;
  Transaction transaction(DM->Db);
  SqlStatus status = transaction.Status();
  if (status) status = InsertNewOrder();
  if (status) status = transaction.Commit();
  if (!status) {
    OrderIdText = oldOrder;
    RoomIdText = oldRoom;
    ShowDatabaseFailure(status);
    return false;
  }
  if (cxCBStatus.ItemIndex() == 1 || cxCBStatus.ItemIndex() == 2) {
    FlagScope guard(UpdatingOrderGrids, true);
    cxCBStatus.SetItemIndex(0);
  }
  RefreshOrderList();
  RefreshRoomList();
  return true;
}

void TfmMain::cxButton1Click() {
  DatabaseOperation operation(*this);
  if (!QueryLeaveDocument()) return;
  if (!NewOrder()) {
    // The room stays open: what it holds and the rows lack is written later.
    if (!RoomIdText.empty() && Modified) RoomWriteFailed = true;
    return;
  }
  if (!RoomRows.empty()) LoadRoomFromDatabase(RoomRows.front());
}

void TfmMain::cxButton3Click() {
  if (!DatabaseWritable() || OrderIdText.empty()) return;
  // Named as the list shows it; an order the list could not be read for
  // as the header does.
  std::string number = dxBENumZakaz.Text();
  for (const OrderListRow& r : OrderRows)
    if (std::to_string(r.IDZakaz) == OrderIdText) number = r.NumZakaz;
  if (ShowMessage(kMessageDeleteOrder, kCaptionWarning, vx::kMbYesNo | vx::kMbIconQuestion, number) != vx::kIdYes)
    return;
  Transaction transaction(DM->Db);
  SqlStatus status = transaction.Status();
  if (status) status = Sql("DELETE FROM Potolok WHERE IDZakaz=?", {IdValue(OrderIdText)});
  if (status) status = Sql("DELETE FROM Zakaz WHERE IDZakaz=?", {IdValue(OrderIdText)});
  if (status) status = transaction.Commit();
  if (!status) {
    // The order stays, and so does what its room still has to write.
    ShowDatabaseFailure(status);
    return;
  }
  // Nothing queued for the order may follow it.
  PendingRoomColumns.clear();
  PendingOrderColumns.clear();
  PendingClient = false;
  RoomWriteFailed = false;
  // Nothing may later be written to rows that are gone, nor shown as if
  // it still were an order.
  ResetDocument();
  RefreshOrderList();
  RefreshRoomList();
}

void TfmMain::cxBAddPotolokClick() {
  if (!DatabaseWritable() || OrderIdText.empty()) return;
  if (ExecSql("INSERT INTO Potolok(IDZakaz,Name) VALUES(?,?)", {IdValue(OrderIdText), Text(cxCBNamePotolok.Text())}))
    RefreshRoomList();
}

void TfmMain::cxBEditPotolokClick() {
  const int row = cxGrid2DBTableView1.ItemIndex();
  if (!DatabaseWritable() || row < 0 || row >= static_cast<int>(RoomRows.size())) return;
  if (ExecSql("UPDATE Potolok SET Name=? WHERE IDZakaz=? AND IDPotolok=?",
              {Text(cxCBNamePotolok.Text()), Int(RoomRows[row].IDZakaz), Int(RoomRows[row].IDPotolok)}))
    RefreshRoomList();
}

void TfmMain::cxBDelPotolokClick() {
  const int row = cxGrid2DBTableView1.ItemIndex();
  if (!DatabaseWritable() || row < 0 || row >= static_cast<int>(RoomRows.size())) return;
  const RoomRow room = RoomRows[row];
  if (ShowMessage(kMessageDeleteRoom, kCaptionWarning, vx::kMbYesNo | vx::kMbIconQuestion, room.Name) != vx::kIdYes)
    return;
  if (!ExecSql("DELETE FROM Potolok WHERE IDZakaz=? AND IDPotolok=?", {Int(room.IDZakaz), Int(room.IDPotolok)})) return;
  const bool shown = RoomIdText == std::to_string(room.IDPotolok);
  if (shown) {
    RoomIdText.clear();
    PendingRoomColumns.clear();
    RoomWriteFailed = false;
  }
  RefreshRoomList();
  if (!shown) return;
  // The room gone from the screen too: the order's first room, or the
  // order alone.
  if (!RoomRows.empty() && LoadRoomFromDatabase(RoomRows.front())) {
    FlagScope guard(UpdatingOrderGrids, true);
    cxGrid2DBTableView1.SetItemIndex(0);
    return;
  }
  for (const OrderListRow& order : OrderRows)
    if (order.IDZakaz == room.IDZakaz) ShowOrderWithoutRoom(order);
}

// --- loading a room

namespace {

// The room's numbers as the program could have stored them: the same ranges
// as when they are typed or read from a ceiling file.
bool RoomNumbersInRange(const RoomRow& r) {
  if (r.NumberIsText) return false;
  if (r.CountPoint && (*r.CountPoint < 0 || *r.CountPoint > kMaxCornerCount)) return false;
  for (const auto* v : {&r.KoefX, &r.KoefY})
    if (*v && !InFieldRange(**v, kStretchField)) return false;
  for (const auto* v : {&r.EllipseR1, &r.EllipseR2, &r.OtstupP1, &r.OtstupP2, &r.OtstupLine})
    if (*v && !InFieldRange(**v, kSizeField)) return false;
  return true;
}

}  // namespace

bool TfmMain::LoadRoomFromDatabase(const RoomRow& r) {
  // Every text is read before the document is touched: a damaged one
  // leaves the room open before as it was.
  CLineArray lines;
  std::vector<NamedPlace> places;
  CFigureArray figures;
  CLampArrayArray lamps;
  if ((r.Lines && !ParseLinesText(*r.Lines, lines)) || (r.Koord && !ParseKoordText(*r.Koord, places)) ||
      (r.DopForms && !ParseDopFormsText(*r.DopForms, figures, lamps)) || !RoomNumbersInRange(r)) {
    ShowMessage(kMessageDamaged, kCaptionError, vx::kMbOk | vx::kMbIconStop);
    return false;
  }
  ResetDocument();
  LoadingFile = true;
  RoomIdText = std::to_string(r.IDPotolok);
  ShowOrderHeader(*this, r);
  LoadRoomMaterial(r);
  dxBECommentClient.SetText(r.CommentClient.value_or(""));
  dxBEComment.SetText(r.CommentProizv.value_or(""));
  dxBCGarpun.SetText(r.TypeGarpun.value_or(""));
  ProfileIdText = r.IDProfil ? std::to_string(*r.IDProfil) : "";
  ShowRoomProfile(*this);

  CornerCount = static_cast<int>(r.CountPoint.value_or(0));
  BasePoints = std::make_unique<CPointArray>(CornerCount, 0);
  Lines = std::make_unique<CLineArray>(std::move(lines));
  Figures = std::make_unique<CFigureArray>(std::move(figures));
  Lamps = std::make_unique<CLampArrayArray>(std::move(lamps));
  {
    FlagScope guard(UpdatingControls, true);
    dxBECountPoints.SetText(std::to_string(std::max(CornerCount, 3)));
  }
  dxBECountPointsPropertiesChange();
  if (r.Ellipse) {
    dxBR1ByEllipse.SetText(Number(r.EllipseR1));
    dxBR2ByEllipse.SetText(Number(r.EllipseR2));
  }
  const bool invert = r.Invert.value_or(false);
  dxBBInvert.SetDown(invert);
  for (vx::Chart* chart : {&Chart1, &Chart2, &Chart3}) chart->BottomAxis.Inverted = invert;
  LoadRoomCutting(r);

  BuildBaseDrawing();
  if (BaseBuilt) {
    ApplyKoord(places, *BasePoints);
    BaseArea = BasePoints->GetArea();
  }
  QuarterTurns = QuarterTurnsOf(*BasePoints);
  std::string name = dxBENumZakaz.Text().empty() ? "" : "№" + dxBENumZakaz.Text();
  if (!dxBEClient.Text().empty()) name += (name.empty() ? "" : " ") + dxBEClient.Text();
  FinishOpening(name);
  FilePath.clear();
  HasFilePath = false;
  RememberShownColumns();
  return true;
}

void TfmMain::LoadRoomMaterial(const RoomRow& r) {
  FlagScope live(MaterialComboLive, false);
  ColorIdText.clear();
  if (!r.IDFactura || *r.IDFactura == 0) {
    TextureIdText.clear();
    dxMaterial.SetText("");
    CurMaterial.reset();
    TextureColors.reset();
    dxBEArt.SetItems({});
    dxBEArt.SetText("");
    return;
  }
  TextureIdText = std::to_string(*r.IDFactura);
  if (const CMaterial* m = Materials->FindById(TextureIdText)) dxMaterial.SetText(m->GetCaption(true, true, KoefType == 1));
  FillTextureColors();
  AfterMaterialChange();
  if (!r.IDColor) {
    dxBEArt.SetText("");
    return;
  }
  ColorIdText = std::to_string(*r.IDColor);
  if (TextureColors) dxBEArt.SetItemIndex(TextureColors->IndexOfId(ColorIdText));
}

void TfmMain::LoadRoomCutting(const RoomRow& r) {
  FlagScope guard(UpdatingCutParams, true);
  dxBCLineRaskr.SetText(r.LineForShov.value_or("AB"));
  const bool up = r.OtstupLineUp.value_or(false);
  {
    FlagScope shift(UpdatingSeamShift, true);
    dxBEOtstupUp.SetText("0");
    dxBEOtstupDown.SetText("0");
    if (r.OtstupLine) (up ? dxBEOtstupUp : dxBEOtstupDown).SetText(vx::FormatFloat(*r.OtstupLine));
  }
  dxBTypeOtstup.SetDown(r.OtstupLineUp.has_value() && r.OtstupLine && *r.OtstupLine != 0);
  dxBEOtstupP1.SetText(Number(r.OtstupP1));
  dxBEOtstupP2.SetText(Number(r.OtstupP2));
  vx::Button* layouts[] = {&dxBTypeRaskroy1, &dxBTypeRaskroy2, &dxBTypeRaskroy3,
                           &dxBTypeRaskroy4, &dxBTypeRaskroy5, &dxBTypeRaskroy6};
  for (vx::Button* b : layouts) b->SetDown(false);
  const std::int64_t position = r.PositionShov.value_or(1);
  if (position >= 1 && position <= 6) layouts[position - 1]->SetDown(true);
  // The stretch saved with the room, over the material's.
  const double shown = KoefType == 1 ? 100 : 1;
  if (r.KoefX) StretchX = *r.KoefX;
  if (r.KoefY) StretchY = *r.KoefY;
  if (r.KoefX || r.KoefY) {
    dxBEKoefRasX.SetText(vx::FormatFloat(StretchX * shown));
    dxBEKoefRasY.SetText(vx::FormatFloat(StretchY * shown));
  }
  ShowSegmentOffsetCaptions();
}

