/*
 * Pins down which source decides the save folder when several are present, and what happens when
 * one is empty, relative or missing. Each case changes the real process environment through a
 * guard object that restores it at the end of its scope. The file path and the directory are asked
 * for separately and must agree, the directory being the file's parent.
 */
#include "platform/storage/save_location.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace gloam {
namespace {

// Sets environment variables for one case and puts the old ones back.
class Environment {
  public:
    explicit Environment(const std::map<std::string, std::optional<std::string>>& values) {
        for (const auto& [name, value] : values) {
            const char* old = std::getenv(name.c_str());
            // The old value is copied before set() runs, because changing the environment may
            // invalidate the pointer getenv returned. An unset variable is remembered as nullopt,
            // so the destructor unsets it again.
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
            set(name, value);
        }
    }
    ~Environment() {
        for (const auto& [name, value] : saved_)
            set(name, value);
    }

  private:
    // nullopt removes the variable, while an empty string sets it to nothing; the empty-variable
    // case below depends on that difference.
    static void set(const std::string& name, const std::optional<std::string>& value) {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST(SaveLocation, FlagThenGameVariableThenXdgThenHome) {
    const auto none = std::nullopt;
    struct Case {
        const char* what;
        std::string flag;
        std::optional<std::string> gloamDir, xdgData, home;
        std::string expected;
    };
    const Case cases[] = {
        {"the flag wins", "/flag/dir", "/env/dir", "/xdg", "/home/p", "/flag/dir/save.db"},
        {"then GLOAM_SAVE_DIR", "", "/env/dir", "/xdg", "/home/p", "/env/dir/save.db"},
        {"then XDG_DATA_HOME", "", none, "/xdg", "/home/p", "/xdg/gloam/save.db"},
        {"an empty variable counts as unset", "", "", "", "/home/p", "/home/p/.local/share/gloam/save.db"},
        {"a relative XDG_DATA_HOME is ignored", "", none, "relative/data", "/home/p",
         "/home/p/.local/share/gloam/save.db"},
        {"relative folders given on purpose stay relative", "saves", none, none, "/home/p", "saves/save.db"},
    };
    for (const Case& c : cases) {
        // Lives for one pass of the loop, so the variables are restored before the next case sets
        // its own.
        Environment env({{"GLOAM_SAVE_DIR", c.gloamDir}, {"XDG_DATA_HOME", c.xdgData}, {"HOME", c.home}});
        std::string message;
        EXPECT_EQ(saveFilePath(c.flag, &message).string(), c.expected) << c.what;
        EXPECT_EQ(saveDirectory(c.flag, &message), std::filesystem::path(c.expected).parent_path()) << c.what;
        // The message is for failures, so a path that was found must leave it empty.
        EXPECT_TRUE(message.empty()) << c.what << ": " << message;
    }
}

TEST(SaveLocation, WithoutHomeTheUserDatabaseIsAsked) {
    // With all three variables unset and no flag, the user database is the last source left.
    Environment env(
        {{"GLOAM_SAVE_DIR", std::nullopt}, {"XDG_DATA_HOME", std::nullopt}, {"HOME", std::nullopt}});
    std::string message;
    const auto path = saveFilePath("", &message);
    // A test user may have no home entry at all; then it must say so rather than guess.
    if (path.empty())
        EXPECT_FALSE(message.empty());
    else
        EXPECT_TRUE(path.string().ends_with("/.local/share/gloam/save.db")) << path;
}

} // namespace
} // namespace gloam
