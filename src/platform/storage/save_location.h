#pragma once
// Where the save store lives.

#include <filesystem>
#include <string>
#include <string_view>

namespace gloam {

inline constexpr const char* kSaveFileName = "save.db";

// The folder of the save store: `saveDirFlag` (the --save-dir value) when not empty, else
// $GLOAM_SAVE_DIR, else $XDG_DATA_HOME/gloam, else ~/.local/share/gloam. Nothing is created here;
// SaveStore::open makes the folder. Returns an empty path, with *message set, when none can be
// found (no home folder).
std::filesystem::path saveDirectory(std::string_view saveDirFlag, std::string* message);

// saveDirectory(...) / "save.db", or empty as above.
std::filesystem::path saveFilePath(std::string_view saveDirFlag, std::string* message);

} // namespace gloam
