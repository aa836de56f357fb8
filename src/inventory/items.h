#pragma once
// A world object the player can act on: what the action button does with it, which item it gives
// or takes, and its line.

#include <cstdint>
#include <string>

#include "platform/content/asset_catalogue.h"
#include "platform/core/component.h"

namespace gloam {

class Items : public Component {
  public:
    static constexpr int kIgnoredLayer = 8; // the layer the interaction ray does not see

    std::int32_t NumDeistvia = 0; // action number of the action button
    std::int32_t id = 0;          // item given (a pickup) or used on it (a target)
    std::string nameId;           // localization term of the object's line
    bool OpenDoor = false;        // toggle of doors and radios
    ObjectRef papper;             // the note shown by the note action
    const AudioClipDesc* _clip = nullptr;
    const AudioClipDesc* clipDoor = nullptr;

    // Animation events.
    void EvenLayerIgnore();
    void EvenSoundDoor();
};

} // namespace gloam
