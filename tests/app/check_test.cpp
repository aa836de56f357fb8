/*
 * Runs the content check on small sets of JSON files and compares the printed problems and the
 * exit code with what is expected. A component registered here gives the scenes and prefabs fields
 * of different kinds to fill in rightly or wrongly. The tests in memory start from one good set
 * and put bad versions over some of its files, so each reported problem comes from a replacement.
 * The last two tests go through the command itself, which reads a directory and prints to stdout,
 * so they have to capture that output.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "commands/check.h"
#include "commands/commands.h"
#include "platform/content/asset_catalogue.h"
#include "platform/content/content_files.h"
#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/notification.h"
#include "platform/core/reflection.h"
#include "platform/storage/storage_fixture.h"

namespace gloam {
namespace {

using ::testing::HasSubstr;

// Has a field for each kind of value these tests get wrong: a number, an object reference, an
// asset, a listener list, terms and a list with a least length. The JSON names it by the string it
// is registered under.
class CheckProbe : public Component {
  public:
    float volume = 1;
    ObjectRef next;
    const AudioClipDesc* clip = nullptr;
    Notification onRing;
    std::string line;               // a localization term
    std::vector<std::string> lines; // terms too
    std::vector<std::int32_t> steps; // read at fixed places
    void Ring() {}
};
// The initializer runs before main, so the type is known by name when the first test reads its
// JSON. The first test asserts the flag, since without the registration the good content would
// fail for an unknown type.
const bool registered = reflect<CheckProbe>("CheckProbe", [](TypeBuilder<CheckProbe>& t) {
    // term() and field() both take strings here, but a term is also looked up in the localization
    // files. atLeast(3) applies to the field named just before it, so it has to stay directly
    // after "steps".
    t.field("volume", &CheckProbe::volume)
        .field("next", &CheckProbe::next)
        .field("clip", &CheckProbe::clip)
        .field("onRing", &CheckProbe::onRing)
        .term("line", &CheckProbe::line)
        .term("lines", &CheckProbe::lines)
        .field("steps", &CheckProbe::steps)
        .atLeast(3)
        .op("Ring", &CheckProbe::Ring);
});

// Content that is all in order: one scene in the build list, one prefab it places.
std::vector<std::pair<std::string, std::string>> goodContent() {
    // References are written in both forms: "@Speaker" finds the child by its name, "@phone" the
    // placed prefab by its id. The empty entry in "lines" is no problem, and neither is leaving
    // "steps" out, though it has a least length.
    return {
        {"assets.json", R"({"audioClips": [{"name": "ring", "length": 2}]})"},
        {"build.json", R"({"scenes": ["hall"]})"},
        {"localization/strings.json",
         R"({"languages": ["en", "ru"], "terms": {"hi": {"en": "Hi", "ru": "Привет"}}})"},
        {"prefabs/phone.json", R"({"name": "Phone", "components": [
            {"type": "CheckProbe", "clip": "clip:ring", "onRing": [{"target": "@Speaker", "operation": "Ring"}]}],
            "children": [{"name": "Speaker", "components": [{"type": "CheckProbe"}]}]})"},
        {"scenes/hall.json", R"({"objects": [
            {"name": "Table", "id": "table", "components": [{"type": "CheckProbe", "next": "@phone", "line": "hi", "lines": ["hi", ""],
              "onRing": [{"target": "@table#CheckProbe", "operation": "Ring"}]}]},
            {"prefab": "prefabs/phone", "id": "phone"}]})"},
    };
}

ContentFiles filesOf(const std::vector<std::pair<std::string, std::string>>& content) {
    ContentFiles files;
    // Putting a name a second time replaces the earlier text, which is how the tests below turn
    // good files into bad ones.
    for (const auto& [name, text] : content)
        files.put(name, text);
    return files;
}

TEST(Check, GoodContentHasNoProblemsAndExitsZero) {
    ASSERT_TRUE(registered);
    std::ostringstream out;
    EXPECT_EQ(app::checkContentFiles(filesOf(goodContent()), out), 0) << out.str();
    EXPECT_EQ(out.str(), "gloam check: no problems (1 scene, 1 prefab)\n");
}

TEST(Check, EveryProblemIsPrintedWithItsPlaceAndTheExitCodeIsOne) {
    // assets.json is left as it was, so it still has the clip "ring" and the bad scene has to ask
    // for "bell" to go wrong.
    ContentFiles files = filesOf(goodContent());
    files.put("build.json", R"({"scenes": ["hall", "yard"]})");
    // The term keeps its English text but loses the Russian one, while "ru" is still among the
    // languages.
    files.put("localization/strings.json", R"({"languages": ["en", "ru"], "terms": {"hi": {"en": "Hi"}}})");
    files.put("prefabs/phone.json", R"({"name": "Phone", "components": [
        {"type": "CheckProbe", "onRing": [{"target": "@@x", "operation": "Ring"}]}]})");
    files.put("scenes/hall.json", R"({"objects": [
        {"name": "Table", "components": [{"type": "CheckProbe", "volume": "loud", "next": "@door", "clip": "clip:bell",
                                          "line": "bye", "lines": ["hi", "gone"]},
                                         {"type": "Zaloopaa"}]}]})");
    std::ostringstream out;
    EXPECT_EQ(app::checkContentFiles(files, out), 1);
    const std::string printed = out.str();
    EXPECT_THAT(printed,
                HasSubstr("build.json: $.scenes[1]: scene 1 \"yard\": scenes/yard.json not found\n"));
    EXPECT_THAT(printed, HasSubstr("localization/strings.json: $.terms.hi: "));
    // The prefab's listener targets plain text, not an object.
    EXPECT_THAT(printed,
                HasSubstr("prefabs/phone.json: $.components[0].onRing[0].target: expected a reference "
                          "\"@id\" or \"@id#Type\", got \"@@x\"\n"));
    // Shared start of the scene's messages; each expectation below adds the component's index and
    // the field.
    const char* hall = "scenes/hall.json: $.objects[0].components";
    EXPECT_THAT(printed, HasSubstr(cat(hall, "[0].volume: expected a number, got \"loud\"\n")));
    EXPECT_THAT(printed, HasSubstr(cat(hall, "[0].next: no object with id or name \"door\"\n")));
    EXPECT_THAT(printed, HasSubstr(cat(hall, "[0].clip: no audio clip \"bell\" in assets.json\n")));
    EXPECT_THAT(printed, HasSubstr(cat(hall, "[1].type: unknown component type Zaloopaa\n")));
    // A term with no text would show the player the bare term.
    EXPECT_THAT(printed, HasSubstr(cat(hall, "[0].line: unknown term \"bye\" (no text for it in localization/)\n")));
    EXPECT_THAT(printed, HasSubstr(cat(hall, "[0].lines[1]: unknown term \"gone\"")));
    // Each problem once, though the reference checks and the binder both see the bad references.
    EXPECT_EQ(printed.find("\"door\""), printed.rfind("\"door\""));
    // One problem each in the build list, the texts and the prefab, and six in the scene: volume,
    // next, clip, line, lines[1] and the unknown type. The missing yard scene counts as a problem
    // but not as a scene.
    EXPECT_THAT(printed, ::testing::EndsWith("gloam check: 9 problems in 4 files (1 scene, 1 prefab)\n"));
}

TEST(Check, AListReadAtFixedPlacesIsReportedWhenShortInScenesAndPrefabs) {
    ContentFiles files = filesOf(goodContent());
    files.put("prefabs/phone.json", R"({"name": "Phone", "components": [{"type": "CheckProbe", "steps": [1, 2]}]})");
    // Three lengths around the limit: Table has exactly 3 entries and passes, Chair has an empty
    // list and is reported with 0, and the prefab's own file has 2.
    files.put("scenes/hall.json", R"({"objects": [
        {"name": "Table", "components": [{"type": "CheckProbe", "steps": [1, 2, 3]}]},
        {"name": "Chair", "components": [{"type": "CheckProbe", "steps": []}]},
        {"prefab": "prefabs/phone"}]})");
    std::ostringstream out;
    EXPECT_EQ(app::checkContentFiles(files, out), 1);
    const std::string printed = out.str();
    EXPECT_THAT(printed, HasSubstr("prefabs/phone.json: $.components[0].steps: expected at least 3 entries, got 2\n"));
    EXPECT_THAT(printed,
                HasSubstr("scenes/hall.json: $.objects[1].components[0].steps: expected at least 3 entries, got 0\n"));
    // The prefab's path starts at $.components, so "objects[0]" could come from Table alone.
    EXPECT_EQ(printed.find("objects[0]"), std::string::npos) << "three steps are enough";
}

TEST(Check, TheCommandReadsTheContentDirectoryItIsGiven) {
    gloam::testing::ScratchDir dir;
    for (const auto& [name, text] : goodContent()) {
        // Opening a file for writing does not create its folders, so "scenes" and the others have
        // to exist first.
        std::filesystem::create_directories((dir.path() / name).parent_path());
        // The stream is a temporary: it is flushed and closed at the end of the statement, before
        // the command reads the file.
        std::ofstream(dir.path() / name) << text;
    }
    app::CheckOptions options;
    options.global.dataDir = dir.path().string();
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(app::runCheck(options), 0);
    EXPECT_THAT(::testing::internal::GetCapturedStdout(), HasSubstr("no problems"));

    // The new scene is not in build.json, yet it is checked: scenes are found in the directory and
    // not just through the build list. Its layer 40 lies above the highest allowed, 31.
    std::ofstream(dir.path() / "scenes/cellar.json") << R"({"objects": [{"name": "Crate", "layer": 40}]})";
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(app::runCheck(options), 1);
    EXPECT_THAT(
        ::testing::internal::GetCapturedStdout(),
        HasSubstr("scenes/cellar.json: $.objects[0].layer: expected an integer from 0 to 31, got 40"));
}

TEST(Check, TheRepositorysContentIsClean) {
    app::CheckOptions options;
    options.global.dataDir = GLOAM_SOURCE_CONTENT_DIR;
    ::testing::internal::CaptureStdout();
    const int code = app::runCheck(options);
    // The capture is ended before the expectation, so that a failure can show the problems found.
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0) << printed;
}

} // namespace
} // namespace gloam
