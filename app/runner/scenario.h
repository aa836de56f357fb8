#pragma once
// A scenario: a plain-text script of what a player does and what they should then see, one
// action a line (content/scenarios/README.md lists the actions). '#' starts a comment outside
// quotes, blank lines are skipped, words are separated by spaces and "double quotes" hold a text
// with spaces (\" and \\ inside them).

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace gloam::app {

struct ActionType;

// One argument as the action's syntax names it ("<seconds>"), already checked against its type.
struct ActionArg {
    std::string name;
    std::string text;  // as written, unquoted; an object path without its leading '@'
    double number = 0; // for numeric arguments
};

class ActionArgs {
  public:
    bool has(std::string_view name) const { return find(name) != nullptr; }
    // Empty (or the fallback) when the argument was left out.
    const std::string& text(std::string_view name) const;
    double number(std::string_view name, double fallback = 0) const;
    float real(std::string_view name, float fallback = 0) const {
        return static_cast<float>(number(name, fallback));
    }
    void add(ActionArg arg) { args_.push_back(std::move(arg)); }

  private:
    const ActionArg* find(std::string_view name) const;
    std::vector<ActionArg> args_;
};

struct Action {
    const ActionType* type = nullptr;
    int line = 0;       // from 1
    std::string source; // the line as written, without its comment
    ActionArgs args;
};

struct Scenario {
    std::string file; // as messages name it
    std::vector<Action> actions;

    // "walk.txt:12"
    std::string where(const Action& action) const;
};

struct ScenarioError {
    std::string file;
    int line = 0; // 0: the whole file
    std::string message;
    // "walk.txt:12: unknown action 'jump'"
    std::string toString() const;
};

struct ScenarioParse {
    Scenario scenario;
    std::vector<ScenarioError> errors; // one per bad line
    bool ok() const { return errors.empty(); }
};

// `file` names the scenario in messages.
ScenarioParse parseScenario(std::string_view text, std::string file);
// Reads the file first; an unreadable one gives a single error.
ScenarioParse loadScenario(const std::filesystem::path& path, std::string file);

} // namespace gloam::app
