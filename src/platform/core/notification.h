#pragma once
// A notification field: listeners bound in content (an object or component, an operation
// name, an optional argument) plus listeners added at run time. Invoking it calls them all,
// bound ones first, each in the order it was added. A listener whose target is gone is skipped.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/reflection.h"

namespace gloam {

struct BoundListener {
    ObjectRef object;    // every component of it that has the operation...
    AnyRef component;    // ...or just this one
    std::string operation;
    Value argument;
};

class Notification {
public:
    void invoke() const;
    void addListener(std::function<void()> listener) { runtime_.push_back(std::move(listener)); }
    void removeAllListeners() { runtime_.clear(); }
    void bind(BoundListener listener) { bound_.push_back(std::move(listener)); }
    const std::vector<BoundListener>& bound() const { return bound_; }
    void setBound(std::vector<BoundListener> bound) { bound_ = std::move(bound); }
    std::size_t listenerCount() const { return bound_.size() + runtime_.size(); }

private:
    std::vector<BoundListener> bound_;
    std::vector<std::function<void()>> runtime_;
};

// A notification is authored as a list of [target, operation, argument] triples.
template <> struct FieldTraits<Notification> {
    static const ValueType& type() { static const ValueType t{ValueKind::Notification}; return t; }
    static Value get(const Notification& n);
    static bool set(Notification& n, const Value& v);
};

} // namespace gloam
