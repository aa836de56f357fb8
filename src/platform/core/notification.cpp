/*
 * Calls a notification's listeners, and turns the content-bound ones into a Value list and back.
 * Reading gives one triple per bound listener. Writing parses the whole list before handing it
 * over, so one bad entry leaves the old listeners in place. Listeners added at run time take no
 * part in either conversion.
 */
#include "platform/core/notification.h"

#include "platform/core/component.h"
#include "platform/core/log.h"

namespace gloam {

void Notification::invoke() const {
    // A listener may change this notification: call over a copy.
    const std::vector<BoundListener> bound = bound_;
    for (const BoundListener& l : bound) {
        if (Component* c = l.component.get()) {
            reflection::call(*c, l.operation, l.argument);
        } else if (SceneObject* o = l.object.get()) {
            o->sendMessage(l.operation, l.argument);
        } else {
            logDebug("a notification listener's target is gone: ", l.operation);
        }
    }
    // Copied only after the bound listeners have run, so a run-time listener added by one of them
    // is still called in this pass.
    const auto runtime = runtime_;
    for (const auto& f : runtime) f();
}

Value FieldTraits<Notification>::get(const Notification& n) {
    ValueList list;
    for (const BoundListener& l : n.bound()) {
        Value target = l.component.get() ? Value(l.component) : Value(l.object);
        list.push_back(ValueList{target, Value(l.operation), l.argument});
    }
    return list;
}

bool FieldTraits<Notification>::set(Notification& n, const Value& v) {
    const ValueList* list = v.as<ValueList>();
    if (!list) return false;
    std::vector<BoundListener> bound;
    for (const Value& entry : *list) {
        const ValueList* triple = entry.as<ValueList>();
        if (!triple || triple->size() < 2 || !(*triple)[1].is<std::string>()) return false;
        BoundListener l;
        if (auto* c = (*triple)[0].as<AnyRef>()) l.component = *c;
        else if (auto* o = (*triple)[0].as<ObjectRef>()) l.object = *o;
        else if (!(*triple)[0].empty()) return false;
        l.operation = *(*triple)[1].as<std::string>();
        // The argument may be left out: a pair of target and operation is accepted and l.argument
        // keeps its default.
        if (triple->size() > 2) l.argument = (*triple)[2];
        bound.push_back(std::move(l));
    }
    n.setBound(std::move(bound));
    return true;
}

} // namespace gloam
