/*
 * Stores typed values under text keys in an SQLite database. Opening inspects the file, sets up
 * the connection, migrates the schema and prepares the statements; a file judged damaged is moved
 * aside and a new one is started. The setters and removals share one write path and the typed
 * getters one read path. Batches nest by a depth counter: only the outermost one begins and ends
 * the transaction, and a failure at any depth fails the whole.
 */
#include "platform/storage/save_store.h"

#include "platform/core/log.h"
#include "platform/storage/save_format.h"
#include "platform/storage/set_aside.h"
#include "platform/storage/sqlite_handle.h"

#include <limits>

namespace gloam {
namespace {

namespace format = save_format;

// How long a write waits for another process (`gloam save clear` beside a running game).
constexpr int kBusyTimeoutMs = 5000;

// A NULL column gives an empty view. The bytes belong to the statement and last until it is
// stepped or reset, so callers copy what they keep. The text is fetched before its length, because
// the fetch may convert the value and change the byte count.
std::string_view columnText(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(row, column)))
                : std::string_view();
}

// What a value column holds, for messages about values that cannot be read.
std::string describe(sqlite3_stmt* row, int column) {
    switch (sqlite3_column_type(row, column)) {
    case SQLITE_INTEGER:
        return cat("the integer ", sqlite3_column_int64(row, column));
    case SQLITE_FLOAT:
        return cat("the number ", sqlite3_column_double(row, column));
    case SQLITE_TEXT:
        return cat("the text \"", columnText(row, column), "\"");
    case SQLITE_BLOB:
        return cat(sqlite3_column_bytes(row, column), " bytes");
    default:
        return "nothing (null)";
    }
}

// Only the integers 0 and 1 pass; a 2 or the text "1" does not. On failure, why says what was
// found, for the messages of read and valueText.
std::optional<bool> decodeBool(sqlite3_stmt* row, int column, std::string& why) {
    if (sqlite3_column_type(row, column) == SQLITE_INTEGER) {
        const auto v = sqlite3_column_int64(row, column);
        if (v == 0 || v == 1) return v == 1;
    }
    why = cat("expected 0 or 1, found ", describe(row, column));
    return std::nullopt;
}

std::optional<std::int32_t> decodeInt(sqlite3_stmt* row, int column, std::string& why) {
    if (sqlite3_column_type(row, column) == SQLITE_INTEGER) {
        // SQLite integers have 64 bits: 3000000000 arrives whole and is refused rather than cut
        // down to a wrong number.
        const auto v = sqlite3_column_int64(row, column);
        if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
            return static_cast<std::int32_t>(v);
    }
    why = cat("expected a 32-bit integer, found ", describe(row, column));
    return std::nullopt;
}

std::optional<Pose> decodePose(sqlite3_stmt* row, int column, std::string& why) {
    if (sqlite3_column_type(row, column) == SQLITE_BLOB) {
        // An empty blob comes back as a null pointer with size 0, which the length check turns
        // down.
        const auto* data = static_cast<const unsigned char*>(sqlite3_column_blob(row, column));
        const auto size = static_cast<std::size_t>(sqlite3_column_bytes(row, column));
        if (auto pose = format::decodePose({data, size})) return pose;
    }
    why = cat("expected ", format::kPoseBytes, " bytes, found ", describe(row, column));
    return std::nullopt;
}

// The text `gloam save show` prints for a stored value.
std::string valueText(sqlite3_stmt* row, std::string_view type, int column) {
    // A value that cannot be read still gives a text, so one bad entry does not stop a listing.
    std::string why;
    if (type == format::kBool) {
        if (const auto v = decodeBool(row, column, why)) return *v ? "true" : "false";
    } else if (type == format::kInt) {
        if (const auto v = decodeInt(row, column, why)) return cat(*v);
    } else if (type == format::kPose) {
        if (const auto v = decodePose(row, column, why)) return format::poseText(*v);
    } else {
        why = cat("unknown type, holds ", describe(row, column));
    }
    return cat("unreadable: ", why);
}

} // namespace

struct SaveStore::Impl {
    // Decides what open does with the file: Usable is opened, Damaged is moved aside and replaced,
    // Refused and Failed stay where they are and are reported.
    enum class Verdict { Usable, Damaged, Refused, Failed };
    struct Attempt {
        Verdict verdict = Verdict::Failed;
        std::string reason; // completes "save store PATH ..."
        // Filled by tryOpen on success only; the steps before it return a bare verdict.
        std::unique_ptr<Impl> impl;
        int code = SQLITE_OK; // the SQLite error behind a failure
    };

    std::filesystem::path path;
    std::string label; // how messages name the store
    sqlite::Connection db;
    // Declared after db: members are destroyed in reverse order, so the statements go before the
    // connection they were prepared on.
    sqlite::Statement put, get, find, erase, eraseAll, list, begin, commit, rollback;
    // The number of open batches, nested ones included. At zero each write is a transaction of its
    // own.
    int batchDepth = 0;
    // Once set, further writes are skipped and the outermost commit rolls back. The next outermost
    // batch clears it.
    bool batchFailed = false;
    // Counts statements that succeeded, not rows: removeAll adds one however many keys it deletes.
    int batchWrites = 0;
    std::function<void(int)> commitObserver;

    static Attempt tryOpen(const std::filesystem::path& path);
    static Attempt attempt(Verdict verdict, std::string reason, int code = SQLITE_OK) {
        return {verdict, std::move(reason), nullptr, code};
    }
    Attempt classify(int rc, std::string_view doing) const;
    Attempt inspect() const;
    Attempt setUp(bool inMemory);
    Attempt migrate();
    int prepareAll();

    template <class Bind>
    bool write(const sqlite::Statement& statement, const char* verb, std::string_view key, Bind&& bind);
    template <class Decode>
    auto read(std::string_view key, std::string_view asked, Decode&& decode) const
        -> decltype(decode(nullptr, 0, std::declval<std::string&>()));
    void rollbackIfOpen();
};

// Turns an SQLite error into a verdict. Extended codes keep the primary code in their low byte,
// hence the mask. The text comes from the connection's last error, so this has to run before
// another call on db replaces it.
SaveStore::Impl::Attempt SaveStore::Impl::classify(int rc, std::string_view doing) const {
    if ((rc & 0xff) == SQLITE_NOTADB)
        return attempt(Verdict::Damaged, cat("is not a database (", sqlite::errorText(db.get()), ")"), rc);
    if (sqlite::isDamage(rc))
        return attempt(Verdict::Damaged, cat("is damaged (", sqlite::errorText(db.get()), ")"), rc);
    return attempt(Verdict::Failed, cat("could not be ", doing, ": ", sqlite::errorText(db.get())), rc);
}

// Decides what the file is by reading it only: nothing is written before this says it is ours.
SaveStore::Impl::Attempt SaveStore::Impl::inspect() const {
    // Preparing already has to read the file, so one that is not a database can fail here, before
    // the check itself runs.
    sqlite::Statement check;
    if (const int rc = check.prepare(db.get(), "PRAGMA quick_check"); rc != SQLITE_OK)
        return classify(rc, "read");
    {
        sqlite::Run run(check);
        const int rc = run.step();
        // A check that ends without any answer is counted as corruption.
        if (rc != SQLITE_ROW) return classify(rc == SQLITE_DONE ? SQLITE_CORRUPT : rc, "read");
        const std::string_view answer = columnText(run.row(), 0);
        if (answer != "ok")
            return attempt(Verdict::Damaged, cat("failed its integrity check (", answer, ")"));
    }
    std::int64_t applicationId = 0, version = 0, objects = 0;
    for (auto [sql, value] :
         {std::pair{"PRAGMA application_id", &applicationId}, std::pair{"PRAGMA user_version", &version},
          std::pair{"SELECT count(*) FROM sqlite_schema", &objects}}) {
        if (const int rc = sqlite::queryInt(db.get(), sql, *value); rc != SQLITE_OK)
            return classify(rc, "read");
    }
    // A file without marks but with tables of its own does not pass as new: it falls to the next
    // test and is treated as another program's.
    if (applicationId == 0 && version == 0 && objects == 0) return attempt(Verdict::Usable, {}); // empty: new
    if (applicationId != format::kApplicationId)
        return attempt(
            Verdict::Damaged,
            cat("is another program's database, not a gloam save (application id ", applicationId, ")"));
    // Refused and not Damaged, so that open does not move aside a save which a newer build can
    // still use.
    if (version > format::kVersion)
        return attempt(Verdict::Refused, cat("was written by a newer version of gloam (save format ", version,
                                             "; this version reads formats up to ", format::kVersion,
                                             "). It was not opened and is left as it is."));
    return attempt(Verdict::Usable, {});
}

// Brings an older file to this version's schema in one transaction: a crash leaves the old one.
SaveStore::Impl::Attempt SaveStore::Impl::migrate() {
    std::int64_t version = 0;
    // A first look without the write lock, so a file that is up to date needs no transaction.
    if (const int rc = sqlite::queryInt(db.get(), "PRAGMA user_version", version); rc != SQLITE_OK)
        return classify(rc, "read");
    if (version >= format::kVersion) return attempt(Verdict::Usable, {});
    // IMMEDIATE takes the write lock at once, so the version read again below cannot change before
    // the commit.
    if (const int rc = sqlite::exec(db.get(), "BEGIN IMMEDIATE"); rc != SQLITE_OK)
        return classify(rc, "written");
    auto undo = [&](int rc) {
        // Classified first, because the rollback is another call on the connection and would
        // replace the error text.
        Attempt result = classify(rc, "upgraded");
        sqlite::exec(db.get(), "ROLLBACK");
        return result;
    };
    // Another process may have upgraded it while we waited for the lock.
    if (const int rc = sqlite::queryInt(db.get(), "PRAGMA user_version", version); rc != SQLITE_OK)
        return undo(rc);
    // A new file at version 0 runs step 0. If the second look already gives version 1, no step
    // runs.
    for (auto step = version; step < format::kVersion; ++step) {
        if (const int rc = sqlite::exec(db.get(), format::kMigrations[static_cast<std::size_t>(step)]);
            rc != SQLITE_OK)
            return undo(rc);
    }
    // Pragmas take no parameters; these are this build's own constants.
    const std::string marks =
        cat("PRAGMA application_id = ", format::kApplicationId, "; PRAGMA user_version = ", format::kVersion);
    // The marks are set inside the transaction, so the tables and the version that describes them
    // appear together or not at all.
    if (const int rc = sqlite::exec(db.get(), marks.c_str()); rc != SQLITE_OK) return undo(rc);
    if (const int rc = sqlite::exec(db.get(), "COMMIT"); rc != SQLITE_OK) return undo(rc);
    return attempt(Verdict::Usable, {});
}

// Prepares each statement once for the life of the connection. Preparing checks the SQL against
// the tables, so this has to follow migrate, and it also shows whether a file with the right marks
// really has the entries table and its columns.
int SaveStore::Impl::prepareAll() {
    // On an existing key, put replaces type and value together, so a key may change its type.
    const std::pair<sqlite::Statement*, const char*> statements[] = {
        {&put, "INSERT INTO entries (key, type, value) VALUES (?1, ?2, ?3) "
               "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&get, "SELECT type, value FROM entries WHERE key = ?1"},
        {&find, "SELECT 1 FROM entries WHERE key = ?1"},
        {&erase, "DELETE FROM entries WHERE key = ?1"},
        {&eraseAll, "DELETE FROM entries"},
        {&list, "SELECT key, type, value FROM entries ORDER BY key"},
        {&begin, "BEGIN IMMEDIATE"},
        {&commit, "COMMIT"},
        {&rollback, "ROLLBACK"},
    };
    for (auto [statement, sql] : statements) {
        if (const int rc = statement->prepare(db.get(), sql); rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

// The order matters: the timeout comes before the first statement that may wait, the journal mode
// before migrate because it cannot be changed inside a transaction, and the prepared statements
// after the tables exist.
SaveStore::Impl::Attempt SaveStore::Impl::setUp(bool inMemory) {
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    if (!inMemory) {
        // WAL with a sync at every commit: a write is on disk when its call returns, and a crash
        // mid-transaction leaves the last commit whole.
        sqlite::Statement mode;
        int rc = mode.prepare(db.get(), "PRAGMA journal_mode = WAL");
        if (rc == SQLITE_OK) {
            sqlite::Run run(mode);
            rc = run.step();
            if (rc == SQLITE_ROW) {
                if (columnText(run.row(), 0) != "wal")
                    logWarn("save store ", label,
                            ": the file system does not allow a write-ahead log; using journal '",
                            columnText(run.row(), 0), "'");
                rc = SQLITE_OK;
            }
        }
        if (rc != SQLITE_OK) return classify(rc, "set up");
        if (rc = sqlite::exec(db.get(), "PRAGMA synchronous = FULL"); rc != SQLITE_OK)
            return classify(rc, "set up");
    }
    if (Attempt migrated = migrate(); migrated.verdict != Verdict::Usable) return migrated;
    if (const int rc = prepareAll(); rc != SQLITE_OK) {
        // SQLITE_ERROR here means that the SQL does not fit the tables. That is a fault of the
        // file, so the verdict lets open move it aside.
        if (sqlite::isDamage(rc) || (rc & 0xff) == SQLITE_ERROR)
            return attempt(Verdict::Damaged, cat("does not hold the tables of a gloam save (",
                                                 sqlite::errorText(db.get()), ")"));
        return classify(rc, "read");
    }
    return attempt(Verdict::Usable, {});
}

// Works in two passes: a read-only probe if the file exists, then the read-write connection that
// is kept, which also creates a missing file.
SaveStore::Impl::Attempt SaveStore::Impl::tryOpen(const std::filesystem::path& path) {
    std::error_code ec;
    // True once the probe has approved the file. Otherwise the second connection runs inspect
    // itself before setUp may write.
    bool looked = false;
    if (std::filesystem::exists(path, ec)) {
        // A read-only look first: a file we end up refusing or setting aside must not be touched,
        // and a read-write close would fold its write-ahead log into it (or delete that log).
        Impl probe;
        probe.label = path.string();
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
        // SQLite usually gives a handle even when opening fails. It is taken over before rc is
        // examined, so that it gets closed and classify can read the error text from it.
        probe.db.reset(raw);
        Attempt look = rc == SQLITE_OK ? probe.inspect() : probe.classify(rc, "opened");
        // Read-only can be unable to look at all (a journal to roll back, no write-ahead index):
        // then the read-write connection below looks instead.
        if (look.verdict != Verdict::Usable &&
            (look.verdict != Verdict::Failed || (look.code & 0xff) != SQLITE_READONLY))
            return look;
        looked = look.verdict == Verdict::Usable;
    }
    auto impl = std::make_unique<Impl>();
    impl->path = path;
    impl->label = path.string();
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    impl->db.reset(raw);
    if (rc != SQLITE_OK) return impl->classify(rc, "opened");
    Attempt result = looked ? attempt(Verdict::Usable, {}) : impl->inspect();
    if (result.verdict == Verdict::Usable) result = impl->setUp(false);
    // On any other verdict impl is destroyed on return, so the connection is gone before open
    // moves the file.
    if (result.verdict == Verdict::Usable) result.impl = std::move(impl);
    return result;
}

// The shared path of setters and removals: bind fills the parameters, and only a statement that
// runs to SQLITE_DONE counts as success. Inside a batch, true means written so far; a later
// failure can still undo it.
template <class Bind>
bool SaveStore::Impl::write(const sqlite::Statement& statement, const char* verb, std::string_view key,
                            Bind&& bind) {
    // The rest of a failed batch is skipped: it would be undone anyway, and outside the
    // transaction it could land on its own.
    if (batchDepth > 0 && batchFailed) return false;
    sqlite::Run run(statement);
    bind(run);
    if (run.finish() == SQLITE_DONE) {
        if (batchDepth > 0) ++batchWrites;
        return true;
    }
    // removeAll passes an empty key, so its message reads "could not delete every key" without a
    // quoted name.
    logError("save store ", label, ": could not ", verb, key.empty() ? "" : " \"", key,
             key.empty() ? "" : "\"", ": ", sqlite::errorText(db.get()));
    if (batchDepth > 0) batchFailed = true;
    return false;
}

// The shared path of the typed getters. A missing key, an SQLite error, another stored type and a
// value that does not decode all give nullopt; only the missing key goes unlogged. The result type
// is that of the decode function.
template <class Decode>
auto SaveStore::Impl::read(std::string_view key, std::string_view asked, Decode&& decode) const
    -> decltype(decode(nullptr, 0, std::declval<std::string&>())) {
    sqlite::Run run(get);
    run.text(1, key);
    const int rc = run.step();
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) {
        logError("save store ", label, ": could not read \"", key, "\": ", sqlite::errorText(db.get()));
        return std::nullopt;
    }
    // Points into the current row and stays valid for the messages below, because the run is not
    // stepped again.
    const std::string_view stored = columnText(run.row(), 0);
    // Types are not converted: an entry written by setInt ends here when read by getBool, even if
    // it holds 0 or 1.
    if (stored != asked) {
        logWarn("save store ", label, ": key \"", key, "\" is stored as ", stored, " but was read as ", asked,
                "; treated as missing");
        return std::nullopt;
    }
    std::string why;
    auto value = decode(run.row(), 1, why);
    if (!value)
        logWarn("save store ", label, ": key \"", key, "\" of type ", stored, " cannot be read (", why,
                "); treated as missing");
    return value;
}

// Autocommit is on when no transaction is open. That is so after a BEGIN that failed, or after an
// error for which SQLite rolled back by itself, and a ROLLBACK would then be an error.
void SaveStore::Impl::rollbackIfOpen() {
    if (sqlite3_get_autocommit(db.get())) return; // SQLite has already undone it
    sqlite::Run run(rollback);
    if (run.finish() != SQLITE_DONE)
        logError("save store ", label, ": could not undo a batch: ", sqlite::errorText(db.get()));
}

SaveStore::SaveStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined where Impl is complete, as unique_ptr needs for deleting it.
SaveStore::~SaveStore() = default;

// Makes at most two passes. A damaged file is moved aside after the first, so the second starts a
// new one; if that is judged damaged too, open gives up rather than move files in a loop.
std::unique_ptr<SaveStore> SaveStore::open(const std::filesystem::path& path, std::string* message) {
    // The reason goes to the caller if message is given and to the log otherwise, not to both.
    auto fail = [&](const std::string& text) -> std::unique_ptr<SaveStore> {
        if (message)
            *message = text;
        else
            logError(text);
        return nullptr;
    };
    const std::string label = path.string();
    if (path.empty()) return fail("save store: no file was given");
    // A bare file name has no parent path, and so no folder to create.
    if (path.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec)
            return fail(cat("save store ", label, ": could not create the folder ",
                            path.parent_path().string(), ": ", ec.message()));
    }
    for (int tries = 0; tries < 2; ++tries) {
        Impl::Attempt result = Impl::tryOpen(path);
        if (result.verdict == Impl::Verdict::Usable)
            return std::unique_ptr<SaveStore>(new SaveStore(std::move(result.impl)));
        if (result.verdict != Impl::Verdict::Damaged || tries > 0)
            return fail(cat("save store ", label, " ", result.reason));
        std::string error;
        const auto keptAt = moveAside(path, &error);
        if (!keptAt)
            return fail(cat("save store ", label, " ", result.reason, " and could not be moved aside (",
                            error, "); it was not opened"));
        logWarn("save store ", label, " ", result.reason, ". It was moved to ", keptAt->string(),
                " (kept, not deleted) and a new, empty save store was started.");
    }
    return nullptr;
}

// A new in-memory database is empty and has no journal file, so inspection and the WAL setup are
// skipped. migrate still builds the tables, starting from version 0.
std::unique_ptr<SaveStore> SaveStore::openInMemory() {
    auto impl = std::make_unique<Impl>();
    impl->label = "(in memory)";
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    impl->db.reset(raw);
    Impl::Attempt result = rc == SQLITE_OK ? impl->setUp(true) : impl->classify(rc, "opened");
    if (result.verdict != Impl::Verdict::Usable) {
        logError("save store in memory ", result.reason);
        return nullptr;
    }
    return std::unique_ptr<SaveStore>(new SaveStore(std::move(impl)));
}

// The type name stored beside the value is what read compares later, so each setter and its getter
// must use the same constant.
bool SaveStore::setBool(std::string_view key, bool value) {
    return impl_->write(impl_->put, "write", key, [&](sqlite::Run& run) {
        run.text(1, key).text(2, save_format::kBool).integer(3, value ? 1 : 0);
    });
}

bool SaveStore::setInt(std::string_view key, std::int32_t value) {
    return impl_->write(impl_->put, "write", key, [&](sqlite::Run& run) {
        run.text(1, key).text(2, save_format::kInt).integer(3, value);
    });
}

bool SaveStore::setPose(std::string_view key, const Pose& value) {
    // A local that outlives the write call, since the statement is given a pointer to these bytes.
    const auto bytes = save_format::encodePose(value);
    return impl_->write(impl_->put, "write", key, [&](sqlite::Run& run) {
        run.text(1, key).text(2, save_format::kPose).blob(3, bytes.data(), static_cast<int>(bytes.size()));
    });
}

std::optional<bool> SaveStore::getBool(std::string_view key) const {
    return impl_->read(key, save_format::kBool, decodeBool);
}

std::optional<std::int32_t> SaveStore::getInt(std::string_view key) const {
    return impl_->read(key, save_format::kInt, decodeInt);
}

std::optional<Pose> SaveStore::getPose(std::string_view key) const {
    return impl_->read(key, save_format::kPose, decodePose);
}

// Looks for the key alone, so it can be true where a getter gives nullopt for a wrong type or an
// unreadable value. An SQLite error is logged and gives false.
bool SaveStore::has(std::string_view key) const {
    sqlite::Run run(impl_->find);
    run.text(1, key);
    const int rc = run.step();
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE)
        logError("save store ", impl_->label, ": could not look up \"", key,
                 "\": ", sqlite::errorText(impl_->db.get()));
    return false;
}

// Deleting a key that does not exist succeeds as well, because the statement still runs to its
// end.
bool SaveStore::remove(std::string_view key) {
    return impl_->write(impl_->erase, "delete", key, [&](sqlite::Run& run) { run.text(1, key); });
}

bool SaveStore::removeAll() {
    return impl_->write(impl_->eraseAll, "delete every key", {}, [](sqlite::Run&) {});
}

// Lists in key order. If stepping fails midway, the error is logged and the rows read so far are
// returned.
std::vector<SaveEntry> SaveStore::entries() const {
    std::vector<SaveEntry> result;
    sqlite::Run run(impl_->list);
    int rc;
    while ((rc = run.step()) == SQLITE_ROW) {
        sqlite3_stmt* row = run.row();
        const std::string_view type = columnText(row, 1);
        // The views end with the next step, so the key and type are copied into strings.
        result.push_back({std::string(columnText(row, 0)), std::string(type), valueText(row, type, 2)});
    }
    if (rc != SQLITE_DONE)
        logError("save store ", impl_->label,
                 ": could not list the keys: ", sqlite::errorText(impl_->db.get()));
    return result;
}

// If writes throws, the destructor of Batch undoes the transaction. The callback need not check
// each setter: one failure makes commit return false.
bool SaveStore::batch(const std::function<void(SaveStore&)>& writes) {
    Batch batch(*this);
    writes(*this);
    return batch.commit();
}

// Empty for an in-memory store, which has no file.
const std::filesystem::path& SaveStore::path() const {
    return impl_->path;
}

void SaveStore::setCommitObserver(std::function<void(int writes)> observer) {
    impl_->commitObserver = std::move(observer);
}

SaveStore::Batch::Batch(SaveStore& store) : store_(store) {
    Impl& s = *store_.impl_;
    // Tests the depth before the increment. A nested batch stops here, so it neither begins a
    // second transaction nor clears a failure that is already recorded.
    if (s.batchDepth++ > 0) return;
    s.batchFailed = false;
    s.batchWrites = 0;
    sqlite::Run run(s.begin);
    if (run.finish() != SQLITE_DONE) {
        logError("save store ", s.label,
                 ": could not start a batch of writes: ", sqlite::errorText(s.db.get()));
        // Without a transaction each write would commit on its own; the flag makes write skip them
        // all.
        s.batchFailed = true;
    }
}

// Leaving without commit fails the whole batch: if an inner one is dropped this way, the outer
// commit rolls back its own writes too.
SaveStore::Batch::~Batch() {
    if (finished_) return;
    Impl& s = *store_.impl_;
    s.batchFailed = true;
    if (--s.batchDepth == 0) s.rollbackIfOpen();
}

// For a nested batch, true only means that nothing has failed so far. The writes are kept once the
// outermost commit returns true.
bool SaveStore::Batch::commit() {
    if (finished_) return false;
    // Set before any outcome is known, so that the destructor does not lower the depth a second
    // time.
    finished_ = true;
    Impl& s = *store_.impl_;
    if (--s.batchDepth > 0) return !s.batchFailed;
    if (!s.batchFailed) {
        sqlite::Run run(s.commit);
        if (run.finish() == SQLITE_DONE) {
            // Runs after the commit has succeeded and the depth is back at zero. A batch that
            // wrote nothing is not reported.
            if (s.commitObserver && s.batchWrites > 0) s.commitObserver(s.batchWrites);
            return true;
        }
        logError("save store ", s.label,
                 ": could not commit a batch of writes: ", sqlite::errorText(s.db.get()));
    }
    // Reached by a batch marked as failed and by a COMMIT that failed, which can leave the
    // transaction open.
    s.rollbackIfOpen();
    return false;
}

} // namespace gloam
