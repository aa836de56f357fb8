/*
 * Turns a variant into a plain number, bool or text by testing which alternative it holds. Each
 * numeric reader tries its own type first, then the other numeric ones, and hands back the
 * fallback for the rest, so a string such as "1" is not parsed. toString visits the held
 * alternative and calls itself for the elements of a list.
 */
#include "platform/core/value.h"

#include <sstream>

#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace gloam {

bool Value::toBool(bool fallback) const {
    if (auto* b = as<bool>()) return *b;
    if (auto* i = as<std::int32_t>()) return *i != 0;
    // A fraction counts as true here although toInt drops it: 0.25 gives true, but toInt gives 0.
    if (auto* f = as<float>()) return *f != 0;
    return fallback;
}

std::int32_t Value::toInt(std::int32_t fallback) const {
    if (auto* i = as<std::int32_t>()) return *i;
    // The cast cuts towards zero: 2.9 gives 2 and -2.9 gives -2.
    if (auto* f = as<float>()) return static_cast<std::int32_t>(*f);
    if (auto* b = as<bool>()) return *b ? 1 : 0;
    return fallback;
}

float Value::toFloat(float fallback) const {
    if (auto* f = as<float>()) return *f;
    if (auto* i = as<std::int32_t>()) return static_cast<float>(*i);
    if (auto* b = as<bool>()) return *b ? 1.0f : 0.0f;
    return fallback;
}

std::string Value::toString() const {
    std::ostringstream out;
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // The choice is made at compile time for each alternative, because members such as v.x
            // exist on only some of them and a plain if would not compile.
            if constexpr (std::is_same_v<T, std::monostate>) out << "none";
            else if constexpr (std::is_same_v<T, bool>) out << (v ? "true" : "false");
            else if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, float>) out << v;
            else if constexpr (std::is_same_v<T, std::string>) out << '"' << v << '"';
            else if constexpr (std::is_same_v<T, Vec3>) out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
            else if constexpr (std::is_same_v<T, Quat>) {
                const Vec3 e = v.eulerAngles();
                out << "euler(" << e.x << ", " << e.y << ", " << e.z << ')';
            } else if constexpr (std::is_same_v<T, Color>)
                out << "rgba(" << v.r << ", " << v.g << ", " << v.b << ", " << v.a << ')';
            else if constexpr (std::is_same_v<T, ObjectRef>) out << (v ? v->name() : std::string("null"));
            else if constexpr (std::is_same_v<T, AnyRef>) {
                Component* c = v.get();
                out << (c ? c->object().name() + "#" + c->typeName() : std::string("null"));
            } else if constexpr (std::is_same_v<T, AssetValue>) out << assetPrefix(v.kind) << ':' << v.asset;
            else if constexpr (std::is_same_v<T, ValueList>) {
                out << '[';
                // The separator goes before each element but the first, so a list of 1 and true
                // prints as [1, true] and an empty one as [].
                for (std::size_t i = 0; i < v.size(); ++i) out << (i ? ", " : "") << v[i].toString();
                out << ']';
            }
        },
        v_);
    return out.str();
}

} // namespace gloam
