// The player's two atmospheres: the dark house and the blue night.

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/render/render_settings.h"
#include "triggers/light.h"

namespace gloam {
namespace {

struct LightPresets : ::testing::Test {
    Engine engine;
    // The members build on one another in this order: the camera's object is a child of the
    // player, and both live in the engine's scene, so the engine has to come first.
    SceneObject& player = engine.scene().createObject("Player");
    SceneObject& view = engine.scene().createObject("Camera", &player);
    Camera& camera = view.addComponent<Camera>();
    LIGHT& light = player.addComponent<LIGHT>();
    RenderSettings& settings = engine.renderSettings();
    const Color black{0.02f, 0.02f, 0.03f, 1};
    const Color blue{0.1f, 0.2f, 0.4f, 1};

    LightPresets() {
        light.colorBlack = black;
        light.ColorBlue = blue;
        light.cam = camera;
    }
};

TEST_F(LightPresets, InsideTheHouseTheFogIsBlackAndCloseAndTheSkyBlack) {
    light.InsideScaryHouse();
    EXPECT_TRUE(settings.fog);
    EXPECT_EQ(settings.fogMode, FogMode::Linear);
    // Fog and sky take pure black, while only the ambient light takes the authored colour; its
    // channels of 0.02 and 0.03 let the checks tell the two apart.
    EXPECT_EQ(settings.fogColor, Color::black());
    EXPECT_EQ(settings.fogStartDistance, 25);
    EXPECT_EQ(settings.fogEndDistance, 40);
    EXPECT_EQ(settings.ambientLight, black);
    EXPECT_EQ(camera.backgroundColor, Color::black());
    // Past 40 m nothing is seen, within 25 m everything.
    EXPECT_EQ(settings.fogVisibility(41), 0);
    EXPECT_EQ(settings.fogVisibility(20), 1);
}

TEST_F(LightPresets, OutdoorsTheNightIsBlueAndTheViewEndsAt45Metres) {
    // Going indoors first leaves black, linear fog behind, so the outdoor preset has to replace
    // the mode and the colours and cannot lean on fresh settings.
    light.InsideScaryHouse();
    light.PoUmolChaniu();
    EXPECT_TRUE(settings.fog);
    EXPECT_EQ(settings.fogMode, FogMode::ExponentialSquared);
    EXPECT_FLOAT_EQ(settings.fogDensity, 0.045f);
    EXPECT_EQ(settings.fogColor, blue);
    EXPECT_EQ(settings.ambientLight, blue);
    EXPECT_EQ(camera.farClipPlane, 45);
    EXPECT_EQ(camera.backgroundColor, blue);
}

TEST_F(LightPresets, WithoutACameraOnlyTheSceneChanges) {
    light.cam = nullptr;
    light.PoUmolChaniu();
    EXPECT_EQ(settings.fogColor, blue);
    // Nothing here sets a far plane, so 1000 is the value the camera was created with.
    EXPECT_EQ(camera.farClipPlane, 1000);
}

} // namespace
} // namespace gloam
