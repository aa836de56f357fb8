/*
 * Checks the order in which candidate content directories are tried: the command-line flag, the
 * environment, a place beside the executable, then the source tree. The first that exists is
 * chosen, and the report names where it came from. The main test removes one candidate after
 * another from real directories on disk, so its steps depend on their order.
 */
#include "platform/content/content_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace gloam {
namespace {

namespace fs = std::filesystem;

class ContentDirTest : public testing::Test {
  protected:
    void SetUp() override {
        // One directory per test: ctest runs them side by side.
        root_ = fs::path(GLOAM_TEST_BINARY_DIR) / "content_dir_test" /
                testing::UnitTest::GetInstance()->current_test_info()->name();
        // Clears what an aborted earlier run may have left, since a stale directory could win the
        // search.
        fs::remove_all(root_);
        fs::create_directories(root_ / "flag");
        fs::create_directories(root_ / "env");
        fs::create_directories(root_ / "install/bin");
        fs::create_directories(root_ / "install/share/gloam");
        fs::create_directories(root_ / "source");
    }
    void TearDown() override { fs::remove_all(root_); }

    // The values follow the member order of ContentDirSearch. The third is the path of the
    // executable, not a directory: install/bin/gloam leads to install/share/gloam.
    ContentDirSearch all() const {
        return {(root_ / "flag").string(), (root_ / "env").string(), root_ / "install/bin/gloam",
                root_ / "source"};
    }

    fs::path root_;
};

TEST_F(ContentDirTest, TheFirstThatExistsWinsInOrder) {
    ContentDirSearch s = all();
    EXPECT_EQ(chooseContentDir(s).dir, root_ / "flag");
    EXPECT_NE(chooseContentDir(s).report.find("(--data-dir)"), std::string::npos);

    s.dataDirFlag.clear();
    EXPECT_EQ(chooseContentDir(s).dir, root_ / "env");
    EXPECT_NE(chooseContentDir(s).report.find("(GLOAM_DATA_DIR)"), std::string::npos);

    // A path that is set but does not exist is passed over, and the report still mentions it.
    s.environment = (root_ / "nowhere").string();
    const ContentDirChoice beside = chooseContentDir(s);
    EXPECT_EQ(beside.dir, root_ / "install/share/gloam");
    EXPECT_NE(beside.report.find("(beside the executable)"), std::string::npos);
    EXPECT_NE(beside.report.find("nowhere (GLOAM_DATA_DIR) is not a directory"), std::string::npos)
        << beside.report;

    // The flag is empty and the environment path is missing by now, so this leaves only the source
    // tree.
    fs::remove_all(root_ / "install/share");
    const ContentDirChoice source = chooseContentDir(s);
    EXPECT_EQ(source.dir, root_ / "source");
    EXPECT_NE(source.report.find("(the source tree)"), std::string::npos);
}

TEST_F(ContentDirTest, NothingFoundSaysWhereItLooked) {
    // None of these paths is created, and the empty second entry stands for an unset environment
    // variable.
    ContentDirSearch s{(root_ / "a").string(), "", root_ / "b/gloam", root_ / "c"};
    const ContentDirChoice choice = chooseContentDir(s);
    EXPECT_FALSE(choice.found());
    EXPECT_NE(choice.report.find("no content directory found"), std::string::npos);
    EXPECT_NE(choice.report.find((root_ / "a").string()), std::string::npos);
    EXPECT_NE(choice.report.find((root_ / "c").string()), std::string::npos);
}

TEST(ContentDir, TheProcessFindsTheSourceContentOrItsOverride) {
    // The test runner points GLOAM_DATA_DIR at the source tree's content.
    const ContentDirChoice choice = findContentDir();
    ASSERT_TRUE(choice.found()) << choice.report;
    EXPECT_TRUE(fs::exists(choice.dir / "assets.json")) << choice.report;
}

} // namespace
} // namespace gloam
