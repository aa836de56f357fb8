/*
 * Restores level 4 from the saved progress, with the CheckPoint and the registry taken from its
 * own object. The blocks for electrisity, GetInside and GetGirl switch some of the same sound
 * objects, so a later block overrides an earlier one and their order must be kept.
 */
#include "world/instruction_save_4.h"

#include "inventory/button_main.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"
#include "puzzles/get_karusel.h"
#include "triggers/light.h"
#include "world/check_point.h"
#include "world/instruktion.h"
#include "world/save_items.h"

namespace gloam {

namespace {
constexpr Vec3 kSpawnPosition{58.45908f, 1.382998f, 157.7399f};
constexpr Vec3 kSpawnRotation{0, 180, 0};
constexpr Vec3 kSmallDoorOpen{0, -90, 0};
constexpr Vec3 kCallButtonPressed{-0.0003f, 0.0036f, 0.001352658f};

// Null when the registry has no player or the player has no LIGHT, so callers test the result
// before use.
LIGHT* playerLight(const Instruktion& r) {
    return r.Player ? r.Player->getComponent<LIGHT>() : nullptr;
}
} // namespace

void Instruction_Save_4::start() {
    loadProgress(getComponent<CheckPoint>());
    Instruktion* registry = getComponent<Instruktion>();
    recordLevel(4);
    readGraphicsSetting();
    Grafics(nastroyki);
    if (!registry) {
        logWarn("Instruction_Save_4 on ", object().name(),
                ": no Instruktion on this object; the level is not restored");
        return;
    }
    const Instruktion& r = *registry;

    if (playerSaved()) {
        placeAtSavedPose(r);
    } else {
        setPosition(r.Player, kSpawnPosition);
        setEulerAngles(r.Player, kSpawnRotation);
    }

    // This flag and ButtonMain::GetGirl are statics of other classes, not members of SaveItems,
    // but are likewise read only after loadProgress.
    if (Get_Karusel::electrisity) { // the park has power again
        setLayer8(r.Dverca1);
        setEulerAngles(r.Dverca, kSmallDoorOpen);
        destroyObject(r.Zamok);
        disableLensFlare(r.Electro);
        // An empty entry is passed over, so the remaining animations still start.
        for (const Ref<Animation>& animation : r.Karusel)
            if (Animation* a = animation.get()) a->setEnabled(true);
        setControllerEnabled(r.KaruselPoni, true);
        activate(r.SoundKarusel);
        activate(r.Enemy);
        destroyObject(r.Man);
        activate(r.DeadMan);
        destroyObject(r.showel);
        destroyObject(r.triggerDeadman);
        activate(AudioSorse2);
    }
    if (SaveItems::map4) {
        activate(r.UI_Button_Map);
        destroyObject(r.map);
    }
    if (SaveItems::GetInside) {
        if (LIGHT* light = playerLight(r)) light->InsideScaryHouse();
        setLayer8(r.buttonCall);
        disableLensFlare(r.buttonCall);
        // Only the button's first child is pressed in; the layer and flare changes above apply to
        // buttonCall.
        setLocalPosition(child(r.buttonCall, {0}), kCallButtonPressed);
        activate(r.Telephone, false);
        // Undoes the AudioSorse2 activation above: with electrisity and GetInside set but not
        // GetGirl, AudioSorse3 is the only one of the three left on.
        activate(AudioSorse1, false);
        activate(AudioSorse2, false);
        activate(AudioSorse3);
    }
    if (ButtonMain::GetGirl) {
        // Runs after InsideScaryHouse when both flags are set, so this call has the last word on
        // the light. The sounds are reversed as well: AudioSorse1 and AudioSorse2 on, AudioSorse3
        // off.
        if (LIGHT* light = playerLight(r)) light->PoUmolChaniu();
        activate(r.Girl);
        activate(AudioSorse1);
        activate(AudioSorse2);
        activate(AudioSorse3, false);
    }
}

namespace {
const bool registered =
    reflect<Instruction_Save_4>("Instruction_Save_4", [](TypeBuilder<Instruction_Save_4>& t) {
        t.field("nastroyki", &Instruction_Save_4::nastroyki)
            .field("cameras", &Instruction_Save_4::cameras)
            .field("AudioSorse1", &Instruction_Save_4::AudioSorse1)
            .field("AudioSorse2", &Instruction_Save_4::AudioSorse2)
            .field("AudioSorse3", &Instruction_Save_4::AudioSorse3)
            .op("Grafics", &Instruction_Save_4::Grafics);
    });
} // namespace

} // namespace gloam
