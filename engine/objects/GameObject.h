#pragma once
// A named node of the scene tree that owns a set of components. Objects are created with new and freed
// only by the scrubber at the end of the frame in which they were destroyed (or at a scene switch), so a
// destroyed object and its components stay valid until then. An object never frees its components.

#include "common/log/Log.h"
#include "engine/objects/ComponentList.h"
#include "engine/objects/Serializable.h"

#include <string>
#include <vector>

class Component;

class GameObject : public Serializable {
public:
    // A top-level object (null parent) joins the top-level list; a child is listed only in its parent's
    // children, which the caller fills. A buffered object belongs to a scene being read: a top-level one
    // joins the buffered list, and it gets no default components (they come from the file), so the name is
    // dropped. Otherwise the object gets a default Transform and a GameObjectID with the name.
    GameObject(std::string name, GameObject* parent, bool buffered);
    // A new top-level object holding a Clone() of each component of other that can be cloned. Children are
    // not copied; the flags are the defaults.
    GameObject(GameObject& other);
    GameObject& operator=(const GameObject&) = delete;
    // Releases the object's own storage, never its components. An object freed without Destroy first
    // leaves the top-level list and its parent's children, and its components leave their systems (or the
    // register's buffer) and are queued for the scrubber, so nothing keeps a dangling pointer.
    ~GameObject() override;

    // Detaches the object and its whole subtree and queues them for freeing at the end of the frame.
    // A second call on the same object does nothing.
    static void Destroy(GameObject* object);
    // A copy of source and its subtree: same name, same parent (the copy joins the parent's children or
    // the top-level list), and a Clone() of each component of source that can be cloned.
    static GameObject* Instantiate(GameObject* source);

    // Attaches the component and registers it with its systems, at once or, when buffer is set, when the
    // scene being read switches in. Null and an already attached pointer are ignored.
    template <typename T> void AddComponent(T* component, bool buffer = false) {
        AttachComponent(component, buffer);
    }
    std::vector<Component*> GetAllComponents() const;

    // The name of the object's GameObjectID, empty when it has none.
    std::string Name() const;
    GameObject* Parent() const;
    std::vector<GameObject*> Children() const;

    // Moves the object between the top-level list and a parent. The parent's children are not changed.
    void SetParent(GameObject* newParent);
    // Appends to children; nothing else.
    void SetChild(GameObject* child);
    // Makes the child top-level and removes it from children.
    void DetachChild(GameObject* child);
    // Empties children without touching the children.
    void RemoveChildren();

    void DontDestroyOnLoad();
    bool ShouldDestroyOnLoad() const;

    // The object record: one "class <Name>" member per component, then "children" when there are any.
    void Save(Serializer& serializer) override;
    // Replaces the object's components and children with the record's. Components reach their systems
    // before their own Load runs; unknown component names are reported and skipped.
    void Load(Deserializer& deserializer) override;

    Log log;
    ComponentList components;
    // Not owned.
    GameObject* parent = nullptr;
    // Not owned, in insertion order.
    std::vector<GameObject*> children;
    // Survives scene switches.
    bool dontDestroy = false;
    // Written when its scene is saved.
    bool shouldSave = true;
    // Queued in the scrubber.
    bool destroyed = false;
    // Belongs to a scene that is still being read.
    bool buffered = false;

private:
    friend class ScrubberSystem;

    static GameObject* CopyTree(GameObject* source);
    void AttachComponent(Component* component, bool buffer);
    // Takes the component out of the list, unregisters it and clears its owner; nothing when it is not in
    // the list. Returns whether it was.
    bool DetachComponent(Component* component);
    // Unregisters every component first, then takes each out of the list and clears its owner. Returns them.
    std::vector<Component*> DetachAllComponents();
    void DiscardComponents();
    void LoadChildren(Deserializer& deserializer);
    // False when no component type has that name.
    bool LoadComponent(Deserializer& deserializer, const std::string& memberName);
    // Reports, naming this object and the file, the records that were skipped and a missing Transform.
    void ReportLoadProblems(const std::string& file, const std::vector<std::string>& unknownMembers) const;
    void CloneComponentsFrom(const GameObject& source);

    // Appends child to children and remembers that this object lists it.
    void ListChild(GameObject* child);
    // Takes the object out of the children of whichever object lists it; SetParent(nullptr) keeps it
    // listed there, so the parent pointer cannot tell.
    void Unlist();

    // Queued in the scrubber; keeps an object from being queued (and freed) twice.
    bool scrubQueued = false;
    // The object whose children hold this one, or null. Not owned.
    GameObject* listedIn = nullptr;
};
