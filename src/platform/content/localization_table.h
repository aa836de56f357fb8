#pragma once
// The texts the player reads, by term and language: every file of content/localization/ read
// into one table.
//
//     { "languages": ["en", "ru"],
//       "terms": { "phone_ring": { "en": "The phone is ringing.", "ru": "Звонит телефон." } } }

#include "platform/content/content_error.h"
#include "platform/content/content_files.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gloam {

class LocalizationTable {
  public:
    static constexpr std::string_view kFolder = "localization";

    // Every .json file of localization/, in name order. A term written in two files is an error.
    static LocalizationTable load(const ContentFiles& files, ContentErrors& errors);
    static LocalizationTable parse(std::string_view text, std::string_view file, ContentErrors& errors);
    // Adds one more file's languages and terms.
    void add(std::string_view text, std::string_view file, ContentErrors& errors);

    // In the order the files first name them; the first is the current one after loading.
    const std::vector<std::string>& languages() const { return languages_; }
    const std::string& language() const { return current_; }
    // A language the table does not have is refused (false) and the current one stays.
    bool setLanguage(std::string_view language);

    bool hasTerm(std::string_view term) const { return terms_.find(term) != terms_.end(); }
    // The current language's text. A term with no text in it falls back to the first language;
    // an unknown term gives the term itself, so the player sees what is missing.
    std::string text(std::string_view term) const;
    std::size_t termCount() const { return terms_.size(); }

    // For `gloam check`: one error per term without a text in some language, with where it is written.
    std::vector<ContentError> missing() const;

  private:
    struct Term {
        std::vector<std::optional<std::string>> texts; // by language index
        std::string file;
        std::string path;
    };
    int languageIndex(std::string_view language) const;

    std::vector<std::string> languages_;
    std::string current_;
    std::map<std::string, Term, std::less<>> terms_;
};

} // namespace gloam
