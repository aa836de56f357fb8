/*
 * Wraps SQLite's prepare, bind and step calls, handing errors back as codes. A Statement can be
 * kept and used repeatedly; each use builds a short-lived Run that binds, steps and, when
 * destroyed, readies it again. Runs over one Statement must not overlap, since they drive the same
 * sqlite3_stmt.
 */
#include "platform/storage/sqlite_handle.h"

namespace gloam::sqlite {

int Statement::prepare(sqlite3* db, std::string_view sql) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                      &raw, nullptr);
    // A failed prepare leaves raw null, so this also drops any statement held before.
    stmt_.reset(raw);
    return rc;
}

Run::~Run() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

Run& Run::text(int index, std::string_view value) {
    const int rc =
        sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    // The first failure is kept, so a later successful bind in the chain cannot hide it.
    if (bindError_ == SQLITE_OK) bindError_ = rc;
    return *this;
}

Run& Run::integer(int index, std::int64_t value) {
    const int rc = sqlite3_bind_int64(stmt_, index, value);
    if (bindError_ == SQLITE_OK) bindError_ = rc;
    return *this;
}

Run& Run::blob(int index, const void* data, int size) {
    const int rc = sqlite3_bind_blob(stmt_, index, data, size, SQLITE_STATIC);
    if (bindError_ == SQLITE_OK) bindError_ = rc;
    return *this;
}

int Run::step() {
    return bindError_ != SQLITE_OK ? bindError_ : sqlite3_step(stmt_);
}

int Run::finish() {
    int rc = step();
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(stmt_);
    return rc;
}

int exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

int queryInt(sqlite3* db, const char* sql, std::int64_t& value) {
    Statement statement;
    if (const int rc = statement.prepare(db, sql); rc != SQLITE_OK) return rc;
    // Declared after the statement, so it is destroyed first and resets a statement that still
    // exists.
    Run run(statement);
    const int rc = run.step();
    if (rc == SQLITE_ROW) {
        value = sqlite3_column_int64(run.row(), 0);
        return SQLITE_OK;
    }
    // Finishing without a row counts as an error, and value stays untouched.
    return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
}

std::string errorText(sqlite3* db) {
    return db ? sqlite3_errmsg(db) : "out of memory";
}

} // namespace gloam::sqlite
