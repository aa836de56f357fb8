/*
 * Forwards a component's requests to its object and engine, which keep the hook lists, sequences
 * and destroy queue. Calls that reach the object or engine use object_ unchecked, so the component
 * must already be attached. Only the destructor allows for a null object_.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"

namespace gloam {

// The key leaves the handle table first, then the engine drops its raw pointers to this component.
Component::~Component() {
    detail::HandleTable<Component>::instance().remove(key_);
    if (object_) object_->engine().forgetComponent(*this);
}

Transform& Component::transform() const { return object_->transform(); }
Engine& Component::engine() const { return object_->engine(); }

// The flag is set before the engine is told, because enableComponent returns early while enabled_
// is false.
void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (enabled) engine().enableComponent(*this);
    else engine().disableComponent(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }

std::string Component::typeName() const { return type_ ? type_->name : std::string("Component"); }

bool Component::compareTag(std::string_view tag) const { return object_->compareTag(tag); }

SequenceHandle Component::startSequence(Sequence&& sequence) { return engine().sequences().start(*this, std::move(sequence)); }
void Component::stopSequence(SequenceHandle handle) { engine().sequences().stop(handle); }
void Component::stopAllSequences() { engine().sequences().stopAll(*this); }
bool Component::isRunning(SequenceHandle handle) const { return engine().sequences().isRunning(handle); }

void Component::destroy() { engine().destroy(*this); }

void Component::watchTransform() { watchesTransform_ = true; }

void startOwnedSequence(Component& owner, Sequence&& sequence) { owner.startSequence(std::move(sequence)); }

} // namespace gloam
