// Reading scenario files: every action's line with its arguments, and the messages for lines
// that are wrong, each naming the file and the line.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "runner/action_table.h"
#include "runner/scenario.h"

namespace gloam::app {
namespace {

using ::testing::HasSubstr;

// Parses each line as a scenario of its own and turns the arguments back into "name=value" texts,
// so one table can check numbers, paths, keys and quoted texts alike.
TEST(ScenarioParse, EachActionReadsItsArguments) {
    struct Case {
        const char* line;
        const char* action;
        // The expected arguments as "name=value", split by spaces; empty for an action that takes
        // none.
        std::string args;
    };
    // Besides plain lines, the rows cover a leading '@' that is dropped from a path, optional
    // parts left out ("drag 90" has no pixels), '#' as a comment outside quotes but as text inside
    // them, and tabs and spaces around a line.
    const std::vector<Case> cases = {
        {"load 3", "load", "scene=3"},
        {"load level1", "load", "scene=level1"},
        {"wait 2.5", "wait", "seconds=2.5"},
        {"stick 0 1 for 2", "stick", "x=0 y=1 seconds=2"},
        {"look -0.5 0.25 for 1", "look", "dx=-0.5 dy=0.25 seconds=1"},
        {"look at @Canvas/Lamp", "look at", "target=Canvas/Lamp"},
        {"walk to @Key within 1.2", "walk to", "target=Key metres=1.2"},
        {"walk to Cellar/Key", "walk to", "target=Cellar/Key"},
        {"tap @Canvas/Pause/Resume", "tap", "button=Canvas/Pause/Resume"},
        {"hold Canvas/Sprint for 1.5", "hold", "button=Canvas/Sprint seconds=1.5"},
        {"press @Safe/Dial", "press", "target=Safe/Dial"},
        {"drag -45 radius 80", "drag", "degrees=-45 pixels=80"},
        {"drag 90", "drag", "degrees=90"},
        {"release", "release", ""},
        {"tilt 0 -0.5 -1", "tilt", "x=0 y=-0.5 z=-1"},
        {"key Escape", "key", "key=Escape"},
        {"expect text \"Find the key\"  # the first subtitle", "expect text", "text=Find the key"},
        {"expect text \"say \\\"hi\\\" # still text\"", "expect text", "text=say \"hi\" # still text"},
        {"expect text Paused", "expect text", "text=Paused"},
        {"expect active Canvas/DeathPanel", "expect active", "target=Canvas/DeathPanel"},
        {"expect inactive @Key", "expect inactive", "target=Key"},
        {"expect gone @Key", "expect gone", "target=Key"},
        {"expect flag Door_1 true", "expect flag", "name=Door_1 value=true"},
        {"expect flag GPS_num 3", "expect flag", "name=GPS_num value=3"},
        {"expect saved player", "expect saved", "key=player"},
        {"expect saved LastLevel 2", "expect saved", "key=LastLevel value=2"},
        {"expect unsaved FirstSave", "expect unsaved", "key=FirstSave"},
        {"expect scene 1", "expect scene", "scene=1"},
        {"expect alive", "expect alive", ""},
        {"  expect dead\t# at last", "expect dead", ""},
    };
    // Only arguments named here are looked up. An action with a new argument name needs it added,
    // or an unexpected value under that name would go unnoticed.
    const char* names[] = {"scene",  "seconds", "x",       "y",      "z",   "dx",   "dy",   "target",
                           "metres", "button",  "degrees", "pixels", "key", "text", "name", "value"};
    for (const Case& c : cases) {
        const ScenarioParse parsed = parseScenario(c.line, "walk.txt");
        // The message after << is evaluated only when the check fails, so errors[0] is not touched
        // for a line that parsed.
        ASSERT_TRUE(parsed.ok()) << c.line << ": " << parsed.errors[0].toString();
        // Must stop here on a wrong count, since the first action is indexed next.
        ASSERT_EQ(parsed.scenario.actions.size(), 1u) << c.line;
        const Action& a = parsed.scenario.actions[0];
        EXPECT_EQ(a.type->name, c.action) << c.line;
        std::vector<std::string> got;
        for (const char* n : names)
            if (a.args.has(n)) got.push_back(cat(n, "=", a.args.text(n)));
        std::vector<std::string> want;
        std::istringstream words(c.args);
        for (std::string w; words >> w;)
            want.push_back(w);
        // "text=Find the key" is one argument with spaces in it.
        if (!want.empty() && want[0].starts_with("text=")) want = {c.args};
        // The two lists come in different orders: for "stick 0 1 for 2" `got` follows `names` and
        // starts with seconds=2, while `want` starts with x=0. Sorting leaves only the contents to
        // compare.
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want) << c.line;
    }
}

// The same stored arguments are read through the typed getters. A scene may be an index or a name,
// and number() must tell them apart: -1 for a name, which differs from the -5 passed in.
TEST(ScenarioParse, NumbersAndScenesAreReadAsTheyAreMeant) {
    const ScenarioParse parsed = parseScenario("load 3\nload level1\nwalk to Key within 1.25\n", "s.txt");
    ASSERT_TRUE(parsed.ok());
    const auto& a = parsed.scenario.actions;
    EXPECT_EQ(a[0].args.number("scene", -5), 3);  // an index
    EXPECT_EQ(a[1].args.number("scene", -5), -1); // a name
    EXPECT_FLOAT_EQ(a[2].args.real("metres"), 1.25f);
    EXPECT_FALSE(a[2].args.has("pixels"));
}

TEST(ScenarioParse, BadLinesSayWhatIsWrongWithFileAndLine) {
    struct Case {
        const char* line;
        // A part of the error's text, not always all of it, so that a row can leave out a long
        // tail such as the list of keys.
        const char* message;
    };
    // The rows go wrong in different places: an unknown action, a missing or wrong word, a value
    // out of range or of the wrong kind, something left over at the end, and bad quotes. An
    // optional part, once begun, has to be finished: "within" alone is an error though "walk to
    // @Key" is not.
    const std::vector<Case> cases = {
        {"jump", "walk.txt:1: unknown action 'jump'"},
        {"expect colour red", "walk.txt:1: unknown action 'expect colour' (after 'expect' comes one of: "
                              "text, active, inactive, gone, "
                              "flag, saved, unsaved, scene, alive, dead)"},
        {"stick 1", "walk.txt:1: stick: missing <y> for <seconds> (stick <x> <y> for <seconds>)"},
        {"stick 1 0", "walk.txt:1: stick: missing 'for <seconds>' (stick <x> <y> for <seconds>)"},
        {"stick 1 0 during 2",
         "walk.txt:1: stick: expected 'for', got 'during' (stick <x> <y> for <seconds>)"},
        {"stick 2 0 for 1",
         "walk.txt:1: stick: <x> should be from -1 to 1 (a stick's full push is 1), got 2"},
        {"wait -1", "walk.txt:1: wait: <seconds> should be 0 seconds or more, got -1 (wait <seconds>)"},
        {"wait soon", "walk.txt:1: wait: <seconds> should be a number, got 'soon' (wait <seconds>)"},
        {"walk to @Key within 0", "walk.txt:1: walk to: <metres> should be above 0, got 0"},
        {"walk to @Key within", "walk.txt:1: walk to: missing <metres> (walk to <target> [within <metres>])"},
        {"walk to @", "walk.txt:1: walk to: <target> should be an object's path of names such as "
                      "@Canvas/Pause/Resume, got '@'"},
        {"tap Canvas//Play", "<button> should be an object's path of names"},
        {"key Jump", "walk.txt:1: key: unknown key 'Jump' (keys are A to Z"},
        {"expect flag Door_1 yes", "<value> should be true, false or a whole number, got 'yes'"},
        {"release now", "walk.txt:1: release: unexpected 'now' at the end (release)"},
        {"expect text \"open", "walk.txt:1: a text in quotes is not closed"},
        {"expect text say\"hi\"", "walk.txt:1: a '\"' inside the word 'say'"},
        {"load -1", "walk.txt:1: load: <scene> should be a build index of 0 or more, got -1"},
        {"\"wait\" 1", "walk.txt:1: unknown action 'wait'"}, // a quoted word is a text, never an action
    };
    for (const Case& c : cases) {
        const ScenarioParse parsed = parseScenario(c.line, "walk.txt");
        // One bad line gives exactly one error: "stick 1" lacks both <y> and <seconds> but is
        // reported once.
        ASSERT_EQ(parsed.errors.size(), 1u) << c.line;
        EXPECT_THAT(parsed.errors[0].toString(), HasSubstr(c.message)) << c.line;
        // A line with an error must leave no half-read action behind for a runner to carry out.
        EXPECT_TRUE(parsed.scenario.actions.empty()) << c.line;
    }
}

TEST(ScenarioParse, EveryBadLineOfAFileIsReportedAndTheRestIsKept) {
    const ScenarioParse parsed = parseScenario("# a walk\n"
                                               "load level1\n"
                                               "jump\n"
                                               "\n"
                                               "   # waiting\n"
                                               "wait 1   # a second\n"
                                               "stick 1\n"
                                               "expect alive",
                                               "walk.txt");
    ASSERT_EQ(parsed.errors.size(), 2u);
    EXPECT_EQ(parsed.errors[0].toString(), "walk.txt:3: unknown action 'jump'");
    EXPECT_EQ(parsed.errors[1].line, 7);
    ASSERT_EQ(parsed.scenario.actions.size(), 3u);
    EXPECT_EQ(parsed.scenario.actions[0].line, 2);
    EXPECT_EQ(parsed.scenario.actions[1].line, 6);
    // The source kept for messages has lost its comment and the spaces before it.
    EXPECT_EQ(parsed.scenario.actions[1].source, "wait 1");
    // The last line has no newline after it and is read all the same.
    EXPECT_EQ(parsed.scenario.actions[2].line, 8);
    EXPECT_EQ(parsed.scenario.where(parsed.scenario.actions[2]), "walk.txt:8");
}

// Every row of the table can be written as its usage says and is read back as itself: a row
// with a broken syntax, or one shadowed by another row's name, fails here.
TEST(ScenarioParse, EveryActionOfTheTableParsesFromItsOwnUsage) {
    for (const ActionType& type : actionTypes()) {
        std::string line(type.name);
        std::string syntax(type.syntax);
        // Placeholders become sample values of their type; brackets go (optional parts are written).
        std::size_t at = 0;
        // Each turn replaces the first '<...>' left. The loop ends because no sample contains a
        // '<'; a new sample must keep to that.
        while ((at = syntax.find('<')) != std::string::npos) {
            const std::size_t end = syntax.find('>', at);
            const std::string inner = syntax.substr(at + 1, end - at - 1);
            // A placeholder is "name:kind" or just "kind". Without a colon find() gives npos, and
            // npos + 1 wraps round to 0, so the whole of `inner` is taken as the kind.
            const std::string kind = inner.substr(inner.find(':') + 1);
            // Any other kind is taken for a number. 0.5 fits the limits seen in the bad lines
            // above: from -1 to 1, 0 or more, and above 0.
            const std::string sample = kind == "object"                    ? "@Canvas/Button"
                                       : kind == "key"                     ? "Space"
                                       : kind == "flag"                    ? "true"
                                       : kind == "text"                    ? "\"a text\""
                                       : kind == "word" || kind == "scene" ? "level1"
                                                                           : "0.5";
            syntax.replace(at, end - at + 1, sample);
        }
        // Only the brackets go, not what they hold: "[within 0.5]" becomes "within 0.5", so the
        // optional parts are parsed too.
        std::erase(syntax, '[');
        std::erase(syntax, ']');
        // An action without arguments has an empty syntax and is written as its name alone.
        if (!syntax.empty()) line += " " + syntax;
        const ScenarioParse parsed = parseScenario(line, "table.txt");
        ASSERT_TRUE(parsed.ok()) << line << ": " << parsed.errors[0].toString();
        // Compares addresses, not names: the action must point at this very row. That relies on
        // actionTypes() giving the same objects at each call.
        EXPECT_EQ(parsed.scenario.actions.at(0).type, &type) << line;
        // A row that parses but has nothing to run would otherwise be noticed only when a scenario
        // used it.
        EXPECT_TRUE(type.run) << type.name;
    }
    const ActionType* walk = nullptr;
    for (const ActionType& type : actionTypes())
        if (type.name == "walk to") walk = &type;
    ASSERT_TRUE(walk);
    // The usage shown to people names each placeholder without its kind.
    EXPECT_EQ(usageOf(*walk), "walk to <target> [within <metres>]");
}

// Ties the README to the action table: an action added without a row in the documentation fails
// here.
TEST(ScenarioParse, TheFormatsDocumentationNamesEveryAction) {
    std::ifstream in(std::string(GLOAM_SOURCE_CONTENT_DIR) + "/scenarios/README.md");
    // Stops at a missing README, which would otherwise fail once for every action.
    ASSERT_TRUE(in);
    // The extra parentheses round the first iterator keep this from being read as the declaration
    // of a function.
    const std::string doc((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Looks for a table cell that opens with a backtick and the name. The closing backtick is left
    // out, as the cell may go on with arguments.
    for (const ActionType& type : actionTypes()) EXPECT_THAT(doc, HasSubstr(cat("| `", type.name))) << type.name;
}

// The first argument is the path to open, the second the name used in messages. With no line to
// blame, the error has the file's name but no line number.
TEST(ScenarioParse, AnUnreadableFileIsOneError) {
    const ScenarioParse parsed = loadScenario("/nonexistent/walk.txt", "walk.txt");
    ASSERT_EQ(parsed.errors.size(), 1u);
    EXPECT_EQ(parsed.errors[0].toString(), "walk.txt: cannot read the scenario file");
}

} // namespace
} // namespace gloam::app
