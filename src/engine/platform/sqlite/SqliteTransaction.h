#pragma once

namespace plunge {

class SqliteDatabase;

// BEGIN IMMEDIATE on construction (the write lock is taken at once, so a busy file fails here
// and not half-way); rolled back on destruction unless Commit() returned.
class SqliteTransaction {
public:
    explicit SqliteTransaction(SqliteDatabase& db);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    /// Kept across a killed process once it returns; throws SqliteError (and the transaction is rolled back).
    void Commit();

private:
    SqliteDatabase* _db = nullptr;
    bool _open = true;
};

}  // namespace plunge
