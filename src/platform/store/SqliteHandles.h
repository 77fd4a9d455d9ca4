#pragma once
// Owning handles for SQLite's connection and statement objects, so that every
// early return of the store's opening code closes what it opened.

#include <sqlite3.h>

#include <memory>

namespace engine {

struct SqliteCloser {
  // close_v2 lets the connection go even if a statement outlives it by mistake.
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct SqliteFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

using SqliteConnection = std::unique_ptr<sqlite3, SqliteCloser>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;

}  // namespace engine
