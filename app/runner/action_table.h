#pragma once
// The actions a scenario may use, one row each: the action's name, the syntax of what follows
// it, and what runs it. The parser reads the syntax to check each line, so adding an action is
// adding a row (and its run function).
//
// Syntax: literal words, typed placeholders <name:type>, and optional groups in brackets,
// taken when their first word is there (or, for a group that starts with a placeholder, when
// anything is left): "<target:object> [within <metres:distance>]".
// Types: number, axis (-1 to 1), seconds (0 or more), distance (above 0), text, word, object
// (a path of names, '@' optional), scene (a build index or a name), key (a key's name), flag
// (true, false or a whole number).

#include <span>
#include <string>
#include <string_view>

namespace gloam::app {

struct Action;
class ActionRun;
class RunContext;

struct ActionType {
    std::string_view name;   // one or two words: "walk to"
    std::string_view syntax; // what follows the name
    ActionRun (*run)(RunContext& context, const Action& action);
};

std::span<const ActionType> actionTypes();

// "walk to <target> [within <metres>]"
std::string usageOf(const ActionType& type);

} // namespace gloam::app
