#pragma once
// Things the screen interface draws: panels, images and texts. Each takes its object's layout
// rectangle (canvas.h). What is drawn is `color` times the tint of a selectable that uses it,
// with the alpha multiplied by `alpha`, which cross-fades can animate.

#include <cstdint>
#include <span>
#include <string>

#include "platform/core/component.h"
#include "platform/core/reflection.h"
#include "platform/content/asset_catalogue.h"
#include "platform/ui/rect.h"

namespace gloam {

class Canvas;

class UiGraphic : public Component {
public:
    Color color = Color::white();
    float alpha = 1;             // 0 to 1, on top of the colour's own alpha
    bool raycastTarget = true;   // takes pointer events (and keeps them from what lies behind)
    Color tint = Color::white(); // set by a selectable each frame; not authored

    // Fades `alpha` to the target over `seconds` of game time (or real time), replacing any
    // fade under way. On an inactive object, or with no time, the target is taken at once.
    void crossFadeAlpha(float target, float seconds, bool ignoreTimeScale = false);
    bool fading() const { return fadeRunning(); }

    Rect screenRect() const;
    Color drawColor() const;
    // Would a press at this screen point land on this graphic?
    virtual bool hit(Vec2 screen) const;

    // For the registrations of graphic types.
    template <class T> static void describeFields(TypeBuilder<T>& t) {
        t.field("color", &UiGraphic::color)
            .field("alpha", &UiGraphic::alpha)
            .field("raycastTarget", &UiGraphic::raycastTarget);
    }

private:
    Sequence fade(float from, float target, float seconds, bool ignoreTimeScale);
    bool fadeRunning() const { return fade_ && isRunning(fade_); }
    SequenceHandle fade_;
};

// A plain background, optionally with a sprite.
class Panel : public UiGraphic {
public:
    const SpriteDesc* sprite = nullptr;
};

enum class ImageType : std::int32_t { Simple = 0, Filled = 1 };
enum class FillMethod : std::int32_t { Horizontal = 0, Vertical = 1, Radial360 = 2 };
std::span<const EnumEntry> enumEntries(ImageType);
std::span<const EnumEntry> enumEntries(FillMethod);

class Image : public UiGraphic {
public:
    const SpriteDesc* sprite = nullptr;
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1; // 0 to 1 of a filled image is drawn

    // The part of the rectangle drawn, in screen pixels (horizontal and vertical fills only;
    // a radial fill keeps the whole rectangle and the front end cuts the wedge).
    Rect filledRect() const;
};

enum class TextAnchor : std::int32_t {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
std::span<const EnumEntry> enumEntries(TextAnchor);

class Text : public UiGraphic {
public:
    Text() { raycastTarget = false; } // labels and subtitles let presses through
    std::string text;
    std::int32_t fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

} // namespace gloam
