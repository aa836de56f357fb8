/*
 * Follows a reference from its text to the object or asset it means. classifyRef looks only at the
 * string, resolveObjectRef then searches a loaded scene within one scope, and the content check
 * runs over whole files and reports what does not resolve. A scope keeps the ids and paths of a
 * prefab apart from those of the scene and of other instances of the same prefab. Small in-memory
 * files serve most tests, and one runs the check over the repository's content.
 */
#include "platform/content/content_check.h"
#include "platform/content/content_ref.h"
#include "platform/content/scene_file.h"

#include "scene_fixtures.h"

#include <gtest/gtest.h>

namespace gloam {
namespace {

using Kind = ContentRef::Kind;

// The table covers the forms a string can take. "@" starts an object reference, a slash makes it a
// path and "#" adds a component. A known prefix such as "clip:" names an asset. "@@" escapes a
// text that begins with "@", so "@@home" is the text "@home". Other strings stay text, even with a
// colon in them, as in "Note: it's dark".
TEST(ContentRef, StringsAreClassified) {
    struct Case {
        const char* text;
        Kind kind;
        const char* target;
        bool byPath;
        const char* component;
    };
    const Case cases[] = {
        {"@door1", Kind::Object, "door1", false, ""},
        {"@Player/Camera", Kind::Object, "Player/Camera", true, ""},
        {"@door1#DoorsSave", Kind::Object, "door1", false, "DoorsSave"},
        {"@Player/Camera#Camera", Kind::Object, "Player/Camera", true, "Camera"},
        {"clip:footstep", Kind::Asset, "footstep", false, ""},
        {"anim:door_open", Kind::Asset, "door_open", false, ""},
        {"@@home", Kind::Text, "@home", false, ""},
        {"Note: it's dark", Kind::Text, "Note: it's dark", false, ""},
        {"id_30", Kind::Text, "id_30", false, ""},
        {"", Kind::Text, "", false, ""},
        {"@", Kind::Invalid, "", false, ""},
        {"@#Light", Kind::Invalid, "", false, "Light"},
        {"@door1#", Kind::Invalid, "", false, ""},
        {"@a//b", Kind::Invalid, "a//b", true, ""},
        {"@/a", Kind::Invalid, "/a", true, ""},
        {"clip:", Kind::Invalid, "", false, ""},
    };
    for (const Case& c : cases) {
        const ContentRef ref = classifyRef(c.text);
        EXPECT_EQ(ref.kind, c.kind) << c.text;
        // Also compared for invalid references: "@a//b" keeps "a//b" as its target and still
        // counts as a path.
        EXPECT_EQ(ref.target, c.target) << c.text;
        EXPECT_EQ(ref.byPath, c.byPath) << c.text;
        EXPECT_EQ(ref.component, c.component) << c.text;
        // An error text is present exactly when the kind is Invalid, so either can be used to test
        // for failure.
        EXPECT_EQ(ref.error.empty(), c.kind != Kind::Invalid) << c.text;
    }
    const std::pair<const char*, AssetKind> assets[] = {
        {"clip:a", AssetKind::AudioClip},        {"material:a", AssetKind::Material},
        {"sprite:a", AssetKind::Sprite},         {"mesh:a", AssetKind::Mesh},
        {"controller:a", AssetKind::Controller}, {"anim:a", AssetKind::Animation},
    };
    // The part before the colon alone selects the asset kind. Whether an asset called "a" exists
    // plays no role at this stage.
    for (const auto& [text, kind] : assets)
        EXPECT_EQ(classifyRef(text).asset, kind) << text;
}

// Loads the yard scene afresh for each test. The expected numbers are indices into its flat object
// list, where an instance's children follow it: one zombie is object 1 with its model at 2 and
// eyes at 3, the other is object 5 with 6 and 7. Adding or moving objects in the fixture shifts
// these numbers.
class YardReferences : public testing::Test {
  protected:
    void SetUp() override {
        scene_ = loadScene(test::yardFiles(), "yard", errors_);
        // A fatal failure in SetUp keeps the test body from running, so no test works on a
        // half-loaded scene.
        ASSERT_TRUE(errors_.empty()) << errors_.toString();
    }
    // Scope 0 is that of the scene file itself, which is why references written in the scene need
    // no second argument.
    ResolvedRef resolve(const char* text, int scope = 0) const {
        return resolveObjectRef(scene_, classifyRef(text), scope);
    }
    // The scope of the prefab file inside instance `root`.
    int instanceScope(int root) const {
        for (std::size_t i = 0; i < scene_.scopes.size(); ++i) {
            if (scene_.scopes[i].root == root) return static_cast<int>(i);
        }
        // No scope has this object as its root, so it is not a prefab instance. Callers must rule
        // this out before using the result.
        return -1;
    }

    ContentErrors errors_;
    SceneDesc scene_;
};

TEST_F(YardReferences, SceneReferencesResolveByIdAndByPath) {
    EXPECT_EQ(resolve("@chase_music").object, 0);
    EXPECT_EQ(resolve("@z2").object, 5);
    EXPECT_EQ(resolve("@lantern").object, 4);
    // A path starts at a top-level object's name and goes down through child names. "Zombie1" and
    // "Zombie" are different objects, so the next line ends in the other instance.
    EXPECT_EQ(resolve("@Zombie1/Model/Eyes").object, 3);
    EXPECT_EQ(resolve("@Zombie/Model").object, 6);
    EXPECT_EQ(resolve("@Music").object, 0); // no such id: a top-level object's name
    const ResolvedRef ai = resolve("@z1#ZombieAITown");
    EXPECT_EQ(ai.object, 1);
    // The component index counts from 0, so ZombieAITown is the second component of that object.
    EXPECT_EQ(ai.component, 1);

    EXPECT_EQ(resolve("@model").error, "no object with id or name \"model\""); // the prefab's own id
    EXPECT_EQ(resolve("@Zombie1/Nose").error, "no object at \"Zombie1/Nose\"");
    EXPECT_EQ(resolve("@z1#Rigidbody").error, "\"z1\" has no Rigidbody component");
    // An asset reference is no object reference, so resolving it as one fails even though its text
    // is well formed.
    EXPECT_FALSE(resolve("clip:footstep").ok());
}

TEST_F(YardReferences, PrefabReferencesStayInsideTheirInstance) {
    const int first = instanceScope(1), second = instanceScope(5);
    // Above 0 excludes both the -1 of a failed search and the scene's own scope 0, in which the
    // lookups below would mean something else.
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    // The same text gives object 2 or 6 depending on the scope alone, which is how two instances
    // of one prefab stay independent.
    EXPECT_EQ(resolve("@model#Animator", first).object, 2);
    EXPECT_EQ(resolve("@model#Animator", second).object, 6);
    EXPECT_EQ(resolve("@Model/Eyes", first).object, 3);
    EXPECT_EQ(resolve("@Model/Eyes", second).object, 7);
    // The id exists in the scene and resolves there to object 0, but it cannot be seen from inside
    // the prefab.
    EXPECT_FALSE(resolve("@chase_music", first).ok());

    // Fields carry the scope their file resolves in.
    const FieldDesc& eyes = *scene_.objects[1].component("ZombieAITown")->field("eyes");
    EXPECT_EQ(resolveObjectRef(scene_, classifyRef(eyes.value.asString()), eyes.scope).object, 3);
    // This field sits on the same component as "eyes" but reaches object 0, outside the instance.
    // The scope therefore has to be taken from each field, not from the object or component that
    // holds it.
    const FieldDesc& music = *scene_.objects[1].component("ZombieAITown")->field("MusiMonstr");
    EXPECT_EQ(resolveObjectRef(scene_, classifyRef(music.value.asString()), music.scope).object, 0);
}

TEST(ContentCheck, UnresolvedReferencesAreReportedWhereTheyAreWritten) {
    ContentFiles files = test::yardFiles();
    files.put("prefabs/guard.json",
              R"({"name": "Guard", "components": [{"type": "Storog", "music": "@chase_music"}]})");
    ContentErrors errors;
    const SceneDesc scene = parseScene(files, R"({"objects": [
        {"name": "Music", "id": "chase_music"},
        {"name": "Registry", "components": [{"type": "Instruktion",
            "Player": "@player", "AllZombie": ["@Music", "@z9"], "door": "@Music#DoorsSave",
            "clip": "clip:footstep", "music": "clip:scream", "bad": "@", "text": "@@literal"}]},
        {"prefab": "prefabs/guard"}]})",
                                       "scenes/test.json", errors);
    // Dangling references do not count as parse errors. They come to light only in
    // checkSceneReferences, which adds to the same list.
    ASSERT_TRUE(errors.empty()) << errors.toString();
    ContentErrors assetErrors;
    const AssetCatalogue assets = AssetCatalogue::parse(
        R"({"audioClips": [{"name": "footstep", "length": 1}]})", "assets.json", assetErrors);
    // The catalogue knows only the clip "footstep", so "clip:scream" is a fault while
    // "clip:footstep" passes.
    checkSceneReferences(scene, &assets, errors);
    std::vector<std::string> got;
    for (const ContentError& e : errors.list())
        got.push_back(e.toString());
    const std::vector<std::string> want = {
        "scenes/test.json: $.objects[1].components[0].Player: no object with id or name \"player\"",
        "scenes/test.json: $.objects[1].components[0].AllZombie[1]: no object with id or name \"z9\"",
        "scenes/test.json: $.objects[1].components[0].door: \"Music\" has no DoorsSave component",
        "scenes/test.json: $.objects[1].components[0].music: no audio clip \"scream\" in assets.json",
        "scenes/test.json: $.objects[1].components[0].bad: expected an id or a path after '@' in \"@\"",
        "prefabs/guard.json: $.components[0].music: no object with id or name \"chase_music\"",
    };
    // Compares order as well as text: faults follow the order of writing, and the good references,
    // such as "@Music" as element 0 of AllZombie, leave no entry. The fault inside the prefab is
    // reported against prefabs/guard.json with a path in that file, since that is where it has to
    // be corrected.
    EXPECT_EQ(got, want);
}

TEST(ContentCheck, TheRepositoryContentHasNoFaults) {
    // The build list names a scene only once its file is written.
    const ContentFiles files(GLOAM_SOURCE_CONTENT_DIR);
    ContentErrors errors;
    checkContent(files, errors);
    // On failure this prints the whole list, so the test output serves as the report of what to
    // correct in the content.
    EXPECT_TRUE(errors.empty()) << errors.toString();
}

// Checks that one call covers the catalogue, the localization table and the scenes. The sound file
// is never put into the set, and term "a" has text in "en" but not in "ru".
TEST(ContentCheck, AssetFilesAndBehaviourReferencesAreChecked) {
    ContentFiles files;
    files.put("assets.json", R"({"audioClips": [{"name": "door", "length": 1, "file": "audio/door.wav"}],
        "controllers": [{"name": "c", "states": [{"name": "A", "behaviours": [{"type": "RootMotionOff", "sound": "clip:nope"}]}]}]})");
    files.put("localization/strings.json", R"({"languages": ["en", "ru"], "terms": {"a": {"en": "A"}}})");
    files.put("build.json", R"({"scenes": ["menu"]})");
    files.put(
        "scenes/menu.json",
        R"({"objects": [{"name": "Camera", "components": [{"type": "AudioSource", "clip": "clip:door"}]}]})");
    ContentErrors errors;
    checkContent(files, errors);
    std::vector<std::string> got;
    for (const ContentError& e : errors.list())
        got.push_back(e.toString());
    const std::vector<std::string> want = {
        "assets.json: $.audioClips[0].file: audio/door.wav not found",
        "assets.json: $.controllers[0].states[0].behaviours[0].sound: no audio clip \"nope\" in assets.json",
        "localization/strings.json: $.terms.a: term \"a\" has no text in \"ru\"",
    };
    // The scene's "clip:door" gives no further entry: the clip is in the catalogue, and its
    // missing sound file is reported once, at the catalogue entry.
    EXPECT_EQ(got, want);
}

// The type lacks its last letter. The other files are present and minimal, so that the single
// error expected below can only come from the behaviour.
TEST(ContentCheck, AStateBehaviourOfNoKnownTypeIsNamedWithThoseThereAre) {
    ContentFiles files;
    files.put("assets.json", R"({"controllers": [{"name": "c", "states": [{"name": "A"},
        {"name": "B", "behaviours": [{"type": "RootMotionOf"}]}]}]})");
    files.put("localization/strings.json", R"({"languages": ["en"], "terms": {}})");
    files.put("build.json", R"({"scenes": ["menu"]})");
    files.put("scenes/menu.json", R"({"objects": []})");
    ContentErrors errors;
    checkContent(files, errors);
    ASSERT_EQ(errors.list().size(), 1u) << errors.toString();
    const std::string line = errors.list()[0].toString();
    // Calling rfind with position 0 tests for a prefix. The list of known types after it is left
    // open apart from RootMotionOff, so adding a behaviour type does not break this test.
    EXPECT_EQ(line.rfind("assets.json: $.controllers[0].states[1].behaviours[0].type: "
                         "no state behaviour type \"RootMotionOf\" (known: ", 0), 0u) << line;
    EXPECT_NE(line.find("RootMotionOff"), std::string::npos) << line;
}

} // namespace
} // namespace gloam
