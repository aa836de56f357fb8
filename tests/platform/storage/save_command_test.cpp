// `gloam save show` and `gloam save clear`, run as a person at a terminal would.

#include "platform/storage/save_store.h"
#include "save_command.h"
#include "storage_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sstream>

namespace gloam {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using testing::LogCatcher;
using ::testing::Not;
using testing::ScratchDir;

// Runs the command in-process, with string streams standing in for the terminal. The save folder
// lies inside a scratch directory and does not exist until something opens a store there, which is
// what the "creates nothing" tests rely on.
class SaveCommandTest : public ::testing::Test {
  protected:
    // Runs `gloam save ARGS --save-dir DIR` with `answer` typed in.
    int run(std::vector<std::string> args, const std::string& answer = "") {
        args.push_back("--save-dir");
        args.push_back(folder.string());
        std::istringstream in(answer);
        // Emptied before each run, so a test reads the text of its latest run alone.
        output.str("");
        return app::runSaveCommand(args, in, output);
    }
    // Writes three keys of three types, the source of the 3 in the expected texts. The store
    // closes on return, so the command opens the file afresh.
    void saveSomething() {
        auto store = SaveStore::open(file);
        ASSERT_TRUE(store);
        store->setPose("player", {{1, 0.5f, -2}, {0, 0, 0, 1}});
        store->setInt("LastLevel", 3);
        store->setBool("FirstSave", false);
    }
    // Gives 0 for an empty store and also for one that cannot be opened. Opening creates a missing
    // store, so don't call this before checking that nothing was created.
    std::size_t savedKeys() {
        auto store = SaveStore::open(file);
        return store ? store->entries().size() : 0;
    }

    // The order of these members matters: folder is built from dir, and file from folder.
    ScratchDir dir;
    std::filesystem::path folder = dir / "saves";
    std::filesystem::path file = folder / "save.db";
    std::ostringstream output;
    LogCatcher log;
};

TEST_F(SaveCommandTest, ShowListsKeysSortedWithTypesAndValues) {
    saveSomething();
    EXPECT_EQ(run({"show"}), 0);
    // The keys were saved in the reverse of this order. Columns are padded to their longest entry,
    // so "player" is filled up to the nine letters of "FirstSave" and "int" to the four of "bool".
    EXPECT_EQ(output.str(), "Save store: " + file.string() +
                                "\n"
                                "3 keys:\n"
                                "  FirstSave  bool  false\n"
                                "  LastLevel  int   3\n"
                                "  player     pose  position (1, 0.5, -2) rotation (0, 0, 0, 1)\n");
}

TEST_F(SaveCommandTest, ShowWithoutASaveCreatesNothing) {
    EXPECT_EQ(run({"show"}), 0);
    EXPECT_THAT(output.str(), AllOf(HasSubstr(file.string()), HasSubstr("no saved game")));
    // Not even the folder may appear, let alone the database.
    EXPECT_FALSE(std::filesystem::exists(folder));

    saveSomething();
    // Clearing leaves a store without keys, and show must treat that like having no save at all.
    ASSERT_EQ(run({"clear", "--yes"}), 0);
    EXPECT_EQ(run({"show"}), 0);
    EXPECT_THAT(output.str(), HasSubstr("no saved game"));
}

TEST_F(SaveCommandTest, ClearAsksFirst) {
    struct Case {
        const char* answer;
        bool deletes;
    };
    // Just y and yes agree, with case and surrounding spaces ignored. The empty string means the
    // input ended without a line, and that counts as no.
    const Case cases[] = {{"n\n", false},    {"\n", false}, {"", false},
                          {"nope\n", false}, {"y\n", true}, {" YES \n", true}};
    for (const Case& c : cases) {
        // Saved again for each case because an agreeing answer empties the store. Writing the same
        // three keys over existing ones keeps the count at 3.
        saveSomething();
        // Declining is a normal outcome, so it also exits with 0.
        EXPECT_EQ(run({"clear"}, c.answer), 0) << c.answer;
        EXPECT_THAT(output.str(), HasSubstr("Delete every saved key in " + file.string() + "? [y/N]"))
            << c.answer;
        EXPECT_EQ(savedKeys(), c.deletes ? 0u : 3u) << "answer '" << c.answer << "'";
        EXPECT_THAT(output.str(), HasSubstr(c.deletes ? "Deleted 3 saved keys" : "Nothing deleted"))
            << c.answer;
    }
}

TEST_F(SaveCommandTest, ClearWithYesDoesNotAsk) {
    saveSomething();
    // The typed "n" would stop the deletion if it were read, so an empty store afterwards shows
    // that the answer was ignored.
    EXPECT_EQ(run({"clear", "--yes"}, "n\n"), 0);
    EXPECT_THAT(output.str(),
                AllOf(Not(HasSubstr("[y/N]")), HasSubstr("Deleted 3 saved keys from " + file.string())));
    EXPECT_EQ(savedKeys(), 0u);
}

TEST_F(SaveCommandTest, ClearWithoutASaveCreatesNothingAndAsksNothing) {
    EXPECT_EQ(run({"clear", "--yes"}), 0);
    EXPECT_THAT(output.str(), HasSubstr("no saved game"));
    EXPECT_FALSE(std::filesystem::exists(folder));

    // The temporary store closes at the end of this statement and leaves a file without keys, so
    // clear finds a store but has nothing to ask about.
    ASSERT_TRUE(SaveStore::open(file));
    EXPECT_EQ(run({"clear"}), 0);
    EXPECT_THAT(output.str(), AllOf(HasSubstr("nothing to delete"), Not(HasSubstr("[y/N]"))));
}

TEST_F(SaveCommandTest, BadArgumentsGiveUsageAndExitCode2) {
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{}, "say show or clear"},
        {{"frobnicate"}, "unknown argument 'frobnicate'"},
        {{"show", "--bogus"}, "unknown argument '--bogus'"},
        {{"show", "--yes"}, "--yes goes with clear only"},
        {{"show", "clear"}, "not both"},
    };
    for (const auto& [args, complaint] : cases) {
        std::istringstream in;
        output.str("");
        // Called directly because run() would append a --save-dir of its own to the arguments
        // being tested.
        EXPECT_EQ(app::runSaveCommand(args, in, output), 2) << complaint;
        EXPECT_THAT(output.str(), AllOf(HasSubstr(complaint), HasSubstr("usage: gloam save show")))
            << complaint;
    }
    std::istringstream in;
    output.str("");
    // The flag must come last with no value after it; through run(), it would take the appended
    // "--save-dir" as its folder.
    EXPECT_EQ(app::runSaveCommand({"show", "--save-dir"}, in, output), 2);
    EXPECT_THAT(output.str(), HasSubstr("--save-dir needs a folder"));
    EXPECT_EQ(app::runSaveCommand({"--help"}, in, output), 0);
}

TEST_F(SaveCommandTest, StoreFromANewerVersionIsExitCode1AndKept) {
    saveSomething();
    sqlite3* db = nullptr;
    // Goes through SQLite itself to stamp the file with a format number above the 1 that the store
    // writes.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version = 9", nullptr, nullptr, nullptr), SQLITE_OK);
    // Closing the last connection moves SQLite's write-ahead log into the main file, so the bytes
    // read next include the new version number.
    sqlite3_close(db);
    const std::string bytes = testing::readBytes(file);

    EXPECT_EQ(run({"show"}), 1);
    EXPECT_THAT(output.str(), AllOf(HasSubstr(file.string()), HasSubstr("newer version")));
    EXPECT_EQ(run({"clear", "--yes"}), 1);
    EXPECT_THAT(output.str(), AllOf(HasSubstr("newer version"), Not(HasSubstr("Deleted"))));
    // Even clear with --yes must leave a store it does not understand byte for byte as it was.
    EXPECT_EQ(testing::readBytes(file), bytes);
}

} // namespace
} // namespace gloam
