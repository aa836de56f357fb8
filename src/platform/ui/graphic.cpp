/*
 * Works out where a graphic lies and in what colour it is drawn, and animates its alpha. The
 * rectangle is asked of the layout on each call and the colour is multiplied afresh, so a change
 * to the object or its fields shows at the next query. A cross-fade is a sequence that writes
 * `alpha` once a frame, and fade_ keeps its handle so that a later fade can stop it.
 */
#include "platform/ui/graphic.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"

namespace gloam {

namespace {
constexpr EnumEntry kImageTypes[] = {{"Simple", 0}, {"Filled", 1}};
constexpr EnumEntry kFillMethods[] = {{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2}};
constexpr EnumEntry kTextAnchors[] = {{"UpperLeft", 0},  {"UpperCenter", 1},  {"UpperRight", 2},
                                      {"MiddleLeft", 3}, {"MiddleCenter", 4}, {"MiddleRight", 5},
                                      {"LowerLeft", 6},  {"LowerCenter", 7},  {"LowerRight", 8}};

const bool panelRegistered = reflect<Panel>("Panel", [](TypeBuilder<Panel>& t) {
    Panel::describeFields(t);
    t.field("sprite", &Panel::sprite);
});
const bool imageRegistered = reflect<Image>("Image", [](TypeBuilder<Image>& t) {
    Image::describeFields(t);
    t.field("sprite", &Image::sprite)
        .field("imageType", &Image::imageType)
        .field("fillMethod", &Image::fillMethod)
        .field("fillAmount", &Image::fillAmount);
});
const bool textRegistered = reflect<Text>("Text", [](TypeBuilder<Text>& t) {
    Text::describeFields(t);
    t.field("text", &Text::text).field("fontSize", &Text::fontSize).field("alignment", &Text::alignment);
});
} // namespace

std::span<const EnumEntry> enumEntries(ImageType) {
    return kImageTypes;
}
std::span<const EnumEntry> enumEntries(FillMethod) {
    return kFillMethods;
}
std::span<const EnumEntry> enumEntries(TextAnchor) {
    return kTextAnchors;
}

Rect UiGraphic::screenRect() const {
    return ui::screenRect(object());
}

Color UiGraphic::drawColor() const {
    // Only `alpha` is clamped: a colour alpha of 0.8, a tint alpha of 0.5 and an `alpha` of 1.5
    // give 0.4.
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * mathf::clamp01(alpha)};
}

bool UiGraphic::hit(Vec2 screen) const {
    return screenRect().contains(screen);
}

void UiGraphic::crossFadeAlpha(float target, float seconds, bool ignoreTimeScale) {
    // Two running fades would both write `alpha` each frame, so the old one stops first. The new
    // one starts from wherever that left `alpha`, without a jump.
    if (fadeRunning()) stopSequence(fade_);
    fade_ = {};
    if (seconds <= 0 || !object().activeInHierarchy()) {
        alpha = target;
        return;
    }
    fade_ = startSequence(fade(alpha, target, seconds, ignoreTimeScale));
}

Sequence UiGraphic::fade(float from, float target, float seconds, bool ignoreTimeScale) {
    float elapsed = 0;
    while (elapsed < seconds) {
        co_await nextFrame();
        const Time& time = engine().time();
        elapsed += ignoreTimeScale ? time.unscaledDeltaTime() : time.deltaTime();
        // No division by zero here, since crossFadeAlpha starts a fade only for a positive time.
        // The last step may overshoot: 0.55 of 0.5 seconds is a ratio of 1.1. The loop then ends
        // without another wait, and the exact target is set in the same frame.
        alpha = mathf::lerp(from, target, elapsed / seconds);
    }
    alpha = target;
}

Rect Image::filledRect() const {
    Rect r = screenRect();
    if (imageType != ImageType::Filled) return r;
    const float f = mathf::clamp01(fillAmount);
    if (fillMethod == FillMethod::Horizontal)
        r.width *= f;
    else if (fillMethod == FillMethod::Vertical)
        r.height *= f;
    // The origin stays put and only the size shrinks: a horizontal fill of 0.25 on a width of 200
    // leaves 50.
    return r;
}

} // namespace gloam
