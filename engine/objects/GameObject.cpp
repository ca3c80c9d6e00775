/*
 * Keeps the object tree, each object's components, the scene's top-level lists and the component
 * register in step. A component enters through AttachComponent, which lists it, sets its owner and
 * registers it; the detach methods undo this before the scrubber receives the pointer. A tree link
 * has three parts: the child's parent, the parent's children, and listedIn, which names the object
 * listing the child. Load reads children, then components, then reports problems. Destroy takes a
 * subtree apart and queues it, while the destructor unlinks objects freed without that call.
 */
#include "engine/objects/GameObject.h"

#include "common/log/ReportBadData.h"
#include "engine/objects/ComponentBuilder.h"
#include "engine/objects/GameObjectID.h"
#include "engine/registry/ComponentRegister.h"
#include "engine/registry/ScrubberSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/serialization/Deserializer.h"
#include "engine/serialization/Serializer.h"
#include "engine/transform/Transform.h"
#include "engine/transform/UI_Transform.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <iostream>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>

namespace {
constexpr const char* childrenMember = "children";

// The component types that are placed, drawn or moved through their object's Transform. By name: the
// object model knows no component type of its own.
bool NeedsTransform(const std::string& className) {
    static const char* const kPlaced[] = {"Camera",       "ColliderBox", "ColliderCircle", "Emitter",
                                          "LightingComp", "Parallax",    "Physics",        "SpineAnimation",
                                          "Sprite",       "Text",        "WeightedCamera"};
    return std::any_of(std::begin(kPlaced), std::end(kPlaced),
                       [&](const char* name) { return className == name; });
}

// The source name of a component class, as the scene files name it ("Transform").
const std::string& ClassName(std::type_index type) {
    // Demangling runs once per type. The returned reference stays valid as the map grows, because
    // unordered_map does not move its elements.
    static std::unordered_map<std::type_index, std::string> names;
    auto found = names.find(type);
    if (found != names.end()) {
        return found->second;
    }
    int status = 0;
    // Under the Itanium C++ ABI a global class Transform has the type name "9Transform", which
    // demangles to "Transform". The buffer comes from malloc, hence std::free as the deleter.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : type.name();
    return names.emplace(type, std::move(name)).first->second;
}

// Removes at most one entry and keeps the order of the others; an unlisted pointer changes
// nothing.
void EraseFirst(std::vector<GameObject*>& list, GameObject* object) {
    auto found = std::find(list.begin(), list.end(), object);
    if (found != list.end()) {
        list.erase(found);
    }
}
} // namespace

GameObject::GameObject(std::string name, GameObject* parent, bool buffered)
    : log("GameObject"), parent(parent) {
    if (buffered) {
        if (parent == nullptr) {
            SceneManager::AddBufferedGameObject(this);
        }
        this->buffered = true;
        return;
    }
    if (parent == nullptr) {
        SceneManager::AddGameObject(this);
    }
    // These defaults last only until Load discards them or CloneComponentsFrom swaps them for
    // clones of the same type.
    AddComponent(new Transform(), false);
    AddComponent(new GameObjectID(std::move(name), NoType, -1), false);
}

GameObject::GameObject(GameObject& other) : log("GameObject") {
    SceneManager::AddGameObject(this);
    // This constructor makes no default components, so here there is nothing for the clones to
    // replace.
    CloneComponentsFrom(other);
}

GameObject::~GameObject() {
    // Destroy has already cut the tree links and taken the object off the scene lists.
    if (destroyed) {
        return;
    }
    // Freed without Destroy: unlink, so that no list is left pointing at freed memory.
    for (GameObject* child : children) {
        // The two links are tested separately because SetParent leaves children alone: a listed
        // child may have another parent, or none.
        if (child->listedIn == this) {
            child->listedIn = nullptr;
        }
        if (child->parent == this) {
            child->parent = nullptr;
            // An orphan joins the top-level list that matches its own buffered flag, so it stays
            // reachable.
            if (child->buffered) {
                SceneManager::AddBufferedGameObject(child);
            } else {
                SceneManager::AddGameObject(child);
            }
        }
    }
    Unlist();
    if (parent == nullptr && buffered) {
        SceneManager::RemoveBufferedGameObject(this);
    } else if (parent == nullptr) {
        SceneManager::RemoveGameObject(this);
    }
    // The components outlive this object until the scrubber frees them, owned by nothing.
    DiscardComponents();
}

void GameObject::ListChild(GameObject* child) {
    children.push_back(child);
    child->listedIn = this;
}

void GameObject::Unlist() {
    if (listedIn != nullptr) {
        EraseFirst(listedIn->children, this);
        listedIn = nullptr;
    }
}

void GameObject::Destroy(GameObject* object) {
    if (object == nullptr || object->destroyed) {
        return;
    }
    // Children() returns a copy, so DetachChild can erase from the real list during the loop. The
    // recursion queues the deepest objects first: for A holding B holding C, the order is C, B, A.
    for (GameObject* child : object->Children()) {
        object->DetachChild(child);
        Destroy(child);
    }
    object->Unlist();
    if (object->parent != nullptr) {
        SceneManager::AddGameObject(object);
        object->parent = nullptr;
    }
    SceneManager::RemoveGameObject(object);
    SceneManager::RemoveBufferedGameObject(object);
    ScrubberSystem::Instance().Add(object);
    // From here on a second Destroy returns at once and the destructor skips its unlinking.
    object->destroyed = true;
}

GameObject* GameObject::Instantiate(GameObject* source) {
    if (source == nullptr) {
        return nullptr;
    }
    GameObject* copy = CopyTree(source);
    if (source->parent != nullptr) {
        // Otherwise the copy of a child would be reachable from nowhere.
        source->parent->SetChild(copy);
    }
    return copy;
}

GameObject* GameObject::CopyTree(GameObject* source) {
    // Starting with the source's parent means Instantiate only has to add the copy to that
    // parent's children. With no parent, the constructor puts the copy on the top-level list.
    auto* copy = new GameObject(source->Name(), source->parent, false);
    copy->CloneComponentsFrom(*source);
    for (GameObject* child : source->Children()) {
        GameObject* childCopy = CopyTree(child);
        // The child's copy still points at the original parent. If S holds C, the copy of C first
        // has S as its parent and is moved here to the copy of S.
        childCopy->SetParent(copy);
        copy->SetChild(childCopy);
    }
    return copy;
}

std::vector<Component*> GameObject::GetAllComponents() const {
    return components.GetComponents();
}

std::string GameObject::Name() const {
    // A buffered object has no GameObjectID until its record supplies one, so the name is empty
    // early in a load.
    const auto* identity = components.GetComponent<GameObjectID>();
    return identity == nullptr ? std::string() : identity->GetName();
}

GameObject* GameObject::Parent() const {
    return parent;
}

std::vector<GameObject*> GameObject::Children() const {
    return children;
}

void GameObject::SetParent(GameObject* newParent) {
    // Only a change between having a parent and having none touches the top-level list; going from
    // one parent to another just rewrites the pointer.
    if (parent != nullptr && newParent == nullptr) {
        SceneManager::AddGameObject(this);
    } else if (parent == nullptr && newParent != nullptr) {
        SceneManager::RemoveGameObject(this);
    }
    parent = newParent;
}

void GameObject::SetChild(GameObject* child) {
    if (child != nullptr) {
        ListChild(child);
    }
}

void GameObject::DetachChild(GameObject* child) {
    if (child == nullptr) {
        return;
    }
    // Must be tested before parent is cleared, so that a child already without a parent is not
    // added to the top-level list again.
    if (child->parent != nullptr) {
        SceneManager::AddGameObject(child);
    }
    child->parent = nullptr;
    EraseFirst(children, child);
    // If another object was the last to list the child, its link is left in place.
    if (child->listedIn == this) {
        child->listedIn = nullptr;
    }
}

void GameObject::RemoveChildren() {
    for (GameObject* child : children) {
        if (child->listedIn == this) {
            child->listedIn = nullptr;
        }
    }
    children.clear();
}

void GameObject::DontDestroyOnLoad() {
    dontDestroy = true;
}

bool GameObject::ShouldDestroyOnLoad() const {
    return !dontDestroy;
}

void GameObject::Save(Serializer& serializer) {
    for (Component* component : GetAllComponents()) {
        // BuildComponent strips this same prefix, so a Transform saved as "class Transform" is
        // found again on loading.
        serializer.StartObjectProperty("class " + ClassName(component->Type()));
        component->Save(serializer);
        serializer.EndObjectProperty();
    }
    if (children.empty()) {
        return;
    }
    serializer.StartArrayProperty(childrenMember);
    for (GameObject* child : children) {
        serializer.NewObjectElement();
        child->Save(serializer);
    }
    serializer.EndArrayProperty();
}

void GameObject::Load(Deserializer& deserializer) {
    // Member names come in byte order, so "children" is read before every "class ..." member.
    const std::vector<std::string> members = deserializer.GetProperties();
    // An unbuffered object still has its constructor's Transform and GameObjectID. If they stayed,
    // GetComponent would return them ahead of the ones from the record, because the first stored
    // wins.
    if (!buffered) {
        DiscardComponents();
    }
    std::vector<std::string> unknownMembers;
    for (const std::string& member : members) {
        if (member == childrenMember) {
            LoadChildren(deserializer);
        } else if (!LoadComponent(deserializer, member)) {
            unknownMembers.push_back(member);
        }
    }
    ReportLoadProblems(deserializer.GetFileName(), unknownMembers);
}

void GameObject::ReportLoadProblems(const std::string& file,
                                    const std::vector<std::string>& unknownMembers) const {
    // Reported once the whole record is read, when the object's name is known.
    const std::string object = "object \"" + Name() + "\": ";
    for (const std::string& member : unknownMembers) {
        ReportBadData(log.GetName(), file,
                      object + "Unknown component type (" + member + ").  Skipping component loading!");
    }
    // Either kind of transform is enough; the checks below run only when both are absent.
    if (components.GetComponent<Transform>() != nullptr ||
        components.GetComponent<UI_Transform>() != nullptr) {
        return;
    }
    std::string placed;
    for (const Component* component : GetAllComponents()) {
        if (NeedsTransform(ClassName(component->Type()))) {
            // A Sprite followed by a Text gives "Sprite, Text".
            placed += (placed.empty() ? "" : ", ") + ClassName(component->Type());
        }
    }
    std::string consequence;
    if (!placed.empty()) {
        consequence = "its " + placed + " have no position and are not shown";
    }
    if (!children.empty()) {
        // The joining ", and " is added only when the placed components have already supplied a
        // first clause.
        consequence += (consequence.empty() ? "" : ", and ") +
                       std::string("its children are placed as if it stood at the world's origin");
    }
    // An object with neither placed components nor children is not reported, so a plain container
    // may go without a Transform.
    if (!consequence.empty()) {
        ReportBadData(log.GetName(), file, object + "no \"class Transform\": " + consequence);
    }
}

void GameObject::AttachComponent(Component* component, bool buffer) {
    // Null and duplicates stop here, before the register is reached, so a listed component is not
    // registered a second time.
    if (!components.Add(component)) {
        return;
    }
    // Set before registration, so the register receives a component that already knows its owner.
    component->SetGameObject(this);
    if (buffer) {
        ComponentRegister::Instance().BufferComponent(component);
    } else {
        ComponentRegister::Instance().AddComponent(component);
    }
}

bool GameObject::DetachComponent(Component* component) {
    if (!components.Remove(component)) {
        return false;
    }
    ComponentRegister::Instance().RemoveComponent(component);
    component->SetGameObject(nullptr);
    return true;
}

std::vector<Component*> GameObject::DetachAllComponents() {
    // This snapshot drives both loops and is also the result, since the list itself ends up empty.
    const std::vector<Component*> attached = GetAllComponents();
    // Systems see every component leave while this object still holds all of them (its name included).
    for (Component* component : attached) {
        ComponentRegister::Instance().RemoveComponent(component);
    }
    for (Component* component : attached) {
        components.Remove(component);
        component->SetGameObject(nullptr);
    }
    return attached;
}

void GameObject::DiscardComponents() {
    for (Component* component : DetachAllComponents()) {
        ScrubberSystem::Instance().Add(component);
    }
}

void GameObject::LoadChildren(Deserializer& deserializer) {
    deserializer.StartArrayProperty(childrenMember);
    while (deserializer.NextObjectElement()) {
        // The parent given here keeps the child off the top-level lists, and the buffered flag
        // makes its components wait as this object's do. The name is temporary: a buffered child
        // drops it, and an unbuffered one loses it when Load discards the defaults.
        auto* child = new GameObject("Untitled", this, buffered);
        child->Load(deserializer);
        ListChild(child);
    }
    deserializer.EndArrayProperty();
}

bool GameObject::LoadComponent(Deserializer& deserializer, const std::string& memberName) {
    deserializer.StartObjectProperty(memberName);
    Component* component = ComponentBuilder::Instance().BuildComponent(memberName, deserializer);
    if (component == nullptr) {
        // The property is closed on this path too, so the reader can go on to the next member.
        deserializer.EndObjectProperty();
        return false;
    }
    // Attached before its Load, so the component can already reach its owner while reading.
    AttachComponent(component, buffered);
    component->Load(deserializer);
    deserializer.EndObjectProperty();
    return true;
}

void GameObject::CloneComponentsFrom(const GameObject& source) {
    // Components this object received at construction give way to clones of the same type.
    std::vector<Component*> defaults = GetAllComponents();
    for (Component* original : source.GetAllComponents()) {
        Component* clone = original->Clone();
        // A class that cannot be cloned is skipped, and a default of that type stays in place.
        if (clone == nullptr) {
            continue;
        }
        auto replaced = std::find_if(defaults.begin(), defaults.end(),
                                     [clone](const Component* c) { return c->Type() == clone->Type(); });
        if (replaced != defaults.end()) {
            DetachComponent(*replaced);
            ScrubberSystem::Instance().Add(*replaced);
            // Each default is replaced once. If the source yields clones of one Transform and two
            // Sprites, the default Transform gives way, both Sprites are added, and the default
            // GameObjectID remains.
            defaults.erase(replaced);
        }
        AttachComponent(clone, false);
    }
}
