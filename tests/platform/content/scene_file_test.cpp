/*
 * Reads scene and prefab JSON into a SceneDesc, plain data in which no live object exists yet. The
 * tree becomes one flat list with each parent ahead of its children, and roots, parents and
 * children are indices into it. Prefab instances are expanded in place and their overrides
 * applied, while each field remembers the file, path and scope it was written in. The scope
 * matters for ids: one that is given inside a prefab is found through the scope of that instance
 * and not through the scene's. Problems go to a ContentErrors, with the place in the file that
 * holds the fault.
 */
#include "platform/content/scene_file.h"

#include "scene_fixtures.h"

#include "case_name.h"

#include <gtest/gtest.h>

namespace gloam {
namespace {

using test::yardFiles;

// Lets the tests write plain int indices. The checked at() throws on a bad one, and -1, which
// findId gives for an unknown id, turns into a huge index and throws too.
const ObjectDesc& at(const SceneDesc& s, int i) {
    return s.objects.at(static_cast<std::size_t>(i));
}

TEST(SceneFile, PlainObjectsReadIntoTheirValues) {
    ContentFiles files;
    ContentErrors errors;
    const SceneDesc scene = parseScene(files, R"({"objects": [
        {"name": "Door", "id": "cellar_door", "tag": "Interact", "layer": 8, "active": false,
         "position": [2, 0, 5], "rotation": [0, 90, 0], "scale": [1, 2, 1],
         "components": [{"type": "DoorsSave", "DoorNumber": 3, "targets": ["@a", "@b"]},
                        {"type": "AudioSource", "enabled": false}],
         "children": [{"name": "Hinge", "position": [0.5, 0, 0]}, {"name": "Handle"}]},
        {"name": "Floor"}]})",
                                       "scenes/cellar.json", errors);
    ASSERT_TRUE(errors.empty()) << errors.toString();
    // The name comes from the path, without the directory and the extension.
    EXPECT_EQ(scene.name, "cellar");
    ASSERT_EQ(scene.objects.size(), 4u);
    // Door is 0 and its children Hinge and Handle take 1 and 2, so Floor is 3.
    EXPECT_EQ(scene.roots, (std::vector<int>{0, 3}));

    const ObjectDesc& door = at(scene, 0);
    EXPECT_EQ(door.name, "Door");
    EXPECT_EQ(door.id, "cellar_door");
    EXPECT_EQ(door.tag, "Interact");
    EXPECT_EQ(door.layer, 8);
    EXPECT_FALSE(door.active);
    EXPECT_EQ(door.position, Vec3(2, 0, 5));
    // The rotation stays as the three angles that were written and is not turned into a quaternion
    // here.
    EXPECT_EQ(door.rotation, Vec3(0, 90, 0));
    EXPECT_EQ(door.scale, Vec3(1, 2, 1));
    EXPECT_EQ(door.children, (std::vector<int>{1, 2}));
    EXPECT_EQ(at(scene, 1).parent, 0);
    // Floor gives nothing but a name, so it shows the defaults for tag and scale.
    EXPECT_EQ(at(scene, 3).tag, "Untagged");
    EXPECT_EQ(at(scene, 3).scale, Vec3::one());

    ASSERT_EQ(door.components.size(), 2u);
    const ComponentDesc& save = door.components[0];
    EXPECT_EQ(save.type, "DoorsSave");
    EXPECT_TRUE(save.enabled);
    EXPECT_FALSE(door.components[1].enabled);
    // "type" is taken out of the fields as well, which leaves DoorNumber and targets in the order
    // they were written.
    ASSERT_EQ(save.fields.size(), 2u);
    EXPECT_EQ(save.fields[0].name, "DoorNumber");
    EXPECT_EQ(save.fields[0].value, ContentValue(3));
    EXPECT_EQ(save.fields[0].file, "scenes/cellar.json");
    EXPECT_EQ(save.fields[0].path, "$.objects[0].components[0].DoorNumber");
    // References are still plain text at this stage. No object "a" or "b" exists in this scene,
    // and that is not reported here.
    EXPECT_EQ(save.field("targets")->value.asArray()[1].asString(), "@b");
    EXPECT_EQ(door.components[1].fields.size(), 0u); // "enabled" is the component's, not a field
}

TEST(SceneFile, PrefabInstancesTakeTheirOverrides) {
    const ContentFiles files = yardFiles();
    ContentErrors errors;
    const SceneDesc scene = loadScene(files, "yard", errors);
    ASSERT_TRUE(errors.empty()) << errors.toString();
    // Music; Zombie1, Model, Eyes, Lantern; Zombie, Model, Eyes
    ASSERT_EQ(scene.objects.size(), 8u);
    // The first zombie and the three objects below it take 1 to 4, so the second one starts at 5.
    EXPECT_EQ(scene.roots, (std::vector<int>{0, 1, 5}));

    const ObjectDesc& z1 = at(scene, 1);
    EXPECT_EQ(z1.name, "Zombie1");
    EXPECT_EQ(z1.id, "z1");
    EXPECT_EQ(z1.tag, "Enemy");
    EXPECT_EQ(z1.layer, 9);
    EXPECT_EQ(z1.position, Vec3(1, 0, 2));
    EXPECT_EQ(z1.prefab, "prefabs/zombie");
    // The root of an instance is placed where the scene asks for it, not in the prefab's file, so
    // a problem with it leads to the right line of the scene.
    EXPECT_EQ(z1.file, "scenes/yard.json");
    EXPECT_EQ(z1.path, "$.objects[1]");
    ASSERT_EQ(z1.components.size(), 3u);
    EXPECT_FALSE(z1.components[0].enabled);
    EXPECT_EQ(z1.components[2].type, "AudioSource");

    const ComponentDesc& ai = *z1.component("ZombieAITown");
    const FieldDesc& run = *ai.field("speedRun");
    // The other instance still has 3. The overriding value brings its own origin along: the
    // scene's file, the path of the override and scope 0, which is the scene itself.
    EXPECT_EQ(run.value, ContentValue(4.5));
    EXPECT_EQ(run.file, "scenes/yard.json");
    EXPECT_EQ(run.path, "$.objects[1].components.ZombieAITown.speedRun");
    EXPECT_EQ(run.scope, 0);
    const FieldDesc& idle = *ai.field("speedIdle");
    // A field without an override keeps its place in the prefab file, where the path starts at the
    // prefab's own root and has no "objects" in it.
    EXPECT_EQ(idle.file, "prefabs/zombie.json");
    EXPECT_EQ(idle.path, "$.components[1].speedIdle");
    // Any scope but 0 means that an id in this field would be looked up inside the prefab instance
    // and not in the scene.
    EXPECT_NE(idle.scope, 0);
    // The override replaced the field in its authored place.
    EXPECT_EQ(ai.fields[0].name, "speedRun");
    EXPECT_EQ(ai.field("MusiMonstr")->value.asString(), "@chase_music");

    const ObjectDesc& eyes1 = at(scene, 3);
    EXPECT_EQ(scene.pathOf(3), "Zombie1/Model/Eyes");
    EXPECT_FALSE(eyes1.active);
    EXPECT_EQ(eyes1.components[0].field("intensity")->value, ContentValue(0.3));
    EXPECT_EQ(at(scene, 4).name, "Lantern");
    EXPECT_EQ(at(scene, 4).parent, 1);

    // The second instance is untouched by the first one's overrides.
    const ObjectDesc& z2 = at(scene, 5);
    EXPECT_EQ(z2.name, "Zombie");
    EXPECT_EQ(z2.position, Vec3(5, 0, 2));
    EXPECT_EQ(z2.component("ZombieAITown")->field("speedRun")->value, ContentValue(3));
    EXPECT_TRUE(z2.components[0].enabled);
    EXPECT_TRUE(at(scene, 7).active);
    EXPECT_EQ(at(scene, 7).components[0].field("intensity")->value, ContentValue(1));
}

TEST(SceneFile, NestedPrefabsKeepEachFilesScope) {
    ContentFiles files;
    files.put("prefabs/lamp.json", R"({"name": "Lamp", "components": [{"type": "Flicker", "light": "@Bulb"}],
                                       "children": [{"name": "Bulb", "components": [{"type": "Light", "intensity": 1}]}]})");
    // Three files deep: the scene uses street, which uses lamp twice. LampB's bulb is changed by
    // the street prefab, while LampA's bulb gets its id from the scene, by a path through the
    // nested instance.
    files.put("prefabs/street.json", R"({"name": "Street", "children": [
        {"prefab": "prefabs/lamp", "name": "LampA", "id": "a"},
        {"prefab": "prefabs/lamp", "name": "LampB", "children": {"Bulb": {"components": {"Light": {"intensity": 0.2}}}}}]})");
    ContentErrors errors;
    const SceneDesc scene = parseScene(files, R"({"objects": [{"prefab": "prefabs/street",
        "children": {"LampA/Bulb": {"id": "first_bulb"}}}]})",
                                       "scenes/town.json", errors);
    ASSERT_TRUE(errors.empty()) << errors.toString();
    ASSERT_EQ(scene.objects.size(), 5u); // Street, LampA, Bulb, LampB, Bulb
    // The bulb comes from lamp.json, but its id was written by the scene, so the scene's scope
    // knows it.
    EXPECT_EQ(scene.findId("first_bulb"), 2);
    EXPECT_EQ(scene.findId("a"), -1); // the street prefab's id, not the scene's
    // Object 4 is the bulb of LampB. Its intensity was last written in street.json, so the field
    // belongs to the street's scope and not to the lamp's or the scene's.
    const FieldDesc& dim = *at(scene, 4).components[0].field("intensity");
    EXPECT_EQ(dim.file, "prefabs/street.json");
    EXPECT_EQ(scene.scopes[static_cast<std::size_t>(dim.scope)].file, "prefabs/street.json");
    // With the scope of the street instance, the id that was unknown two checks above is found:
    // LampA is object 1.
    EXPECT_EQ(scene.findId("a", dim.scope), 1);
    // A scope also knows where its instance begins, here at Street, object 0.
    EXPECT_EQ(scene.scopes[static_cast<std::size_t>(dim.scope)].root, 0);
}

TEST(SceneFile, PrefabCycleIsReportedWhereItCloses) {
    ContentFiles files;
    // "a" and "b" form a loop of two and "self" a loop of one. Expansion has to stop at the
    // repeated name, or it would never end.
    files.put("prefabs/a.json", R"({"name": "A", "children": [{"prefab": "prefabs/b"}]})");
    files.put("prefabs/b.json", R"({"name": "B", "children": [{"name": "x"}, {"prefab": "prefabs/a"}]})");
    files.put("prefabs/self.json", R"({"name": "S", "children": [{"prefab": "prefabs/self"}]})");
    ContentErrors errors;
    parseScene(files, R"({"objects": [{"prefab": "prefabs/a"}, {"prefab": "prefabs/self"}]})",
               "scenes/loop.json", errors);
    // Each loop is reported once, and the first does not keep the second from being found. The
    // file named is the one whose reference closes the loop, so b.json and not a.json.
    ASSERT_EQ(errors.size(), 2u) << errors.toString();
    EXPECT_EQ(errors.list()[0].toString(),
              "prefabs/b.json: $.children[1].prefab: prefab cycle: prefabs/a -> prefabs/b -> prefabs/a");
    EXPECT_EQ(errors.list()[1].toString(),
              "prefabs/self.json: $.children[0].prefab: prefab cycle: prefabs/self -> prefabs/self");
}

TEST(SceneFile, APrefabAloneIsOneInstance) {
    const ContentFiles files = yardFiles();
    ContentErrors errors;
    const SceneDesc prefab = loadPrefab(files, "prefabs/zombie", errors);
    ASSERT_TRUE(errors.empty()) << errors.toString();
    EXPECT_EQ(prefab.roots, (std::vector<int>{0}));
    EXPECT_EQ(prefab.objects.size(), 3u);
    // Loaded alone, the prefab is still an instance with a scope of its own, number 1, and its ids
    // are found there. The result is the index of Model, right after the root.
    EXPECT_EQ(prefab.findId("model", 1), 1);

    ContentErrors missing;
    // The name is given without an extension, and the message shows the file that was looked for.
    // With no file there is no position inside it, so the problem has no "$" path.
    loadPrefab(files, "prefabs/ghost", missing);
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing.list()[0].toString(),
              "prefabs/ghost.json: no prefab \"prefabs/ghost\": prefabs/ghost.json not found");
}

TEST(SceneFile, MissingSceneIsReported) {
    ContentErrors errors;
    loadScene(yardFiles(), "level9", errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.list()[0].toString(), "scenes/level9.json: scene \"level9\" not found");
}

// One scene text with a fault, and the file, path and message of the first problem it must give.
// The file is separate because the fault may lie in a prefab.
struct BrokenScene {
    const char* what;
    const char* json;
    const char* file;
    const char* path;
    const char* message;
};

// Makes gtest print the label of a failing case instead of the bytes of the struct.
void PrintTo(const BrokenScene& c, std::ostream* os) {
    *os << c.what;
}

class BrokenSceneTest : public testing::TestWithParam<BrokenScene> {};

TEST_P(BrokenSceneTest, ReportsFilePathAndExpectation) {
    const BrokenScene& c = GetParam();
    ContentFiles files = yardFiles();
    // Added to the shared files for the case with a fault inside a prefab. A prefab is read when a
    // scene uses it, so the other cases do not notice it.
    files.put("prefabs/broken.json", R"({"name": "Broken", "layer": "high"})");
    ContentErrors errors;
    parseScene(files, c.json, "scenes/test.json", errors);
    // Ends the test before the first element of an empty list is read.
    ASSERT_FALSE(errors.empty()) << c.what;
    // Later problems are not compared, since one mistake can give two: a misspelt "name" is both a
    // missing field and an unknown one.
    const ContentError& e = errors.list()[0];
    EXPECT_EQ(e.file, c.file) << errors.toString();
    EXPECT_EQ(e.path, c.path) << errors.toString();
    EXPECT_EQ(e.message, c.message) << errors.toString();
}

// A fault is placed in the file where it was written: a bad layer inside a prefab names the
// prefab's file, but an override that fits nothing names the scene. "components" has two forms, a
// list on a plain object and an object keyed by type on an instance, so a list on an instance is
// refused. A child key with a slash is put in brackets and quotes in the path, as in
// children["Model/Head"].
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenSceneTest,
    testing::Values(
        BrokenScene{"no objects", R"({"object": []})", "scenes/test.json", "$", "missing field \"objects\""},
        BrokenScene{"layer out of range", R"({"objects": [{"name": "a", "layer": 40}]})", "scenes/test.json",
                    "$.objects[0].layer", "expected an integer from 0 to 31, got 40"},
        BrokenScene{"rotation of two numbers", R"({"objects": [{"name": "a", "rotation": [0, 90]}]})",
                    "scenes/test.json", "$.objects[0].rotation",
                    "expected 3 numbers [x, y, z], got an array"},
        BrokenScene{"misspelt field", R"({"objects": [{"name": "a", "positon": [0, 0, 0]}]})",
                    "scenes/test.json", "$.objects[0].positon", "unknown field \"positon\""},
        BrokenScene{"nameless object", R"({"objects": [{"tag": "Player"}]})", "scenes/test.json",
                    "$.objects[0]", "missing field \"name\""},
        BrokenScene{"component without type", R"({"objects": [{"name": "a", "components": [{"speed": 1}]}]})",
                    "scenes/test.json", "$.objects[0].components[0]", "missing field \"type\""},
        BrokenScene{"component enabled as text",
                    R"({"objects": [{"name": "a", "components": [{"type": "T", "enabled": "no"}]}]})",
                    "scenes/test.json", "$.objects[0].components[0].enabled",
                    "expected true or false, got \"no\""},
        BrokenScene{"child not an object", R"({"objects": [{"name": "a", "children": [3]}]})",
                    "scenes/test.json", "$.objects[0].children[0]", "expected an object, got 3"},
        BrokenScene{
            "duplicate id",
            R"({"objects": [{"name": "a", "id": "door"}, {"name": "b", "children": [{"name": "c", "id": "door"}]}]})",
            "scenes/test.json", "$.objects[1].children[0].id",
            "duplicate id \"door\" (also at $.objects[0].id)"},
        BrokenScene{"id with a slash", R"({"objects": [{"name": "a", "id": "a/b"}]})", "scenes/test.json",
                    "$.objects[0].id", "expected an id of letters, digits, '_', '-' and '.', got \"a/b\""},
        BrokenScene{"missing prefab", R"({"objects": [{"prefab": "prefabs/ghost"}]})", "scenes/test.json",
                    "$.objects[0].prefab", "no prefab \"prefabs/ghost\": prefabs/ghost.json not found"},
        BrokenScene{"prefab outside content", R"({"objects": [{"prefab": "../zombie"}]})", "scenes/test.json",
                    "$.objects[0].prefab", "expected a prefab like \"prefabs/player\", got \"../zombie\""},
        BrokenScene{"error inside the prefab", R"({"objects": [{"prefab": "prefabs/broken"}]})",
                    "prefabs/broken.json", "$.layer", "expected an integer from 0 to 31, got \"high\""},
        BrokenScene{
            "override of a missing component",
            R"({"objects": [{"prefab": "prefabs/zombie", "components": {"Light": {"intensity": 2}}}]})",
            "scenes/test.json", "$.objects[0].components.Light",
            "no Light component on \"Zombie\" to override"},
        BrokenScene{
            "override of a missing child",
            R"({"objects": [{"prefab": "prefabs/zombie", "children": {"Model/Head": {"active": false}}}]})",
            "scenes/test.json", "$.objects[0].children[\"Model/Head\"]",
            "no child \"Model/Head\" under \"Zombie\" to override"},
        BrokenScene{"components of an instance as a list",
                    R"({"objects": [{"prefab": "prefabs/zombie", "components": [{"type": "Light"}]}]})",
                    "scenes/test.json", "$.objects[0].components", "expected an object, got an array"},
        BrokenScene{
            "prefab in a child override",
            R"({"objects": [{"prefab": "prefabs/zombie", "children": {"Model": {"prefab": "prefabs/zombie"}}}]})",
            "scenes/test.json", "$.objects[0].children.Model.prefab", "unknown field \"prefab\""},
        BrokenScene{
            "overriding a type",
            R"({"objects": [{"prefab": "prefabs/zombie", "components": {"NavAgent": {"type": "Other"}}}]})",
            "scenes/test.json", "$.objects[0].components.NavAgent.type",
            "a component's type cannot be overridden"},
        BrokenScene{"instance field misspelt",
                    R"({"objects": [{"prefab": "prefabs/zombie", "addChildrens": []}]})", "scenes/test.json",
                    "$.objects[0].addChildrens", "unknown field \"addChildrens\""}),
    test::CaseName());

TEST(SceneFile, LoadingStopsAtTheFirstErrorAndCheckingFindsThemAll) {
    // -1 is below the lowest layer, a single 2 is not a scale of three numbers, and "nam" leaves
    // the third object without a name.
    constexpr const char* kThreeFaults = R"({"objects": [{"name": "a", "layer": -1},
                                                        {"name": "b", "scale": 2}, {"nam": "c"}]})";
    // The limit of 1 stands for loading, where the first problem is enough. The default list
    // further down stands for checking and has room for all of them.
    ContentErrors first(1);
    parseScene(ContentFiles(), kThreeFaults, "scenes/test.json", first);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first.list()[0].path, "$.objects[0].layer");

    ContentErrors all;
    parseScene(ContentFiles(), kThreeFaults, "scenes/test.json", all);
    EXPECT_EQ(all.size(), 4u) << all.toString(); // layer, scale, missing name, unknown "nam"
}

} // namespace
} // namespace gloam
