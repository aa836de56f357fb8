/*
 * Reads the ordered list of scenes and checks that a scene's position is its index, in both
 * directions. Parsing judges only the text of the list. Whether the scene files exist is a
 * separate question, put to missingScenes with a ContentFiles to look in.
 */
#include "platform/content/build_list.h"

#include <gtest/gtest.h>

namespace gloam {
namespace {

TEST(BuildList, IndicesAndNamesMapBothWays) {
    ContentErrors errors;
    const BuildList list = BuildList::parse(
        R"({"scenes": ["menu", "level1", "level2", "level3", "level4", "drive"]})", "build.json", errors);
    ASSERT_TRUE(errors.empty()) << errors.toString();
    ASSERT_EQ(list.count(), 6);
    EXPECT_EQ(list.name(0), "menu");
    EXPECT_EQ(list.name(4), "level4");
    EXPECT_EQ(list.name(5), "drive");
    // An index past either end gives an empty name, and an unknown name gives -1 below, so callers
    // can test the result without checking the range first.
    EXPECT_EQ(list.name(6), "");
    EXPECT_EQ(list.name(-1), "");
    EXPECT_EQ(list.index("level2"), 2);
    EXPECT_EQ(list.index("cellar"), -1);
    EXPECT_EQ(sceneFile("level2"), "scenes/level2.json");
}

TEST(BuildList, TheRepositoryListNamesOnlyScenesThatExist) {
    const ContentFiles files(GLOAM_SOURCE_CONTENT_DIR);
    ContentErrors errors;
    const BuildList list = BuildList::load(files, errors);
    ASSERT_TRUE(errors.empty()) << errors.toString();
    EXPECT_TRUE(list.missingScenes(files).empty());
}

TEST(BuildList, MissingSceneFilesAreForTheCheckerNotTheLoader) {
    // Starts with no directory, and put supplies the one file by hand, so "level1" is sure to be
    // missing.
    ContentFiles files;
    files.put("scenes/menu.json", "{\"objects\": []}");
    ContentErrors errors;
    const BuildList list = BuildList::parse(R"({"scenes": ["menu", "level1"]})", "build.json", errors);
    EXPECT_TRUE(errors.empty());
    const std::vector<ContentError> missing = list.missingScenes(files);
    ASSERT_EQ(missing.size(), 1u);
    // The missing scene is reported against its entry in build.json, with its index and the file
    // that was looked for.
    EXPECT_EQ(missing[0].toString(),
              "build.json: $.scenes[1]: scene 1 \"level1\": scenes/level1.json not found");
}

TEST(BuildList, BadEntriesAreReported) {
    struct Case {
        const char* json;
        const char* path;
        const char* message;
    };
    const Case cases[] = {
        {R"({"scenes": ["menu", "menu"]})", "$.scenes[1]", "scene \"menu\" is already index 0"},
        {R"({"scenes": ["menu", 1]})", "$.scenes[1]", "expected a non-empty string, got 1"},
        {R"({"scenes": ["../etc/passwd"]})", "$.scenes[0]",
         "expected a scene name like \"level1\" (a file in scenes/ without .json), got \"../etc/passwd\""},
        {R"({"scene": []})", "$", "missing field \"scenes\""},
    };
    // Each case gets a fresh error list, since element 0 would otherwise still belong to an
    // earlier case.
    for (const Case& c : cases) {
        ContentErrors errors;
        const BuildList list = BuildList::parse(c.json, "build.json", errors);
        ASSERT_FALSE(errors.empty()) << c.json;
        EXPECT_EQ(errors.list()[0].path, c.path) << c.json;
        EXPECT_EQ(errors.list()[0].message, c.message) << c.json;
    }
    // A bad entry keeps its place, so the scenes after it keep their indices.
    ContentErrors errors;
    EXPECT_EQ(BuildList::parse(R"({"scenes": ["menu", 7, "level2"]})", "build.json", errors).index("level2"),
              2);
}

} // namespace
} // namespace gloam
