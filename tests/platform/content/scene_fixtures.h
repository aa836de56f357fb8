/*
 * Two JSON texts and a function that stores them in a fresh ContentFiles under the paths a loader
 * would ask for. The scene's "prefabs/zombie" goes with the stored "prefabs/zombie.json", so path
 * and reference must change together.
 */
#pragma once
// A zombie prefab placed twice in a scene, the second time with overrides: small enough to read,
// big enough to show override and reference scoping faults.

#include "platform/content/content_files.h"

namespace gloam::test {

// References inside the prefab come in two spellings: "@model#Animator" goes by the object's id,
// "@Model/Eyes" starts from its name. MusiMonstr is null here, for a scene to fill in.
inline constexpr const char* kZombiePrefab = R"({
  "name": "Zombie", "tag": "Enemy", "layer": 9,
  "components": [
    { "type": "NavAgent", "speed": 2 },
    { "type": "ZombieAITown", "speedRun": 3, "speedIdle": 0.5,
      "_animation": "@model#Animator", "eyes": "@Model/Eyes", "MusiMonstr": null }
  ],
  "children": [
    { "name": "Model", "id": "model",
      "components": [ { "type": "Animator", "controller": "controller:chase_music" } ],
      "children": [ { "name": "Eyes", "components": [ { "type": "Light", "intensity": 1 } ] } ] }
  ]
})";

// z1 changes speedRun from 3 to 4.5 and leaves speedIdle at 0.5. z2 overrides no component, so an
// edit that leaked from z1 would show there.
inline constexpr const char* kYardScene = R"({
  "objects": [
    { "name": "Music", "id": "chase_music",
      "components": [ { "type": "Animator", "controller": "controller:chase_music" } ] },
    { "prefab": "prefabs/zombie", "id": "z1", "name": "Zombie1", "position": [1, 0, 2],
      "components": { "ZombieAITown": { "speedRun": 4.5, "MusiMonstr": "@chase_music" },
                      "NavAgent": { "enabled": false } },
      "children": { "Model/Eyes": { "active": false, "components": { "Light": { "intensity": 0.3 } } } },
      "addComponents": [ { "type": "AudioSource", "clip": "clip:footstep" } ],
      "addChildren": [ { "name": "Lantern", "id": "lantern" } ] },
    { "prefab": "prefabs/zombie", "id": "z2", "position": [5, 0, 2] }
  ]
})";

inline ContentFiles yardFiles() {
    ContentFiles files;
    files.put("prefabs/zombie.json", kZombiePrefab);
    files.put("scenes/yard.json", kYardScene);
    return files;
}

} // namespace gloam::test
