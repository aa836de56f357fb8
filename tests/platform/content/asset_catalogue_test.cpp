/*
 * Turns catalogue JSON into an AssetCatalogue and checks both the values that come out and the
 * faults that are reported. Input comes either from the repository's own content directory or from
 * literals held in the tests. Load and parse put their problems in a ContentErrors passed in by
 * the test, so the tests for good input first demand that it is empty and only then look assets up
 * by name. Faulty input goes through a table of small documents, where the first error must match
 * in file, path and message. The last test shows that a catalogue with errors still holds what
 * could be read.
 */
#include "platform/content/asset_catalogue.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <string>

namespace gloam {
namespace {

// The directory is a macro supplied by the build, so the test that uses this reads real content
// from disk, whatever directory it is started from.
ContentFiles repositoryContent() {
    return ContentFiles(GLOAM_SOURCE_CONTENT_DIR);
}

// The expected values mirror entries in the repository's catalogue, so a change to one of those
// assets has to be made here too. Lookups return pointers that are null for an unknown name. Where
// a pointer is tested with ASSERT_NE, that ends the test before the lines below could dereference
// null, which EXPECT_NE would not do.
TEST(AssetCatalogue, TheRepositoryCatalogueReadsIntoItsValues) {
    ContentErrors errors;
    const AssetCatalogue assets = AssetCatalogue::load(repositoryContent(), errors);
    // Stops here and prints the whole error list, because values read from a catalogue that loaded
    // with errors would only produce confusing follow-on failures.
    ASSERT_TRUE(errors.empty()) << errors.toString();

    ASSERT_NE(assets.clip("footstep"), nullptr);
    EXPECT_FLOAT_EQ(assets.clip("footstep")->length, 0.42f);
    // One letter more than the clip found above. The lookup matches the full name, and a miss is a
    // plain null result.
    EXPECT_EQ(assets.clip("footsteps"), nullptr);

    const MaterialDesc* blood = assets.material("blood_decal");
    ASSERT_NE(blood, nullptr);
    EXPECT_EQ(blood->color, Color(0.45f, 0.02f, 0.02f, 0.85f));
    EXPECT_EQ(blood->renderQueue, 3000);
    EXPECT_FALSE(assets.material("rusted_metal")->renderQueue);
    // A colour may also be written as "#rrggbb", with each pair of hex digits divided by 255. Here
    // 0x8a is 138, and 138 / 255 is about 0.541. The division is not exact in floating point,
    // hence the tolerance.
    EXPECT_NEAR(assets.material("wet_plaster")->color.r, 0x8a / 255.0f, 1e-6);

    EXPECT_EQ(assets.mesh("lamp_post")->shape, MeshShape::Cylinder);
    EXPECT_EQ(assets.mesh("lamp_post")->size, Vec3(0.2f, 4, 0.2f));
    const MeshDesc* ramp = assets.mesh("cellar_ramp");
    ASSERT_NE(ramp, nullptr);
    EXPECT_EQ(ramp->shape, MeshShape::Triangles);
    // Four vertices make 0 to 3 the valid indices, and the two triangles share corners instead of
    // repeating them. The array comparison below is sensitive to order, so it also fails if the
    // same three corners come out in another sequence.
    EXPECT_EQ(ramp->vertices.size(), 4u);
    ASSERT_EQ(ramp->triangles.size(), 2u);
    EXPECT_EQ(ramp->triangles[1], (std::array<int, 3>{0, 3, 2}));

    const AnimationClipDesc* door = assets.animation("door_open");
    ASSERT_NE(door, nullptr);
    EXPECT_FLOAT_EQ(door->length, 1.2f);
    EXPECT_FALSE(door->loop);
    ASSERT_EQ(door->tracks.size(), 1u);
    EXPECT_EQ(door->tracks[0].target, "Hinge");
    EXPECT_EQ(door->tracks[0].property, TrackProperty::Rotation);
    ASSERT_EQ(door->tracks[0].keys.size(), 2u);
    // std::get throws when the variant holds another type, so this line checks that a rotation key
    // is stored as a Vec3 as well as checking its numbers. The same goes for the float and bool
    // keys further down.
    EXPECT_EQ(std::get<Vec3>(door->tracks[0].keys[1].value), Vec3(0, -95, 0));
    ASSERT_EQ(door->events.size(), 2u);
    EXPECT_EQ(door->events[0].operation, "EvenSoundDoor");
    // The event time equals the clip's length of 1.2, so an event at the very end of a clip is
    // accepted.
    EXPECT_FLOAT_EQ(door->events[1].time, 1.2f);
    // An event written without an argument holds monostate, which keeps it apart from one whose
    // argument is 0, false or an empty string.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(door->events[1].argument));

    const AnimationClipDesc* fadeIn = assets.animation("chase_music_in");
    ASSERT_NE(fadeIn, nullptr);
    EXPECT_EQ(fadeIn->tracks[0].target, "");
    // A track property that is not one of the built-in words has the form "Type.field". It is
    // split at the dot, so the component type and the field name are checked separately below.
    EXPECT_EQ(fadeIn->tracks[0].property, TrackProperty::Field);
    EXPECT_EQ(fadeIn->tracks[0].component, "AudioSource");
    EXPECT_EQ(fadeIn->tracks[0].field, "volume");
    EXPECT_FLOAT_EQ(std::get<float>(fadeIn->tracks[0].keys[1].value), 1.0f);
    EXPECT_TRUE(assets.animation("lamp_flicker")->loop);
    // The value type belongs to the track: this clip's second track holds bool keys, while the
    // volume track above holds floats.
    EXPECT_TRUE(std::get<bool>(assets.animation("lamp_flicker")->tracks[1].keys[0].value));

    const ControllerDesc* music = assets.controller("chase_music");
    ASSERT_NE(music, nullptr);
    ASSERT_EQ(music->parameters.size(), 1u);
    EXPECT_EQ(music->parameters[0].name, "active");
    EXPECT_EQ(music->parameters[0].type, ParameterType::Bool);
    EXPECT_FALSE(std::get<bool>(music->parameters[0].defaultValue));
    EXPECT_EQ(music->defaultState, "Silent");
    // A state refers to its clip by name, here the same animation that was looked up above, and
    // not by pointer.
    EXPECT_EQ(music->state("Playing")->clip, "chase_music_in");
    ASSERT_EQ(music->transitions.size(), 2u);
    EXPECT_EQ(music->transitions[1].from, "Playing");
    // Transitions are read by index, so these two lines also depend on the order in which the
    // content file lists them.
    EXPECT_EQ(music->transitions[1].conditions[0].mode, ConditionMode::IfNot);

    const ControllerDesc* doorController = assets.controller("door");
    ASSERT_NE(doorController, nullptr);
    EXPECT_EQ(doorController->defaultState, "Closed"); // the first state when none is named
    EXPECT_EQ(doorController->state("Closed")->clip, "");
    EXPECT_EQ(doorController->state("Opening")->loop, false);

    // Names are kept apart by asset kind: "door" is a controller but not an animation, although an
    // animation called "door_open" exists.
    EXPECT_TRUE(assets.has(AssetKind::Controller, "door"));
    EXPECT_FALSE(assets.has(AssetKind::Animation, "door"));
}

// The events are written at times 1.5, 0.5, 1.0 and 1.0 and must come out as I, F, B, S. F and B
// share the time 1.0 and keep the order of the file, so the sort has to be stable. The controller
// part of the same document covers typed parameter defaults, state behaviours and transition
// timing.
TEST(AssetCatalogue, ArgumentsKeepTheirTypesAndEventsTheirTimeOrder) {
    ContentErrors errors;
    const AssetCatalogue assets =
        AssetCatalogue::parse(R"({"animations": [{"name": "a", "length": 2, "events": [
        {"time": 1.5, "operation": "S", "argument": "scream"},
        {"time": 0.5, "operation": "I", "argument": 8},
        {"time": 1.0, "operation": "F", "argument": 8.0},
        {"time": 1.0, "operation": "B", "argument": true}]}],
      "controllers": [{"name": "hands", "parameters": [{"name": "num", "type": "int", "default": 2},
                                                        {"name": "speed", "type": "float", "default": 0.5},
                                                        {"name": "hit", "type": "trigger"}],
        "states": [{"name": "Idle", "behaviours": [{"type": "RootMotionOff", "clip": "clip:x"}]}, {"name": "Walk"}],
        "transitions": [{"from": "Any", "to": "Walk", "conditions": [{"parameter": "num", "mode": "equals", "threshold": 1},
                                                                      {"parameter": "speed", "mode": "greater", "threshold": 0.1},
                                                                      {"parameter": "hit", "mode": "if"}],
                         "hasExitTime": true, "exitTime": 0.8, "duration": 0.25}]}]})",
                              "assets.json", errors);
    // The event lookup on the next line dereferences its result at once, so a failed parse has to
    // end the test here.
    ASSERT_TRUE(errors.empty()) << errors.toString();
    const auto& events = assets.animation("a")->events;
    ASSERT_EQ(events.size(), 4u);
    // The way a number is written decides its type: 8 is an int and 8.0 on the next line is a
    // float. A JSON reader that dropped the ".0" would make the second std::get throw. The bool
    // after them must likewise not turn into an integer.
    EXPECT_EQ(std::get<int>(events[0].argument), 8);
    EXPECT_FLOAT_EQ(std::get<float>(events[1].argument), 8.0f);
    EXPECT_TRUE(std::get<bool>(events[2].argument));
    EXPECT_EQ(std::get<std::string>(events[3].argument), "scream");

    const ControllerDesc* hands = assets.controller("hands");
    // The default is stored in the type the parameter declares, so "num" holds the int 2 and
    // "speed" the float 0.5. The trigger is written without a default and still parses without
    // error.
    EXPECT_EQ(std::get<int>(hands->parameters[0].defaultValue), 2);
    EXPECT_FLOAT_EQ(std::get<float>(hands->parameters[1].defaultValue), 0.5f);
    EXPECT_EQ(hands->parameters[2].type, ParameterType::Trigger);
    const ControllerStateDesc* idle = hands->state("Idle");
    ASSERT_EQ(idle->behaviours.size(), 1u);
    EXPECT_EQ(idle->behaviours[0].type, "RootMotionOff");
    // A behaviour's "type" is taken out and its other entries are kept as fields, so "clip" is
    // field 0. Each field carries the JSON path where it was written, which lets a later check of
    // its reference report the exact place.
    EXPECT_EQ(idle->behaviours[0].fields[0].path, "$.controllers[0].states[0].behaviours[0].clip");
    const ControllerTransitionDesc& t = hands->transitions[0];
    // "Any" is accepted as a source although the controller declares only Idle and Walk, and it
    // compares equal to kAnyState.
    EXPECT_EQ(t.from, kAnyState);
    EXPECT_TRUE(t.hasExitTime);
    EXPECT_FLOAT_EQ(t.exitTime, 0.8f);
    EXPECT_FLOAT_EQ(t.duration, 0.25f);
    EXPECT_FLOAT_EQ(t.conditions[0].threshold, 1);
}

// One row of the table of faulty documents. The members are plain pointers to string literals,
// which live as long as the program, so rows can be copied freely into the parameter list.
struct BrokenCase {
    // Serves as the label in failure output and as the source of the test's name. CaseName keeps
    // only letters and digits and starts each word with a capital, so "top-level typo" becomes
    // TopLevelTypo. Two rows must not shrink to the same name, because googletest demands unique
    // names within a suite.
    const char* what;
    const char* json;
    // Where the error must point, counted from the root "$". A wrong value is reported at its own
    // field, such as $.audioClips[0].length. A missing field has no place of its own, so the
    // object that lacks it is named instead: $.audioClips[0].
    const char* path;
    // The complete text, compared exactly, so rewording a message in the parser means changing its
    // row here. Limits in it can depend on the document: a mesh with three vertices allows indices
    // 0 to 2, so the triangle [0, 1, 3] is refused.
    const char* message;
};

// googletest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the same namespace as BrokenCase. Without it the struct would be shown as raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.what;
}

// Needs no body: the base class supplies GetParam, and the class name ties the TEST_P below to the
// table that instantiates it.
class BrokenCatalogue : public testing::TestWithParam<BrokenCase> {};

// Runs once for each row. Only the first error is compared, so a document may cause further errors
// after it, but a new row must be written so that the fault it is about is reported first.
TEST_P(BrokenCatalogue, ReportsThePlaceAndTheExpectation) {
    const BrokenCase& c = GetParam();
    ContentErrors errors;
    // The returned catalogue is dropped on purpose, since only the errors matter here.
    AssetCatalogue::parse(c.json, "assets.json", errors);
    // Has to be an ASSERT, because the next line takes element 0 and an empty list has none.
    ASSERT_FALSE(errors.empty()) << c.what;
    const ContentError& e = errors.list()[0];
    EXPECT_EQ(e.file, "assets.json");
    EXPECT_EQ(e.path, c.path) << errors.toString();
    EXPECT_EQ(e.message, c.message) << errors.toString();
}

// Each row breaks one rule in an otherwise small document. Some need extra parts to get that far:
// the row with the unknown target state "Opened" also declares a clip, a parameter and a valid
// condition, so that the target is the first thing wrong. Two time rules are easy to confuse: a
// key at 1.5 lies past a clip of length 1, while a key at 0.2 after one at 0.5 is inside the clip
// but out of order.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenCatalogue,
    testing::Values(
        BrokenCase{"top-level typo", R"({"audioclips": []})", "$.audioclips", "unknown field \"audioclips\""},
        BrokenCase{"clip length as text", R"({"audioClips": [{"name": "step", "length": "long"}]})",
                   "$.audioClips[0].length", "expected a number, got \"long\""},
        BrokenCase{"clip without a length", R"({"audioClips": [{"name": "step"}]})", "$.audioClips[0]",
                   "missing field \"length\""},
        BrokenCase{"clip file not a wav",
                   R"({"audioClips": [{"name": "step", "length": 1, "file": "a/step.ogg"}]})",
                   "$.audioClips[0].file", "expected a .wav file, got \"a/step.ogg\""},
        BrokenCase{
            "clip file outside", R"({"audioClips": [{"name": "s", "length": 1, "file": "../s.wav"}]})",
            "$.audioClips[0].file",
            "expected a path inside the content directory (like \"audio/door.wav\"), got \"../s.wav\""},
        BrokenCase{"duplicate clip",
                   R"({"audioClips": [{"name": "step", "length": 1}, {"name": "step", "length": 2}]})",
                   "$.audioClips[1].name", "duplicate audio clip \"step\" (first at $.audioClips[0])"},
        BrokenCase{"material colour out of range", R"({"materials": [{"name": "m", "color": [1, 2, 0]}]})",
                   "$.materials[0].color",
                   "expected a colour [r, g, b] or [r, g, b, a] of numbers from 0 to 1, or \"#rrggbb\", got "
                   "an array"},
        BrokenCase{"material field misspelt", R"({"materials": [{"name": "m", "colour": [1, 1, 1]}]})",
                   "$.materials[0].colour", "unknown field \"colour\""},
        BrokenCase{"render queue not whole", R"({"materials": [{"name": "m", "renderQueue": 2.5}]})",
                   "$.materials[0].renderQueue", "expected an integer from 0 to 5000, got 2.5"},
        BrokenCase{"unknown primitive", R"({"meshes": [{"name": "c", "primitive": "cube"}]})",
                   "$.meshes[0].primitive",
                   "expected one of \"box\", \"sphere\", \"capsule\", \"plane\", \"cylinder\", got \"cube\""},
        BrokenCase{
            "triangle index out of range",
            R"({"meshes": [{"name": "t", "vertices": [[0,0,0],[1,0,0],[0,0,1]], "triangles": [[0, 1, 3]]}]})",
            "$.meshes[0].triangles[0]", "expected 3 vertex indices from 0 to 2, got [0, 1, 3]"},
        BrokenCase{"mesh with neither", R"({"meshes": [{"name": "t"}]})", "$.meshes[0]",
                   "expected \"primitive\" (with \"size\") or \"vertices\" with \"triangles\""},
        BrokenCase{
            "unknown track property",
            R"({"animations": [{"name": "a", "length": 1, "tracks": [{"property": "colour", "keys": []}]}]})",
            "$.animations[0].tracks[0].property",
            "expected \"position\", \"rotation\", \"scale\", \"active\" or a component field \"Type.field\", "
            "got "
            "\"colour\""},
        BrokenCase{"key past the end",
                   R"({"animations": [{"name": "a", "length": 1, "tracks": [{"property": "active",
                       "keys": [{"t": 0, "value": true}, {"t": 1.5, "value": false}]}]}]})",
                   "$.animations[0].tracks[0].keys[1].t",
                   "expected a time from 0 to the clip's length 1, got 1.5"},
        BrokenCase{"keys out of order",
                   R"({"animations": [{"name": "a", "length": 1, "tracks": [{"property": "scale",
                       "keys": [{"t": 0.5, "value": [1,1,1]}, {"t": 0.2, "value": [2,2,2]}]}]}]})",
                   "$.animations[0].tracks[0].keys[1].t", "keys out of time order: 0.2 comes after 0.5"},
        BrokenCase{"position key of two numbers",
                   R"({"animations": [{"name": "a", "length": 1, "tracks": [{"property": "position",
                       "keys": [{"t": 0, "value": [1, 2]}]}]}]})",
                   "$.animations[0].tracks[0].keys[0].value", "expected 3 numbers [x, y, z], got an array"},
        BrokenCase{"field keys of mixed kinds",
                   R"({"animations": [{"name": "a", "length": 1, "tracks": [{"property": "Light.intensity",
                       "keys": [{"t": 0, "value": 1}, {"t": 1, "value": true}]}]}]})",
                   "$.animations[0].tracks[0].keys[1].value",
                   "expected a number like the track's first key, got true"},
        BrokenCase{"event without operation",
                   R"({"animations": [{"name": "a", "length": 1, "events": [{"time": 0.5}]}]})",
                   "$.animations[0].events[0]", "missing field \"operation\""},
        BrokenCase{"event argument an array",
                   R"({"animations": [{"name": "a", "length": 1, "events": [{"time": 0.5, "operation": "X",
                       "argument": [1]}]}]})",
                   "$.animations[0].events[0].argument",
                   "expected an int, float, bool or string argument, got an array"},
        BrokenCase{"state clip missing",
                   R"({"controllers": [{"name": "c", "states": [{"name": "Idle", "clip": "idle"}]}]})",
                   "$.controllers[0].states[0].clip", "no animation clip \"idle\" in the catalogue"},
        BrokenCase{"transition to unknown state",
                   R"({"animations": [{"name": "open", "length": 1}], "controllers": [{"name": "c",
                       "parameters": [{"name": "num", "type": "bool"}],
                       "states": [{"name": "Closed"}, {"name": "Open", "clip": "open"}],
                       "transitions": [{"from": "Closed", "to": "Opened",
                                        "conditions": [{"parameter": "num", "mode": "if"}]}]}]})",
                   "$.controllers[0].transitions[0].to", "no state \"Opened\" in this controller"},
        BrokenCase{"transition from unknown state",
                   R"({"controllers": [{"name": "c", "states": [{"name": "A"}],
                       "transitions": [{"from": "B", "to": "A", "hasExitTime": true}]}]})",
                   "$.controllers[0].transitions[0].from", "no state \"B\" in this controller (or \"Any\")"},
        BrokenCase{"condition on unknown parameter",
                   R"({"controllers": [{"name": "c", "states": [{"name": "A"}, {"name": "B"}],
                       "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "Run", "mode": "if"}]}]}]})",
                   "$.controllers[0].transitions[0].conditions[0].parameter",
                   "no parameter \"Run\" in this controller"},
        BrokenCase{"mode that does not fit the type",
                   R"({"controllers": [{"name": "c", "parameters": [{"name": "num", "type": "int"}],
                       "states": [{"name": "A"}, {"name": "B"}],
                       "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "num", "mode": "if"}]}]}]})",
                   "$.controllers[0].transitions[0].conditions[0].mode",
                   "mode \"if\" cannot test the int parameter \"num\""},
        BrokenCase{"comparison without threshold",
                   R"({"controllers": [{"name": "c", "parameters": [{"name": "num", "type": "int"}],
                       "states": [{"name": "A"}, {"name": "B"}],
                       "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "num", "mode": "equals"}]}]}]})",
                   "$.controllers[0].transitions[0].conditions[0]", "missing field \"threshold\""},
        BrokenCase{"transition that always fires",
                   R"({"controllers": [{"name": "c", "states": [{"name": "A"}, {"name": "B"}],
                       "transitions": [{"from": "A", "to": "B"}]}]})",
                   "$.controllers[0].transitions[0]",
                   "a transition needs conditions or \"hasExitTime\": true"},
        BrokenCase{"unknown parameter type",
                   R"({"controllers": [{"name": "c", "parameters": [{"name": "num", "type": "integer"}],
                       "states": [{"name": "A"}]}]})",
                   "$.controllers[0].parameters[0].type",
                   "expected one of \"bool\", \"int\", \"float\", \"trigger\", got \"integer\""},
        BrokenCase{"duplicate state",
                   R"({"controllers": [{"name": "c", "states": [{"name": "A"}, {"name": "A"}]}]})",
                   "$.controllers[0].states[1]", "duplicate state \"A\""},
        BrokenCase{"default state missing",
                   R"({"controllers": [{"name": "c", "defaultState": "Idle", "states": [{"name": "A"}]}]})",
                   "$.controllers[0].defaultState", "no state \"Idle\" in this controller"},
        BrokenCase{"not an object", R"([1, 2])", "$", "expected an object, got an array"}),
    test::CaseName());

// Parsing does not stop at the first fault, so an author sees the problems of a file in one run.
TEST(AssetCatalogue, CheckCollectsEveryProblemOfOneFile) {
    ContentErrors errors;
    const AssetCatalogue assets = AssetCatalogue::parse(
        R"({"audioClips": [{"name": "a", "length": "x"}, {"name": "b", "length": 1, "volume": 1}],
            "materials": [{"name": "m", "color": "red"}]})",
        "assets.json", errors);
    // The three are the text "x" as the length of clip "a", the unknown field "volume" on clip
    // "b", and "red", which is neither an array nor "#rrggbb". An unknown field is an error but
    // does not cost clip "b" its place.
    EXPECT_EQ(errors.size(), 3u) << errors.toString();
    // What could be read is kept, so that the rest of the content can still be checked against it.
    EXPECT_NE(assets.clip("b"), nullptr);
}

} // namespace
} // namespace gloam
