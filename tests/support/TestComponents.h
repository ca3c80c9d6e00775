#pragma once
// Small components and a recording system for the object-model tests.

#include "engine/objects/Component.h"
#include "engine/registry/IComponentSystem.h"
#include "engine/serialization/Deserializer.h"
#include "engine/serialization/Serializer.h"

#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace testing_components {

// A component with one value that it saves under "value"; counts live instances so tests see frees.
class Probe : public Component {
public:
    explicit Probe(int value = 0) : value(value) { ++alive; }
    Probe(const Probe& other) : Component(other), value(other.value) { ++alive; }
    ~Probe() override { --alive; }

    void Save(Serializer& serializer) override { serializer.AddProperty("value", value); }
    void Load(Deserializer& deserializer) override { value = deserializer.GetIntProperty("value"); }
    std::type_index Type() const override { return GetType(); }
    Component* Clone() const override { return new Probe(*this); }
    static std::type_index GetType() { return typeid(Probe); }

    int value;
    static inline int alive = 0;
};

// Derived from Probe but a type of its own, as WeightedCamera is to Camera.
class DerivedProbe : public Probe {
public:
    std::type_index Type() const override { return GetType(); }
    Component* Clone() const override { return nullptr; }
    static std::type_index GetType() { return typeid(DerivedProbe); }
};

// Saves its values as a list, the way components with lists must: after every other property.
class ListProbe : public Component {
public:
    explicit ListProbe(std::vector<int> values) : values(std::move(values)) {}

    void Save(Serializer& serializer) override {
        serializer.AddProperty("count", static_cast<int>(values.size()));
        serializer.StartArrayProperty("values");
        for (int value : values) {
            serializer.AddValueElement(value);
        }
        serializer.EndArrayProperty();
    }
    void Load(Deserializer&) override {}
    std::type_index Type() const override { return GetType(); }
    static std::type_index GetType() { return typeid(ListProbe); }

    std::vector<int> values;
};

struct Call {
    std::string what; // "add" or "remove"
    const void* system;
    Component* component;
    bool operator==(const Call&) const = default;
};

// Appends every Add and Remove it receives to a shared journal, so tests can check the order across systems.
class RecordingSystem : public IComponentSystem {
public:
    explicit RecordingSystem(std::vector<Call>& journal) : journal(journal) {}
    void Add(Component* component) override { journal.push_back({"add", this, component}); }
    void Remove(Component* component) override { journal.push_back({"remove", this, component}); }

private:
    std::vector<Call>& journal;
};

} // namespace testing_components
