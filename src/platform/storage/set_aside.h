#pragma once
// Keeping a save file the store cannot use, under a new name beside it.

#include <filesystem>
#include <optional>
#include <string>

namespace gloam {

// Moves `file` and its -wal, -shm and -journal companions to a free name beside it,
// "save.db.damaged-YYYYMMDD-HHMMSS" (local time; "-2", "-3"... when taken). Never overwrites or
// deletes anything. Returns where the file went, or nullopt with *error saying why.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, std::string* error);

} // namespace gloam
