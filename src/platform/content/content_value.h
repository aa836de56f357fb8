#pragma once
// A JSON value as read from a content file, kept for whoever interprets it later (the field
// binder reads component fields from it by their reflected types). Object members keep their
// authored order.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace gloam {

struct ContentMember;

class ContentValue {
  public:
    enum class Kind { Null, Bool, Integer, Number, String, Array, Object };
    using Array = std::vector<ContentValue>;
    using Object = std::vector<ContentMember>;

    ContentValue() = default;
    explicit ContentValue(bool b) : data_(b) {}
    explicit ContentValue(int i) : data_(std::int64_t{i}) {}
    explicit ContentValue(std::int64_t i) : data_(i) {}
    explicit ContentValue(double d) : data_(d) {}
    explicit ContentValue(std::string s) : data_(std::move(s)) {}
    explicit ContentValue(const char* s) : data_(std::string(s)) {}
    explicit ContentValue(Array a) : data_(std::move(a)) {}
    explicit ContentValue(Object o) : data_(std::move(o)) {}
    static ContentValue array() { return ContentValue(Array{}); }
    static ContentValue object() { return ContentValue(Object{}); }

    Kind kind() const { return static_cast<Kind>(data_.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    bool isBool() const { return kind() == Kind::Bool; }
    // A whole number as written ("3", not "3.0").
    bool isInteger() const { return kind() == Kind::Integer; }
    // Any number, whole or not.
    bool isNumber() const { return kind() == Kind::Integer || kind() == Kind::Number; }
    bool isString() const { return kind() == Kind::String; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isObject() const { return kind() == Kind::Object; }

    // Each returns a neutral value (false, 0, empty) for a value of another kind.
    bool asBool() const;
    double asNumber() const;
    std::int64_t asInteger() const;
    const std::string& asString() const;
    const Array& asArray() const;
    const Object& asObject() const;

    // Arrays and objects: the element count; 0 for anything else.
    std::size_t size() const;
    // An object's member, or null when absent or not an object.
    const ContentValue* find(std::string_view key) const;
    ContentValue* find(std::string_view key);
    // Sets an object's member, replacing one of that name in its place (a null value becomes an object).
    void set(std::string key, ContentValue value);
    // Appends to an array (a null value becomes an array).
    void push(ContentValue value);

    // How the value reads in a message: "fast" with quotes, 3, true, null, an array, an object.
    std::string describe() const;

    bool operator==(const ContentValue& other) const;

  private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, Array, Object> data_;
};

struct ContentMember {
    std::string key;
    ContentValue value;
    bool operator==(const ContentMember&) const = default;
};

// A JSON path one step further: "$.a" + "b" -> "$.a.b"; keys that are not plain names are
// bracketed ("$.terms[\"door.locked\"]"), indices too ("$.objects[3]").
std::string jsonPathKey(std::string_view path, std::string_view key);
std::string jsonPathIndex(std::string_view path, std::size_t index);

} // namespace gloam
