/*
 * Adds log warnings to the table's lookups: a refused language is logged with the ones that exist,
 * and an unknown term is remembered so that asking again stays quiet. The returned text comes from
 * the table either way.
 */
#include "platform/content/localization.h"

#include "platform/core/log.h"

namespace gloam {

bool Localization::setLanguage(std::string_view language) {
    if (table_.setLanguage(language)) return true;
    std::string known;
    for (const std::string& l : table_.languages())
        known += (known.empty() ? "" : ", ") + l;
    logWarn("no language \"", language, "\" in the texts (they have ", known.empty() ? "none" : known,
            "); keeping \"", table_.language(), '"');
    return false;
}

std::string Localization::text(std::string_view term) const {
    // Only a term the table lacks altogether is logged; one that merely has no text in the current
    // language is not.
    if (!table_.hasTerm(term) && reported_.find(term) == reported_.end()) {
        reported_.emplace(term);
        logWarn("no text for the term \"", term, '"');
    }
    return table_.text(term);
}

} // namespace gloam
