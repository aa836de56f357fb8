#pragma once
// The application as the game sees it: asking to quit, and opening a web address in the
// system browser. The front end and the runner read the quit request after each frame.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gloam {

// Starts a program with this argument vector (argv[0] is the program); true when it started.
using ProgramLauncher = std::function<bool(const std::vector<std::string>& argv)>;

class Application {
public:
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    void clearQuitRequest() { quitRequested_ = false; }

    // Only http and https addresses with a plain host name are opened; anything else is refused
    // with a warning. Every accepted address is recorded; it reaches the browser only when a
    // launcher is set (headless runs and tests set none).
    bool openAddress(std::string_view address);
    static bool isOpenableAddress(std::string_view address);
    const std::vector<std::string>& openedAddresses() const { return opened_; }

    void setLauncher(ProgramLauncher launcher) { launcher_ = std::move(launcher); }
    // Starts the program detached from the game (fork and execvp, never a shell).
    static bool launchDetached(const std::vector<std::string>& argv);
    static constexpr const char* kBrowserProgram = "xdg-open";

private:
    bool quitRequested_ = false;
    std::vector<std::string> opened_;
    ProgramLauncher launcher_;
};

} // namespace gloam
