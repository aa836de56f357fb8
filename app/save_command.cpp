/*
 * Turns the words after "save" into one action on the save store and an exit code. The arguments
 * are parsed completely before the disk is touched, then the folder is resolved to a file path,
 * which goes to either the listing or the deletion. Both of those check that the file exists
 * before opening the store, so neither asks the store to open a path where nothing was found.
 * Complaints are printed to the same stream as results, and the exit code tells them apart.
 */
#include "save_command.h"

#include "platform/storage/save_location.h"
#include "platform/storage/save_store.h"

#include <algorithm>
#include <cctype>
#include <istream>
#include <optional>
#include <ostream>

namespace gloam::app {
namespace {

constexpr const char* kUsage = "usage: gloam save show [--save-dir DIR]\n"
                               "       gloam save clear [--yes] [--save-dir DIR]\n"
                               "\n"
                               "  show             list every saved key with its type and value\n"
                               "  clear            delete every saved key (asks first)\n"
                               "  --yes, -y        clear without asking\n"
                               "  --save-dir DIR   the folder holding save.db (default: $GLOAM_SAVE_DIR,\n"
                               "                   else $XDG_DATA_HOME/gloam, else ~/.local/share/gloam)\n";

struct Options {
    std::string action;
    std::string saveDir;
    bool yes = false;
    bool help = false;
};

// Fills `options`, or returns the complaint about the arguments.
std::optional<std::string> parse(const std::vector<std::string>& args, Options& options) {
    // Options and the action may come in any order, so checks that depend on both wait until the
    // loop is done. A repeated --save-dir replaces the earlier folder.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--yes" || arg == "-y") {
            options.yes = true;
        } else if (arg == "--save-dir") {
            // The next word is taken as the folder whatever it looks like, even when it begins
            // with a dash. An empty one is refused here, because an empty saveDir stands for "not
            // given" later on.
            if (i + 1 >= args.size() || args[i + 1].empty()) return "--save-dir needs a folder";
            options.saveDir = args[++i];
        } else if (arg.starts_with("--save-dir=")) {
            options.saveDir = arg.substr(std::string_view("--save-dir=").size());
            if (options.saveDir.empty()) return "--save-dir needs a folder";
        } else if ((arg == "show" || arg == "clear") && options.action.empty()) {
            options.action = arg;
        } else if (arg == "show" || arg == "clear") {
            // The action is already set here, so a repeat of the same word ends up here too.
            return "give one of show or clear, not both";
        } else {
            return "unknown argument '" + arg + "'";
        }
    }
    // Help is answered before the action is required, so --help alone is accepted. A bad argument
    // found in the loop still wins over it.
    if (options.help) return std::nullopt;
    if (options.action.empty()) return "say show or clear";
    if (options.yes && options.action != "clear") return "--yes goes with clear only";
    return std::nullopt;
}

bool fileExists(const std::filesystem::path& path) {
    // The error_code overload reports failure instead of throwing. A path that cannot be examined
    // gives false and is treated like a missing file.
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

int show(const std::filesystem::path& path, std::ostream& out) {
    out << "Save store: " << path.string() << "\n";
    // Looking must not create a store where there was none.
    if (!fileExists(path)) {
        out << "no saved game\n";
        return 0;
    }
    std::string message;
    const auto store = SaveStore::open(path, &message);
    if (!store) {
        out << message << "\n";
        return 1;
    }
    const auto entries = store->entries();
    if (entries.empty()) {
        out << "no saved game\n";
        return 0;
    }
    // The columns are padded to the longest key and type, measured in bytes. With the keys "hp"
    // and "level" the width is 5, so "hp" is followed by 5 spaces and "level" by 2. The width is a
    // maximum, so the unsigned subtraction below cannot wrap.
    std::size_t keyWidth = 0, typeWidth = 0;
    for (const auto& e : entries) {
        keyWidth = std::max(keyWidth, e.key.size());
        typeWidth = std::max(typeWidth, e.type.size());
    }
    out << entries.size() << (entries.size() == 1 ? " key" : " keys") << ":\n";
    for (const auto& e : entries) {
        out << "  " << e.key << std::string(keyWidth - e.key.size() + 2, ' ') << e.type
            << std::string(typeWidth - e.type.size() + 2, ' ') << e.value << "\n";
    }
    return 0;
}

bool answeredYes(std::istream& in) {
    std::string line;
    // End of input or a read failure counts as no, so a closed stream never deletes anything.
    if (!std::getline(in, line)) return false;
    // Whitespace is dropped and letters are lowered, so " Yes" followed by a carriage return still
    // reads "yes". The casts to unsigned char matter because the cctype functions are undefined
    // for negative char values.
    std::string word;
    for (char c : line) {
        if (!std::isspace(static_cast<unsigned char>(c)))
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return word == "y" || word == "yes";
}

int clear(const std::filesystem::path& path, bool yes, std::istream& in, std::ostream& out) {
    // Shared by a missing file and a store without entries; both count as success.
    const auto nothingToDelete = [&] {
        out << "Save store: " << path.string() << "\nno saved game; nothing to delete\n";
        return 0;
    };
    if (!fileExists(path)) return nothingToDelete();
    std::string message;
    const auto store = SaveStore::open(path, &message);
    if (!store) {
        out << message << "\n";
        return 1;
    }
    // Counted before the removal, since the closing message needs the number of keys there were.
    const std::size_t count = store->entries().size();
    if (count == 0) return nothingToDelete();
    if (!yes) {
        // Flushed so that the question is visible before the read blocks.
        out << "Delete every saved key in " << path.string() << "? [y/N] " << std::flush;
        if (!answeredYes(in)) {
            out << "\nNothing deleted.\n";
            // Declining is a normal outcome, so it exits with 0 like a completed deletion.
            return 0;
        }
    }
    if (!store->removeAll()) {
        out << "Could not delete the saved keys in " << path.string() << " (the log says why).\n";
        return 1;
    }
    out << "Deleted " << count << (count == 1 ? " saved key" : " saved keys") << " from " << path.string()
        << ".\n";
    return 0;
}

} // namespace

int runSaveCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out) {
    Options options;
    if (const auto complaint = parse(args, options)) {
        out << "gloam save: " << *complaint << "\n" << kUsage;
        return 2;
    }
    if (options.help) {
        out << kUsage;
        return 0;
    }
    std::string message;
    const auto path = saveFilePath(options.saveDir, &message);
    // An empty path is the sign that no save location was found; the message explains it.
    if (path.empty()) {
        out << "gloam save: " << message << "\n";
        return 1;
    }
    // parse() lets only "show" or "clear" through once help is out of the way, so anything other
    // than "show" is "clear".
    return options.action == "show" ? show(path, out) : clear(path, options.yes, in, out);
}

} // namespace gloam::app
