#include "engine/platform/sqlite/SqliteDatabase.h"

#include "engine/platform/sqlite/SqliteError.h"

namespace plunge {

// The browser build has no shared memory for a write-ahead log's index: a rollback journal,
// deleted at each commit (so only the database itself is left to copy to IndexedDB), with
// synchronous=FULL so a commit that returned is in the file before anything reads or copies it.
// A file we may not write keeps its mode.
void SqliteDatabase::ChooseJournal() {
    Execute("PRAGMA synchronous = FULL");
    try {
        Execute("PRAGMA journal_mode = DELETE");
    } catch (const SqliteError& error) {
        if (error.IsCorruption()) throw;
    }
}

}  // namespace plunge
