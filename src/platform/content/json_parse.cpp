/*
 * Turns JSON text into a ContentValue from nlohmann's stream of parse events rather than from its
 * tree. Each open object or array is a frame on a stack; a finished value goes through put() into
 * the frame on top, and the value that finishes with no frame open becomes the result. A handler
 * that returns false ends the parse and parseJson then returns nothing, whereas a repeated key
 * only adds an error and reading goes on.
 */
#include "platform/content/json_parse.h"

#include "platform/core/log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <unordered_set>

namespace gloam {
namespace {

// Deeper nesting than any content needs; it keeps the recursive readers' stacks small.
constexpr std::size_t kMaxDepth = 128;

// Builds the value while nlohmann reads, so that a repeated key can be caught at its path
// (nlohmann's own tree would silently keep one of them).
class ValueBuilder final : public nlohmann::json_sax<nlohmann::json> {
  public:
    ValueBuilder(std::string_view text, std::string_view file, ContentErrors& errors)
        : text_(text), file_(file), errors_(errors) {}

    std::optional<ContentValue> result;

    bool null() override { return put(ContentValue()); }
    bool boolean(bool v) override { return put(ContentValue(v)); }
    // Negative integers arrive here; nlohmann sends the others to number_unsigned.
    bool number_integer(number_integer_t v) override { return put(ContentValue(std::int64_t{v})); }
    bool number_unsigned(number_unsigned_t v) override {
        // Values up to INT64_MAX stay integers. A larger one, such as 9223372036854775808, would
        // not fit and becomes a double, which may lose its low digits.
        if (v <= static_cast<number_unsigned_t>(INT64_MAX))
            return put(ContentValue(static_cast<std::int64_t>(v)));
        return put(ContentValue(static_cast<double>(v)));
    }
    bool number_float(number_float_t v, const string_t&) override { return put(ContentValue(double{v})); }
    bool string(string_t& v) override { return put(ContentValue(std::move(v))); }
    bool binary(binary_t&) override { return put(ContentValue()); }

    bool start_object(std::size_t) override { return open(ContentValue::object()); }
    bool start_array(std::size_t) override { return open(ContentValue::array()); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool key(string_t& k) override {
        Frame& f = stack_.back();
        // insert() copies the key, so k is still whole for the message and the move below. The
        // flag stays on this frame while a nested value is read: in {"a": 1, "a": [2, 3]} the
        // array is built in a frame of its own and dropped when it closes.
        f.discardNext = !f.keys.insert(k).second;
        if (f.discardNext)
            errors_.add(std::string(file_), jsonPathKey(pathHere(), k), cat("duplicate key \"", k, '"'));
        f.key = std::move(k);
        return true;
    }

    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        ContentError e{std::string(file_), "", cat("invalid JSON: ", reason(ex.what()))};
        locate(position, e.line, e.column);
        // nlohmann's own count is the lexer's; prefer it when the message carries one.
        const char* at = std::strstr(ex.what(), "at line ");
        int line = 0, column = 0;
        // Both numbers must be read before the message's position replaces the one locate()
        // counted.
        if (at && std::sscanf(at, "at line %d, column %d", &line, &column) == 2) {
            e.line = line;
            e.column = std::max(1, column);
        }
        errors_.add(std::move(e));
        return false;
    }

  private:
    struct Frame {
        ContentValue value;
        std::string key;
        bool discardNext = false;
        std::unordered_set<std::string> keys;
    };

    static std::string reason(const char* what) {
        // "[json.exception.parse_error.101] parse error at line 2, column 5: syntax error ..." -> "syntax
        // error ..."
        std::string_view s(what);
        // Searching from "column " makes the cut fall on the colon after the position. Without a
        // position the first ": " is used, and without that the text stays whole.
        const std::size_t column = s.find("column ");
        const std::size_t colon = s.find(": ", column == std::string_view::npos ? 0 : column);
        if (colon != std::string_view::npos) s.remove_prefix(colon + 2);
        return std::string(s);
    }

    void locate(std::size_t position, int& line, int& column) const {
        line = 1;
        column = 0;
        const std::size_t end = std::min(position, text_.size());
        for (std::size_t i = 0; i < end; ++i) {
            if (text_[i] == '\n') {
                ++line;
                column = 0;
            } else {
                ++column;
            }
        }
    }

    // Path of the innermost open container. Each frame below the top names the child being built
    // in it: an array by its current size, since the child is pushed only once complete, an object
    // by its pending key. In {"a": [5, {"b": 1}]}, while b is read, the steps are key a, then
    // index 1.
    std::string pathHere() const {
        std::string path = "$";
        for (std::size_t i = 0; i + 1 < stack_.size(); ++i) {
            const Frame& f = stack_[i];
            path = f.value.isArray() ? jsonPathIndex(path, f.value.size()) : jsonPathKey(path, f.key);
        }
        return path;
    }

    bool put(ContentValue v) {
        if (stack_.empty()) {
            result = std::move(v);
            return true;
        }
        Frame& f = stack_.back();
        if (f.value.isArray()) {
            f.value.push(std::move(v));
        } else if (f.discardNext) {
            f.discardNext = false;
        } else {
            // The key is moved out only now, so pathHere() could still use it while a nested value
            // was being read.
            f.value.set(std::move(f.key), std::move(v));
        }
        return true;
    }

    bool open(ContentValue container) {
        // 128 containers may be open at once; the 129th is refused, which ends the parse.
        if (stack_.size() >= kMaxDepth) {
            errors_.add(std::string(file_), pathHere(), cat("nested deeper than ", kMaxDepth, " levels"));
            return false;
        }
        stack_.push_back(Frame{std::move(container), {}, false, {}});
        return true;
    }

    bool close() {
        // Taken out before pop_back() destroys the frame. The pop must come before put(), which
        // stores into whatever frame is then on top.
        ContentValue v = std::move(stack_.back().value);
        stack_.pop_back();
        return put(std::move(v));
    }

    std::string_view text_;
    std::string_view file_;
    ContentErrors& errors_;
    std::vector<Frame> stack_;
};

} // namespace

std::optional<ContentValue> parseJson(std::string_view text, std::string_view file, ContentErrors& errors) {
    ValueBuilder builder(text, file, errors);
    const bool ok =
        nlohmann::json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json,
                                  /*strict=*/true, /*ignore_comments=*/true);
    if (!ok) return std::nullopt;
    return std::move(builder.result);
}

} // namespace gloam
