/*
 * Runs the content checks, the binding checks and the scenario parser over one set of files,
 * gathers what they report and prints it grouped by file, with a summary last. runCheck finds the
 * content directory and hands it to checkContentFiles, which writes only to the stream it is
 * given. Content and binding problems share one list and are printed first; scenario problems
 * follow from a list of their own.
 */
#include "commands/check.h"

#include <algorithm>
#include <iostream>
#include <optional>
#include <set>

#include "commands/commands.h"
#include "platform/content/binding_check.h"
#include "platform/content/content_check.h"
#include "platform/content/content_dir.h"
#include "platform/content/content_files.h"
#include "platform/core/log.h"
#include "runner/scenario.h"

namespace gloam::app {

int checkContentFiles(const ContentFiles& files, std::ostream& out) {
    ContentErrors errors;
    checkContent(files, errors);
    ContentErrors again; // assets.json's own problems are reported above
    const AssetCatalogue assets = AssetCatalogue::load(files, again);
    // Adds to the same list as checkContent, so both kinds of problem are sorted together below.
    const BindingCheckCounts counts = checkBindings(files, assets, errors);
    // Scenarios are read as `gloam run` reads them; what they name is only known when they run.
    const std::vector<std::string> scenarios = files.list("scenarios", ".txt");
    std::vector<ScenarioError> scenarioErrors;
    for (const std::string& name : scenarios) {
        const std::optional<std::string> text = files.read(name);
        ScenarioParse parsed = parseScenario(text.value_or(""), name);
        for (ScenarioError& e : parsed.errors) scenarioErrors.push_back(std::move(e));
    }

    // A file's problems together, each file's in the order they were found.
    std::vector<ContentError> list = errors.list();
    // Only file names are compared, so the sort has to be stable to keep the order within a file.
    std::stable_sort(list.begin(), list.end(),
                     [](const ContentError& a, const ContentError& b) { return a.file < b.file; });
    // A set counts a file once however many problems it has: three problems in two files end as "3
    // problems in 2 files".
    std::set<std::string> problemFiles;
    for (const ContentError& e : list) {
        out << e.toString() << '\n';
        problemFiles.insert(e.file);
    }
    for (const ScenarioError& e : scenarioErrors) { // already in file order, each file's by line
        out << e.toString() << '\n';
        problemFiles.insert(e.file);
    }
    const std::size_t problems = list.size() + scenarioErrors.size();
    std::string checked = cat(counts.scenes, counts.scenes == 1 ? " scene, " : " scenes, ", counts.prefabs,
                              counts.prefabs == 1 ? " prefab" : " prefabs");
    if (!scenarios.empty())
        checked += cat(", ", scenarios.size(), scenarios.size() == 1 ? " scenario" : " scenarios");
    if (problems == 0) {
        out << "gloam check: no problems (" << checked << ")\n";
        return 0;
    }
    out << "gloam check: " << problems << (problems == 1 ? " problem" : " problems") << " in "
        << problemFiles.size() << (problemFiles.size() == 1 ? " file" : " files") << " (" << checked << ")\n";
    return 1;
}

int runCheck(const CheckOptions& options) {
    const ContentDirChoice dir = findContentDir(options.global.dataDir.value_or(""));
    if (!dir.found()) {
        std::cerr << "gloam check: " << dir.report << '\n';
        return 1;
    }
    // The same report is an error message when nothing was found and a log line when something
    // was.
    logInfo(dir.report);
    return checkContentFiles(ContentFiles(dir.dir), std::cout);
}

} // namespace gloam::app
