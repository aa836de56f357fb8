// The save store's values, keys and batches, through a real file that is closed and reopened.

#include "platform/storage/save_store.h"
#include "storage_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace gloam {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::LogCatcher;
using testing::ScratchDir;

// Each test starts with its own scratch folder and an open store on save.db inside it. The members
// are declared in the order they depend on one another: the folder exists before `path` is built
// from it, and `path` before the store opens it. Destruction runs backwards, so the store is gone
// before the folder is removed.
class SaveStoreTest : public ::testing::Test {
  protected:
    // Drops the current store before opening the file again, so what the new one returns has to
    // come from disk and not from the old object. The new store is returned, not kept: `store`
    // stays null until the caller assigns the result.
    std::unique_ptr<SaveStore> reopen() {
        store.reset();
        std::string message;
        auto opened = SaveStore::open(path, &message);
        EXPECT_TRUE(opened) << message;
        return opened;
    }
    // Writes a row the way a damaged or hand-edited file might hold it, past the store's API.
    void rawExec(const std::string& sql) {
        // The store lets go of the file first, so the raw connection works on it alone; the
        // reopened store then meets the rows as it would at a normal start.
        store.reset();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        // sqlite3_exec allocates the message, so it has to be released with SQLite's own free,
        // which accepts the null left by a successful call.
        sqlite3_free(error);
        sqlite3_close(db);
        store = reopen();
    }

    ScratchDir dir;
    std::filesystem::path path = dir / "save.db";
    std::unique_ptr<SaveStore> store = SaveStore::open(path);
};

// Compares bit patterns, because float equality would call -0.0 and 0.0 the same and a NaN
// different from itself. The "awkward" pose below holds both a negative zero and a NaN.
bool sameBits(const Pose& a, const Pose& b) {
    const float fa[] = {a.position.x, a.position.y, a.position.z, a.rotation.x,
                        a.rotation.y, a.rotation.z, a.rotation.w};
    const float fb[] = {b.position.x, b.position.y, b.position.z, b.rotation.x,
                        b.rotation.y, b.rotation.z, b.rotation.w};
    // Three position floats and four rotation floats make seven, or 28 bytes, the pose size the
    // store's own warning names.
    for (int i = 0; i < 7; ++i)
        if (std::bit_cast<std::uint32_t>(fa[i]) != std::bit_cast<std::uint32_t>(fb[i])) return false;
    return true;
}

TEST_F(SaveStoreTest, EveryTypeSurvivesClosingAndReopening) {
    ASSERT_TRUE(store);
    // The awkward pose holds a subnormal, a negative zero, the largest float, an infinity, a NaN
    // with extra bits set and a third, which has no exact binary form. A store that went through
    // rounded text or tidied its numbers would change at least one of them.
    const std::pair<const char*, Pose> poses[] = {
        {"player", {{12.25f, -0.5f, 103.125f}, Quat::euler(10, 250, 3)}},
        {"awkward",
         {{0.1f, 1e-45f, -0.0f},
          {std::numeric_limits<float>::max(), -std::numeric_limits<float>::infinity(),
           std::bit_cast<float>(0x7fc01234u), 1.0f / 3.0f}}},
    };
    // Both ends of the 32-bit range are here because a SQLite integer can be 64 bits wide, so the
    // sign and the limits have to survive the trip out and back.
    const std::pair<const char*, std::int32_t> ints[] = {
        {"zero", 0},
        {"minus", -1},
        {"lowest", std::numeric_limits<std::int32_t>::min()},
        {"highest", std::numeric_limits<std::int32_t>::max()}};
    // Keys are data, never SQL: quotes, semicolons, other scripts and the empty key all round-trip.
    const std::pair<const char*, bool> bools[] = {{"FirstSave", true},
                                                  {"map_1", false},
                                                  {"it's'; DROP TABLE entries; --", true},
                                                  {"ключ", true},
                                                  {"", false}};
    for (auto& [key, v] : poses)
        ASSERT_TRUE(store->setPose(key, v));
    for (auto& [key, v] : ints)
        ASSERT_TRUE(store->setInt(key, v));
    for (auto& [key, v] : bools)
        ASSERT_TRUE(store->setBool(key, v));

    store = reopen();
    for (auto& [key, v] : poses) {
        // The ASSERT below guards the dereference: a missing key gives an empty optional.
        const auto back = store->getPose(key);
        ASSERT_TRUE(back) << key;
        EXPECT_TRUE(sameBits(*back, v)) << key;
    }
    for (auto& [key, v] : ints)
        EXPECT_EQ(store->getInt(key), v) << key;
    for (auto& [key, v] : bools)
        EXPECT_EQ(store->getBool(key), v) << key;
    // 2 poses, 4 ints and 5 bools make 11 rows. Two keys merged into one, or the empty key
    // dropped, would show up in this count.
    EXPECT_EQ(store->entries().size(), std::size(poses) + std::size(ints) + std::size(bools));
}

// A key has one row whatever its type. The int goes from 3 to 4, then the bool takes its place, so
// after reopening there is one entry and not an int and a bool side by side.
TEST_F(SaveStoreTest, OverwritingReplacesValueAndType) {
    store->setInt("GPS_num", 3);
    store->setInt("GPS_num", 4);
    EXPECT_EQ(store->getInt("GPS_num"), 4);
    store->setBool("GPS_num", true);
    store = reopen();
    EXPECT_EQ(store->getBool("GPS_num"), true);
    EXPECT_EQ(store->entries().size(), 1u);
}

// A stored false and a missing key have to stay distinct: has() asks whether the key exists, not
// what it holds, and a getter answers nullopt for a key that is absent. The store is reopened
// after each kind of removal to show that the deletion reached the file.
TEST_F(SaveStoreTest, HasRemoveAndRemoveAll) {
    store->setBool("FirstSave", false);
    store->setInt("slot_0", 5);
    store->setPose("player", {});
    EXPECT_TRUE(store->has("FirstSave")) << "a false bool still exists";
    EXPECT_TRUE(store->has("slot_0"));
    EXPECT_TRUE(store->has("player"));
    EXPECT_FALSE(store->has("GPS_num"));
    EXPECT_EQ(store->getInt("GPS_num"), std::nullopt);

    EXPECT_TRUE(store->remove("player"));
    EXPECT_TRUE(store->remove("GPS_num")) << "removing a missing key is not an error";
    store = reopen();
    EXPECT_FALSE(store->has("player"));
    EXPECT_EQ(store->getPose("player"), std::nullopt);
    EXPECT_EQ(store->getInt("slot_0"), 5);

    EXPECT_TRUE(store->removeAll());
    store = reopen();
    EXPECT_FALSE(store->has("FirstSave"));
    EXPECT_TRUE(store->entries().empty());
}

TEST_F(SaveStoreTest, ReadingAnotherTypeIsMissingAndWarns) {
    store->setBool("b", true);
    store->setInt("i", 1);
    store->setPose("p", {});
    struct Case {
        const char* key;
        const char* stored;
        const char* asked;
        bool found;
    };
    // The catcher has to stand before the array, since the array's initialisers do the reads. They
    // are evaluated in order, so warning n belongs to case n.
    LogCatcher log;
    const Case cases[] = {
        {"b", "bool", "int", store->getInt("b").has_value()},
        {"b", "bool", "pose", store->getPose("b").has_value()},
        {"i", "int", "bool", store->getBool("i").has_value()},
        {"i", "int", "pose", store->getPose("i").has_value()},
        {"p", "pose", "bool", store->getBool("p").has_value()},
        {"p", "pose", "int", store->getInt("p").has_value()},
    };
    // An ASSERT, because the loop indexes the log lines by case number and would run past the end
    // if a warning were missing.
    ASSERT_EQ(log.lines().size(), std::size(cases));
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        const Case& c = cases[n];
        EXPECT_FALSE(c.found) << c.key << " read as " << c.asked;
        EXPECT_THAT(log.lines()[n], AllOf(HasSubstr(std::string("\"") + c.key + "\""),
                                          HasSubstr(std::string("stored as ") + c.stored),
                                          HasSubstr(std::string("read as ") + c.asked)));
    }
    EXPECT_TRUE(store->has("i")) << "a mismatched read leaves the key alone";
}

TEST_F(SaveStoreTest, UnreadableValuesAreMissingAndWarn) {
    // Each row is wrong in its own way: 2 is neither 0 nor 1, 'yes' is text, 4294967296 is 2^32
    // and would become 0 if cut to 32 bits, and 1.5 is not whole. The first pose has 4 bytes, the
    // second is a number and not a blob, and 'colour' is no type the getters ask for.
    rawExec("INSERT INTO entries (key, type, value) VALUES"
            " ('two', 'bool', 2), ('word', 'bool', 'yes'), ('big', 'int', 4294967296), ('half', 'int', 1.5),"
            " ('short', 'pose', x'0000803f'), ('number', 'pose', 3), ('odd', 'colour', 1)");
    // Created after rawExec, so that anything logged while reopening is not counted among the
    // seven warnings.
    LogCatcher log;
    EXPECT_EQ(store->getBool("two"), std::nullopt);
    EXPECT_EQ(store->getBool("word"), std::nullopt);
    EXPECT_EQ(store->getInt("big"), std::nullopt);
    EXPECT_EQ(store->getInt("half"), std::nullopt);
    EXPECT_EQ(store->getPose("short"), std::nullopt);
    EXPECT_EQ(store->getPose("number"), std::nullopt);
    EXPECT_EQ(store->getBool("odd"), std::nullopt);
    ASSERT_EQ(log.lines().size(), 7u);
    // The indexes follow the order of the reads above: 0 is "two", 4 is "short" and 6 is "odd".
    // The last is reported as a type mismatch, not as a value that cannot be read.
    EXPECT_THAT(log.lines()[0],
                AllOf(HasSubstr("\"two\""), HasSubstr("cannot be read"), HasSubstr("the integer 2")));
    EXPECT_THAT(log.lines()[4], AllOf(HasSubstr("\"short\""), HasSubstr("expected 28 bytes, found 4 bytes")));
    EXPECT_THAT(log.lines()[6], AllOf(HasSubstr("stored as colour"), HasSubstr("read as bool")));

    // `save show` still lists them, saying what is wrong.
    for (const auto& e : store->entries())
        EXPECT_THAT(e.value, HasSubstr("unreadable")) << e.key;
}

// Keys sort by character code, so the capitals of FirstSave and GPS_num come before body; an order
// that ignored case would put body first. The keys are written in a different order, so insertion
// order cannot pass for sorting.
TEST_F(SaveStoreTest, EntriesAreSortedWithTheirText) {
    store->setPose("player", {{1, 2.5f, -3}, {0, 0.5f, 0, 1}});
    store->setInt("GPS_num", -2);
    store->setBool("FirstSave", true);
    store->setBool("body", false);
    const auto entries = store->entries();
    std::vector<std::string> lines;
    for (const auto& e : entries)
        lines.push_back(e.key + " " + e.type + " " + e.value);
    EXPECT_THAT(lines, ElementsAre("FirstSave bool true", "GPS_num int -2", "body bool false",
                                   "player pose position (1, 2.5, -3) rotation (0, 0.5, 0, 1)"));
}

// A checkpoint's worth of keys, each holding `n`.
void writeCheckpoint(SaveStore& s, int n) {
    // Four ints and 66 flags make 70 writes to 70 different keys. The row count and the commit
    // observer's count further down both rely on that number.
    for (int i = 0; i < 4; ++i)
        s.setInt("slot_" + std::to_string(i), n);
    // The flags are true for an odd `n` and false for an even one, so going from checkpoint 1 to 2
    // changes each flag as well as each slot, and a partly written checkpoint can be seen in any
    // key.
    for (int i = 0; i < 66; ++i)
        s.setBool("flag_" + std::to_string(i), n % 2 == 1);
}

TEST_F(SaveStoreTest, BatchLandsWholeAndIsInvisibleUntilCommitted) {
    // A second connection to the same file sees just what has been committed, which the store's
    // own reads cannot show.
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &reader, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // The statement is prepared and finalized on each call, so no read stays open between calls to
    // hold a lock against the commit or keep showing an old snapshot.
    auto othersSee = [&] {
        sqlite3_stmt* count = nullptr;
        sqlite3_prepare_v2(reader, "SELECT count(*) FROM entries", -1, &count, nullptr);
        sqlite3_step(count);
        const int n = sqlite3_column_int(count, 0);
        sqlite3_finalize(count);
        return n;
    };
    {
        SaveStore::Batch batch(*store);
        writeCheckpoint(*store, 1);
        EXPECT_EQ(store->getInt("slot_3"), 1) << "the batch reads its own writes";
        EXPECT_EQ(othersSee(), 0) << "another reader sees none of an open batch";
        EXPECT_TRUE(batch.commit());
    }
    EXPECT_EQ(othersSee(), 70);
    sqlite3_close(reader);

    // The function form opens the batch, runs the callback and commits when it returns normally;
    // true means the commit went through.
    EXPECT_TRUE(store->batch([](SaveStore& s) { writeCheckpoint(s, 2); }));
    store = reopen();
    EXPECT_EQ(store->getInt("slot_0"), 2);
    // Checkpoint 2 is even, so the last of the 66 flags has gone from true to false.
    EXPECT_EQ(store->getBool("flag_65"), false);
}

TEST_F(SaveStoreTest, BatchIsAllOrNothing) {
    store->batch([](SaveStore& s) { writeCheckpoint(s, 1); });
    // The state after checkpoint 1, with slots at 1 and flags true. Each failed batch below writes
    // checkpoint 2 and has to leave exactly this behind.
    const auto before = store->entries();
    // The sizes are compared first because the loop walks both lists by the same index. "extra" is
    // written only inside failing batches, so finding it would mean that one of them leaked.
    auto unchanged = [&](const char* how) {
        auto now = store->entries();
        ASSERT_EQ(now.size(), before.size()) << how;
        for (std::size_t i = 0; i < now.size(); ++i)
            EXPECT_EQ(now[i].value, before[i].value) << how << " " << now[i].key;
        EXPECT_FALSE(store->has("extra")) << how;
    };

    // The exception undoes the writes and still reaches the caller; batch() does not turn it into
    // a false result.
    EXPECT_THROW(store->batch([](SaveStore& s) {
        writeCheckpoint(s, 2);
        s.setBool("extra", true);
        throw std::runtime_error("the checkpoint code failed half way");
    }),
                 std::runtime_error);
    unchanged("after a throw");

    {
        // Leaving the scope without commit() rolls the batch back, and that covers removeAll() as
        // well as single writes.
        SaveStore::Batch abandoned(*store);
        writeCheckpoint(*store, 2);
        store->removeAll();
        store->setBool("extra", true);
    }
    unchanged("after a batch left without commit");

    {
        // An inner batch joins the outer; abandoning it dooms the whole checkpoint.
        SaveStore::Batch outer(*store);
        writeCheckpoint(*store, 2);
        {
            SaveStore::Batch inner(*store);
            store->setBool("extra", true);
        }
        EXPECT_FALSE(store->setInt("slot_0", 9)) << "writes after a failure are refused";
        // Refusal is reported through the result and not by an exception, so a caller that ignores
        // commit() would not learn that the checkpoint was lost.
        EXPECT_FALSE(outer.commit());
    }
    unchanged("after an abandoned inner batch");

    // The earlier checks went through the store that did the rollbacks; this one reads the file
    // afresh.
    store = reopen();
    unchanged("after reopening");
    // And the store is still fine for the next checkpoint.
    EXPECT_TRUE(store->batch([](SaveStore& s) {
        // An inner batch that does commit leaves the outer one free to succeed, the opposite of
        // the abandoned inner batch above.
        SaveStore::Batch inner(s);
        writeCheckpoint(s, 3);
        EXPECT_TRUE(inner.commit());
    }));
    EXPECT_EQ(store->getInt("slot_2"), 3);
}

TEST_F(SaveStoreTest, TheCommitObserverHearsEachCommittedCheckpointOnce) {
    std::vector<int> commits;
    // The observer refers to a local vector that dies before the fixture's store does, so it must
    // not be called after the test body ends. It is taken off again below.
    store->setCommitObserver([&](int writes) { commits.push_back(writes); });
    store->setInt("LastLevel", 1); // a write on its own is no checkpoint
    EXPECT_TRUE(store->batch([](SaveStore& s) { writeCheckpoint(s, 1); }));
    EXPECT_TRUE(store->batch([](SaveStore& s) {
        SaveStore::Batch inner(s); // joins the outer one: heard once, at the end
        // Setting and then removing a key leaves the table as it was but still counts as two
        // writes: the observer is told about operations, not about changed rows.
        s.setBool("extra", true);
        s.remove("extra");
        EXPECT_TRUE(inner.commit());
        EXPECT_TRUE(s.has("LastLevel"));
    }));
    EXPECT_TRUE(store->batch([](SaveStore& s) { EXPECT_TRUE(s.has("LastLevel")); })); // reads only
    {
        SaveStore::Batch abandoned(*store);
        store->setBool("extra", true);
    }
    EXPECT_THROW(store->batch([](SaveStore& s) {
        s.setBool("extra", true);
        throw std::runtime_error("half way");
    }),
                 std::runtime_error);
    // 70 comes from writeCheckpoint and 2 from the set and remove. The lone write, the batch that
    // only reads, the abandoned one and the one that threw add nothing.
    EXPECT_THAT(commits, ElementsAre(70, 2));

    // An empty function takes the observer off, so the next 70 writes leave the list at two.
    store->setCommitObserver({});
    EXPECT_TRUE(store->batch([](SaveStore& s) { writeCheckpoint(s, 2); }));
    EXPECT_EQ(commits.size(), 2u);
}

TEST(SaveStoreInMemory, WorksWithoutAFile) {
    auto store = SaveStore::openInMemory();
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->path().empty());
    store->setInt("LastLevel", 2);
    EXPECT_EQ(store->getInt("LastLevel"), 2);
    // The callback returns normally, yet its inner batch ends without a commit. That alone makes
    // batch() answer false and puts LastLevel back from 3 to 2, so rollback works the same without
    // a file.
    EXPECT_FALSE(store->batch([](SaveStore& s) {
        SaveStore::Batch inner(s);
        s.setInt("LastLevel", 3);
    }));
    EXPECT_EQ(store->getInt("LastLevel"), 2);
}

} // namespace
} // namespace gloam
