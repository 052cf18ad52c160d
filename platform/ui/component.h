#pragma once
// Components and their owners: the skeleton of the headless form model.
//
// A component belongs to its owner (a form, the application, another form) and
// is freed with it; the owner keeps its components in creation order, which is
// the order the system's own code walks them in (the read-only view of the
// record editor looks at each one's class name as text). A component freed
// earlier leaves its owner's list at once.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace korva::ui {

using Event = std::function<void()>;

class Component {
public:
    // Joins the owner's list (when there is an owner). class_name is the text
    // ClassName answers, e.g. "TSpeedButton"; a class of our own passes its own.
    Component(Component* owner, std::string name, std::string class_name);
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    virtual std::string ClassName() const { return class_name_; }
    Component* Owner() const { return owner_; }
    long Tag() const { return tag_; }
    void SetTag(long tag) { tag_ = tag; }

    std::size_t ComponentCount() const { return components_.size(); }
    Component* Components(std::size_t i) const { return components_.at(i); }
    const std::vector<Component*>& ComponentList() const { return components_; }
    // The owned component of that name (compared without regard to ASCII case),
    // or nullptr.
    Component* FindComponent(std::string_view name) const;
    template <class T>
    T* Find(std::string_view name) const {
        return dynamic_cast<T*>(FindComponent(name));
    }

    // Creates a component owned by this one. A control whose parent is not
    // given is placed on this component when this is a windowed control.
    template <class T, class... Args>
    T* Add(std::string name, Args&&... args);
    // The same, placed on the given parent control.
    template <class T, class P, class... Args>
    T* AddTo(P* parent, std::string name, Args&&... args);

    // Frees every owned component, the last created first.
    void DestroyComponents();
    // Frees this component (it leaves its owner first).
    void Free() { delete this; }

protected:
    // Called by Add once the component is built: a control goes on its owner.
    virtual void PlaceOnOwner() {}

private:
    void Remove(Component* c);

    Component* owner_ = nullptr;
    std::string name_;
    std::string class_name_;
    long tag_ = 0;
    std::vector<Component*> components_;
};

// A component with nothing of its own but its class name: the image lists,
// edit repositories, component printers and similar parts that the system's
// forms declare and never drive.
class NonVisual : public Component {
public:
    NonVisual(Component* owner, std::string name, std::string class_name)
        : Component(owner, std::move(name), std::move(class_name)) {}
};

template <class T, class... Args>
T* Component::Add(std::string name, Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    T* c = new T(this, std::move(name), std::forward<Args>(args)...);
    static_cast<Component*>(c)->PlaceOnOwner();
    return c;
}

template <class T, class P, class... Args>
T* Component::AddTo(P* parent, std::string name, Args&&... args) {
    T* c = new T(this, std::move(name), std::forward<Args>(args)...);
    c->SetParent(parent);
    return c;
}

}  // namespace korva::ui
