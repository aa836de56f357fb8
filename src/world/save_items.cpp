/*
 * Keeps pointers to the story flags in one table, so that code treating them alike can walk a list
 * instead of naming each. resetStatics() clears the flags through it and is registered as the
 * static reset, and allFlags() hands out the same table.
 */
#include "world/save_items.h"

#include "platform/core/statics.h"

namespace gloam {

namespace {
// All 65 flags, in declaration order.
constexpr bool* kFlags[] = {
    &SaveItems::FirstSave,
    &SaveItems::FirstCheckTrigger,
    &SaveItems::SecondCheck,
    &SaveItems::map_1,
    &SaveItems::triggerVulfAudio,
    &SaveItems::triggerBochka,
    &SaveItems::triggerVorona,
    &SaveItems::GirlRun,
    &SaveItems::key_scene1,
    &SaveItems::body,
    &SaveItems::Kanistra,
    &SaveItems::TachkaRing,
    &SaveItems::kreslo,
    &SaveItems::MosterTrar,
    &SaveItems::map_2,
    &SaveItems::ventel,
    &SaveItems::SkafVentel,
    &SaveItems::DoorVentelLeft,
    &SaveItems::DoorVentelRight,
    &SaveItems::radio,
    &SaveItems::doorToilet,
    &SaveItems::lom,
    &SaveItems::kabinkaToilet1,
    &SaveItems::kabinkaToilet2,
    &SaveItems::WhiteDoor,
    &SaveItems::DublleDoorLeft,
    &SaveItems::DublleDoorRight,
    &SaveItems::DoorMonster,
    &SaveItems::GayachniyKluck,
    &SaveItems::TriggerMonster,
    &SaveItems::SoundTrigger,
    &SaveItems::Reshotka,
    &SaveItems::NextDoorToMonster,
    &SaveItems::DoorMorgRight,
    &SaveItems::bolti,
    &SaveItems::map_3,
    &SaveItems::dog,
    &SaveItems::dogDEAD,
    &SaveItems::Zombie,
    &SaveItems::firstmeet,
    &SaveItems::Skazachnik,
    &SaveItems::SkazachnikaPugalka,
    &SaveItems::pila,
    &SaveItems::armatura,
    &SaveItems::pigdoor,
    &SaveItems::pig,
    &SaveItems::Vorota,
    &SaveItems::SwinToilet,
    &SaveItems::mogila,
    &SaveItems::key,
    &SaveItems::ChurchDoor,
    &SaveItems::Altar,
    &SaveItems::MaskChurch,
    &SaveItems::maskAltar,
    &SaveItems::maskSkazachnik,
    &SaveItems::MaskaSchastiya,
    &SaveItems::MaskaZlosty,
    &SaveItems::MaskaStraha,
    &SaveItems::triggerSave,
    &SaveItems::triggerDogDead,
    &SaveItems::trigerDog,
    &SaveItems::triggerDogBlooding,
    &SaveItems::triggerkalitka,
    &SaveItems::map4,
    &SaveItems::GetInside,
};
// This checks the number of entries, not which flags they are. A new flag needs its own line in
// the table and a higher number here; left out, it would keep its value through resetStatics().
static_assert(std::size(kFlags) == 65);

const bool staticsRegistered = registerStaticReset("SaveItems", [] { SaveItems::resetStatics(); });
} // namespace

// The pointers are const but the bools behind them are not, so callers can write the flags through
// the span.
std::span<bool* const> SaveItems::allFlags() {
    return kFlags;
}

void SaveItems::resetStatics() {
    for (bool* flag : kFlags)
        *flag = false;
    // The pose is no bool and has no place in the table, so it is emptied separately.
    Player.reset();
}

} // namespace gloam
