#pragma once
// Reads a ContentValue while keeping its JSON path, so that each problem is reported with file,
// place and expectation. Reading goes on after a problem, so that one pass finds them all.
//
//     ContentReader r(value, "assets.json", "$.materials[0]", errors);
//     if (!r.expectObject()) return;
//     r.require("name", desc.name);
//     r.read("color", desc.color);
//     r.rejectUnknown();   // every member not read above is an unknown field
//
// A reader points into the value and the error list it was made with; both must outlive it.

#include "platform/content/content_error.h"
#include "platform/content/content_value.h"
#include "platform/core/math.h"

#include <climits>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gloam {

class ContentReader {
  public:
    ContentReader(const ContentValue& value, std::string_view file, std::string path, ContentErrors& errors);

    const ContentValue& value() const { return *value_; }
    const std::string& file() const { return *file_; }
    const std::string& path() const { return path_; }
    ContentErrors& errors() const { return *errors_; }
    // Reading can stop: the error list holds as many as it will take.
    bool full() const { return errors_->full(); }

    // Reports a problem here.
    void error(std::string message) const;

    // --- The value itself. Each reports a wrong kind as "expected ..., got ...".
    bool expectObject() const;
    bool expectArray() const;
    std::optional<bool> asBool() const;
    std::optional<int> asInt(int min = INT_MIN, int max = INT_MAX) const;
    std::optional<float> asFloat() const;
    std::optional<std::string> asString() const;
    // Like asString, but an empty string is refused too.
    std::optional<std::string> asName() const;
    // [x, y, z]
    std::optional<Vec3> asVec3() const;
    // [r, g, b] or [r, g, b, a], each 0 to 1, or "#rrggbb" / "#rrggbbaa".
    std::optional<Color> asColor() const;
    // One of a set of names: asEnum<MeshShape>({{"box", MeshShape::Box}, {"sphere", MeshShape::Sphere}}).
    template <class E>
    std::optional<E> asEnum(std::initializer_list<std::pair<std::string_view, E>> names) const {
        if (value_->isString()) {
            for (const auto& [name, e] : names) {
                if (value_->asString() == name) return e;
            }
        }
        std::string list;
        for (const auto& [name, e] : names)
            list += (list.empty() ? "\"" : ", \"") + std::string(name) + '"';
        expected("one of " + list);
        return std::nullopt;
    }
    // An array's elements, each with its path; nothing (and a report) for anything else.
    std::vector<ContentReader> elements() const;

    // --- Members of an object. Each member asked for is remembered for rejectUnknown().
    bool has(std::string_view key) const { return value_->find(key) != nullptr; }
    std::optional<ContentReader> member(std::string_view key);
    // Every member, in authored order; all count as read.
    std::vector<std::pair<std::string, ContentReader>> members();
    // Absent: leaves `out` alone and gives false. Present with a wrong value: reports, gives false.
    bool read(std::string_view key, bool& out);
    bool read(std::string_view key, int& out, int min = INT_MIN, int max = INT_MAX);
    bool read(std::string_view key, float& out);
    bool read(std::string_view key, std::string& out);
    bool read(std::string_view key, Vec3& out);
    bool read(std::string_view key, Color& out);
    // Reads a string that must not be empty.
    bool readName(std::string_view key, std::string& out);
    // As read, and an absent member is reported as missing.
    template <class T> bool require(std::string_view key, T& out) {
        if (!present(key)) return false;
        return read(key, out);
    }
    bool requireName(std::string_view key, std::string& out) {
        if (!present(key)) return false;
        return readName(key, out);
    }
    // Reports each member that was not read as an unknown field.
    void rejectUnknown() const;

  private:
    ContentReader(const ContentValue& value, std::shared_ptr<const std::string> file, std::string path,
                  ContentErrors& errors);
    ContentReader child(const ContentValue& value, std::string path) const;
    bool present(std::string_view key) const;
    void expected(std::string_view what) const;

    const ContentValue* value_;
    std::shared_ptr<const std::string> file_;
    std::string path_;
    ContentErrors* errors_;
    std::vector<bool> used_;
};

} // namespace gloam
