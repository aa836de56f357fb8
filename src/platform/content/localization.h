#pragma once
// The texts service components reach through engine().localization(): the current language
// and the text of a term in it.

#include "platform/content/localization_table.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace gloam {

class Localization {
  public:
    Localization() = default;
    explicit Localization(LocalizationTable table) : table_(std::move(table)) {}

    const std::vector<std::string>& languages() const { return table_.languages(); }
    // Empty while no table is loaded.
    const std::string& language() const { return table_.language(); }
    // A language the table does not have is refused with a warning; the current one stays.
    bool setLanguage(std::string_view language);

    bool hasTerm(std::string_view term) const { return table_.hasTerm(term); }
    // The current language's text (the first language's when it has none); an unknown term
    // gives the term itself, so the player sees what is missing, and is logged once.
    std::string text(std::string_view term) const;

    const LocalizationTable& table() const { return table_; }

  private:
    LocalizationTable table_;
    mutable std::set<std::string, std::less<>> reported_;
};

} // namespace gloam
