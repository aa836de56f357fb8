/*
 * Lets one of a group of buttons be chosen and keeps the choice for the next opening.
 * ButtonID::Push clears the whole group through its panel, then marks and tints its own button;
 * the choice is written only when the panel is disabled and the marked button's ID goes to the
 * store. Enabling reads that value back and tints the matching button.
 */
#include "menus/options_menu.h"

#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/storage/save_store.h"
#include "platform/ui/selectable.h"
#include "world/world_keys.h"

namespace gloam {

namespace {
constexpr std::int32_t kFirstSetting = 1;
} // namespace

void Options_menu::onEnable() {
    SaveStore& store = engine().saveStore();
    if (!store.has(kNastoikyKey)) store.setInt(kNastoikyKey, kFirstSetting);
    const std::optional<std::int32_t> stored = store.getInt(kNastoikyKey);
    if (!stored) return; // damaged: the store has said so, and nothing is highlighted
    for (const Ref<ButtonID>& ref : allButton)
        if (ButtonID* button = ref.get(); button && button->ID == *stored) button->setNormalColor(orange);
}

void Options_menu::onDisable() {
    SaveStore& store = engine().saveStore();
    for (const Ref<ButtonID>& ref : allButton) {
        ButtonID* button = ref.get();
        // With no button pushed the stored value stays. Should several be marked, each is written
        // in turn and the last in the list remains.
        if (!button || !button->Pressed) continue;
        store.setInt(kNastoikyKey, button->ID);
        // Unmarked once stored, so a later closing without a push writes nothing.
        button->Pressed = false;
    }
}

void Options_menu::Clear() {
    for (const Ref<ButtonID>& ref : allButton) {
        if (ButtonID* button = ref.get()) {
            button->setNormalColor(white);
            button->Pressed = false;
        }
    }
}

void ButtonID::Push() {
    Options_menu* panel = Options.get();
    // Comes before the mark and the tint, since Clear also resets this button when the panel's
    // list holds it.
    if (panel) panel->Clear();
    Pressed = true;
    if (panel) setNormalColor(panel->orange);
}

void ButtonID::setNormalColor(Color c) {
    if (Selectable* control = getComponent<Selectable>()) control->normalColor = c;
}

namespace {
const bool registered = [] {
    reflect<Options_menu>("Options_menu", [](TypeBuilder<Options_menu>& t) {
        t.field("orange", &Options_menu::orange)
            .field("white", &Options_menu::white)
            .field("allButton", &Options_menu::allButton)
            .op("Clear", &Options_menu::Clear);
    });
    reflect<ButtonID>("ButtonID", [](TypeBuilder<ButtonID>& t) {
        t.field("ID", &ButtonID::ID)
            .field("Pressed", &ButtonID::Pressed)
            .field("Options", &ButtonID::Options)
            .op("Push", &ButtonID::Push);
    });
    return true;
}();
} // namespace

} // namespace gloam
