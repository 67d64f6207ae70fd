#include "engine/platform/sqlite/SqliteDatabase.h"

#include "engine/platform/sqlite/SqliteError.h"

namespace plunge {

// With a write-ahead log a commit is one append, and it survives the process being killed at
// any moment (only a power cut can lose the last commits). A file we may not write keeps its mode.
void SqliteDatabase::ChooseJournal() {
    Execute("PRAGMA synchronous = NORMAL");
    try {
        Execute("PRAGMA journal_mode = WAL");
    } catch (const SqliteError& error) {
        if (error.IsCorruption()) throw;
    }
}

}  // namespace plunge
