/*
 * Moves a file and its SQLite side files to an unused, timestamped name in the same directory.
 * moveAside tries candidate names in turn, has nameIsFree check the whole group for each, then
 * renames the main file first and the companions after it. There is no rollback: when a companion
 * fails to move, the main file already sits under its new name, and the error text says so.
 */
#include "platform/storage/set_aside.h"

#include "platform/core/log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>

namespace gloam {
namespace {

constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

std::filesystem::path withSuffix(const std::filesystem::path& p, const char* suffix) {
    return std::filesystem::path(p.string() + suffix);
}

// Renames without replacing: 0 on success, else an errno (EEXIST when `to` is taken).
int renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without no-replace renames: check first, then rename.
    std::error_code ec;
    // exists() follows links, so a link whose target is gone reads as absent; the is_symlink test
    // makes it count as taken.
    if (std::filesystem::exists(to, ec) || std::filesystem::is_symlink(to, ec)) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

bool nameIsFree(const std::filesystem::path& base) {
    std::error_code ec;
    // symlink_status looks at the link itself, and a status that cannot be read is not not_found
    // either, so doubt counts as taken.
    if (std::filesystem::symlink_status(base, ec).type() != std::filesystem::file_type::not_found)
        return false;
    // A leftover companion also rules the name out, or the later companion renames could collide
    // after the main file has moved.
    for (const char* suffix : kCompanions) {
        if (std::filesystem::symlink_status(withSuffix(base, suffix), ec).type() !=
            std::filesystem::file_type::not_found)
            return false;
    }
    return true;
}

} // namespace

std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, std::string* error) {
    const std::string stem = file.string() + ".damaged-" + timestamp();
    std::filesystem::path target;
    for (int n = 1;; ++n) {
        // Candidates run from the bare stem through "-2" up to "-1000"; the bound ends the search
        // when no name ever tests free.
        if (n > 1000) {
            *error = cat("could not find a free name beside ", file.string(), " to keep it under");
            return std::nullopt;
        }
        target = n == 1 ? std::filesystem::path(stem) : std::filesystem::path(cat(stem, "-", n));
        if (!nameIsFree(target)) continue;
        const int rc = renameNoReplace(file, target);
        if (rc == 0) break;
        // The name was taken between the check and the rename, so the next number is tried.
        if (rc == EEXIST) continue;
        *error = cat("could not move ", file.string(), " to ", target.string(), ": ", std::strerror(rc));
        return std::nullopt;
    }
    // The companions must go too: a stale -wal left behind would be replayed into the new file.
    for (const char* suffix : kCompanions) {
        const auto from = withSuffix(file, suffix);
        std::error_code ec;
        if (std::filesystem::symlink_status(from, ec).type() == std::filesystem::file_type::not_found)
            continue;
        const auto to = withSuffix(target, suffix);
        if (const int rc = renameNoReplace(from, to); rc != 0) {
            *error = cat("moved ", file.string(), " to ", target.string(), " but could not move ",
                         from.string(), " to ", to.string(), ": ", std::strerror(rc));
            return std::nullopt;
        }
    }
    return target;
}

} // namespace gloam
