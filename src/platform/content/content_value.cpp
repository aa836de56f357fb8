/*
 * Gives typed access to a JSON value held in a variant, lets it be built up, and words it and its
 * path for messages. The typed getters give a neutral value for a wrong kind, so a caller that
 * must tell a real 0 from "not a number" tests the kind first. set and push turn a null value into
 * a container and ignore a value of an unfitting kind. The path helpers each extend a path by one
 * step.
 */
#include "platform/content/content_value.h"

#include "platform/core/log.h"

#include <cmath>

namespace gloam {
namespace {

// Handed out by reference for a value of another kind, so they must outlive the calls that return
// them.
const std::string kEmptyString;
const ContentValue::Array kEmptyArray;
const ContentValue::Object kEmptyObject;

bool isPlainName(std::string_view key) {
    if (key.empty()) return false;
    for (std::size_t i = 0; i < key.size(); ++i) {
        const char c = key[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        const bool digit = c >= '0' && c <= '9';
        // A digit may not come first: "door2" is a plain name, "2nd" is not.
        if (!letter && !(digit && i > 0)) return false;
    }
    return true;
}

std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    out += '"';
    return out;
}

} // namespace

bool ContentValue::asBool() const {
    const bool* b = std::get_if<bool>(&data_);
    return b && *b;
}

double ContentValue::asNumber() const {
    if (const auto* i = std::get_if<std::int64_t>(&data_)) return static_cast<double>(*i);
    if (const auto* d = std::get_if<double>(&data_)) return *d;
    return 0.0;
}

std::int64_t ContentValue::asInteger() const {
    if (const auto* i = std::get_if<std::int64_t>(&data_)) return *i;
    if (const auto* d = std::get_if<double>(&data_)) {
        // Casting a double outside the int64 range is undefined, so NaN, infinities and magnitudes
        // from 9.2e18 up give 0. The limit sits just below 2^63, about 9.223e18. Fractions are cut
        // toward zero: 3.9 gives 3.
        if (std::isfinite(*d) && std::fabs(*d) < 9.2e18) return static_cast<std::int64_t>(*d);
    }
    return 0;
}

const std::string& ContentValue::asString() const {
    const auto* s = std::get_if<std::string>(&data_);
    return s ? *s : kEmptyString;
}

const ContentValue::Array& ContentValue::asArray() const {
    const auto* a = std::get_if<Array>(&data_);
    return a ? *a : kEmptyArray;
}

const ContentValue::Object& ContentValue::asObject() const {
    const auto* o = std::get_if<Object>(&data_);
    return o ? *o : kEmptyObject;
}

std::size_t ContentValue::size() const {
    if (const auto* a = std::get_if<Array>(&data_)) return a->size();
    if (const auto* o = std::get_if<Object>(&data_)) return o->size();
    return 0;
}

const ContentValue* ContentValue::find(std::string_view key) const {
    const auto* o = std::get_if<Object>(&data_);
    if (!o) return nullptr;
    // A linear search in authored order; if a key occurs twice, the first one wins.
    for (const ContentMember& m : *o) {
        if (m.key == key) return &m.value;
    }
    return nullptr;
}

ContentValue* ContentValue::find(std::string_view key) {
    return const_cast<ContentValue*>(static_cast<const ContentValue*>(this)->find(key));
}

void ContentValue::set(std::string key, ContentValue value) {
    if (isNull()) data_ = Object{};
    auto* o = std::get_if<Object>(&data_);
    if (!o) return;
    for (ContentMember& m : *o) {
        if (m.key == key) {
            m.value = std::move(value);
            return;
        }
    }
    // This may move the members in memory, so a pointer from find() must not be kept across a set
    // that adds a key.
    o->push_back({std::move(key), std::move(value)});
}

void ContentValue::push(ContentValue value) {
    if (isNull()) data_ = Array{};
    if (auto* a = std::get_if<Array>(&data_)) a->push_back(std::move(value));
}

std::string ContentValue::describe() const {
    switch (kind()) {
    case Kind::Null:
        return "null";
    case Kind::Bool:
        return asBool() ? "true" : "false";
    case Kind::Integer:
        return std::to_string(asInteger());
    case Kind::Number:
        return cat(asNumber());
    case Kind::String: {
        const std::string& s = asString();
        constexpr std::size_t kShown = 40;
        // A string of 41 characters shows its first 40 and then "...", with the dots inside the
        // quotes.
        return s.size() <= kShown ? quoted(s) : quoted(s.substr(0, kShown) + "...");
    }
    case Kind::Array:
        return "an array";
    case Kind::Object:
        return "an object";
    }
    return "?";
}

bool ContentValue::operator==(const ContentValue& other) const {
    // The kinds must match too, so the integer 3 and the number 3.0 differ. Objects with the same
    // members in another order are unequal as well.
    return data_ == other.data_;
}

std::string jsonPathKey(std::string_view path, std::string_view key) {
    std::string out(path);
    if (isPlainName(key)) {
        out += '.';
        out += key;
    } else {
        out += '[';
        out += quoted(key);
        out += ']';
    }
    return out;
}

std::string jsonPathIndex(std::string_view path, std::size_t index) {
    return cat(path, '[', index, ']');
}

} // namespace gloam
