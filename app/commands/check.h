#pragma once
// `gloam check` on a set of content files: every problem on its own line, "file: path: message",
// then a summary line. Returns the exit code: 0 when there is nothing to report, 1 otherwise.

#include <iosfwd>

namespace gloam {
class ContentFiles;
}

namespace gloam::app {

int checkContentFiles(const ContentFiles& files, std::ostream& out);

} // namespace gloam::app
