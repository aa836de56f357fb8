#pragma once
// The story's progress: one process-wide flag per event that has happened, and the last saved
// player pose. They outlive scenes; the checkpoint writes them to the save store and reads them
// back, and each level start rebuilds its level from them.

#include <optional>
#include <span>

#include "platform/core/math.h"

namespace gloam {

class SaveItems {
  public:
    SaveItems() = delete;

    static inline bool FirstSave = false; // never set; written under "FirstSave" by two checkpoints
    static inline bool FirstCheckTrigger = false;
    static inline bool SecondCheck = false;
    static inline bool map_1 = false;
    static inline bool triggerVulfAudio = false;
    static inline bool triggerBochka = false;
    static inline bool triggerVorona = false;
    static inline bool GirlRun = false;
    static inline bool key_scene1 = false; // saved as "key_scene"
    static inline bool body = false;
    static inline bool Kanistra = false;
    static inline bool TachkaRing = false;
    static inline bool kreslo = false;
    static inline bool MosterTrar = false;
    static inline bool map_2 = false;
    static inline bool ventel = false;
    static inline bool SkafVentel = false;
    static inline bool DoorVentelLeft = false;
    static inline bool DoorVentelRight = false;
    static inline bool radio = false; // the only flag that goes back to false in play
    static inline bool doorToilet = false;
    static inline bool lom = false;
    static inline bool kabinkaToilet1 = false;
    static inline bool kabinkaToilet2 = false;
    static inline bool WhiteDoor = false;
    static inline bool DublleDoorLeft = false;
    static inline bool DublleDoorRight = false;
    static inline bool DoorMonster = false;
    static inline bool GayachniyKluck = false;
    static inline bool TriggerMonster = false;
    static inline bool SoundTrigger = false;
    static inline bool Reshotka = false;
    static inline bool NextDoorToMonster = false;
    static inline bool DoorMorgRight = false;
    static inline bool bolti = false;
    // The pose last written or read under "player"; empty until then.
    static inline std::optional<Pose> Player;
    static inline bool map_3 = false;
    static inline bool dog = false;
    static inline bool dogDEAD = false;
    static inline bool Zombie = false; // not saved
    static inline bool firstmeet = false;
    static inline bool Skazachnik = false;
    static inline bool SkazachnikaPugalka = false;
    static inline bool pila = false;
    static inline bool armatura = false;
    static inline bool pigdoor = false;
    static inline bool pig = false;
    static inline bool Vorota = false;
    static inline bool SwinToilet = false;
    static inline bool mogila = false;
    static inline bool key = false;
    static inline bool ChurchDoor = false;
    static inline bool Altar = false;
    static inline bool MaskChurch = false;
    static inline bool maskAltar = false;
    static inline bool maskSkazachnik = false;
    static inline bool MaskaSchastiya = false;
    static inline bool MaskaZlosty = false;
    static inline bool MaskaStraha = false;
    static inline bool triggerSave = false;
    static inline bool triggerDogDead = false; // not saved
    static inline bool trigerDog = false;
    static inline bool triggerDogBlooding = false;
    static inline bool triggerkalitka = false;
    static inline bool map4 = false;
    static inline bool GetInside = false;

    // The 65 flags in declaration order, for the code that clears them all.
    static std::span<bool* const> allFlags();
    // Every flag false and no pose, as when the process starts.
    static void resetStatics();
};

} // namespace gloam
