/*
 * Keeps each component on its owner's list from construction until destruction: the constructor
 * appends it, and the destructor frees everything it owns before leaving the owner's list.
 * FindComponent searches only the direct children.
 */
#include "platform/ui/component.h"

#include <algorithm>

#include "platform/base/utf8.h"

namespace korva::ui {

Component::Component(Component* owner, std::string name, std::string class_name)
    : owner_(owner), name_(std::move(name)), class_name_(std::move(class_name)) {
    if (owner_) owner_->components_.push_back(this);
}

Component::~Component() {
    // Children go first, while this component is still whole, because each child's destructor
    // removes itself from this list.
    DestroyComponents();
    if (owner_) owner_->Remove(this);
}

void Component::DestroyComponents() {
    // Each one leaves the list as it goes, and may take others it owns along.
    while (!components_.empty()) delete components_.back();
}

void Component::Remove(Component* c) {
    const auto it = std::find(components_.begin(), components_.end(), c);
    if (it != components_.end()) components_.erase(it);
}

Component* Component::FindComponent(std::string_view name) const {
    // An empty name never matches, not even a component left unnamed.
    if (name.empty()) return nullptr;
    for (Component* c : components_)
        if (utf8::SameText(c->name_, name)) return c;
    return nullptr;
}

}  // namespace korva::ui
