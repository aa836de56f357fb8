/*
 * Steps through a list of arguments with one index and converts option values strictly. A caller
 * loops on next(), asks is() or isOption() about the current argument and then calls one value
 * method, which may move the index onto a separate value. current() and all that rests on it are
 * valid only after next() has returned true. Mistakes leave through fail(), which throws.
 */
#include "cli_args.h"

#include <charconv>
#include <cmath>

#include "platform/core/log.h"

namespace gloam::app {

// Keeps a view and no copies of the arguments, so the strings must outlive the reader.
ArgReader::ArgReader(std::string command, std::span<const std::string> args)
    : command_(std::move(command)), args_(args) {}

bool ArgReader::next() {
    for (;;) {
        // The first call stays at index 0; later calls move on, past a value that was consumed
        // too.
        if (started_) ++index_;
        started_ = true;
        if (index_ >= args_.size()) return false;
        // Only the first "--" is swallowed; a second one comes through as a positional argument.
        if (!positionalOnly_ && args_[index_] == "--") {
            positionalOnly_ = true;
            continue;
        }
        return true;
    }
}

bool ArgReader::isOption() const {
    const std::string& a = current();
    // A lone "-" is positional, while "-5" counts as an option.
    return !positionalOnly_ && a.size() > 1 && a[0] == '-';
}

std::string ArgReader::optionName() const {
    const std::string& a = current();
    // Without "=", find gives npos and substr returns the whole argument.
    return a.substr(0, a.find('='));
}

bool ArgReader::is(std::string_view option) const {
    return isOption() && optionName() == option;
}

std::string ArgReader::rawValue(std::string_view what) {
    const std::string name = optionName();
    const std::string& a = current();
    // Splits at the first "=" only: "--json=a=b" gives "a=b". This form can also carry a value
    // that starts with "--".
    if (const auto eq = a.find('='); eq != std::string::npos) return a.substr(eq + 1);
    // A value never starts with "--": that is the next option, and this one's value is missing.
    if (index_ + 1 >= args_.size() || args_[index_ + 1].starts_with("--")) fail(cat(name, " needs ", what));
    // Stands on the value now, so the following next() goes past it.
    ++index_;
    return args_[index_];
}

std::string ArgReader::text(std::string_view what) {
    // Taken before rawValue, which may move the index and so change what optionName() returns.
    const std::string name = optionName();
    std::string value = rawValue(what);
    if (value.empty()) fail(cat(name, " needs ", what, ", got ''"));
    return value;
}

std::uint64_t ArgReader::unsignedInteger() {
    const std::string name = optionName();
    const std::string value = rawValue("a whole number");
    std::uint64_t out = 0;
    const char* end = value.data() + value.size();
    const auto [ptr, ec] = std::from_chars(value.data(), end, out);
    if (ec == std::errc::result_out_of_range)
        fail(cat(name, " needs a whole number up to 18446744073709551615, got '", value, "'"));
    // ptr short of the end means trailing characters, as in "12x".
    if (ec != std::errc() || ptr != end) {
        // "-3" is a whole number, just not one this option takes.
        long long probe = 0;
        const auto signedResult = std::from_chars(value.data(), end, probe);
        if (signedResult.ec == std::errc() && signedResult.ptr == end)
            fail(cat(name, " needs a whole number of 0 or more, got '", value, "'"));
        fail(cat(name, " needs a whole number, got '", value, "'"));
    }
    return out;
}

int ArgReader::integer(int min, int max) {
    const std::string name = optionName();
    const std::string value = rawValue("a whole number");
    long long out = 0;
    const char* end = value.data() + value.size();
    const auto [ptr, ec] = std::from_chars(value.data(), end, out);
    if (ec == std::errc::invalid_argument || ptr != end)
        fail(cat(name, " needs a whole number, got '", value, "'"));
    // A number too large for long long also lands here, since it is well formed but out of range.
    // After this check the cast to int loses nothing.
    if (ec != std::errc() || out < min || out > max)
        fail(cat(name, " needs a whole number from ", min, " to ", max, ", got '", value, "'"));
    return static_cast<int>(out);
}

float ArgReader::number(float min, float max) {
    const std::string name = optionName();
    const std::string value = rawValue("a number");
    float out = 0;
    const char* end = value.data() + value.size();
    const auto [ptr, ec] = std::from_chars(value.data(), end, out);
    // from_chars reads "nan" and "inf"; neither is a number anyone means here.
    if (ec == std::errc::invalid_argument || ptr != end || std::isnan(out))
        fail(cat(name, " needs a number, got '", value, "'"));
    // "inf" parses without error and is turned away by the range test.
    if (ec != std::errc() || !(out >= min && out <= max))
        fail(cat(name, " needs a number from ", min, " to ", max, ", got '", value, "'"));
    return out;
}

void ArgReader::flag() {
    if (current().find('=') != std::string::npos)
        fail(cat(optionName(), " takes no value, got '", current(), "'"));
}

void ArgReader::fail(std::string_view message) const {
    throw UsageError(cat(command_, ": ", message));
}

void ArgReader::unexpected() const {
    // Names the option without its value, so "--foo=3" is reported as '--foo'.
    if (isOption()) fail(cat("unknown option '", optionName(), "'"));
    fail(cat("unexpected argument '", current(), "'"));
}

} // namespace gloam::app
