/*
 * Parses a scenario's text into actions whose arguments are already checked, so a mistake is found
 * before the run starts. Each line passes through tokenize, then findType for the row its first
 * words name, then matchArguments, which compiles that row's syntax and hands each placeholder's
 * word to check. A line that fails at any stage adds one error and no action, and parsing goes on,
 * so a single pass reports the bad lines together. The actions keep pointers to the rows of
 * actionTypes(), so those rows must stay in place while the scenario is in use.
 */
#include "runner/scenario.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/core/log.h"
#include "platform/input/input.h"
#include "runner/action_table.h"

namespace gloam::app {

namespace {

// The quoted flag matters later: a quoted text never matches an action's name or a literal word of
// its syntax, so it can only fill a placeholder.
struct Token {
    std::string text;
    bool quoted = false;
};

// Splits a line into words and quoted texts, dropping its comment. `source` gets the line
// without the comment, trimmed. Returns an error message, or nothing.
std::optional<std::string> tokenize(std::string_view line, std::vector<Token>& out, std::string& source) {
    // The caller reuses one vector for all lines, so the last line's tokens go first. On an error
    // `source` is left as it was.
    out.clear();
    std::size_t i = 0, end = line.size();
    // Counting '\r' as a space lets files with Windows line ends parse the same.
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (i < end) {
        if (space(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == '#') {
            // Moving `end` also cuts the comment from `source` below. A '#' inside quotes never
            // gets here, because the loop for quoted texts consumes it.
            end = i;
            break;
        }
        Token t;
        if (line[i] == '"') {
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < end) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < end && (line[i] == '"' || line[i] == '\\')) {
                    t.text += line[i++];
                    continue;
                }
                t.text += c;
            }
            if (!closed) return "a text in quotes is not closed (a '\"' is missing)";
            // Without this, "Find"key would silently become two arguments. A comment may follow
            // the quote directly.
            if (i < end && !space(line[i]) && line[i] != '#')
                return cat("expected a space after the closing '\"', got '", line[i], "'");
        } else {
            // A '#' ends a word even with no space before it: `wait 2#x` gives `wait` and `2`.
            while (i < end && !space(line[i]) && line[i] != '#') {
                if (line[i] == '"')
                    return cat("a '\"' inside the word '", t.text, "'; put the whole text in quotes");
                t.text += line[i++];
            }
        }
        out.push_back(std::move(t));
    }
    std::string_view kept = line.substr(0, end);
    while (!kept.empty() && space(kept.back()))
        kept.remove_suffix(1);
    while (!kept.empty() && space(kept.front()))
        kept.remove_prefix(1);
    source = std::string(kept);
    return std::nullopt;
}

// The results are views into `s`, which must outlive them. Runs of spaces give no empty words.
std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == ' ')
            ++i;
        std::size_t j = i;
        while (j < s.size() && s[j] != ' ')
            ++j;
        if (j > i) out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

// ---- the syntax of an action's arguments ----

struct SyntaxItem {
    bool literal = false;
    std::string_view word; // a literal's word, or a placeholder's name
    std::string_view type; // a placeholder's type
    int group = -1;        // the optional group it belongs to; -1 when required
};

// For `<who:object> [for <time:seconds>]` this gives `who` of type object with group -1, then the
// literal `for` and `time` of type seconds, both with group 0. Brackets must touch the words they
// enclose, and groups do not nest, as only one can be open. The items are views into `syntax`.
std::vector<SyntaxItem> compile(std::string_view syntax) {
    std::vector<SyntaxItem> items;
    int groups = 0, open = -1;
    for (std::string_view w : words(syntax)) {
        if (w.starts_with('[')) {
            open = groups++;
            w.remove_prefix(1);
        }
        // Remembered here but applied after the push, so that the word carrying the ']' still
        // belongs to its group.
        bool closes = false;
        if (w.ends_with(']')) {
            closes = true;
            w.remove_suffix(1);
        }
        SyntaxItem item;
        item.group = open;
        if (w.starts_with('<') && w.ends_with('>')) {
            const std::string_view inner = w.substr(1, w.size() - 2);
            const std::size_t colon = inner.find(':');
            item.word = inner.substr(0, colon);
            // A placeholder with no type takes any text.
            item.type = colon == std::string_view::npos ? "text" : inner.substr(colon + 1);
        } else {
            item.literal = true;
            item.word = w;
        }
        items.push_back(item);
        if (closes) open = -1;
    }
    return items;
}

// The syntax as a reader sees it: placeholders without their types.
std::string display(std::string_view syntax) {
    std::string out;
    for (std::size_t i = 0; i < syntax.size(); ++i) {
        if (syntax[i] == ':') {
            // Skips the type up to its '>', which is then added by hand because the outer loop
            // steps past it: `<time:seconds>` becomes `<time>`.
            while (i < syntax.size() && syntax[i] != '>')
                ++i;
            if (i < syntax.size()) out += '>';
            continue;
        }
        out += syntax[i];
    }
    return out;
}

// from_chars takes no leading '+', so it is removed first. The whole word must be used up, which
// refuses `2s`, and since from_chars also reads `inf` and `nan`, the result must be finite.
std::optional<double> parseNumber(std::string_view s) {
    if (s.starts_with('+')) s.remove_prefix(1);
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Digits with at most one leading '-': `-3` passes, while `+3`, `2.0` and a lone `-` do not.
bool isWholeNumber(std::string_view s) {
    if (s.starts_with('-')) s.remove_prefix(1);
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Every name between the slashes must be non-empty: `A/B` passes, `/A`, `A/` and `A//B` do not.
bool isObjectPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    return path.find("//") == std::string_view::npos;
}

// Checks one argument against its type; returns the complaint, or nothing.
std::optional<std::string> check(const SyntaxItem& item, const Token& token, ActionArg& arg) {
    // `arg` is filled in before the checks, so it means something only when no complaint comes
    // back. Its number stays 0 for types that set none.
    const std::string name = cat("<", item.word, ">");
    arg.name = std::string(item.word);
    arg.text = token.text;
    const std::string_view type = item.type;
    if (type == "number" || type == "axis" || type == "seconds" || type == "distance") {
        const auto v = parseNumber(token.text);
        if (!v) return cat(name, " should be a number, got '", token.text, "'");
        if (type == "axis" && std::fabs(*v) > 1)
            return cat(name, " should be from -1 to 1 (a stick's full push is 1), got ", token.text);
        // Zero is allowed for seconds but not for a distance.
        if (type == "seconds" && *v < 0) return cat(name, " should be 0 seconds or more, got ", token.text);
        if (type == "distance" && *v <= 0) return cat(name, " should be above 0, got ", token.text);
        arg.number = *v;
    } else if (type == "object") {
        std::string_view path = token.text;
        // The '@' is optional and is not part of the path. A lone '@' leaves an empty path, which
        // is refused below.
        if (path.starts_with('@')) path.remove_prefix(1);
        if (!isObjectPath(path))
            return cat(name, " should be an object's path of names such as @Canvas/Pause/Resume, got '",
                       token.text, "'");
        arg.text = std::string(path);
    } else if (type == "scene") {
        if (token.text.empty()) return cat(name, " should be a scene's build index or name");
        // A scene given by index has its number set. One given by name gets -1, which cannot be
        // confused with an index because written negative numbers are refused.
        if (isWholeNumber(token.text)) {
            if (token.text.starts_with('-'))
                return cat(name, " should be a build index of 0 or more, got ", token.text);
            arg.number = *parseNumber(token.text);
        } else {
            arg.number = -1;
        }
    } else if (type == "key") {
        if (keyFromName(token.text) == Key::None)
            return cat("unknown key '", token.text,
                       "' (keys are A to Z, Alpha0 to Alpha9, Space, Return, Escape, Backspace, Tab, "
                       "LeftShift, RightShift, LeftControl, LeftAlt, UpArrow, DownArrow, LeftArrow, "
                       "RightArrow, Mouse0, Mouse1)");
    } else if (type == "flag") {
        if (token.text != "true" && token.text != "false" && !isWholeNumber(token.text))
            return cat(name, " should be true, false or a whole number, got '", token.text, "'");
    } else if (type == "word") {
        if (token.text.empty()) return cat(name, " should not be empty");
    } else if (type != "text") {
        // A mistake in the action table itself shows up as an error on the scenario line that uses
        // it, instead of letting the argument through unchecked. Type text has no check, so an
        // empty one is accepted.
        return cat("the action's syntax gives ", name, " an unknown type '", type, "'");
    }
    return std::nullopt;
}

// The rest of the syntax from item i, for "missing ..." messages.
std::string restFrom(const std::vector<SyntaxItem>& items, std::size_t i) {
    // Stops where the group changes, so a message about an optional group names only that group's
    // remaining words. `i` must be a valid index.
    std::string out;
    for (std::size_t k = i; k < items.size() && items[k].group == items[i].group; ++k) {
        if (!out.empty()) out += ' ';
        out += items[k].literal ? std::string(items[k].word) : cat("<", items[k].word, ">");
    }
    return out;
}

// Matches the words after the action's name against its syntax.
std::optional<std::string> matchArguments(const ActionType& type, std::span<const Token> tokens,
                                          ActionArgs& args) {
    // Items and words are matched left to right without going back. With `<who:object> [for
    // <time:seconds>]`, the words `@Key for 2` fill both placeholders, and `@Key` alone leaves the
    // group out. After an error `args` may be partly filled, so the caller drops the action.
    const std::vector<SyntaxItem> items = compile(type.syntax);
    std::size_t t = 0;
    for (std::size_t i = 0; i < items.size();) {
        const SyntaxItem& item = items[i];
        if (item.group >= 0) {
            // Only a group's first item decides whether the group is there. Once it has matched,
            // the others are required, so `@Key for` fails with "missing <time>". A group that
            // starts with a placeholder is taken whenever a word is left.
            const bool first = i == 0 || items[i - 1].group != item.group;
            const bool present =
                t < tokens.size() && (item.literal ? !tokens[t].quoted && tokens[t].text == item.word : true);
            if (first && !present) {
                while (i < items.size() && items[i].group == item.group)
                    ++i; // the group is left out
                continue;
            }
        }
        if (t >= tokens.size()) {
            const std::string missing = restFrom(items, i);
            return item.literal ? cat("missing '", missing, "'") : cat("missing ", missing);
        }
        const Token& token = tokens[t];
        if (item.literal) {
            if (token.quoted || token.text != item.word)
                return cat("expected '", item.word, "', got '", token.text, "'");
        } else {
            ActionArg arg;
            if (auto complaint = check(item, token, arg)) return complaint;
            args.add(std::move(arg));
        }
        ++t;
        ++i;
    }
    // Also catches a misspelt optional group: it counts as left out above, and its words remain
    // unused.
    if (t < tokens.size()) return cat("unexpected '", tokens[t].text, "' at the end");
    return std::nullopt;
}

// The row whose name the line starts with (the longest such name), and how many words it took.
const ActionType* findType(std::span<const Token> tokens, std::size_t& taken) {
    // The longest name wins whatever the order of the table: with rows `walk` and `walk to`, the
    // line `walk to @Key` takes 2 words. As `taken` starts at 0, a row with an empty name is never
    // chosen, and of two equal names the first is kept.
    const ActionType* best = nullptr;
    taken = 0;
    for (const ActionType& type : actionTypes()) {
        const std::vector<std::string_view> name = words(type.name);
        if (name.size() > tokens.size() || name.size() <= taken) continue;
        bool match = true;
        for (std::size_t k = 0; k < name.size() && match; ++k)
            match = !tokens[k].quoted && tokens[k].text == name[k];
        if (match) {
            best = &type;
            taken = name.size();
        }
    }
    return best;
}

// Needs at least one token. When other rows share the first word, their second words are offered
// as hints: with `walk to` and `walk by`, the line `walk up` is told that `to` or `by` may follow.
std::string unknownAction(std::span<const Token> tokens) {
    const std::string& first = tokens[0].text;
    std::string followers;
    for (const ActionType& type : actionTypes()) {
        const std::vector<std::string_view> name = words(type.name);
        if (name.size() > 1 && name[0] == first) followers += cat(followers.empty() ? "" : ", ", name[1]);
    }
    if (followers.empty()) return cat("unknown action '", first, "'");
    const std::string shown = tokens.size() > 1 ? cat(first, " ", tokens[1].text) : first;
    return cat("unknown action '", shown, "' (after '", first, "' comes one of: ", followers, ")");
}

} // namespace

// The static empty string gives a missing argument something to refer to. A found text is
// referenced inside this object and lasts only as long as it does.
const std::string& ActionArgs::text(std::string_view name) const {
    static const std::string none;
    const ActionArg* a = find(name);
    return a ? a->text : none;
}

// The fallback stands for a missing argument only. One that is present but not numeric gives its
// stored number, such as -1 for a scene's name.
double ActionArgs::number(std::string_view name, double fallback) const {
    const ActionArg* a = find(name);
    return a ? a->number : fallback;
}

const ActionArg* ActionArgs::find(std::string_view name) const {
    for (const ActionArg& a : args_)
        if (a.name == name) return &a;
    return nullptr;
}

std::string ScenarioError::toString() const {
    return line > 0 ? cat(file, ":", line, ": ", message) : cat(file, ": ", message);
}

std::string Scenario::where(const Action& action) const {
    return cat(file, ":", action.line);
}

std::string usageOf(const ActionType& type) {
    return type.syntax.empty() ? std::string(type.name) : cat(type.name, " ", display(type.syntax));
}

ScenarioParse parseScenario(std::string_view text, std::string file) {
    ScenarioParse result;
    result.scenario.file = std::move(file);
    const std::string& name = result.scenario.file;
    std::vector<Token> tokens;
    int lineNumber = 0;
    std::size_t at = 0;
    // With `<=`, a last line without a newline is still read, and so is the empty one after a
    // final newline, which keeps `at` moving past the end. For "a\nb" the lines start at 0 and 2,
    // then `at` becomes 4 and the loop ends.
    while (at <= text.size()) {
        std::size_t next = text.find('\n', at);
        if (next == std::string_view::npos) next = text.size();
        const std::string_view line = text.substr(at, next - at);
        at = next + 1;
        ++lineNumber;

        Action action;
        action.line = lineNumber;
        if (auto error = tokenize(line, tokens, action.source)) {
            result.errors.push_back({name, lineNumber, *error});
            continue;
        }
        // Blank and comment-only lines end here, after being counted, so line numbers match the
        // file.
        if (tokens.empty()) continue;
        std::size_t taken = 0;
        action.type = findType(tokens, taken);
        if (!action.type) {
            result.errors.push_back({name, lineNumber, unknownAction(tokens)});
            continue;
        }
        // The words of the action's name are skipped, so matching starts at its first argument.
        if (auto error = matchArguments(*action.type, std::span(tokens).subspan(taken), action.args)) {
            result.errors.push_back(
                {name, lineNumber, cat(action.type->name, ": ", *error, " (", usageOf(*action.type), ")")});
            continue;
        }
        result.scenario.actions.push_back(std::move(action));
    }
    return result;
}

ScenarioParse loadScenario(const std::filesystem::path& path, std::string file) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ScenarioParse result;
        result.scenario.file = file;
        result.errors.push_back({file, 0, "cannot read the scenario file"});
        return result;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parseScenario(text.str(), std::move(file));
}

} // namespace gloam::app
