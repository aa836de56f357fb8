/*
 * Steps a cutscene screen through its list of images, and separately ends an opening film by
 * activating the gameplay objects and destroying the film. Both components are driven from outside
 * through the operations registered at the bottom, and the only state kept between calls is the
 * index of the current image.
 */
#include "cutscenes/black_screens.h"

#include "inventory/player_link.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"

namespace gloam {

using player_link::activate;

void BlacwindowSwitch::blackWiindow() {
    // With three images, two calls move the index from 0 to 1 to 2; a third finds 2 + 1 >= 3 and
    // only warns. An empty list stops here too, since 0 + 1 >= 0.
    const auto count = static_cast<std::int32_t>(images.size());
    if (indexImage < 0 || indexImage + 1 >= count) {
        // A call past the last image would step off the list: the last one stays.
        logWarn(typeName(), " on ", object().name(), ": no image after image ", indexImage, " of ", count);
        return;
    }
    activate(images[static_cast<std::size_t>(indexImage)], false);
    ++indexImage;
    activate(images[static_cast<std::size_t>(indexImage)]);
}

void BlacwindowSwitch::SwitchOff() {
    object().setActive(false);
}

void BlakWinEvenRolik::StartGame() {
    for (const ObjectRef* o : {&UiPlayer, &Player, &ControlPlayer, &AudioObjectGame})
        activate(*o);
    // The film is destroyed, not switched off, so it cannot be shown again; the gameplay objects
    // are activated first.
    if (SceneObject* film = Rolik.get()) film->destroy();
}

namespace {
const bool registered = [] {
    reflect<BlacwindowSwitch>("BlacwindowSwitch", [](TypeBuilder<BlacwindowSwitch>& t) {
        t.field("images", &BlacwindowSwitch::images)
            .op("blackWiindow", &BlacwindowSwitch::blackWiindow)
            .op("SwitchOff", &BlacwindowSwitch::SwitchOff);
    });
    reflect<BlakWinEvenRolik>("BlakWinEvenRolik", [](TypeBuilder<BlakWinEvenRolik>& t) {
        t.field("Player", &BlakWinEvenRolik::Player)
            .field("UiPlayer", &BlakWinEvenRolik::UiPlayer)
            .field("ControlPlayer", &BlakWinEvenRolik::ControlPlayer)
            .field("AudioObjectGame", &BlakWinEvenRolik::AudioObjectGame)
            .field("Rolik", &BlakWinEvenRolik::Rolik)
            .op("StartGame", &BlakWinEvenRolik::StartGame);
    });
    return true;
}();
} // namespace

} // namespace gloam
