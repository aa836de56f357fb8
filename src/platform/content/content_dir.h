#pragma once
// Finding the content directory: --data-dir, then GLOAM_DATA_DIR, then ../share/gloam beside the
// executable, then the source tree's content/. The first that is a directory wins.

#include <filesystem>
#include <string>
#include <string_view>

namespace gloam {

struct ContentDirSearch {
    std::string dataDirFlag;          // --data-dir; empty when not given
    std::string environment;          // GLOAM_DATA_DIR; empty when unset
    std::filesystem::path executable; // the running program; empty when unknown
    std::filesystem::path sourceTree; // the source tree's content directory
};

struct ContentDirChoice {
    std::filesystem::path dir; // empty when none was found
    // For the log: "content: /usr/share/gloam (beside the executable)", with the candidates
    // passed over, or why nothing was found.
    std::string report;
    bool found() const { return !dir.empty(); }
};

ContentDirChoice chooseContentDir(const ContentDirSearch& search);
// The same, with the environment, /proc/self/exe and the source tree of this build.
ContentDirChoice findContentDir(std::string_view dataDirFlag = {});

} // namespace gloam
