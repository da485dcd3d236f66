// What the order database files of the main window share: the values bound
// to statements, the one UPDATE of queued columns, and the room's profile.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/mainform.h"
#include "platform/numbers.h"
#include "storage/orderdatabase.h"

namespace dbvalues {

// The status of an UPDATE that found no row: another program deleted it.
inline constexpr int kRowGone = -1;

inline vx::storage::SqlValue Text(const std::string& text) { return text; }
inline vx::storage::SqlValue Int(std::int64_t value) { return value; }
inline vx::storage::SqlValue Flag(bool value) { return std::int64_t{value ? 1 : 0}; }
// An id held as text for a column where no id is 0.
inline vx::storage::SqlValue IdOrZero(const std::string& text) {
  vx::storage::SqlValue id = IdValue(text);
  return std::holds_alternative<std::monostate>(id) ? vx::storage::SqlValue{std::int64_t{0}} : id;
}

// One UPDATE of the queued columns; a row that is gone is a failure.
vx::storage::SqlStatus UpdateRow(vx::storage::Database& db, const char* table, const char* key, const std::string& id,
                                 const std::vector<TfmMain::PendingColumn>& columns);

// The profile combo on the room's own profile; none when it is not listed.
void ShowRoomProfile(TfmMain& form);

}  // namespace dbvalues
