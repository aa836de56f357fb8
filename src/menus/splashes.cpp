/*
 * Shows pictures one after another, then fades the backdrop and hides the whole content object. At
 * creation awake collects the pictures and starts the sequence, provided the splash screen is in
 * use and has images; PlayAllSplashes then runs by itself over many frames.
 */
#include "menus/splashes.h"

#include "platform/app/application.h"
#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"

namespace gloam {

namespace {
constexpr float kBackdropFade = 0.5f;
} // namespace

void Splashes::awake() {
    SceneObject* content = splashesContent.get();
    if (!useSplashScreen || !content) return;
    std::vector<Image*> pictures;
    content->getComponentsInChildren(pictures, true);
    if (pictures.empty()) return;
    // The image on the content object itself is the backdrop: it is kept out of the list and fades
    // last. If it is the only image, the sequence goes straight to that fade.
    const Image* backdrop = content->getComponent<Image>();
    for (Image* picture : pictures)
        if (picture != backdrop) splashes.emplace_back(*picture);
    startSequence(PlayAllSplashes());
}

Sequence Splashes::PlayAllSplashes() {
    if (SceneObject* content = splashesContent.get(); content && !content->activeSelf()) content->setActive(true);
    for (const Ref<Image>& ref : splashes) {
        Image* splash = ref.get();
        if (!splash) continue;
        splash->object().setActive(true);
        // Set to invisible first, so that the fade in runs over its full range.
        splash->alpha = 0;
        splash->crossFadeAlpha(1, splashCrossFadeTime);
        // With a stay of 2 and a fade of 1 this waits 3 seconds, 1 fading in and 2 at full; the
        // fade out adds 1, so the picture takes 4.
        co_await wait(splashStayDiration + splashCrossFadeTime);
        splash->crossFadeAlpha(0, splashCrossFadeTime);
        co_await wait(splashCrossFadeTime);
        splash->object().setActive(false);
    }
    SceneObject* content = splashesContent.get();
    if (Image* backdrop = content ? content->getComponent<Image>() : nullptr) backdrop->crossFadeAlpha(0, kBackdropFade);
    co_await wait(kBackdropFade);
    // Looked up again because the object may have gone during the wait.
    if ((content = splashesContent.get())) content->setActive(false);
}

void Splashes::ExitGame() {
    engine().application().quit();
}

namespace {
const bool registered = reflect<Splashes>("Splashes", [](TypeBuilder<Splashes>& t) {
    t.field("useSplashScreen", &Splashes::useSplashScreen)
        .field("splashesContent", &Splashes::splashesContent)
        .field("splashStayDiration", &Splashes::splashStayDiration)
        .field("splashCrossFadeTime", &Splashes::splashCrossFadeTime)
        .op("ExitGame", &Splashes::ExitGame);
});
} // namespace

} // namespace gloam
