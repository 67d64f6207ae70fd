#include "engine/platform/sqlite/SqliteTransaction.h"

#include "engine/platform/sqlite/SqliteDatabase.h"

namespace plunge {

SqliteTransaction::SqliteTransaction(SqliteDatabase& db) : _db(&db) { _db->Execute("BEGIN IMMEDIATE"); }

SqliteTransaction::~SqliteTransaction() {
    if (!_open) return;
    try {
        _db->Execute("ROLLBACK");
    } catch (...) {
        // SQLite may already have rolled back after the error that brought us here.
    }
}

void SqliteTransaction::Commit() {
    _db->Execute("COMMIT");
    _open = false;
}

}  // namespace plunge
