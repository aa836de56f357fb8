/*
 * Merges localization files into one map of terms, where each term holds one optional text per
 * language, at that language's index in the table. A language new to the table widens the terms
 * already stored, so every term has a slot for every language; text() and missing() index by it
 * without a further check. Problems are added to the errors and reading goes on with what is
 * usable, so a table can come back partly filled.
 */
#include "platform/content/localization_table.h"

#include "platform/content/content_reader.h"
#include "platform/content/json_parse.h"
#include "platform/core/log.h"

#include <algorithm>

namespace gloam {

LocalizationTable LocalizationTable::load(const ContentFiles& files, ContentErrors& errors) {
    LocalizationTable table;
    const std::vector<std::string> names = files.list(kFolder, ".json");
    if (names.empty()) errors.add(std::string(kFolder) + "/", "", "no localization files (*.json)");
    for (const std::string& name : names) {
        if (errors.full()) break;
        if (auto text = files.read(name)) {
            table.add(*text, name, errors);
        } else {
            errors.add(name, "", "file not readable");
        }
    }
    return table;
}

LocalizationTable LocalizationTable::parse(std::string_view text, std::string_view file,
                                           ContentErrors& errors) {
    LocalizationTable table;
    table.add(text, file, errors);
    return table;
}

void LocalizationTable::add(std::string_view text, std::string_view file, ContentErrors& errors) {
    const std::optional<ContentValue> value = parseJson(text, file, errors);
    if (!value) return;
    ContentReader r(*value, file, "$", errors);
    if (!r.expectObject()) return;

    // This file's languages, as indices into the table's.
    std::vector<int> columns;
    if (auto langs = r.member("languages")) {
        for (ContentReader& e : langs->elements()) {
            auto name = e.asName();
            if (!name) continue;
            int index = languageIndex(*name);
            if (index < 0) {
                index = static_cast<int>(languages_.size());
                languages_.push_back(*name);
                // Terms from earlier files get an empty slot for the new language. If the table
                // has en and ru and this file lists de and en, de becomes index 2, each stored
                // term grows to three slots, and columns ends as {2, 0}.
                for (auto& [term, t] : terms_)
                    t.texts.resize(languages_.size());
            }
            if (std::find(columns.begin(), columns.end(), index) != columns.end()) {
                e.error(cat("language \"", *name, "\" listed twice"));
                continue;
            }
            columns.push_back(index);
        }
        if (langs->value().isArray() && langs->value().size() == 0)
            langs->error("expected at least one language");
    } else {
        r.error("missing field \"languages\"");
    }
    // Only the first language ever added sets this, so adding a file later does not undo a
    // setLanguage().
    if (current_.empty() && !languages_.empty()) current_ = languages_.front();

    auto terms = r.member("terms");
    if (!terms) r.error("missing field \"terms\"");
    // A missing "terms" gives an empty list here, so the unknown members are still checked below.
    for (auto& [term, t] : terms ? terms->members() : std::vector<std::pair<std::string, ContentReader>>{}) {
        if (errors.full()) break;
        if (!t.expectObject()) continue;
        // The first file to write a term keeps it whole; texts from the second are not merged in.
        // A term repeated within one file does not get this far, as parseJson keeps only its first
        // value.
        if (auto it = terms_.find(term); it != terms_.end()) {
            t.error(cat("term \"", term, "\" is also written in ", it->second.file, " at ", it->second.path));
            continue;
        }
        // Sized once this file's languages are all in the table, so each index found below fits.
        Term entry{std::vector<std::optional<std::string>>(languages_.size()), std::string(file), t.path()};
        for (auto& [lang, text] : t.members()) {
            const int index = languageIndex(lang);
            // Being known to the table is not enough: if an earlier file brought "ru" but this one
            // lists only "en", a "ru" text here is an error.
            if (index < 0 || std::find(columns.begin(), columns.end(), index) == columns.end()) {
                text.error(cat("language \"", lang, "\" is not in this file's \"languages\""));
                continue;
            }
            if (auto s = text.asString()) entry.texts[static_cast<std::size_t>(index)] = *s;
        }
        terms_.emplace(term, std::move(entry));
    }
    r.rejectUnknown();
}

int LocalizationTable::languageIndex(std::string_view language) const {
    for (std::size_t i = 0; i < languages_.size(); ++i) {
        if (languages_[i] == language) return static_cast<int>(i);
    }
    return -1;
}

bool LocalizationTable::setLanguage(std::string_view language) {
    if (languageIndex(language) < 0) return false;
    current_ = std::string(language);
    return true;
}

// With "ru" current and a term written only in "en", slot 1 is empty and slot 0 answers. If the
// first language has no text either, the term itself is returned, even when some third language
// has one.
std::string LocalizationTable::text(std::string_view term) const {
    auto it = terms_.find(term);
    if (it == terms_.end()) return std::string(term);
    const auto& texts = it->second.texts;
    // -1 when the table has no language at all; the texts are then empty too, and the term is
    // returned.
    const int index = languageIndex(current_);
    if (index >= 0 && texts[static_cast<std::size_t>(index)]) return *texts[static_cast<std::size_t>(index)];
    if (!texts.empty() && texts.front()) return *texts.front();
    return std::string(term);
}

// Terms come in the map's name order, with the absent languages of each joined in one message in
// table order.
std::vector<ContentError> LocalizationTable::missing() const {
    std::vector<ContentError> out;
    for (const auto& [term, t] : terms_) {
        std::string absent;
        for (std::size_t i = 0; i < languages_.size(); ++i) {
            if (!t.texts[i]) absent += cat(absent.empty() ? "" : ", ", '"', languages_[i], '"');
        }
        if (!absent.empty())
            out.push_back({t.file, t.path, cat("term \"", term, "\" has no text in ", absent)});
    }
    return out;
}

} // namespace gloam
