/*
 * Formats errors for display and collects them up to a limit, using the printed form to spot
 * repeats.
 */
#include "platform/content/content_error.h"

#include "platform/core/log.h"

namespace gloam {

std::string ContentError::toString() const {
    // A line number marks a syntax error, where the position replaces the JSON path.
    if (line > 0) return cat(file, ':', line, ':', column, ": ", message);
    if (path.empty()) return cat(file, ": ", message);
    return cat(file, ": ", path, ": ", message);
}

void ContentErrors::add(ContentError error) {
    // Checked before the set, so a dropped error is not recorded as seen.
    if (full()) return;
    if (!seen_.insert(error.toString()).second) return;
    list_.push_back(std::move(error));
}

void ContentErrors::add(std::string file, std::string path, std::string message) {
    add(ContentError{std::move(file), std::move(path), std::move(message)});
}

std::string ContentErrors::toString() const {
    std::string out;
    for (const ContentError& e : list_) {
        out += e.toString();
        out += '\n';
    }
    return out;
}

} // namespace gloam
