#pragma once
// The components of one object, keyed by their exact type. Several components of one type are allowed;
// one pointer is stored at most once. The list never frees components (the scrubber does).

#include <typeindex>
#include <vector>

class Component;

class ComponentList {
public:
    ComponentList() = default;
    ComponentList(const ComponentList&) = default;
    ComponentList& operator=(const ComponentList&) = default;
    virtual ~ComponentList() = default;

    // Every stored component, in the order they were stored.
    std::vector<Component*> GetComponents() const;

    // The first component stored under T's type, or null.
    template <typename T> T* GetComponent() const { return static_cast<T*>(FirstOfType(T::GetType())); }

    // T must be complete where these are used; the pointers convert to Component*.

    // Stores the component under its Type(). False for null or a pointer already stored.
    // Neither sets the owner nor registers the component.
    template <typename T> bool Add(T* component) { return AddEntry(component); }

    // Erases the component's entry. False when it is not stored. Does not unregister it.
    template <typename T> bool Remove(T* component) { return RemoveEntry(component); }

    // Whether this exact pointer is stored under its Type().
    bool Contains(const Component* component) const;

private:
    struct Entry {
        std::type_index type;
        Component* component;
    };

    Component* FirstOfType(std::type_index type) const;
    bool AddEntry(Component* component);
    bool RemoveEntry(Component* component);

    // Insertion order; an object holds a handful of components, so a scan beats hashing.
    std::vector<Entry> components;
};
