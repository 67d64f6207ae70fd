#pragma once

#include <string>

namespace plunge {

class SqliteDatabase;

// The one table of the store: key (text, primary), type ("integer", "boolean", "text"), value.
struct PrefsSchema {
    /// Empty when the file is a new or empty database; otherwise why it is not a store.
    /// Throws SqliteError when the file is not a database at all.
    static std::string Problem(SqliteDatabase& db);
    static void Create(SqliteDatabase& db);
};

}  // namespace plunge
