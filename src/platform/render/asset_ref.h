#pragma once
// A reference to a catalogue asset of one kind (a material, a sprite) that content writes as
// "material:name". It only carries identity: whoever knows the asset type reads it with as<T>().

#include "platform/core/reflection.h"

namespace gloam {

template <AssetKind K> class AssetRef {
public:
    static constexpr AssetKind kKind = K;

    AssetRef() = default;
    explicit AssetRef(const void* asset) : asset_(asset) {}

    const void* get() const { return asset_; }
    template <class T> const T* as() const { return static_cast<const T*>(asset_); }
    explicit operator bool() const { return asset_ != nullptr; }
    bool operator==(const AssetRef&) const = default;

private:
    const void* asset_ = nullptr;
};

using MaterialRef = AssetRef<AssetKind::Material>;
using SpriteRef = AssetRef<AssetKind::Sprite>;

template <AssetKind K> struct FieldTraits<AssetRef<K>> {
    static const ValueType& type() {
        static const ValueType t{ValueKind::Asset, nullptr, K};
        return t;
    }
    static Value get(const AssetRef<K>& v) { return AssetValue{K, v.get()}; }
    static bool set(AssetRef<K>& m, const Value& v) {
        if (v.empty()) return m = AssetRef<K>{}, true;
        auto* a = v.as<AssetValue>();
        if (!a || a->kind != K) return false;
        m = AssetRef<K>(a->asset);
        return true;
    }
};

} // namespace gloam
