// A label that follows the player's language.

#include <gtest/gtest.h>

#include "platform/content/localization.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/ui/graphic.h"
#include "platform/ui/localized_text.h"

namespace gloam {
namespace {

TEST(LocalizedText, ShowsItsTermAndFollowsTheLanguageAndTheTerm) {
    Engine engine;
    ContentErrors errors;
    engine.localization() = Localization(LocalizationTable::parse(
        R"({"languages": ["en", "ru"], "terms": {
              "menu_exit": {"en": "Exit", "ru": "Выход"}, "menu_back": {"en": "Back", "ru": "Назад"}}})",
        "strings.json", errors));
    // Stops here on a bad table, since the label checks below would then fail for a misleading
    // reason.
    ASSERT_TRUE(errors.empty()) << errors.toString();
    Text* text = nullptr;
    LocalizedText* label = nullptr;
    {
        // Holds back waking until the scope closes, so the label already has its term when it
        // starts.
        Engine::Construction build(engine);
        SceneObject& o = engine.scene().createObject("Label");
        text = &o.addComponent<Text>();
        label = &o.addComponent<LocalizedText>();
        label->term = "menu_exit";
    }
    // No language has been set yet, and the label shows the first one listed, English.
    engine.step(0.02f);
    EXPECT_EQ(text->text, "Exit");

    engine.localization().setLanguage("ru");
    engine.step(0.02f);
    EXPECT_EQ(text->text, "Выход");

    // Nothing tells the label about the new term; the next step alone must pick it up.
    label->term = "menu_back";
    engine.step(0.02f);
    EXPECT_EQ(text->text, "Назад");
}

} // namespace
} // namespace gloam
