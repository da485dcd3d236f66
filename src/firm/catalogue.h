// The firm edition's catalogue of textures and their colours, in an SQLite
// file of its own, and its exchange file ("*.fact" in the firm's layout,
// which the material catalogue's reader does not read, nor this one its).
// Rows are never deleted one by one: a hidden row stays, out of every list.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/records.h"
#include "storage/sqlite.h"

namespace firm {

// The catalogue's file name, beside the producer settings file.
inline constexpr const char* kCatalogueFileName = "DataBase.db";

// One texture of the exchange file with its colour names in order.
struct FactTexture {
  std::string Id;  // written for reference; a new one is given on import
  std::string Name;
  double Width = 0;
  double KoefX = 0;
  double KoefY = 0;
  std::vector<std::string> Colours;
};

// The whole exchange file; nullopt from the reader when it is damaged (a
// count that is no whole number or promises sections or keys the file does
// not hold, a number that is no number) or holds no texture at all.
std::optional<std::vector<FactTexture>> ReadFactFile(std::string_view bytes);
std::string WriteFactFile(const std::vector<FactTexture>& textures);

class TextureCatalogue {
 public:
  // Opens the file, creating it and its tables when missing.
  vx::storage::SqlStatus Open(const std::string& path);
  bool IsOpen() const { return db_.IsOpen(); }

  // The visible rows in their order; ID is the row's key as text. A row
  // with a width or stretch out of range is left out, and the status names
  // it (the good rows are still read).
  vx::storage::SqlStatus LoadTextures(CMaterialArray& out);
  vx::storage::SqlStatus LoadColours(const std::string& textureId, CColorFacturaArray& out);
  // Width and coefficients of one texture; nullopt when it has no row, or
  // (with the status saying so) when they are out of range.
  std::optional<CMaterial> Texture(const std::string& id, vx::storage::SqlStatus* status = nullptr);

  // A new row goes after the visible ones.
  vx::storage::SqlStatus AddTexture(const std::string& name, double width, double koefX, double koefY);
  vx::storage::SqlStatus EditTexture(const std::string& id, const std::string& name, double width, double koefX,
                                     double koefY);
  vx::storage::SqlStatus HideTexture(const std::string& id);
  vx::storage::SqlStatus AddColour(const std::string& textureId, const std::string& name);
  vx::storage::SqlStatus EditColour(const std::string& id, const std::string& name);
  vx::storage::SqlStatus HideColour(const std::string& id);
  // Order numbers 1 .. n in the order of `ids`, all or none.
  vx::storage::SqlStatus RenumberTextures(const std::vector<std::string>& ids);
  vx::storage::SqlStatus RenumberColours(const std::vector<std::string>& ids);

  // The visible textures with their visible colours, for the exchange file.
  vx::storage::SqlStatus Export(std::vector<FactTexture>& out);
  // Replaces the whole catalogue, all or none.
  vx::storage::SqlStatus Replace(const std::vector<FactTexture>& textures);

 private:
  vx::storage::SqlStatus Renumber(std::string_view sql, const std::vector<std::string>& ids);
  vx::storage::Database db_;
};

}  // namespace firm
