/*
 * Finds the save folder by trying a chain of sources and taking the first that gives one. Only
 * paths are built here. An empty path means that nothing was found, and it is handed on as such up
 * to the caller.
 */
#include "platform/storage/save_location.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace gloam {
namespace {

// An unset variable and an empty one look the same to the callers.
std::string_view env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

std::filesystem::path homeDirectory() {
    if (const auto home = env("HOME"); !home.empty()) return std::filesystem::path(home);
    // No HOME (a service, a stripped environment): ask the user database.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it knows no limit. The strings of entry point into this buffer, so
    // pw_dir is copied into a path before the function returns.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry also gives 0 but leaves found null, so both are tested.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] != '\0')
        return std::filesystem::path(found->pw_dir);
    return {};
}

} // namespace

std::filesystem::path saveDirectory(std::string_view saveDirFlag, std::string* message) {
    // The flag and GLOAM_SAVE_DIR are used as given, with no "gloam" folder added.
    if (!saveDirFlag.empty()) return std::filesystem::path(saveDirFlag);
    if (const auto dir = env("GLOAM_SAVE_DIR"); !dir.empty()) return std::filesystem::path(dir);
    // The XDG rules: a relative XDG_DATA_HOME is invalid and ignored.
    if (const auto data = env("XDG_DATA_HOME"); !data.empty() && data.front() == '/')
        return std::filesystem::path(data) / "gloam";
    if (const auto home = homeDirectory(); !home.empty()) return home / ".local" / "share" / "gloam";
    if (message)
        *message =
            "cannot tell where to keep the save store: no --save-dir, GLOAM_SAVE_DIR, XDG_DATA_HOME or home "
            "folder";
    return {};
}

std::filesystem::path saveFilePath(std::string_view saveDirFlag, std::string* message) {
    const auto dir = saveDirectory(saveDirFlag, message);
    // Appending to an empty path would give a plain "save.db" in the working directory and hide
    // the failure.
    return dir.empty() ? dir : dir / kSaveFileName;
}

} // namespace gloam
