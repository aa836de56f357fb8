/*
 * Builds tables of translated texts from JSON, either from one text with parse or from a set of
 * content files with load, and looks terms up in them. A lookup tries the current language, then
 * the first language listed, and at last gives back the term itself. Faults in the JSON go to the
 * ContentErrors argument, but a term that lacks a translation is no such fault: the table lists
 * those through missing().
 */
#include "platform/content/localization_table.h"

#include <gtest/gtest.h>

namespace gloam {
namespace {

// "en" is listed first, so it is both the starting language and the one to fall back to. "only_en"
// has no Russian text on purpose.
constexpr const char* kStrings = R"({
  // a comment, as authors write them
  "languages": ["en", "ru"],
  "terms": {
    "door_locked": { "en": "It's locked.", "ru": "Заперто." },
    "0": { "en": "Nothing.", "ru": "Ничего." },
    "only_en": { "en": "Only English." }
  }
})";

TEST(LocalizationTable, SwitchesLanguageAndRefusesAnUnknownOne) {
    ContentErrors errors;
    LocalizationTable table = LocalizationTable::parse(kStrings, "localization/strings.json", errors);
    // The list is empty even though "only_en" has no "ru" text, because such gaps are left to
    // missing().
    ASSERT_TRUE(errors.empty()) << errors.toString();
    EXPECT_EQ(table.languages(), (std::vector<std::string>{"en", "ru"}));
    EXPECT_EQ(table.language(), "en");
    EXPECT_EQ(table.text("door_locked"), "It's locked.");
    EXPECT_EQ(table.text("0"), "Nothing.");

    EXPECT_TRUE(table.setLanguage("ru"));
    EXPECT_EQ(table.text("door_locked"), "Заперто.");
    EXPECT_FALSE(table.setLanguage("de"));
    // A refused language changes nothing: the table stays on "ru" and does not drop back to "en".
    EXPECT_EQ(table.language(), "ru");
    EXPECT_EQ(table.text("door_locked"), "Заперто.");
}

TEST(LocalizationTable, UnknownTermShowsItselfAndAMissingTextFallsBackToTheFirstLanguage) {
    ContentErrors errors;
    LocalizationTable table = LocalizationTable::parse(kStrings, "localization/strings.json", errors);
    table.setLanguage("ru");
    EXPECT_FALSE(table.hasTerm("id_30"));
    // The term comes back as its own text, so a wrong term shows up on screen by name and not as a
    // blank.
    EXPECT_EQ(table.text("id_30"), "id_30");
    EXPECT_EQ(table.text("only_en"), "Only English.");

    const std::vector<ContentError> missing = table.missing();
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].toString(),
              "localization/strings.json: $.terms.only_en: term \"only_en\" has no text in \"ru\"");
}

TEST(LocalizationTable, FilesJoinIntoOneTable) {
    ContentFiles files;
    files.put("localization/a_menu.json",
              R"({"languages": ["en", "ru"], "terms": {"play": {"en": "Play", "ru": "Играть"}}})");
    // "play" is written in both files, and this file does not list "ru" at all.
    files.put("localization/b_level1.json", R"({"languages": ["en"], "terms": {"note": {"en": "Run."},
                                                                            "play": {"en": "Again"}}})");
    ContentErrors errors;
    const LocalizationTable table = LocalizationTable::load(files, errors);
    // "play" counts once. The text from a_menu.json is kept and the later one is reported together
    // with the place of the first.
    EXPECT_EQ(table.termCount(), 2u);
    EXPECT_EQ(table.text("note"), "Run.");
    EXPECT_EQ(table.text("play"), "Play");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.list()[0].toString(), "localization/b_level1.json: $.terms.play: term \"play\" is also "
                                           "written in localization/a_menu.json at "
                                           "$.terms.play");
    // Gaps are judged by the languages of the joined table. "note" comes from a file that lists
    // "en" alone, yet it still counts as missing "ru".
    ASSERT_EQ(table.missing().size(), 1u);
    EXPECT_EQ(table.missing()[0].file, "localization/b_level1.json");
}

TEST(LocalizationTable, BrokenFilesNameThePlace) {
    struct Case {
        const char* json;
        const char* path;
        const char* message;
    };
    // Each text holds one fault, paired with the path and message of the first problem it must
    // give. The path goes as deep as the fault: "$" for a missing top-level field, "$.terms.a.en"
    // for one bad text.
    const Case cases[] = {
        {R"({"terms": {}})", "$", "missing field \"languages\""},
        {R"({"languages": ["en"], "terms": {"a": {"en": 3}}})", "$.terms.a.en", "expected a string, got 3"},
        {R"({"languages": ["en"], "terms": {"a": {"de": "Hallo"}}})", "$.terms.a.de",
         "language \"de\" is not in this file's \"languages\""},
        {R"({"languages": ["en", "en"], "terms": {}})", "$.languages[1]", "language \"en\" listed twice"},
        {R"({"languages": ["en"], "terms": {"door.locked": "x"}})", "$.terms[\"door.locked\"]",
         "expected an object, got \"x\""},
        {R"({"languages": ["en"], "terms": {}, "term": {}})", "$.term", "unknown field \"term\""},
    };
    for (const Case& c : cases) {
        ContentErrors errors;
        LocalizationTable::parse(c.json, "localization/strings.json", errors);
        ASSERT_FALSE(errors.empty()) << c.json;
        EXPECT_EQ(errors.list()[0].path, c.path) << c.json;
        EXPECT_EQ(errors.list()[0].message, c.message) << c.json;
    }
}

TEST(LocalizationTable, TheRepositoryStringsHaveEveryLanguage) {
    ContentErrors errors;
    // This reads the real content directory, so adding a term in one language without the other
    // makes this test fail.
    const LocalizationTable table = LocalizationTable::load(ContentFiles(GLOAM_SOURCE_CONTENT_DIR), errors);
    EXPECT_TRUE(errors.empty()) << errors.toString();
    EXPECT_TRUE(table.missing().empty());
    EXPECT_EQ(table.languages(), (std::vector<std::string>{"en", "ru"}));
    EXPECT_TRUE(table.hasTerm("door_locked"));
}

} // namespace
} // namespace gloam
