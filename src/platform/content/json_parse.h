#pragma once
// JSON text to a ContentValue. Comments (// and /* */) are allowed.

#include "platform/content/content_error.h"
#include "platform/content/content_value.h"

#include <optional>
#include <string_view>

namespace gloam {

// A syntax error is reported with its line and column and gives nothing. A key written twice in
// one object is reported at its path; the first value is kept and the rest is still read.
std::optional<ContentValue> parseJson(std::string_view text, std::string_view file, ContentErrors& errors);

} // namespace gloam
