/*
 * Ties store keys to the process-wide fields behind them and drives saving, loading and the
 * new-game clear from that one mapping. kSaveOrder holds the entries, while kLoadOrder lists only
 * keys, which LoadOrder turns into pointers to the same entries after a compile-time check has
 * matched the two lists. writeWorldState and clearWorldState walk the save order and
 * readWorldState the load order, each switching on the entry's kind. None of them opens a batch,
 * so a caller that wants the keys committed together opens its own first.
 */
#include "world/world_keys.h"

#include <string>

#include "inventory/button_main.h"
#include "platform/core/log.h"
#include "platform/storage/save_store.h"
#include "puzzles/get_karusel.h"
#include "world/instruktion.h"
#include "world/map_gps.h"
#include "world/save_items.h"

namespace gloam {

namespace {

// The pose and number pointers stay null in a flag entry; the kind tells the walking code which
// pointer it may follow.
constexpr WorldKey flag(std::string_view key, bool* field) {
    return {WorldKey::Kind::Flag, key, field};
}

// One entry per key: the whole mapping of keys to fields, in the checkpoint's writing order.
constexpr WorldKey kSaveOrder[] = {
    flag("FirstCheckTrigger", &SaveItems::FirstCheckTrigger),
    flag("SecondCheck", &SaveItems::SecondCheck),
    flag("map_1", &SaveItems::map_1),
    flag("triggerVulfAudio", &SaveItems::triggerVulfAudio),
    flag("triggerBochka", &SaveItems::triggerBochka),
    flag("triggerVorona", &SaveItems::triggerVorona),
    flag("GirlRun", &SaveItems::GirlRun),
    flag("body", &SaveItems::body),
    flag("Kanistra", &SaveItems::Kanistra),
    flag("key_scene", &SaveItems::key_scene1),
    flag("TachkaRing", &SaveItems::TachkaRing),
    flag("kreslo", &SaveItems::kreslo),
    flag("MosterTrar", &SaveItems::MosterTrar),
    flag("map_2", &SaveItems::map_2),
    flag("ventel", &SaveItems::ventel),
    flag("SkafVentel", &SaveItems::SkafVentel),
    flag("DoorVentelLeft", &SaveItems::DoorVentelLeft),
    flag("DoorVentelRight", &SaveItems::DoorVentelRight),
    flag("radio", &SaveItems::radio),
    flag("doorToilet", &SaveItems::doorToilet),
    flag("lom", &SaveItems::lom),
    flag("kabinkaToilet1", &SaveItems::kabinkaToilet1),
    flag("kabinkaToilet2", &SaveItems::kabinkaToilet2),
    flag("WhiteDoor", &SaveItems::WhiteDoor),
    flag("DublleDoorLeft", &SaveItems::DublleDoorLeft),
    flag("DublleDoorRight", &SaveItems::DublleDoorRight),
    flag("DoorMonster", &SaveItems::DoorMonster),
    flag("GayachniyKluck", &SaveItems::GayachniyKluck),
    flag("TriggerMonster", &SaveItems::TriggerMonster),
    flag("SoundTrigger", &SaveItems::SoundTrigger),
    flag("Reshotka", &SaveItems::Reshotka),
    flag("NextDoorToMonster", &SaveItems::NextDoorToMonster),
    flag("DoorMorgRight", &SaveItems::DoorMorgRight),
    flag("bolti", &SaveItems::bolti),
    flag("kranOpen", &Instruktion::kranOpen),
    flag("ventilOpen", &Instruktion::ventilOpen),
    flag("map_3", &SaveItems::map_3),
    {WorldKey::Kind::Pose, "player", nullptr, &SaveItems::Player},
    flag("armatura", &SaveItems::armatura),
    flag("pig", &SaveItems::pig),
    flag("pila", &SaveItems::pila),
    flag("key", &SaveItems::key),
    flag("MaskChurch", &SaveItems::MaskChurch),
    flag("maskSkazachnik", &SaveItems::maskSkazachnik),
    flag("maskAltar", &SaveItems::maskAltar),
    flag("dog", &SaveItems::dog),
    flag("dogDEAD", &SaveItems::dogDEAD),
    flag("SkazachnikaPugalka", &SaveItems::SkazachnikaPugalka),
    flag("Skazachnik", &SaveItems::Skazachnik),
    flag("pigdoor", &SaveItems::pigdoor),
    flag("Vorota", &SaveItems::Vorota),
    flag("Altar", &SaveItems::Altar),
    flag("SwinToilet", &SaveItems::SwinToilet),
    flag("mogila", &SaveItems::mogila),
    flag("ChurchDoor", &SaveItems::ChurchDoor),
    flag("MaskaSchastiya", &SaveItems::MaskaSchastiya),
    flag("MaskaZlosty", &SaveItems::MaskaZlosty),
    flag("MaskaStraha", &SaveItems::MaskaStraha),
    flag("triggerSave", &SaveItems::triggerSave),
    flag("trigerDog", &SaveItems::trigerDog),
    flag("triggerDogBlooding", &SaveItems::triggerDogBlooding),
    flag("triggerkalitka", &SaveItems::triggerkalitka),
    flag("firstmeet", &SaveItems::firstmeet),
    flag("map4", &SaveItems::map4),
    flag("electrisity", &Get_Karusel::electrisity),
    flag("GetInside", &SaveItems::GetInside),
    flag("GetGirl", &ButtonMain::GetGirl),
    {WorldKey::Kind::Number, "GPS_num", nullptr, nullptr, &MapGPS::GPS_num},
};

// The reading order, by key. The pose and the marker are read last in their parts, and a few
// flags change places; the tables below are checked to hold the same keys.
constexpr std::string_view kLoadOrder[] = {
    "FirstCheckTrigger",
    "SecondCheck",
    "map_1",
    "triggerVulfAudio",
    "triggerBochka",
    "triggerVorona",
    "body",
    "GirlRun",
    "Kanistra",
    "key_scene",
    "TachkaRing",
    "kreslo",
    "MosterTrar",
    "map_2",
    "ventel",
    "SkafVentel",
    "DoorVentelLeft",
    "DoorVentelRight",
    "radio",
    "doorToilet",
    "lom",
    "kabinkaToilet1",
    "kabinkaToilet2",
    "WhiteDoor",
    "DublleDoorLeft",
    "DublleDoorRight",
    "DoorMonster",
    "GayachniyKluck",
    "TriggerMonster",
    "SoundTrigger",
    "Reshotka",
    "NextDoorToMonster",
    "DoorMorgRight",
    "bolti",
    "kranOpen",
    "ventilOpen",
    "player",
    "map_3",
    "armatura",
    "pig",
    "pila",
    "key",
    "MaskChurch",
    "maskSkazachnik",
    "maskAltar",
    "dog",
    "dogDEAD",
    "SkazachnikaPugalka",
    "Skazachnik",
    "pigdoor",
    "Vorota",
    "Altar",
    "SwinToilet",
    "mogila",
    "ChurchDoor",
    "MaskaSchastiya",
    "MaskaZlosty",
    "MaskaStraha",
    "firstmeet",
    "trigerDog",
    "triggerDogBlooding",
    "triggerSave",
    "triggerkalitka",
    "map4",
    "electrisity",
    "GetInside",
    "GetGirl",
    "GPS_num",
};

// An unknown key gives the table's size, one past the last valid index, so the result must be
// compared with that size before it is used.
constexpr std::size_t indexOf(std::string_view key) {
    for (std::size_t i = 0; i < std::size(kSaveOrder); ++i)
        if (kSaveOrder[i].key == key) return i;
    return std::size(kSaveOrder);
}

// Every key is written once and read once.
constexpr bool sameKeysOnce() {
    // Equal lengths, no unknown key and no repeat together prove that both lists hold the same
    // keys: 68 different known keys leave none of the 68 entries out. A key doubled in kSaveOrder
    // fails too, since indexOf finds only its first copy and the second can never be matched.
    if (std::size(kLoadOrder) != std::size(kSaveOrder)) return false;
    bool seen[std::size(kSaveOrder)] = {};
    for (std::string_view key : kLoadOrder) {
        const std::size_t i = indexOf(key);
        if (i == std::size(kSaveOrder) || seen[i]) return false;
        seen[i] = true;
    }
    return true;
}
static_assert(sameKeysOnce(), "the load order must read every saved key exactly once");
// The 66 are the 65 SaveItems flags less FirstSave, Zombie and triggerDogDead, which have no
// entry, plus kranOpen, ventilOpen, electrisity and GetGirl from other classes. A new saved flag
// raises this number.
static_assert(std::size(kSaveOrder) == 66 + 2, "66 bool keys, the pose and the marker");

struct LoadOrder {
    std::array<const WorldKey*, std::size(kLoadOrder)> entries{};
    LoadOrder() {
        // The index is used without a test because the assertion on sameKeysOnce() already rules
        // out a key that kSaveOrder lacks.
        for (std::size_t i = 0; i < entries.size(); ++i)
            entries[i] = &kSaveOrder[indexOf(kLoadOrder[i])];
    }
};

} // namespace

std::span<const WorldKey> worldKeysInSaveOrder() {
    return kSaveOrder;
}

std::span<const WorldKey* const> worldKeysInLoadOrder() {
    // Built on the first call and kept, so the key comparisons run once and the returned span
    // stays valid afterwards.
    static const LoadOrder order;
    return order.entries;
}

std::string storeName(const SaveStore& store) {
    return store.path().empty() ? std::string("the save store") : store.path().string();
}

// Flags are taken from the live fields at the moment of the call, so an event must be recorded in
// its field before the save to be part of it.
void writeWorldState(SaveStore& store, std::optional<Pose> playerPose) {
    for (const WorldKey& k : kSaveOrder) {
        switch (k.kind) {
        case WorldKey::Kind::Flag:
            store.setBool(k.key, *k.flag);
            break;
        case WorldKey::Kind::Pose:
            // This break leaves the switch, not the loop, so the keys after the pose are still
            // written; SaveItems::Player keeps its value as well.
            if (!playerPose) break; // no player in this scene: the stored pose stays
            *k.pose = playerPose;
            store.setPose(k.key, *playerPose);
            break;
        case WorldKey::Kind::Number:
            store.setInt(k.key, *k.number);
            break;
        }
    }
}

namespace {
// A store that holds none of the flags has never had a checkpoint written: a new game, where
// every flag is simply false. Only a store that has some of them is missing the others.
bool holdsAnyFlag(SaveStore& store) {
    // Presence counts, not value: after clearWorldState the flags are stored as false and the
    // answer is still true.
    for (const WorldKey* k : worldKeysInLoadOrder())
        if (k->kind == WorldKey::Kind::Flag && store.has(k->key)) return true;
    return false;
}
} // namespace

bool readWorldState(SaveStore& store) {
    bool poseRead = false;
    // Settled once before the loop, so that an empty store loads quietly; without it a new game
    // would log 66 warnings, one for each flag.
    const bool partOfACheckpoint = holdsAnyFlag(store);
    for (const WorldKey* k : worldKeysInLoadOrder()) {
        switch (k->kind) {
        case WorldKey::Kind::Flag:
            // The field is assigned on both paths, so an event left in memory from earlier play
            // cannot survive a load that does not find it.
            if (auto v = store.getBool(k->key)) {
                *k->flag = *v;
            } else {
                // Written by another version, or damaged: the event counts as not yet happened.
                // (A value of the wrong type was already reported by the store.)
                if (partOfACheckpoint && !store.has(k->key))
                    logWarn(storeName(store), ": key \"", k->key,
                            "\" is missing; expected a bool, loading false");
                *k->flag = false;
            }
            break;
        case WorldKey::Kind::Pose:
            // Without the key the old pose stays in memory and poseRead stays false, which is how
            // the caller tells a pose just read from one left over in SaveItems::Player.
            if (!store.has(k->key)) break;
            if (auto p = store.getPose(k->key)) {
                *k->pose = *p;
                // Reached only when the value could be read as a pose; a key that is present but
                // yields none leaves the answer false.
                poseRead = true;
            }
            break;
        case WorldKey::Kind::Number:
            // The number is taken as stored, with no range test here; MapGPS compares it with its
            // own markers when the map opens.
            if (!store.has(k->key)) break;
            if (auto n = store.getInt(k->key)) *k->number = *n;
            break;
        }
    }
    return poseRead;
}

void clearWorldState(SaveStore& store) {
    for (const WorldKey& k : kSaveOrder) {
        switch (k.kind) {
        case WorldKey::Kind::Flag:
            *k.flag = false;
            // Stored as false instead of removed, so the next load finds the key and has nothing
            // to warn about.
            store.setBool(k.key, false);
            break;
        case WorldKey::Kind::Pose:
            // With the key gone, the next readWorldState answers false, even though
            // SaveItems::Player still holds the old pose.
            store.remove(k.key);
            break;
        case WorldKey::Kind::Number:
            if (store.has(k.key)) store.remove(k.key);
            break;
        }
    }
}

} // namespace gloam
