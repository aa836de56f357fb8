/*
 * Shows which chapters can be played by switching each one's open button on and its locked look
 * off. On waking, the stored count decides how far to go, and a separate operation opens the whole
 * list.
 */
#include "menus/chapter_buttons.h"

#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"
#include "platform/core/statics.h"
#include "platform/storage/save_store.h"
#include "world/world_keys.h"

namespace gloam {

void Chapter_Buttons::awake() {
    SaveStore& store = engine().saveStore();
    // With nothing stored yet, only chapter 0 opens and the count in memory is not consulted.
    if (!store.has(kLevelOpenCountKey)) {
        open(0);
        return;
    }
    // A damaged count keeps the one in memory (the store has reported it).
    if (const std::optional<std::int32_t> stored = store.getInt(kLevelOpenCountKey)) LevelOpenCount = *stored;
    // The count is the highest open index, so 2 opens chapters 0, 1 and 2. The cast keeps the
    // comparison signed; as an unsigned number, -1 would be huge and open everything.
    for (std::size_t i = 0; i < levelOpen.size() && static_cast<std::int64_t>(i) <= LevelOpenCount; ++i)
        open(i);
}

void Chapter_Buttons::OpenAllLevel() {
    for (std::size_t i = 0; i < levelOpen.size(); ++i)
        open(i);
}

// Each list has its own bound, so they may differ in length.
void Chapter_Buttons::open(std::size_t chapter) {
    if (chapter < levelOpen.size())
        if (SceneObject* button = levelOpen[chapter].get()) button->setActive(true);
    if (chapter < LevelClose.size())
        if (SceneObject* locked = LevelClose[chapter].get()) locked->setActive(false);
}

namespace {
const bool registered = reflect<Chapter_Buttons>("Chapter_Buttons", [](TypeBuilder<Chapter_Buttons>& t) {
    t.field("levelOpen", &Chapter_Buttons::levelOpen)
        .field("LevelClose", &Chapter_Buttons::LevelClose)
        .op("OpenAllLevel", &Chapter_Buttons::OpenAllLevel);
});
const bool staticsRegistered =
    registerStaticReset("Chapter_Buttons", [] { Chapter_Buttons::resetStatics(); });
} // namespace

} // namespace gloam
