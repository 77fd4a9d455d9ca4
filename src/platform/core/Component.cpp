/*
 * Holds the Component members that need full types the header only forward-declares.
 */
#include "platform/core/Component.h"

#include "platform/core/ComponentInfo.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectHost.h"

namespace engine {

// Valid only once owner_ is set.
Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }

std::string_view Component::typeName() const { return info_ ? std::string_view(info_->name) : "Component"; }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag has already changed when the host hears; without an owner, only the flag changes.
  if (owner_) owner_->host().OnEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

}  // namespace engine
