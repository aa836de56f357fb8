/*
 * Keeps a selected index into a list of strings, shows its text in a caption, and opens or closes
 * the list on clicks. The first click expands it; the next is turned into a row by optionAt and
 * passed to setValue, or just closes the list when it misses. Code that changes the options or
 * value fields directly must call refreshShownValue to update the caption.
 */
#include "platform/ui/dropdown.h"

#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer.h"

namespace gloam {

namespace {
const bool registered = reflect<Dropdown>("Dropdown", [](TypeBuilder<Dropdown>& t) {
    Dropdown::describeFields(t);
    t.field("options", &Dropdown::options)
        .field("value", &Dropdown::value)
        .field("captionText", &Dropdown::captionText)
        .field("onValueChanged", &Dropdown::onValueChanged)
        .op("SetValue", &Dropdown::setValue);
});
} // namespace

void Dropdown::clearOptions() {
    options.clear();
    value = 0;
    refreshShownValue();
}

void Dropdown::addOptions(const std::vector<std::string>& more) {
    options.insert(options.end(), more.begin(), more.end());
    refreshShownValue();
}

void Dropdown::setValueWithoutNotify(std::int32_t index) {
    const auto last = static_cast<std::int32_t>(options.size()) - 1;
    // With three options, 7 becomes 2 and -1 becomes 0. An empty list is handled apart because its
    // upper bound would be -1.
    value = last < 0 ? 0 : mathf::clamp(index, 0, last);
    refreshShownValue();
}

void Dropdown::setValue(std::int32_t index) {
    const std::int32_t before = value;
    setValueWithoutNotify(index);
    // Compared after clamping, so asking for 7 while the last of three is selected notifies
    // nobody.
    if (value != before) onValueChanged.invoke();
}

void Dropdown::refreshShownValue() {
    Text* caption = captionText.get();
    if (!caption) return;
    const auto i = static_cast<std::size_t>(value);
    // A negative value turns into a huge index here and, like value 0 on an empty list, blanks the
    // caption.
    caption->text = i < options.size() ? options[i] : std::string();
}

void Dropdown::show() {
    if (acceptsInput() && !options.empty()) expanded_ = true;
}

Rect Dropdown::listRect() const {
    const Rect own = ui::screenRect(object());
    const float height = own.height * static_cast<float>(options.size());
    const float below = own.y - height;
    // y grows upwards. A row 30 high at y 100 with four options would reach down to -20, so the
    // list starts at 130, above it.
    return {own.x, below >= 0 ? below : own.y + own.height, own.width, height};
}

int Dropdown::optionAt(Vec2 screen) const {
    if (!expanded_ || options.empty()) return -1;
    const Rect list = listRect();
    if (!list.contains(screen)) return -1;
    const float rowHeight = list.height / static_cast<float>(options.size());
    // Options read from the top down.
    const int row = static_cast<int>((list.y + list.height - screen.y) / rowHeight);
    // For a list from y 0 to 120 with four rows, y 70 gives row 1; y 0 would give 4, which is
    // clamped to 3.
    return mathf::clamp(row, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::start() {
    // Brings a value assigned straight to the field into range and fills the caption, without
    // notifying.
    setValueWithoutNotify(value);
}

void Dropdown::onDisable() {
    Selectable::onDisable();
    expanded_ = false;
}

void Dropdown::onPointerClick(PointerEvent& event) {
    if (!acceptsInput()) return;
    if (!expanded_) {
        show();
        return;
    }
    const int chosen = optionAt(event.position);
    // Closed only after optionAt, which answers -1 for a closed list, and before setValue, so
    // observers see it closed.
    expanded_ = false;
    if (chosen >= 0) setValue(chosen);
}

} // namespace gloam
