// What the save store does with the file it is given: damaged, foreign, newer, missing.

#include "platform/storage/save_store.h"
#include "storage_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <regex>

namespace gloam {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::LogCatcher;
using testing::readBytes;
using testing::ScratchDir;
using testing::writeBytes;

// Runs SQL on a file through SQLite directly, bypassing SaveStore, to build files the store did
// not write. It returns void because ASSERT_EQ can only be used in a function that does.
void rawExec(const std::filesystem::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // SQLite allocates the error text, so it has to be freed here; on success the pointer is null
    // and freeing it does nothing.
    sqlite3_free(error);
    sqlite3_close(db);
}

// A closed store holding `keys` flags; big enough to span many pages.
void makeStore(const std::filesystem::path& path, int keys) {
    // The store closes when this function returns, so callers can read or replace the file's bytes
    // afterwards.
    auto store = SaveStore::open(path);
    ASSERT_TRUE(store);
    store->batch([&](SaveStore& s) {
        for (int i = 0; i < keys; ++i)
            s.setBool("a_rather_long_flag_name_number_" + std::to_string(i), true);
    });
}

// Half of a 2000-key store: the header at the front is still valid, but the pages of the second
// half are gone.
std::string truncatedStore(const std::filesystem::path& path) {
    makeStore(path, 2000);
    const std::string bytes = readBytes(path);
    return bytes.substr(0, bytes.size() / 2);
}

// A sound SQLite database with someone else's table in it, so the store must recognise it by
// something other than damage.
std::string otherProgramsDatabase(const std::filesystem::path& path) {
    rawExec(path,
            "CREATE TABLE recipes (name TEXT, minutes INTEGER); INSERT INTO recipes VALUES ('soup', 40)");
    return readBytes(path);
}

TEST(SaveStoreFile, UnusableFileIsKeptAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        // Returns the bytes to test with. Some makers also write to the path on the way; the loop
        // writes the bytes there in any case, so all cases start alike.
        std::string (*make)(const std::filesystem::path&);
        const char* why;
    };
    const Case cases[] = {
        {"garbage", [](const std::filesystem::path&) { return std::string(5000, '\x5a').append("not a database"); },
         "is not a database"},
        {"garbage after a valid header",
         [](const std::filesystem::path&) {
             // The literal has 15 characters; the length of 16 takes in its closing zero byte,
             // which belongs to SQLite's header string. What follows is not a valid database.
             return std::string("SQLite format 3", 16) + std::string(8000, '\x07');
         },
         "damaged"},
        {"truncated", truncatedStore, "damaged"},
        {"another program's", otherProgramsDatabase, "another program's database"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const auto path = dir / "save.db";
        const std::string bytes = c.make(path);
        writeBytes(path, bytes);
        // A log left beside the bad file has to move with it, since the fresh store uses this same
        // name for its own log.
        writeBytes(dir / "save.db-wal", "stale log");

        LogCatcher log;
        std::string message;
        auto store = SaveStore::open(path, &message);
        ASSERT_TRUE(store) << message;
        EXPECT_TRUE(store->entries().empty());
        // This write also makes the fresh store put something in its own log, which is expected
        // among the names below.
        EXPECT_TRUE(store->setBool("FirstSave", true));

        // Shared-memory index files come and go with connections; the rest must be exactly this.
        std::vector<std::string> names;
        for (const auto& n : dir.names())
            if (!n.ends_with("-shm")) names.push_back(n);
        ASSERT_EQ(names.size(), 4u) << ::testing::PrintToString(names);
        // Index 2 relies on sorted names: '-' sorts before '.', so save.db and save.db-wal come
        // first, then the kept file, then its log.
        const std::string kept = names[2];
        EXPECT_TRUE(std::regex_match(kept, std::regex(R"(save\.db\.damaged-\d{8}-\d{6})"))) << kept;
        EXPECT_THAT(names, ElementsAre("save.db", "save.db-wal", kept, kept + "-wal"));
        EXPECT_EQ(readBytes(dir / kept), bytes) << "the old file is kept as it was";
        EXPECT_EQ(readBytes(dir / (kept + "-wal")), "stale log");
        // One line is logged even though the caller passed a message string. This differs from a
        // refused newer store, where the message alone carries the news.
        ASSERT_EQ(log.lines().size(), 1u) << log.text();
        EXPECT_THAT(log.lines()[0],
                    AllOf(HasSubstr(path.string()), HasSubstr(c.why), HasSubstr((dir / kept).string()),
                          HasSubstr("new, empty save store")));

        // The fresh store is a good one: it reopens without further fuss.
        store.reset();
        // The first store is closed and its line dropped, so anything logged from here on comes
        // from reopening.
        log.clear();
        store = SaveStore::open(path);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->getBool("FirstSave"), true);
        EXPECT_TRUE(log.lines().empty()) << log.text();
    }
}

TEST(SaveStoreFile, KeptFilesAreNeverOverwritten) {
    ScratchDir dir;
    const auto path = dir / "save.db";
    // Take the names the next few seconds would give.
    std::vector<std::filesystem::path> taken;
    const auto now = std::time(nullptr);
    // Plants files for this second and the next two, stamped in local time like the names the
    // store gives, so an open within that span runs into a taken name.
    for (int s = 0; s < 3; ++s) {
        const std::time_t t = now + s;
        std::tm local{};
        localtime_r(&t, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        taken.push_back(dir / (std::string("save.db.damaged-") + stamp));
        writeBytes(taken.back(), "an earlier damaged save");
    }
    // Two rounds, so the second must also avoid the file kept by the first, quite possibly within
    // the same second.
    for (int round = 0; round < 2; ++round) {
        writeBytes(path, std::string(3000, '\x01'));
        LogCatcher log;
        // The returned store is a temporary and closes at once, which frees the path for the next
        // round's garbage.
        ASSERT_TRUE(SaveStore::open(path));
    }
    for (const auto& t : taken)
        EXPECT_EQ(readBytes(t), "an earlier damaged save") << t;
    int kept = 0;
    for (const auto& name : dir.names()) {
        // The planted files match the name pattern too, so the contents decide what counts as
        // kept. A total of 2 means neither round overwrote the other.
        if (name.find(".damaged-") != std::string::npos && readBytes(dir / name) == std::string(3000, '\x01'))
            ++kept;
    }
    EXPECT_EQ(kept, 2) << ::testing::PrintToString(dir.names());
}

TEST(SaveStoreFile, NewerFormatIsRefusedAndLeftAlone) {
    ScratchDir dir;
    const auto path = dir / "save.db";
    makeStore(path, 10);
    {
        // As a newer version would leave it after a crash: its last writes still in the log.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        // Without this, closing the last connection would fold the log into the database and
        // delete it, and there would be no pending log left to protect.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        ASSERT_EQ(
            sqlite3_exec(db, "PRAGMA user_version = 7; CREATE TABLE later (x)", nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(db);
    }
    const std::string bytes = readBytes(path);
    const std::string log = readBytes(dir / "save.db-wal");
    // Guards the setup: with an empty log, the comparison after the refused open would prove
    // nothing.
    ASSERT_FALSE(log.empty());

    LogCatcher logged;
    std::string message;
    EXPECT_EQ(SaveStore::open(path, &message), nullptr);
    EXPECT_THAT(message, AllOf(HasSubstr(path.string()), HasSubstr("newer version"), HasSubstr("format 7"),
                               HasSubstr("left as it is")));
    EXPECT_TRUE(logged.lines().empty()) << "the caller was given the message";
    EXPECT_EQ(readBytes(path), bytes);
    // The log must match as well as the main file, because merely opening and closing a database
    // can make SQLite merge one into the other.
    EXPECT_EQ(readBytes(dir / "save.db-wal"), log);
    for (const auto& name : dir.names())
        EXPECT_EQ(name.find("damaged"), std::string::npos) << name;

    // The same refusal with no message string: now the log has to carry it.
    EXPECT_EQ(SaveStore::open(path), nullptr);
    EXPECT_THAT(logged.text(), HasSubstr("newer version")) << "without a message to fill, the log says it";
}

TEST(SaveStoreFile, EmptyFileIsANewStoreNotDamage) {
    // What a crash while the very first store was being created can leave.
    ScratchDir dir;
    const auto path = dir / "save.db";
    // SQLite takes a file of zero bytes as an empty database, so the store can start in it without
    // setting anything aside.
    writeBytes(path, "");
    LogCatcher log;
    auto store = SaveStore::open(path);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->setInt("LastLevel", 1));
    EXPECT_TRUE(log.lines().empty()) << log.text();
    // The store is still open, so its log and shared-memory files are there too; no damaged copy
    // may be among them.
    EXPECT_THAT(dir.names(), ElementsAre("save.db", "save.db-shm", "save.db-wal"));
}

TEST(SaveStoreFile, CreatesItsFolderAndUsesADurableLog) {
    ScratchDir dir;
    // Neither folder on the way exists yet, so open has to create both levels.
    const auto path = dir / "deeper" / "still" / "save.db";
    auto store = SaveStore::open(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->path(), path);
    store->setBool("FirstSave", true);

    sqlite3* db = nullptr;
    // A second, read-only connection looks at the file while the store is still open.
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    auto pragma = [&](const char* sql) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        sqlite3_step(st);
        // Copied into a string before the statement is finalized, because that frees the text
        // SQLite returned.
        std::string v = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        return v;
    };
    EXPECT_EQ(pragma("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(pragma("PRAGMA application_id"), std::to_string(0x474C4F4D));
    EXPECT_EQ(pragma("PRAGMA user_version"), "1");
    sqlite3_close(db);
}

TEST(SaveStoreFile, UnusablePlaceIsReportedNotFatal) {
    ScratchDir dir;
    writeBytes(dir / "file", "a file where a folder should be");
    std::string message;
    // A plain file stands where the folder should be, so it cannot be created. The caller gets
    // null and a message naming the obstacle, which itself stays untouched.
    EXPECT_EQ(SaveStore::open(dir / "file" / "save.db", &message), nullptr);
    EXPECT_THAT(message, HasSubstr((dir / "file").string()));
    EXPECT_EQ(readBytes(dir / "file"), "a file where a folder should be");
}

} // namespace
} // namespace gloam
