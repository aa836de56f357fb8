/*
 * Provides the shared ground for the interface tests: an engine with a canvas and a main camera,
 * helpers that build elements and spheres, and a logger for pointer events. A test places objects,
 * acts on the engine's pointer, calls frame and then reads the log. Presses that meet no interface
 * element go to the sphere picker, which knows only the spheres added through the fixture.
 */
#pragma once
// A screen of 1280 x 720 with one canvas at the same reference resolution (one canvas unit is
// one pixel), a camera at the origin looking along +z, and a picker that finds spheres.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/render_service.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer.h"
#include "platform/ui/pointer_system.h"

namespace gloam::test {

// Writes every pointer hook it receives as "Object.hook".
class PointerLog : public Component {
public:
    std::vector<std::string>* log = nullptr;
    // A copy of the latest event, so a test can read its fields after the dispatch is over.
    PointerEvent last;
    void note(const char* what, const PointerEvent& e) {
        last = e;
        // Without a list the event is still kept in last, but nothing is written.
        if (log) log->push_back(object().name() + "." + what);
    }
    void onPointerDown(PointerEvent& e) override { note("down", e); }
    void onPointerDrag(PointerEvent& e) override { note("drag", e); }
    void onPointerUp(PointerEvent& e) override { note("up", e); }
    void onPointerEnter(PointerEvent& e) override { note("enter", e); }
    void onPointerClick(PointerEvent& e) override { note("click", e); }
};

class SpherePicker : public WorldPicker {
public:
    struct Sphere {
        SceneObject* object;
        Vec3 centre;
        float radius;
    };
    std::vector<Sphere> spheres;

    // Returns the nearest sphere whose front surface lies within maxDistance, or nothing. The
    // ray's direction must have unit length, since its dot products are used as distances.
    std::optional<WorldPick> pick(const Ray& ray, float maxDistance) override {
        std::optional<WorldPick> best;
        for (const Sphere& s : spheres) {
            const Vec3 toCentre = s.centre - ray.origin;
            const float along = Vec3::dot(toCentre, ray.direction);
            // Squared distance from the sphere's centre to the ray's line, by Pythagoras; beyond
            // the squared radius the ray misses, and the square root below would be of a negative
            // number.
            const float miss2 = toCentre.sqrMagnitude() - along * along;
            if (miss2 > s.radius * s.radius) continue;
            const float d = along - std::sqrt(s.radius * s.radius - miss2);
            // A negative distance means that the sphere is behind the origin or encloses it. At
            // equal distances the sphere added first wins.
            if (d < 0 || d > maxDistance || (best && best->distance <= d)) continue;
            best = WorldPick{s.object, ray.pointAt(d), d};
        }
        return best;
    }
};

struct UiFixture : testing::Test {
    std::vector<std::string> log;
    Engine engine;
    SpherePicker picker;
    SceneObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;

    static constexpr Vec2 kCentre{640, 360};

    UiFixture() {
        engine.render().setScreenSize(1280, 720);
        engine.pointer().setWorldPicker(&picker);
        canvasObject = &engine.scene().createObject("Canvas");
        canvas = &canvasObject->addComponent<Canvas>();
        SceneObject& cam = engine.scene().createObject("Camera");
        // The tag makes this the main camera; world presses need it to form their ray.
        cam.setTag("MainCamera");
        cam.addComponent<Camera>();
    }

    // An element of `size` canvas units centred on `centre` (anchored at the parent's bottom left).
    SceneObject& element(const char* name, Vec2 centre, Vec2 size, SceneObject* parent = nullptr) {
        SceneObject& o = engine.scene().createObject(name, parent ? parent : canvasObject);
        auto& r = o.addComponent<UiRect>();
        r.anchorMin = r.anchorMax = {0, 0, 0};
        r.size = {size.x, size.y, 0};
        const Rect parentRect = ui::layoutRect(*o.transform().parent());
        // The centre is given in canvas coordinates even for a nested element, so the parent's
        // corner is subtracted. A child centred at (200, 200) in a parent whose corner is at (100,
        // 100) gets the local position (100, 100). The parent must therefore be placed before its
        // children.
        o.transform().setLocalPosition({centre.x - parentRect.x, centre.y - parentRect.y, 0});
        return o;
    }
    Image& image(const char* name, Vec2 centre, Vec2 size, SceneObject* parent = nullptr) {
        return element(name, centre, size, parent).addComponent<Image>();
    }
    PointerLog& logOn(SceneObject& o) {
        auto& l = o.addComponent<PointerLog>();
        // Every logger shares the fixture's list, which keeps the order of events across objects.
        l.log = &log;
        return l;
    }
    SceneObject& sphere(const char* name, Vec3 centre, float radius) {
        SceneObject& o = engine.scene().createObject(name);
        o.transform().setPosition(centre);
        // The picker stores its own centre and radius, so moving the object later does not move
        // what the pointer hits.
        picker.spheres.push_back({&o, centre, radius});
        return o;
    }
    void frame() { engine.step(1.0f / 60.0f); }
    void tap(Vec2 at) {
        engine.pointer().tap(at);
        frame();
    }
};

} // namespace gloam::test
