#pragma once
// A value of any authored field type: what content sets, animation tracks write, and
// operations, messages and bindings pass as their one argument.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/asset_kind.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace gloam {


struct AssetValue {
    AssetKind kind = AssetKind::AudioClip;
    const void* asset = nullptr; // the catalogue's entry; null for an empty reference
    bool operator==(const AssetValue&) const = default;
};

class Value;
using ValueList = std::vector<Value>;

class Value {
public:
    using Storage = std::variant<std::monostate, bool, std::int32_t, float, std::string, Vec3, Quat, Color,
                                 ObjectRef, AnyRef, AssetValue, ValueList>;

    Value() = default;
    Value(bool v) : v_(v) {}
    Value(std::int32_t v) : v_(v) {}
    Value(float v) : v_(v) {}
    Value(double v) : v_(static_cast<float>(v)) {}
    Value(const char* v) : v_(std::string(v)) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(Vec3 v) : v_(v) {}
    Value(Quat v) : v_(v) {}
    Value(Color v) : v_(v) {}
    Value(ObjectRef v) : v_(v) {}
    Value(AnyRef v) : v_(v) {}
    Value(AssetValue v) : v_(v) {}
    Value(ValueList v) : v_(std::move(v)) {}

    bool empty() const { return std::holds_alternative<std::monostate>(v_); }
    template <class T> bool is() const { return std::holds_alternative<T>(v_); }
    template <class T> const T* as() const { return std::get_if<T>(&v_); }
    template <class T> T* as() { return std::get_if<T>(&v_); }

    // Lenient readers for operation arguments: numbers convert, anything else gives the fallback.
    bool toBool(bool fallback = false) const;
    std::int32_t toInt(std::int32_t fallback = 0) const;
    float toFloat(float fallback = 0) const;
    std::string toString() const; // for logs and transcripts

    const Storage& storage() const { return v_; }

private:
    Storage v_;
};

} // namespace gloam
