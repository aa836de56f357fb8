/*
 * Builds a ranked list of possible content directories and takes the first that exists, keeping a
 * note of each one passed over for the report. findContentDir gathers the inputs from the process;
 * chooseContentDir works from its argument and the file system, so it can be run with made-up
 * inputs.
 */
#include "platform/content/content_dir.h"

#include "platform/core/log.h"

#include <cstdlib>
#include <system_error>
#include <vector>

namespace gloam {

namespace fs = std::filesystem;

ContentDirChoice chooseContentDir(const ContentDirSearch& search) {
    struct Candidate {
        fs::path dir;
        std::string how;
    };
    std::vector<Candidate> candidates;
    std::vector<std::string> passed;
    if (!search.dataDirFlag.empty()) candidates.push_back({search.dataDirFlag, "--data-dir"});
    if (!search.environment.empty()) candidates.push_back({search.environment, "GLOAM_DATA_DIR"});
    // Goes up from the program's folder: /opt/gloam/bin/gloam gives /opt/gloam/bin/../share/gloam,
    // which normalises to /opt/gloam/share/gloam.
    if (!search.executable.empty())
        candidates.push_back({(search.executable.parent_path() / "../share/gloam").lexically_normal(),
                              "beside the executable"});
    if (!search.sourceTree.empty()) candidates.push_back({search.sourceTree, "the source tree"});

    for (const Candidate& c : candidates) {
        // With an error code, a path that cannot be examined counts as not a directory instead of
        // throwing.
        std::error_code ec;
        if (fs::is_directory(c.dir, ec)) {
            std::string report = cat("content: ", c.dir.string(), " (", c.how, ")");
            for (const std::string& p : passed)
                report += cat("; ", p);
            return {c.dir, report};
        }
        passed.push_back(cat(c.dir.string(), " (", c.how, ") is not a directory"));
    }
    std::string report = "no content directory found";
    if (passed.empty()) report += ": nowhere to look";
    for (std::size_t i = 0; i < passed.size(); ++i)
        report += cat(i == 0 ? ": " : "; ", passed[i]);
    return {{}, report};
}

ContentDirChoice findContentDir(std::string_view dataDirFlag) {
    ContentDirSearch search;
    search.dataDirFlag = std::string(dataDirFlag);
    if (const char* env = std::getenv("GLOAM_DATA_DIR")) search.environment = env;
    std::error_code ec;
    search.executable = fs::read_symlink("/proc/self/exe", ec);
    // An empty path leaves this candidate out of the search.
    if (ec) search.executable.clear();
#ifdef GLOAM_SOURCE_CONTENT_DIR
    search.sourceTree = GLOAM_SOURCE_CONTENT_DIR;
#endif
    return chooseContentDir(search);
}

} // namespace gloam
