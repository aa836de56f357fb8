/*
 * Switches the fog, ambient light and camera background between the house and the outdoors. Each
 * method sets the fog mode along with the values that mode uses, so either can follow the other.
 */
#include "triggers/light.h"

#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/render/render_settings.h"

namespace gloam {

namespace {
constexpr float kHouseFogStart = 25;
// Linear fog grows evenly between the two distances: at 32.5 it is half strength, and from 40 on
// it is full.
constexpr float kHouseFogEnd = 40;
constexpr float kOutdoorFogDensity = 0.045f;
constexpr float kOutdoorFarClip = 45; // nothing past the fog is drawn outdoors
} // namespace

void LIGHT::InsideScaryHouse() {
    RenderSettings& settings = engine().renderSettings();
    settings.fog = true;
    settings.fogMode = FogMode::Linear;
    settings.fogColor = Color::black();
    settings.fogStartDistance = kHouseFogStart;
    settings.fogEndDistance = kHouseFogEnd;
    settings.ambientLight = colorBlack;
    // The far clip is left alone: the 45 set outdoors still lies beyond the 40 where this fog is
    // full.
    if (Camera* c = cam.get()) c->backgroundColor = Color::black();
}

void LIGHT::PoUmolChaniu() {
    RenderSettings& settings = engine().renderSettings();
    settings.fog = true;
    settings.fogMode = FogMode::ExponentialSquared;
    settings.fogDensity = kOutdoorFogDensity;
    settings.fogColor = ColorBlue;
    settings.ambientLight = ColorBlue;
    if (Camera* c = cam.get()) {
        // At 45 the fog leaves exp(-(45 * 0.045)^2), under 2 percent, of an object's own colour,
        // so the cut hardly shows.
        c->farClipPlane = kOutdoorFarClip;
        c->backgroundColor = ColorBlue;
    }
}

namespace {
const bool registered = reflect<LIGHT>("LIGHT", [](TypeBuilder<LIGHT>& t) {
    t.field("colorBlack", &LIGHT::colorBlack)
        .field("ColorBlue", &LIGHT::ColorBlue)
        .field("cam", &LIGHT::cam)
        .op("InsideScaryHouse", &LIGHT::InsideScaryHouse)
        .op("PoUmolChaniu", &LIGHT::PoUmolChaniu);
});
} // namespace

} // namespace gloam
