#pragma once
// Reads one authored component, {"type": "AudioSource", "enabled": false, "volume": 0.5}: every
// member but "type" and "enabled" is a field, kept as written with its file and path.

#include "platform/content/component_desc.h"
#include "platform/content/content_reader.h"

#include <optional>

namespace gloam {

// Nothing when it is not an object with a type.
std::optional<ComponentDesc> readComponent(ContentReader& r, int scope);

} // namespace gloam
