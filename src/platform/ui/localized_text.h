#pragma once
// A label in the player's language: keeps the text element on its object showing a term's text,
// and shows it again when the language changes (the menu's language buttons, say).

#include <string>

#include "platform/core/component.h"

namespace gloam {

class LocalizedText : public Component {
public:
    std::string term;

    void onEnable() override { refresh(); }
    void lateUpdate() override;

private:
    void refresh();
    std::string shownLanguage_;
    std::string shownTerm_;
};

} // namespace gloam
