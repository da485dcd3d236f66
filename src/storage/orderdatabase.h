// The order database: orders, their rooms, clients, dealers and the
// reference lists in one SQLite file, with the one schema the program uses.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/records.h"
#include "storage/sqlite.h"

// In the user's data folder.
inline constexpr const char* kOrderDatabaseFile = "dbvelarix.db";

// Moves the database at `from` (with SQLite's journal files beside it) to
// `to` when `to` does not exist yet; true when nothing was to move. False,
// with the reason, when the move failed: both places are then as before.
bool MoveOrderDatabase(const std::string& from, const std::string& to, std::string* reason);

class OrderDatabase {
 public:
  // Opens or creates the file and makes the tables it lacks; the Settings
  // row 1 is made when missing, and `settingsRowMade` says so, for the
  // caller to fill it with the settings in effect.
  vx::storage::SqlStatus Open(const std::string& path, bool* settingsRowMade = nullptr);
  vx::storage::SqlStatus CreateSchema(bool* settingsRowMade = nullptr);

  vx::storage::Database Db;
};

// One row of the order list.
struct OrderListRow {
  std::int64_t IDZakaz = 0;
  std::string NumZakaz, DateIn, FIO, Adres, Tel;
};
// Newest first; status 0 to 2 keeps the orders of that status, 3 all. Orders
// without a client, or whose client is gone, show with empty client fields.
std::vector<OrderListRow> ReadOrderList(vx::storage::Database& db, int status, vx::storage::SqlStatus* error = nullptr);

// A room row with its order's header, as the room loader takes it.
struct RoomRow {
  std::int64_t IDPotolok = 0;
  std::int64_t IDZakaz = 0;
  std::string Name;
  std::string NumZakaz, DateIn, FIO, Adres, Tel;
  std::optional<std::int64_t> IDFactura, IDColor, IDProfil, CountPoint, PositionShov;
  std::optional<bool> Ellipse, Invert, OtstupLineUp;
  std::optional<double> EllipseR1, EllipseR2, OtstupP1, OtstupP2, OtstupLine, KoefX, KoefY;
  std::optional<std::string> TypeGarpun, Lines, Koord, DopForms, LineForShov, CommentClient, CommentProizv;
  // A number column holds text or a blob (SQLite would read it as 0).
  bool NumberIsText = false;
};
// The rooms of an order, in the order they were made.
std::vector<RoomRow> ReadRooms(vx::storage::Database& db, std::int64_t orderId, vx::storage::SqlStatus* error = nullptr);

// One texture of the Factura table.
struct TextureRow {
  std::int64_t IDFactura = 0;
  std::string Name;
  double Width = 0, KoefX = 0, KoefY = 0;
};
// Every texture, or only those not hidden (Visible), in the order made.
std::vector<TextureRow> ReadTextures(vx::storage::Database& db, bool visibleOnly,
                                     vx::storage::SqlStatus* error = nullptr);

// One colour linked to a texture (FacturaColor joined with FColor).
struct TextureColourRow {
  std::int64_t IDFacCol = 0;
  std::int64_t IDColor = 0;
  std::string Articul, Name;
};
// The colours of a texture in the order they were linked; with
// `visibleOnly`, neither the colour nor its link may be hidden.
std::vector<TextureColourRow> ReadTextureColours(vx::storage::Database& db, std::int64_t textureId, bool visibleOnly,
                                                 vx::storage::SqlStatus* error = nullptr);

// ISO dates in the database, the short form ("31.12.2024") on the window.
std::string IsoDate(const std::string& shortDate);
std::string ShortDate(const std::string& isoDate);
// A typed number as a value to store: NULL when it is empty or no number.
vx::storage::SqlValue NumberValue(const std::string& text);
// An id held as text: NULL when empty or no whole number.
vx::storage::SqlValue IdValue(const std::string& text);
// The first `count` characters (not bytes) of UTF-8 text.
std::string FirstCharacters(const std::string& text, int count);
