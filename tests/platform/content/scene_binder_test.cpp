/*
 * Turns scene JSON into live objects and checks that each value, reference, asset and listener
 * arrives in the right component field. The path is the same throughout: parseScene makes a
 * SceneDesc from the text, then bindScene creates the objects in a Scene, using the component
 * types registered with reflect below and an AssetCatalogue for clips and sprites. Both stages
 * write to one ContentErrors, whose limit decides whether work ends at the first problem or goes
 * on to collect the rest. The Binding fixture holds the engine, the catalogue and the prefab files
 * that these steps share.
 */
#include "platform/content/scene_binder.h"

#include <gtest/gtest.h>

#include <span>

#include "case_name.h"
#include "platform/content/content.h"
#include "platform/content/scene_file.h"
#include "platform/core/engine.h"
#include "platform/core/notification.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"

namespace gloam {
namespace {

enum class Mood { Calm, Uneasy, Terrified };
// The numbers repeat the values of the enumerators above, so the two lists must be changed
// together. "Terrified" in a scene becomes 2, which is Mood::Terrified.
constexpr EnumEntry kMoodNames[] = {{"Calm", 0}, {"Uneasy", 1}, {"Terrified", 2}};
// The argument serves to pick this overload by its type, and its value is not looked at.
std::span<const EnumEntry> enumEntries(Mood) {
    return kMoodNames;
}

// A base type for references: a Ref<BindCollider> has to accept a BindBoxCollider and refuse a
// BindDoor.
class BindCollider : public Component {};
class BindBoxCollider : public BindCollider {
  public:
    Vec3 size = Vec3::one();
};

// Records what happens to it, so that a test can tell whether it was woken and how often its
// operations ran.
class BindDoor : public Component {
  public:
    int opens = 0;
    int damage = 0;
    bool awoken = false;
    void awake() override { awoken = true; }
    void Open() { ++opens; }
    // Adds instead of assigning, so a listener sent twice would show as 6 and not 3.
    void Damage(int amount) { damage += amount; }
};

// One field of every kind content can write.
class BindEverything : public Component {
  public:
    bool lit = false;
    std::int32_t count = 0;
    float speed = 0;
    std::string label;
    Vec3 offset;
    Quat turn;
    Color tint = Color::white();
    ObjectRef target;
    // Two fields of one type, because the test fills the first by naming the component
    // ("@box#BindBoxCollider") and leaves the choice for the second to the binder ("@box").
    Ref<BindCollider> collider;
    Ref<BindCollider> anyCollider;
    Ref<BindDoor> door;
    // Asset fields are plain pointers to entries of the catalogue, so the catalogue has to live
    // longer than the components that were bound with it.
    const AudioClipDesc* clip = nullptr;
    const SpriteDesc* icon = nullptr;
    Mood mood = Mood::Calm;
    Notification onUse;
    std::vector<float> steps;
    std::vector<ObjectRef> doors;
    std::vector<std::string> lines;
    // Overwrites a field that the scene has also set, so the label changes from its bound value
    // only once the listener has run.
    void Say(std::string line) { label = std::move(line); }
};

// The lambda runs once, while the globals of the program are set up, so the types are known before
// a test binds a scene. The names given here are the ones used after "type" and after '#' in the
// JSON.
const bool registered = [] {
    reflect<BindCollider>("BindCollider", [](TypeBuilder<BindCollider>&) {});
    reflect<BindBoxCollider>(
        "BindBoxCollider", [](TypeBuilder<BindBoxCollider>& t) { t.field("size", &BindBoxCollider::size); });
    reflect<BindDoor>("BindDoor", [](TypeBuilder<BindDoor>& t) {
        // "opens" is both a field that content can write and the counter of Open. The other two
        // members are not registered, and in these tests they change through Damage and awake
        // alone.
        t.field("opens", &BindDoor::opens).op("Open", &BindDoor::Open).op("Damage", &BindDoor::Damage);
    });
    reflect<BindEverything>("BindEverything", [](TypeBuilder<BindEverything>& t) {
        t.field("lit", &BindEverything::lit)
            .field("count", &BindEverything::count)
            .field("speed", &BindEverything::speed)
            .field("label", &BindEverything::label)
            .field("offset", &BindEverything::offset)
            .field("turn", &BindEverything::turn)
            .field("tint", &BindEverything::tint)
            .field("target", &BindEverything::target)
            .field("collider", &BindEverything::collider)
            .field("anyCollider", &BindEverything::anyCollider)
            .field("door", &BindEverything::door)
            .field("clip", &BindEverything::clip)
            .field("icon", &BindEverything::icon)
            .field("mood", &BindEverything::mood)
            .field("onUse", &BindEverything::onUse)
            .field("steps", &BindEverything::steps)
            .field("doors", &BindEverything::doors)
            .field("lines", &BindEverything::lines)
            .op("Say", &BindEverything::Say);
    });
    return true;
}();

// "creak" exists as a clip and not as a sprite, and no other clip is listed, so the broken cases
// below can ask for a wrong kind and for a missing name.
constexpr const char* kAssets = R"({
  "audioClips": [ { "name": "creak", "length": 1.5 } ],
  "sprites": [ { "name": "key_icon" } ]
})";

// gtest makes a new fixture for each test, so objects and prefab files from one test do not reach
// the next.
struct Binding : testing::Test {
    // Must stay above assets: members are initialised in the order they are declared, and parsing
    // the catalogue writes into this list.
    ContentErrors assetErrors;
    AssetCatalogue assets = AssetCatalogue::parse(kAssets, "assets.json", assetErrors);
    Engine engine;
    ContentFiles files;

    // The path is a label for messages here, since the text is passed in directly. What files
    // supplies is the prefabs that the text names.
    SceneDesc parse(const char* json, ContentErrors& errors) {
        return parseScene(files, json, "scenes/test.json", errors);
    }
    // Binds into the current scene; the objects start when this returns.
    BoundScene bind(const char* json, ContentErrors& errors) {
        const SceneDesc desc = parse(json, errors);
        // EXPECT does not stop the function, so binding still goes ahead after a parse problem and
        // the caller has to check ok.
        EXPECT_TRUE(errors.empty()) << errors.toString();
        return bindScene(desc, engine.scene(), assets, errors);
    }
    // The first problem binding reports, as gloam check prints it.
    std::string firstProblem(const char* json) {
        // A limit of 1 makes the list keep the first problem, whichever of the two stages finds
        // it.
        ContentErrors errors(1);
        const SceneDesc desc = parse(json, errors);
        // Binding is tried only when the text parsed without a problem, so a parse problem is
        // returned as it stands.
        if (errors.empty()) {
            // A scene of its own keeps a failed bind out of the engine's current scene. It ends
            // with this block, while the message lives on in errors.
            Scene scratch(engine, "scratch");
            EXPECT_FALSE(bindScene(desc, scratch, assets, errors).ok);
        }
        // The fallback text avoids front() on an empty list and makes the mismatch readable when a
        // broken scene was accepted.
        return errors.empty() ? std::string("nothing reported") : errors.list().front().toString();
    }
};

TEST_F(Binding, EveryFieldTypeReachesItsComponent) {
    ASSERT_TRUE(registered && assetErrors.empty()) << assetErrors.toString();
    ContentErrors errors;
    // One scene writes a value into each field of BindEverything. Hub comes first and refers to
    // objects written after it, by id ("@door"), by path ("@Shed/Door") and by id with a component
    // type ("@door#BindDoor").
    const BoundScene bound = bind(R"({
      "objects": [
        { "name": "Hub", "id": "hub", "tag": "INSTRUKTION", "layer": 8,
          "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
          "components": [ { "type": "BindEverything",
              "lit": true, "count": -7, "speed": 2, "label": "@@not a reference", "offset": [0.5, 0, -1],
              "turn": [0, 0, 90], "tint": "#ff000080", "target": "@Shed/Door", "collider": "@box#BindBoxCollider",
              "anyCollider": "@box", "door": "@door#BindDoor", "clip": "clip:creak", "icon": null, "mood": "Terrified",
              "onUse": [ { "target": "@door#BindDoor", "operation": "Open" },
                         { "target": "@door", "operation": "Damage", "argument": 3 },
                         { "target": "@hub#BindEverything", "operation": "Say", "argument": "creak" } ],
              "steps": [1, 2.5], "doors": ["@door", null], "lines": ["a", "b"] } ] },
        { "name": "Shed", "active": false, "children": [
            { "name": "Door", "id": "door", "components": [ { "type": "BindDoor", "enabled": false } ] } ] },
        { "name": "Crate", "id": "box", "components": [ { "type": "BindDoor" }, { "type": "BindBoxCollider", "size": [1, 2, 1] } ] }
      ]
    })",
                                  errors);
    ASSERT_TRUE(bound.ok) << errors.toString();
    // A child comes directly after its parent, so the order is Hub 0, Shed 1, Door 2, Crate 3.
    // Door is not a root, which leaves three.
    ASSERT_EQ(bound.objects.size(), 4u);
    ASSERT_EQ(bound.roots.size(), 3u);

    SceneObject& hub = *bound.objects[0];
    EXPECT_EQ(hub.name(), "Hub");
    EXPECT_EQ(hub.tag(), "INSTRUKTION");
    EXPECT_EQ(hub.layer(), 8);
    EXPECT_EQ(hub.transform().localPosition(), (Vec3{1, 2, 3}));
    // The angle has passed through a rotation and back, so it is compared with a tolerance, unlike
    // position and scale.
    EXPECT_NEAR(hub.transform().localEulerAngles().y, 90, 1e-3);
    EXPECT_EQ(hub.transform().localScale(), (Vec3{2, 2, 2}));

    SceneObject& shed = *bound.objects[1];
    SceneObject& door = *bound.objects[2];
    SceneObject& crate = *bound.objects[3];
    EXPECT_FALSE(shed.activeSelf());
    EXPECT_EQ(door.transform().parent(), &shed);
    auto* doorComponent = door.getComponent<BindDoor>();
    ASSERT_NE(doorComponent, nullptr);
    // "enabled" is taken by the component itself: BindDoor registers no field of that name.
    EXPECT_FALSE(doorComponent->enabled());
    EXPECT_FALSE(doorComponent->awoken); // its parent starts inactive

    auto& all = *hub.getComponent<BindEverything>();
    EXPECT_TRUE(all.lit);
    EXPECT_EQ(all.count, -7);
    EXPECT_FLOAT_EQ(all.speed, 2);
    // A leading "@@" stands for a plain '@' in text, and one of the two is removed. A single '@'
    // would be taken for a reference and refused in a string field.
    EXPECT_EQ(all.label, "@not a reference");
    EXPECT_EQ(all.offset, (Vec3{0.5f, 0, -1}));
    EXPECT_NEAR(all.turn.eulerAngles().z, 90, 1e-3);
    EXPECT_FLOAT_EQ(all.tint.r, 1);
    EXPECT_NEAR(all.tint.a, 128.0f / 255.0f, 1e-6);
    // Reached by the path "@Shed/Door". The door list further down reaches the same object by its
    // id.
    EXPECT_EQ(all.target.get(), &door);
    EXPECT_EQ(all.collider.get(), crate.getComponent<BindBoxCollider>());
    EXPECT_EQ(all.anyCollider.get(),
              crate.getComponent<BindBoxCollider>()); // the first that fits, not BindDoor
    EXPECT_EQ(all.door.get(), doorComponent);
    ASSERT_NE(all.clip, nullptr);
    // Comparing pointers shows that the field refers to the catalogue's own entry and not to an
    // equal one.
    EXPECT_EQ(all.clip, assets.clip("creak"));
    EXPECT_EQ(all.icon, nullptr);
    EXPECT_EQ(all.mood, Mood::Terrified);
    EXPECT_EQ(all.steps, (std::vector<float>{1, 2.5f}));
    ASSERT_EQ(all.doors.size(), 2u);
    EXPECT_EQ(all.doors[0].get(), &door);
    // A null in a list keeps its place as an empty reference, so the positions of the others do
    // not shift.
    EXPECT_EQ(all.doors[1].get(), nullptr);
    EXPECT_EQ(all.lines, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(crate.getComponent<BindBoxCollider>()->size, (Vec3{1, 2, 1}));

    ASSERT_EQ(all.onUse.listenerCount(), 3u);
    // Runs three listeners: one aimed at a named component, one at a whole object and one back at
    // Hub's own component. The first two take effect although the door component is disabled and
    // was never woken.
    all.onUse.invoke();
    EXPECT_EQ(doorComponent->opens, 1);
    EXPECT_EQ(doorComponent->damage, 3); // sent to every component of the object that has it
    EXPECT_EQ(all.label, "creak");
}

TEST_F(Binding, ReferencesMayPointForward) {
    ContentErrors errors;
    // A binder that resolved references while creating objects in file order would fail here, as
    // "last" does not exist yet when First is made. The same "@last" fills two kinds of field, and
    // the type of the field decides whether it means the object or its BindDoor.
    const BoundScene bound = bind(R"({
      "objects": [
        { "name": "First", "components": [ { "type": "BindEverything", "target": "@last", "door": "@last" } ] },
        { "name": "Last", "id": "last", "components": [ { "type": "BindDoor" } ] }
      ]
    })",
                                  errors);
    ASSERT_TRUE(bound.ok) << errors.toString();
    auto* first = bound.objects[0]->getComponent<BindEverything>();
    EXPECT_EQ(first->target.get(), bound.objects[1]);
    EXPECT_EQ(first->door.get(), bound.objects[1]->getComponent<BindDoor>());
}

// One faulty component list and the problem it must give. The objects around it are the same in
// all cases, so the text can refer to "@door" and "@thing".
struct Broken {
    // A short label, which is also turned into the name of the test.
    const char* what;
    const char* components; // of an object "Thing" (id "thing"), placed after a "Door" (id "door")
    // Either the end of a message, starting at the field ("count: expected ..."), or a whole
    // message starting with "scenes/".
    const char* problem;
};

// gtest finds this by the type of the parameter. Without it a failing case would be printed as raw
// bytes.
void PrintTo(const Broken& b, std::ostream* os) { *os << b.what; }

// Binding is an ordinary fixture, so the parameter is added through the interface class and not
// through TestWithParam.
class BrokenBinding : public Binding, public testing::WithParamInterface<Broken> {};

TEST_P(BrokenBinding, NamesFilePathAndWhatWasExpected) {
    // The component list is pasted in as the last value of Thing, and the closing text ends Thing,
    // the list of objects and the document. Thing is second in the list, hence objects[1] in the
    // messages.
    const std::string json = std::string(R"({ "objects": [
        { "name": "Door", "id": "door", "components": [ { "type": "BindDoor" } ] },
        { "name": "Thing", "id": "thing", "components": )") +
                             GetParam().components + "}]}";
    const std::string problem = GetParam().problem;
    // Most problems are in a field of Thing's component: only the rest give their whole place.
    const std::string at = "scenes/test.json: $.objects[1].components[0].";
    // "count: expected an integer, got 2.5" has no "scenes/" in front, so it is compared as
    // "scenes/test.json: $.objects[1].components[0].count: expected an integer, got 2.5".
    EXPECT_EQ(firstProblem(json.c_str()), problem.rfind("scenes/", 0) == 0 ? problem : at + problem);
}

// The message follows what was written: a target with '#' blames the named component type for an
// unknown operation, while a target without it blames the whole object. 3000000000 is a whole
// number but above 2147483647, so it gets the range message and not the one for fractions. The
// labels contain spaces, which gtest does not accept in test names, so they go through caseName.
// They must also stay distinct, because gtest refuses two cases of one name.
INSTANTIATE_TEST_SUITE_P(
    Binder, BrokenBinding,
    testing::Values(
        Broken{"unknown type", R"([{"type": "Zaloopaa"}])",
               "scenes/test.json: $.objects[1].components[0].type: unknown component type Zaloopaa"},
        Broken{"unknown field", R"([{"type": "BindDoor", "brightness": 2}])",
               "brightness: BindDoor has no field brightness"},
        Broken{"fraction for an int", R"([{"type": "BindEverything", "count": 2.5}])",
               "count: expected an integer, got 2.5"},
        Broken{"int out of range", R"([{"type": "BindEverything", "count": 3000000000}])",
               "count: expected an integer from -2147483648 to 2147483647, got 3000000000"},
        Broken{"text for a float", R"([{"type": "BindEverything", "speed": "fast"}])",
               "speed: expected a number, got \"fast\""},
        Broken{"short vector", R"([{"type": "BindEverything", "offset": [1, 2]}])",
               "offset: expected 3 numbers [x, y, z], got an array"},
        Broken{"rotation as a number", R"([{"type": "BindEverything", "turn": 90}])",
               "turn: expected Euler angles [x, y, z] in degrees, got 90"},
        Broken{"reference in a string", R"([{"type": "BindEverything", "label": "@door"}])",
               "label: expected a string, got the reference \"@door\" (write \"@@door\" for text that starts "
               "with '@')"},
        Broken{"unresolved object", R"([{"type": "BindEverything", "target": "@cellar"}])",
               "target: no object with id or name \"cellar\""},
        Broken{"component on an object field", R"([{"type": "BindEverything", "target": "@door#BindDoor"}])",
               "target: expected an object reference (\"@id\" or \"@path\", without '#'), got "
               "\"@door#BindDoor\""},
        Broken{"missing component", R"([{"type": "BindEverything", "door": "@thing#BindDoor"}])",
               "door: \"thing\" has no BindDoor component"},
        Broken{"component of another type", R"([{"type": "BindEverything", "collider": "@door#BindDoor"}])",
               "collider: expected a BindCollider component, got \"@door#BindDoor\" (a BindDoor)"},
        Broken{"no fitting component", R"([{"type": "BindEverything", "collider": "@door"}])",
               "collider: \"door\" has no BindCollider component"},
        Broken{"asset not in the catalogue", R"([{"type": "BindEverything", "clip": "clip:steps"}])",
               "clip: no audio clip \"steps\" in assets.json"},
        Broken{"asset of another kind", R"([{"type": "BindEverything", "icon": "clip:creak"}])",
               "icon: expected a reference \"sprite:name\" or null, got \"clip:creak\""},
        Broken{"unknown enum name", R"([{"type": "BindEverything", "mood": "Bored"}])",
               "mood: expected one of \"Calm\", \"Uneasy\", \"Terrified\", got \"Bored\""},
        Broken{
            "unknown operation",
            R"([{"type": "BindEverything", "onUse": [{"target": "@door#BindDoor", "operation": "Opne"}]}])",
            "onUse[0].operation: BindDoor has no operation Opne"},
        Broken{"operation no component has",
               R"([{"type": "BindEverything", "onUse": [{"target": "@door", "operation": "Opne"}]}])",
               "onUse[0].operation: \"Door\" has no component with an operation Opne"},
        Broken{
            "argument to an operation without one",
            R"([{"type": "BindEverything", "onUse": [{"target": "@door", "operation": "Open", "argument": 1}]}])",
            "onUse[0].argument: Open takes no argument"},
        Broken{
            "wrong argument",
            R"([{"type": "BindEverything", "onUse": [{"target": "@door", "operation": "Damage", "argument": "lots"}]}])",
            "onUse[0].argument: expected an integer, got \"lots\""},
        Broken{"listener without a target",
               R"([{"type": "BindEverything", "onUse": [{"operation": "Open"}]}])",
               "onUse[0]: missing field \"target\""},
        Broken{"bad list element", R"([{"type": "BindEverything", "steps": [1, true]}])",
               "steps[1]: expected a number, got true"}),
    [](const auto& info) { return test::caseName(info.param.what); });

TEST_F(Binding, CollectingFindsEveryProblemAndLoadingStopsAtTheFirst) {
    // Four faults that are all well-formed scene text, so they are left for the binder to find: an
    // unknown type, a text for an integer, an unknown object and an unknown clip.
    constexpr const char* json = R"({ "objects": [
        { "name": "A", "components": [ { "type": "Nope" }, { "type": "BindDoor", "opens": "many" } ] },
        { "name": "B", "components": [ { "type": "BindEverything", "target": "@ghost", "clip": "clip:none" } ] }
    ]})";
    ContentErrors all;
    Scene scratch(engine, "scratch");
    // The scene text is parsed before bindScene begins, so problems of both stages would share
    // this list in that order.
    EXPECT_FALSE(bindScene(parse(json, all), scratch, assets, all).ok);
    // Problems follow the order of the file. An unknown component type does not end the work: the
    // next component of the same object is still checked.
    EXPECT_EQ(all.toString(),
              "scenes/test.json: $.objects[0].components[0].type: unknown component type Nope\n"
              "scenes/test.json: $.objects[0].components[1].opens: expected an integer, got \"many\"\n"
              "scenes/test.json: $.objects[1].components[0].target: no object with id or name \"ghost\"\n"
              "scenes/test.json: $.objects[1].components[0].clip: no audio clip \"none\" in assets.json\n");
    // The same text with a limit of 1 gives just the first of the four.
    EXPECT_EQ(firstProblem(json),
              "scenes/test.json: $.objects[0].components[0].type: unknown component type Nope");
}

TEST_F(Binding, ABrokenBindIntoTheCurrentSceneLeavesNothingRunning) {
    ContentErrors errors(1);
    // The fraction is valid in a scene file, because parsing does not know that "opens" is an
    // integer. The fault shows up in binding, after Door has been read without a problem.
    const SceneDesc desc = parse(R"({ "objects": [
        { "name": "Door", "components": [ { "type": "BindDoor" } ] },
        { "name": "Bad", "components": [ { "type": "BindDoor", "opens": 1.5 } ] } ]})",
                                 errors);
    const BoundScene bound = bindScene(desc, engine.scene(), assets, errors);
    ASSERT_FALSE(bound.ok);
    // A failed bind still hands back the roots it made, which lets the test look at Door before it
    // is removed.
    ASSERT_EQ(bound.roots.size(), 2u);
    // Door itself has no fault, yet it must not wake: objects are started only when the whole
    // scene was bound. This has to be read before the step below, which takes the objects out of
    // the scene.
    EXPECT_FALSE(bound.roots[0]->getComponent<BindDoor>()->awoken);
    engine.step(0.02f);
    EXPECT_TRUE(engine.scene().objects().empty());
}

TEST_F(Binding, PrefabInstancesKeepTheirReferencesInsideAndTakeTheirOverrides) {
    // References inside a prefab are written from its own root: "@Head/Bulb" does not mention
    // LampPost, and "@switch" is an id of this file. Two instances thus contain the same id twice
    // without a clash.
    files.put("prefabs/lamp_post.json", R"({
      "name": "LampPost", "components": [ { "type": "BindEverything", "count": 1, "target": "@Head/Bulb",
                                            "door": "@switch#BindDoor" } ],
      "children": [ { "name": "Head", "children": [ { "name": "Bulb", "id": "switch",
                                                      "components": [ { "type": "BindDoor" } ] } ] } ]
    })");
    ContentErrors errors;
    // East changes the existing component through "components", keyed by type, and gets a second
    // one of the same type through "addComponents". The added one is written in the scene, so its
    // "@gate" is looked up among the scene's ids.
    const BoundScene bound = bind(R"({ "objects": [
        { "name": "Gate", "id": "gate" },
        { "prefab": "prefabs/lamp_post", "name": "West", "position": [-4, 0, 0] },
        { "prefab": "prefabs/lamp_post", "name": "East",
          "components": { "BindEverything": { "count": 2, "door": null, "label": "@@east" } },
          "children": { "Head/Bulb": { "active": false } },
          "addComponents": [ { "type": "BindEverything", "target": "@gate" } ] }
    ]})",
                                  errors);
    ASSERT_TRUE(bound.ok) << errors.toString();
    SceneObject* west = engine.scene().find("West");
    ASSERT_NE(west, nullptr);
    // The roots are Gate, West and East in file order, so East is number 2.
    SceneObject* east = bound.roots[2];
    EXPECT_EQ(east->name(), "East");
    EXPECT_EQ(west->transform().localPosition(), (Vec3{-4, 0, 0}));

    auto* w = west->getComponent<BindEverything>();
    // West has no component overrides, so it keeps the prefab's 1 although East, made from the
    // same prefab, gets 2.
    EXPECT_EQ(w->count, 1);
    EXPECT_EQ(w->target.get(), west->transform().find("Head/Bulb"));
    EXPECT_EQ(w->door.get(), west->transform().find("Head/Bulb")->getComponent<BindDoor>());

    // Two components share the type, so getComponent would not be enough. The prefab's own comes
    // first and the added one second.
    std::vector<BindEverything*> e;
    east->getComponents(e);
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0]->count, 2);
    EXPECT_EQ(e[0]->label, "@east");
    // A null in an override clears a reference that the prefab had set. Leaving the field out
    // would have kept it, as it does for target.
    EXPECT_EQ(e[0]->door.get(), nullptr);
    EXPECT_EQ(e[0]->target.get(), east->transform().find("Head/Bulb")); // its own bulb, not West's
    EXPECT_FALSE(east->transform().find("Head/Bulb")->activeSelf());
    EXPECT_EQ(e[1]->target.get(), engine.scene().find("Gate"));
}

TEST_F(Binding, InstantiatingALoadedTemplateCopiesItAndRepointsItsOwnReferences) {
    ContentErrors errors;
    // Zombie is the template. It refers outwards to Exit and inwards to its own Jaw, the latter
    // through a component field, a list and a listener, so that each of these ways is tried on the
    // copy.
    const BoundScene bound = bind(R"({ "objects": [
        { "name": "Exit", "id": "exit" },
        { "name": "Zombie", "active": false, "components": [
            { "type": "BindEverything", "target": "@exit", "door": "@jaw#BindDoor", "doors": ["@Zombie/Jaw", "@exit"],
              "onUse": [ { "target": "@jaw#BindDoor", "operation": "Damage", "argument": 2 } ] } ],
          "children": [ { "name": "Jaw", "id": "jaw", "components": [ { "type": "BindDoor" } ] } ] }
    ]})",
                                  errors);
    ASSERT_TRUE(bound.ok) << errors.toString();
    SceneObject& original = *bound.objects[1];
    SceneObject& copy = engine.scene().instantiate(original, Vec3{3, 0, 0}, Quat());
    // The template is written as inactive, so the copy is switched on here before the last check
    // expects its Jaw to have woken.
    copy.setActive(true);

    SceneObject* jaw = copy.transform().find("Jaw");
    ASSERT_NE(jaw, nullptr);
    auto* c = copy.getComponent<BindEverything>();
    EXPECT_EQ(c->target.get(), bound.objects[0]); // outside the template: stays
    // References that pointed inside the template now point to the matching object inside the
    // copy.
    EXPECT_EQ(c->door.get(), jaw->getComponent<BindDoor>());
    EXPECT_EQ(c->doors[0].get(), jaw);
    // The target of the listener has to move as well. Damage of 2 must land on the copy's Jaw,
    // while the template's Jaw, objects[2] after Exit and Zombie, stays at 0.
    c->onUse.invoke();
    EXPECT_EQ(jaw->getComponent<BindDoor>()->damage, 2);
    EXPECT_EQ(bound.objects[2]->getComponent<BindDoor>()->damage, 0);
    EXPECT_TRUE(jaw->getComponent<BindDoor>()->awoken);
}

TEST(Localization, TheCurrentLanguageChoosesTheTextAndUnknownOnesAreRefused) {
    ContentFiles files;
    files.put("localization/strings.json", R"({ "languages": ["en", "ru"], "terms": {
        "door_locked": { "en": "It's locked.", "ru": "Заперто." }, "only_en": { "en": "Hello." } } })");
    ContentErrors errors;
    Engine engine;
    // The engine gets its texts with the content, so this comes before the first lookup.
    engine.setContent(Content::load(files, errors));
    Localization& texts = engine.localization();
    EXPECT_EQ(texts.language(), "en");
    EXPECT_EQ(texts.text("door_locked"), "It's locked.");
    EXPECT_TRUE(texts.setLanguage("ru"));
    EXPECT_EQ(texts.text("door_locked"), "Заперто.");
    // With no Russian text, the lookup falls back to "en", the first language listed, and an
    // unknown term below comes back as itself.
    EXPECT_EQ(texts.text("only_en"), "Hello.");
    EXPECT_EQ(texts.text("no_such_term"), "no_such_term");
    EXPECT_FALSE(texts.setLanguage("de"));
    EXPECT_EQ(texts.language(), "ru");
}

} // namespace
} // namespace gloam
