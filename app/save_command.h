#pragma once
// `gloam save show` and `gloam save clear`: the save store as a person inspecting their progress sees it.

#include <iosfwd>
#include <string>
#include <vector>

namespace gloam::app {
// `args` are the words after "save": {"show"}, {"clear", "--yes"}, optionally "--save-dir", DIR.
// `in` answers clear's question. Returns the exit code: 0 done, 1 the store could not be used,
// 2 bad arguments.
int runSaveCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out);
} // namespace gloam::app
