/*
 * Vets web addresses and hands accepted ones to a launcher that starts the browser. An address is
 * checked first, then recorded, then launched; with no launcher set it is only logged. The
 * detached start goes through two forks and waits just for the short-lived middle process.
 */
#include "platform/app/application.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/log.h"

namespace gloam {

namespace {
constexpr std::size_t kMaxAddressLength = 2048;

bool isHostChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

// What may follow the host: the characters of a URI's path, query and fragment (RFC 3986),
// which leaves out whitespace, controls, quotes, angle brackets and everything beyond ASCII.
bool isTailChar(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    static constexpr std::string_view kAllowed = "-._~:/?#[]@!$&'()*+,;=%";
    return kAllowed.find(c) != std::string_view::npos;
}

// The address as it may go into the log: anything unprintable shows as '?'.
std::string printable(std::string_view s) {
    std::string out;
    for (char c : s.substr(0, 200))
        out += (c >= 0x20 && c < 0x7f) ? c : '?';
    if (s.size() > 200) out += "...";
    return out;
}
} // namespace

bool Application::isOpenableAddress(std::string_view address) {
    if (address.size() > kMaxAddressLength) return false;
    std::string_view rest;
    if (address.starts_with("https://"))
        rest = address.substr(8);
    else if (address.starts_with("http://"))
        rest = address.substr(7);
    else
        return false;

    // With "host:8080/x" after the scheme, the host scan stops at index 4, the port digits run
    // from 5 up to 9, and the tail check starts at the slash.
    std::size_t i = 0;
    while (i < rest.size() && isHostChar(rest[i]))
        ++i;
    const std::string_view host = rest.substr(0, i);
    if (host.empty() || host.front() == '.' || host.front() == '-' || host.back() == '.' ||
        host.back() == '-' || host.find("..") != std::string_view::npos)
        return false;
    if (i < rest.size() && rest[i] == ':') {
        const std::size_t start = ++i;
        while (i < rest.size() && rest[i] >= '0' && rest[i] <= '9')
            ++i;
        if (i == start || i - start > 5) return false;
    }
    // Any other character right after the host or port is refused, which keeps out user names:
    // "user@host" stops at the '@'.
    if (i < rest.size() && rest[i] != '/' && rest[i] != '?' && rest[i] != '#') return false;
    for (; i < rest.size(); ++i)
        if (!isTailChar(rest[i])) return false;
    return true;
}

bool Application::openAddress(std::string_view address) {
    if (!isOpenableAddress(address)) {
        logWarn("refused to open \"", printable(address),
                "\": only http and https addresses with a plain host are opened");
        return false;
    }
    // Recorded before the launch, so an address stays in the list even when the launcher then
    // fails.
    opened_.emplace_back(address);
    if (!launcher_) {
        logInfo("would open ", address, " in the browser (no browser in this run)");
        return true;
    }
    if (!launcher_({kBrowserProgram, std::string(address)})) {
        logWarn("could not start the browser for ", address);
        return false;
    }
    return true;
}

bool Application::launchDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    // execvp finds the end of the list by this null. The list is built before the fork, so the new
    // process need not allocate memory.
    args.push_back(nullptr);

    // Fork twice so that the browser is nobody's child here and leaves no zombie behind.
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        const pid_t grandchild = fork();
        if (grandchild == 0) {
            setsid();
            const int devNull = open("/dev/null", O_RDWR);
            if (devNull >= 0) {
                dup2(devNull, STDIN_FILENO);
                // open can return 0 when standard input was closed; dup2 then does nothing, and
                // closing it would undo the redirection.
                if (devNull > STDERR_FILENO) close(devNull);
            }
            execvp(args[0], args.data());
            // Reached only if execvp failed. _exit skips the exit handlers and stream flushing of
            // the game this process is a copy of.
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace gloam
