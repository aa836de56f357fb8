/*
 * Reads typed values out of parsed JSON and reports, with file and path, whatever does not have
 * the expected shape. A reader points at one value; member, members and elements make child
 * readers with a longer path that share the file name and the error list. The as... methods
 * convert the value or report it, and the read overloads join member to them. An object's reader
 * also marks the members asked for, so rejectUnknown must come after the reads.
 */
#include "platform/content/content_reader.h"

#include "platform/core/log.h"

#include <cmath>

namespace gloam {
namespace {

// INT_MIN and INT_MAX stand for no limit on that side, so bounds of 0 and INT_MAX read "an integer
// of at least 0".
std::string rangeText(int min, int max) {
    if (min == INT_MIN && max == INT_MAX) return "an integer";
    if (max == INT_MAX) return cat("an integer of at least ", min);
    if (min == INT_MIN) return cat("an integer of at most ", max);
    return cat("an integer from ", min, " to ", max);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#ff8000" gives 255/255, 128/255 and 0/255, that is 1, about 0.5 and 0; alpha keeps its starting
// 1 unless two more digits set it.
std::optional<Color> hexColor(std::string_view s) {
    if (s.size() != 7 && s.size() != 9) return std::nullopt;
    if (s[0] != '#') return std::nullopt;
    float channel[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        const int hi = hexDigit(s[1 + i * 2]), lo = hexDigit(s[2 + i * 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channel[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{channel[0], channel[1], channel[2], channel[3]};
}

} // namespace

ContentReader::ContentReader(const ContentValue& value, std::string_view file, std::string path,
                             ContentErrors& errors)
    : ContentReader(value, std::make_shared<const std::string>(file), std::move(path), errors) {}

// Keeps pointers to the value and the error list, so both must outlive the reader and its
// children. `used_` has one flag for each object member, in member order, and none for other
// values.
ContentReader::ContentReader(const ContentValue& value, std::shared_ptr<const std::string> file,
                             std::string path, ContentErrors& errors)
    : value_(&value), file_(std::move(file)), path_(std::move(path)), errors_(&errors),
      used_(value.isObject() ? value.size() : 0, false) {}

ContentReader ContentReader::child(const ContentValue& value, std::string path) const {
    return ContentReader(value, file_, std::move(path), *errors_);
}

void ContentReader::error(std::string message) const {
    errors_->add(*file_, path_, std::move(message));
}

void ContentReader::expected(std::string_view what) const {
    error(cat("expected ", what, ", got ", value_->describe()));
}

bool ContentReader::expectObject() const {
    if (value_->isObject()) return true;
    expected("an object");
    return false;
}

bool ContentReader::expectArray() const {
    if (value_->isArray()) return true;
    expected("an array");
    return false;
}

std::optional<bool> ContentReader::asBool() const {
    if (value_->isBool()) return value_->asBool();
    expected("true or false");
    return std::nullopt;
}

std::optional<int> ContentReader::asInt(int min, int max) const {
    // A number written with a fraction still counts when it is whole: 3.0 passes, 3.5 does not.
    const bool whole =
        value_->isInteger() || (value_->isNumber() && std::floor(value_->asNumber()) == value_->asNumber());
    // The range is tested before narrowing, so a number too large for int is reported, not
    // wrapped.
    if (whole && value_->asNumber() >= min && value_->asNumber() <= max)
        return static_cast<int>(value_->asInteger());
    expected(rangeText(min, max));
    return std::nullopt;
}

std::optional<float> ContentReader::asFloat() const {
    // Tested after narrowing: 1e39 fits a double but becomes infinite as a float, and is reported.
    if (value_->isNumber() && std::isfinite(static_cast<float>(value_->asNumber())))
        return static_cast<float>(value_->asNumber());
    expected("a number");
    return std::nullopt;
}

std::optional<std::string> ContentReader::asString() const {
    if (value_->isString()) return value_->asString();
    expected("a string");
    return std::nullopt;
}

std::optional<std::string> ContentReader::asName() const {
    if (value_->isString() && !value_->asString().empty()) return value_->asString();
    expected("a non-empty string");
    return std::nullopt;
}

std::optional<Vec3> ContentReader::asVec3() const {
    const ContentValue::Array& a = value_->asArray();
    if (value_->isArray() && a.size() == 3 && a[0].isNumber() && a[1].isNumber() && a[2].isNumber()) {
        return Vec3{static_cast<float>(a[0].asNumber()), static_cast<float>(a[1].asNumber()),
                    static_cast<float>(a[2].asNumber())};
    }
    expected("3 numbers [x, y, z]");
    return std::nullopt;
}

std::optional<Color> ContentReader::asColor() const {
    if (value_->isString()) {
        if (auto c = hexColor(value_->asString())) return c;
    }
    const ContentValue::Array& a = value_->asArray();
    bool ok = value_->isArray() && (a.size() == 3 || a.size() == 4);
    for (const ContentValue& v : a)
        ok = ok && v.isNumber() && v.asNumber() >= 0 && v.asNumber() <= 1;
    if (ok) {
        auto f = [&](std::size_t i) { return static_cast<float>(a[i].asNumber()); };
        return Color{f(0), f(1), f(2), a.size() == 4 ? f(3) : 1.0f};
    }
    expected("a colour [r, g, b] or [r, g, b, a] of numbers from 0 to 1, or \"#rrggbb\"");
    return std::nullopt;
}

std::vector<ContentReader> ContentReader::elements() const {
    std::vector<ContentReader> out;
    if (!expectArray()) return out;
    const ContentValue::Array& a = value_->asArray();
    out.reserve(a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        out.push_back(child(a[i], jsonPathIndex(path_, i)));
    return out;
}

std::optional<ContentReader> ContentReader::member(std::string_view key) {
    const ContentValue::Object& o = value_->asObject();
    for (std::size_t i = 0; i < o.size(); ++i) {
        if (o[i].key == key) {
            // Marked even if the value later fails to convert, so a wrong type is not reported
            // again as an unknown field. The first member with the key wins.
            used_[i] = true;
            return child(o[i].value, jsonPathKey(path_, key));
        }
    }
    return std::nullopt;
}

std::vector<std::pair<std::string, ContentReader>> ContentReader::members() {
    std::vector<std::pair<std::string, ContentReader>> out;
    if (!expectObject()) return out;
    const ContentValue::Object& o = value_->asObject();
    out.reserve(o.size());
    for (std::size_t i = 0; i < o.size(); ++i) {
        // Asking for all members marks them all, so rejectUnknown has nothing left to report on
        // this reader.
        used_[i] = true;
        out.emplace_back(o[i].key, child(o[i].value, jsonPathKey(path_, o[i].key)));
    }
    return out;
}

bool ContentReader::present(std::string_view key) const {
    // Quiet on a value that is not an object: a missing field would be the wrong complaint.
    if (!value_->isObject()) return false;
    if (has(key)) return true;
    error(cat("missing field \"", key, '"'));
    return false;
}

namespace {
template <class T> bool assign(const std::optional<T>& v, T& out) {
    // Leaves `out` alone on failure, so a default set by the caller survives.
    if (!v) return false;
    out = *v;
    return true;
}
} // namespace

// False for both a missing key and a bad value; the bad value alone is reported. The overloads
// below work the same way.
bool ContentReader::read(std::string_view key, bool& out) {
    auto m = member(key);
    return m && assign(m->asBool(), out);
}

bool ContentReader::read(std::string_view key, int& out, int min, int max) {
    auto m = member(key);
    return m && assign(m->asInt(min, max), out);
}

bool ContentReader::read(std::string_view key, float& out) {
    auto m = member(key);
    return m && assign(m->asFloat(), out);
}

bool ContentReader::read(std::string_view key, std::string& out) {
    auto m = member(key);
    return m && assign(m->asString(), out);
}

bool ContentReader::read(std::string_view key, Vec3& out) {
    auto m = member(key);
    return m && assign(m->asVec3(), out);
}

bool ContentReader::read(std::string_view key, Color& out) {
    auto m = member(key);
    return m && assign(m->asColor(), out);
}

// Unlike the string overload of read, this refuses "".
bool ContentReader::readName(std::string_view key, std::string& out) {
    auto m = member(key);
    return m && assign(m->asName(), out);
}

// Judges by the marks so far: a member not yet read counts as unknown, so call it last. A misspelt
// "enabeld" is reported at its own path.
void ContentReader::rejectUnknown() const {
    const ContentValue::Object& o = value_->asObject();
    for (std::size_t i = 0; i < o.size(); ++i) {
        if (!used_[i])
            errors_->add(*file_, jsonPathKey(path_, o[i].key), cat("unknown field \"", o[i].key, '"'));
    }
}

} // namespace gloam
