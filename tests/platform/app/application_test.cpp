/*
 * Checks which web addresses the application agrees to open, what it passes to the launcher, and
 * how it starts a separate program. The address tests swap in a launcher that records its
 * arguments, so no browser starts, and a log sink that collects warnings. The last test starts a
 * real program and watches the file system for its effect.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/application.h"
#include "platform/core/log.h"

using namespace gloam;

namespace {

struct Addresses : testing::Test {
    Application app;
    std::vector<std::vector<std::string>> launched;
    std::vector<std::string> warnings;
    LogSink previous;
    void SetUp() override {
        // The sink captures this fixture, so the earlier one is kept and put back in TearDown;
        // otherwise later log calls would reach a destroyed object.
        previous = setLogSink([this](LogLevel level, std::string_view m) {
            if (level >= LogLevel::Warning) warnings.emplace_back(m);
        });
        app.setLauncher([this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        });
    }
    void TearDown() override { setLogSink(previous); }
};

TEST_F(Addresses, OnlyHttpAndHttpsAddressesWithAPlainHostReachTheBrowser) {
    // The refused addresses cover other schemes, a scheme in capitals, an empty host, a host with
    // a space, a leading hyphen or a double dot, a user name, a colon without a port, and a line
    // break or quote in the path.
    const std::pair<const char*, bool> cases[] = {
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"http://", false},
        {"https://ok.example/page", true},
        {"http://a b", false},
        {"-oProxyCommand=x", false},
        {"http://vk.example:8080/id1?from=menu#top", true},
        {"https://insta.example", true},
        {"HTTPS://upper.example", false},
        {"https://user@host.example/", false},
        {"https://host.example/a\nb", false},
        {"https://host.example/\"quoted\"", false},
        {"https://-lead.example/", false},
        {"https://dots..example/", false},
        {"https://host.example:/", false},
        {"ftp://files.example/", false},
        {"", false},
    };
    for (auto [address, accepted] : cases) {
        SCOPED_TRACE(address);
        // Both records start empty for each address, so the counts below belong to this case
        // alone.
        launched.clear();
        warnings.clear();
        EXPECT_EQ(app.openAddress(address), accepted);
        if (accepted) {
            // One argument, exactly as given: the browser never sees a shell's word splitting.
            ASSERT_EQ(launched.size(), 1u);
            EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", address}));
            EXPECT_TRUE(warnings.empty());
        } else {
            EXPECT_TRUE(launched.empty());
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_NE(warnings[0].find("refused to open"), std::string::npos);
            EXPECT_EQ(warnings[0].find('\n'), std::string::npos); // the log line stays one line
        }
    }
    // This list is not cleared between cases, so it holds the three accepted addresses and none of
    // the refused ones.
    EXPECT_EQ(app.openedAddresses().size(), 3u);
}

TEST(Application, WithoutALauncherAddressesAreOnlyRecordedAndQuitIsAFlag) {
    Application app;
    EXPECT_TRUE(app.openAddress("https://ok.example/page"));
    EXPECT_EQ(app.openedAddresses(), (std::vector<std::string>{"https://ok.example/page"}));
    EXPECT_FALSE(app.quitRequested());
    app.quit();
    EXPECT_TRUE(app.quitRequested());
}

TEST(Application, ADetachedProgramGetsItsArgumentsUnsplit) {
    // mkdtemp writes the final name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char dir[] = "/tmp/gloam-launch-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    // The space and the semicolon would break the name apart in a shell; the file appears under
    // this exact name if the argument arrives whole.
    const std::string file = std::string(dir) + "/a b; touch c";
    ASSERT_TRUE(Application::launchDetached({"touch", file}));
    // The program runs on its own; wait for its file (not a measure of speed).
    struct stat st {};
    // Leaves as soon as the file exists and gives up after 500 waits of 10 ms, about 5 s.
    for (int i = 0; i < 500 && stat(file.c_str(), &st) != 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_NE(stat((std::string(dir) + "/c").c_str(), &st), 0);
    // The file goes first because rmdir removes empty directories only.
    unlink(file.c_str());
    rmdir(dir);
}

} // namespace
