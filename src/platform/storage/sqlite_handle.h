#pragma once
// Owners of a SQLite connection and its prepared statements, for the save store's own files.

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace gloam::sqlite {

struct CloseConnection {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, CloseConnection>;

// Corruption and "not a database" are the errors that mean the file itself is bad; anything
// else (busy, permissions, full disk) says nothing about what the file holds.
inline bool isDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

class Statement {
  public:
    Statement() = default;
    // Returns the error code (SQLITE_OK on success); the connection's message says why.
    int prepare(sqlite3* db, std::string_view sql);
    sqlite3_stmt* get() const { return stmt_.get(); }

  private:
    struct Finalize {
        void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
    };
    std::unique_ptr<sqlite3_stmt, Finalize> stmt_;
};

// One run of a prepared statement: binds, steps, and leaves the statement reset with its
// bindings cleared, so borrowed text never outlives the call that bound it.
class Run {
  public:
    explicit Run(const Statement& statement) : stmt_(statement.get()) {}
    ~Run();
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // Parameters count from 1. Text and blobs are borrowed until the Run ends.
    Run& text(int index, std::string_view value);
    Run& integer(int index, std::int64_t value);
    Run& blob(int index, const void* data, int size);
    // SQLITE_ROW, SQLITE_DONE or an error code (a failed bind is reported here).
    int step();
    // Steps to the end; SQLITE_DONE on success.
    int finish();

    sqlite3_stmt* row() const { return stmt_; }

  private:
    sqlite3_stmt* stmt_;
    int bindError_ = SQLITE_OK;
};

// Runs SQL text with no parameters (pragmas, transaction control); returns the error code.
int exec(sqlite3* db, const char* sql);
// The first column of the first row as an integer, for pragmas that answer with one number.
int queryInt(sqlite3* db, const char* sql, std::int64_t& value);
std::string errorText(sqlite3* db);

} // namespace gloam::sqlite
