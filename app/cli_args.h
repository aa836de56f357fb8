#pragma once
// Reads one subcommand's arguments strictly: every value is checked, and every mistake
// becomes a UsageError whose message names the command ("gloam run: --fps needs a number, got 'x'").

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace gloam::app {

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ArgReader {
  public:
    // `command` is how messages name it: "gloam run".
    ArgReader(std::string command, std::span<const std::string> args);

    // Moves to the next argument; false when there are none left.
    bool next();
    const std::string& current() const { return args_[index_]; }
    std::size_t position() const { return index_; }
    // An option (--name or --name=value); everything after a lone "--" is positional.
    bool isOption() const;
    // The current argument is this option, written "--name" or "--name=value".
    bool is(std::string_view option) const;

    // The current option's value, from "=value" or the next argument. `what` says what is
    // expected ("a directory"). A missing value, an empty one or another option is an error.
    std::string text(std::string_view what);
    std::uint64_t unsignedInteger();
    int integer(int min, int max);
    float number(float min, float max);
    // The current option is a flag: a value ("--quiet=yes") is an error.
    void flag();

    [[noreturn]] void fail(std::string_view message) const;
    // The current argument has no meaning for this command.
    [[noreturn]] void unexpected() const;

  private:
    std::string optionName() const; // "--fps" of "--fps=30"
    std::string rawValue(std::string_view what);

    std::string command_;
    std::span<const std::string> args_;
    std::size_t index_ = 0;
    bool started_ = false;
    bool positionalOnly_ = false;
};

} // namespace gloam::app
