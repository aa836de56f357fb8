#pragma once
// A small level for the inventory tests: the registry with its usual objects, the inventory with
// four slots and a catalogue of ids 0 to 19, the text line under CanvasUI, the player with the
// main camera and the interaction ray, the action button and the crosshair. Frames are 0.02 s.

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "inventory/button_main.h"
#include "inventory/dialog_text.h"
#include "inventory/inventar.h"
#include "inventory/items.h"
#include "inventory/ray_hero.h"
#include "inventory/slot.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/content/animation_desc.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/statics.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/render/render_service.h"
#include "platform/ui/graphic.h"
#include "world/check_point.h"
#include "world/instruktion.h"
#include "world/save_items.h"

namespace gloam::test {

inline constexpr float kFrame = 0.02f;

// One level in its own engine; tables of cases build one per case.
struct InventoryWorld {
    Engine engine;
    std::deque<AudioClipDesc> clips;
    ControllerDesc doorController; // the parameters the actions drive: "open", "num" and "active"
    Instruktion* inst = nullptr;
    Inventar* inv = nullptr;
    Slot* slots[4] = {};
    DialogText* line = nullptr;
    SceneObject* player = nullptr;
    RayHero* ray = nullptr;
    SceneObject* actionButton = nullptr;
    ButtonMain* button = nullptr;
    SceneObject* crosshair = nullptr;

    InventoryWorld() {
        resetAllStatics();
        doorController.name = "door";
        doorController.parameters.push_back({"open", ParameterType::Bool, false});
        doorController.parameters.push_back({"num", ParameterType::Int, 0});
        doorController.parameters.push_back({"active", ParameterType::Bool, false});
        engine.render().setScreenSize(640, 480);
        Engine::Construction build(engine);
        Scene& scene = engine.scene();
        SceneObject& reg = scene.createObject("INSTRUCTION");
        reg.setTag("INSTRUKTION");
        inst = &reg.addComponent<Instruktion>();
        reg.addComponent<CheckPoint>();

        SceneObject& canvas = object("CanvasUI");
        inst->CanvasUI = canvas.ref();
        SceneObject& textObject = scene.createObject("Text", &canvas);
        textObject.addComponent<Text>();
        textObject.addComponent<AudioSource>();
        line = &textObject.addComponent<DialogText>();

        SceneObject& ui = scene.createObject("Inventory");
        ui.addComponent<AudioSource>();
        inv = &ui.addComponent<Inventar>();
        for (int id = 0; id < 20; ++id) {
            gloam::_items record;
            record.id = id;
            record.name = "item " + std::to_string(id);
            record._clip = clip("item clip " + std::to_string(id), 2);
            inv->_items.push_back(record);
        }
        inst->Inventar = inv;

        player = &scene.createObject("Player");
        player->setTag("Player");
        inst->Player = player->ref();
        SceneObject& eye = scene.createObject("Eye", player);
        eye.setTag("MainCamera");
        eye.transform().setLocalPosition({0, 0, 0});
        eye.addComponent<Camera>();
        ray = &player->addComponent<RayHero>();

        actionButton = &object("ActionButton");
        actionButton->setActive(false);
        crosshair = &object("Crosshair");
        ray->ImageDeistvie = actionButton->ref();
        ray->ImageCEL = crosshair->ref();
        inst->UI_Button_Deistvie = actionButton->ref();
        inst->ImageCEL = crosshair->ref();

        for (int i = 0; i < 4; ++i) {
            SceneObject& s = scene.createObject("Slot" + std::to_string(i), &ui);
            s.addComponent<Image>();
            slots[i] = &s.addComponent<Slot>();
            slots[i]->PlayerRay = ray;
            slots[i]->_inventar = inv;
            slots[i]->ImageDeistvie = actionButton->ref();
            slots[i]->_idText = line;
            inv->slot.push_back(s.ref());
        }
        button = &actionButton->addComponent<ButtonMain>();
        button->DialogText = line;
        button->RayHero = ray;
        button->_Inventar = inv;
    }
    ~InventoryWorld() { resetAllStatics(); }
    InventoryWorld(const InventoryWorld&) = delete;
    InventoryWorld& operator=(const InventoryWorld&) = delete;

    const AudioClipDesc* clip(std::string name, float length) {
        AudioClipDesc& c = clips.emplace_back();
        c.name = std::move(name);
        c.length = length;
        return &c;
    }
    SceneObject& object(const std::string& name) {
        return engine.scene().createObject(name);
    }
    // A 0.5 m box straight ahead of the player's eye (which looks along +z) at `distance`.
    SceneObject& ahead(const std::string& name, float distance, Items** items = nullptr) {
        SceneObject& o = object(name);
        o.transform().setPosition({0, 0, distance + 0.25f});
        o.addComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
        Items& it = o.addComponent<Items>();
        if (items) *items = &it;
        return o;
    }
    // A registry object, active unless told otherwise.
    ObjectRef named(const std::string& name, bool active = true) {
        SceneObject& o = object(name);
        o.setActive(active);
        return o.ref();
    }
    Animator& animated(SceneObject& o, bool enabled = false) {
        Animator& a = o.addComponent<Animator>();
        a.controller = &doorController;
        a.setEnabled(enabled);
        return a;
    }
    void put(int i, int id) { slots[i]->myItams = inv->_items[static_cast<std::size_t>(id)]; }
    int id(int i) const { return slots[i]->myItams.id; }
    void fill(std::initializer_list<int> ids) {
        int i = 0;
        for (int x : ids) put(i++, x);
    }
    void frame() { engine.step(kFrame); }
    // Looks at `target`, so that slots and the action button act on it.
    void lookAt(SceneObject& target) { ray->raycastOject = target.ref(); }
    // Shows the action button for `target`, which captures it.
    void capture(SceneObject& target) {
        lookAt(target);
        actionButton->setActive(false);
        actionButton->setActive(true);
    }
};

struct InventoryLevel : ::testing::Test, InventoryWorld {};

} // namespace gloam::test
