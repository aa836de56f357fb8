// The two settings panels: the graphics choice stored when its panel closes, and the quality
// levels with their sub-settings applied to the platform.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "menus/options_manager.h"
#include "menus/options_menu.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/render/quality_settings.h"
#include "platform/storage/save_store.h"
#include "platform/ui/button.h"

namespace gloam {
namespace {

const Color kOrange{1, 0.5f, 0, 1};
const Color kWhite{1, 1, 1, 1};

// Button IDs run from 1 to 3, so buttons[i] carries ID i + 1, and a stored "Nastoiky" of 3 means
// buttons[2].
struct GraphicsPanel : ::testing::Test {
    Engine engine;
    SaveStore& store = engine.saveStore();
    SceneObject* panel = nullptr;
    std::vector<ButtonID*> buttons;

    GraphicsPanel() {
        panel = &engine.scene().createObject("Graphics");
        // Inactive before the menu is added, so nothing opens during set-up and a test can seed
        // the store first, as the second one does.
        panel->setActive(false);
        auto& menu = panel->addComponent<Options_menu>();
        menu.orange = kOrange;
        menu.white = kWhite;
        for (int id = 1; id <= 3; ++id) {
            SceneObject& b = engine.scene().createObject("Setting" + std::to_string(id), panel);
            b.addComponent<Button>().normalColor = kWhite;
            ButtonID& button = b.addComponent<ButtonID>();
            button.ID = id;
            // The link goes both ways: a button reaches its menu through Options, and the menu
            // reaches the others through allButton, since a push must also take the highlight off
            // the button that had it.
            button.Options = menu;
            buttons.push_back(&button);
            menu.allButton.push_back(button);
        }
    }
    std::vector<bool> highlighted() const {
        std::vector<bool> out;
        for (const ButtonID* b : buttons) out.push_back(b->getComponent<Button>()->normalColor == kOrange);
        return out;
    }
};

TEST_F(GraphicsPanel, TheFirstOpeningWritesOneAndHighlightsIt) {
    panel->setActive(true);
    EXPECT_EQ(store.getInt("Nastoiky"), 1);
    EXPECT_EQ(highlighted(), (std::vector<bool>{true, false, false}));
    panel->setActive(false);
    EXPECT_EQ(store.getInt("Nastoiky"), 1); // nothing chosen: nothing else written
}

// The stored 3 decides the highlight on opening. Two pushes then move it at once, while the store
// keeps 3; only the later push, ID 1, is written on closing.
TEST_F(GraphicsPanel, TheLastButtonChosenIsHighlightedAndStoredWhenThePanelCloses) {
    store.setInt("Nastoiky", 3);
    panel->setActive(true);
    EXPECT_EQ(highlighted(), (std::vector<bool>{false, false, true}));
    buttons[1]->Push();
    EXPECT_EQ(highlighted(), (std::vector<bool>{false, true, false}));
    buttons[0]->Push();
    EXPECT_EQ(highlighted(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(store.getInt("Nastoiky"), 3); // not until the panel closes
    panel->setActive(false);
    EXPECT_EQ(store.getInt("Nastoiky"), 1);
    // Closing must clear the mark on both pushed buttons, not just on the one whose choice was
    // stored.
    for (const ButtonID* b : buttons) EXPECT_FALSE(b->Pressed);
}

struct QualityPanel : ::testing::Test {
    Engine engine;
    QualitySettings& quality = engine.quality();
    OptionsManager* options = nullptr;
    // The index is the setting throughout: 0 level, 1 textures, 2 antialiasing, 3 anisotropic
    // filtering, 4 vertical sync.
    Dropdown* lists[5] = {};

    QualityPanel() {
        // EXPECT rather than ASSERT, because GoogleTest's fatal assertions return from the
        // function and cannot be used in a constructor.
        EXPECT_TRUE(quality.loadText(R"({"levels": [
            {"name": "Low", "textureLimit": 2, "antiAliasing": 0, "anisotropicFiltering": 0, "vSyncCount": 0},
            {"name": "Medium", "textureLimit": 1, "antiAliasing": 2, "anisotropicFiltering": 1, "vSyncCount": 1},
            {"name": "High", "textureLimit": 0, "antiAliasing": 8, "anisotropicFiltering": 2, "vSyncCount": 1}],
            "default": 1})", "test quality levels"));
        // Stays alive until the constructor ends, by which time all five dropdowns are assigned.
        // The manager needs them for its work at creation: the first test finds lists[0] filled
        // without stepping a frame.
        Engine::Construction build(engine);
        SceneObject& panel = engine.scene().createObject("Quality");
        const char* names[] = {"Levels", "Textures", "AntiAliasing", "Anisotropic", "VSync"};
        for (int i = 0; i < 5; ++i) {
            lists[i] = &engine.scene().createObject(names[i], &panel).addComponent<Dropdown>();
            // The level list stays empty because the manager must fill it. The others need four
            // entries so that indices up to 3 can be chosen.
            if (i > 0) lists[i]->options = {"0", "1", "2", "3"};
        }
        options = &panel.addComponent<OptionsManager>();
        options->qualitySettings = *lists[0];
        options->textureQuality = *lists[1];
        options->antialiasing = *lists[2];
        options->anisotropicTextures = *lists[3];
        options->vsync = *lists[4];
    }
};

// Reading the levels must not apply any of them: level 1 is the default from the text, and a
// texture limit of 1 is Medium's value.
TEST_F(QualityPanel, AtCreationItListsThePlatformsLevelsAndLeavesTheCurrentOne) {
    ASSERT_EQ(options->currentQualities.size(), 3u);
    const QualityData& high = options->currentQualities[2];
    EXPECT_EQ(high.QualityLevelName, "High");
    EXPECT_EQ(high.antialiasingValues, 8);
    EXPECT_EQ(high.anisotropic, 2);
    EXPECT_THAT(lists[0]->options, ::testing::ElementsAre("Low", "Medium", "High"));
    EXPECT_EQ(quality.level(), 1);
    EXPECT_EQ(quality.textureLimit(), 1);
}

TEST_F(QualityPanel, ChoosingALevelShowsItsValuesAndApplyLetsTheSubSettingsOverrideIt) {
    lists[0]->setValue(2);
    options->SetGlobalValues();
    EXPECT_EQ(lists[1]->value, 0);
    // The antialiasing list holds an index, not a sample count, so High's 8 samples appear as
    // entry 3.
    EXPECT_EQ(lists[2]->value, 3); // 8 samples
    EXPECT_EQ(lists[3]->value, 2);
    EXPECT_EQ(lists[4]->value, 1);

    lists[1]->setValue(3);
    lists[2]->setValue(2);
    options->ApplySettings();
    // High itself has texture limit 0 and 8 samples. Finding 3 and 4 shows that the sub-settings
    // win over the level, whereas the two untouched lists still give High's values.
    EXPECT_EQ(quality.level(), 2);
    EXPECT_EQ(quality.textureLimit(), 3);
    EXPECT_EQ(quality.antiAliasing(), 4);
    EXPECT_EQ(quality.anisotropicFiltering(), 2);
    EXPECT_EQ(quality.vSyncCount(), 1);

    for (auto [index, samples] : {std::pair{0, 0}, std::pair{1, 2}, std::pair{2, 4}, std::pair{3, 8}}) {
        lists[2]->setValue(index);
        options->SetAntialiasingLevel();
        EXPECT_EQ(quality.antiAliasing(), samples) << "index " << index;
    }
}

} // namespace
} // namespace gloam
