#pragma once
// Turns a component class name from a scene file ("Transform" or "class Transform") into a new,
// default-constructed, unattached, unregistered and unloaded component of that class.
//
// The engine's built-in component classes make themselves known with RegisterFactory, typically from a
// namespace-scope initializer next to the class:
//     const bool transformRegistered = ComponentBuilder::RegisterFactory(
//         "Transform", []() -> Component* { return new Transform(); });
// Only the engine's own class names are accepted; game scripts are built by the installed script builder.

#include <string>

class Component;
class Deserializer;

class ComponentBuilder {
public:
    using Factory = Component* (*)();

    // The engine's builder.
    static ComponentBuilder& Instance();

    // A new component for the class name, or null when the name is unknown. Names are compared exactly and
    // case-sensitively after one leading "class " is removed. The engine's version ignores the reader;
    // derived builders may read from it.
    virtual Component* BuildComponent(std::string typeName, Deserializer& deserializer);

    // Makes a built-in class known to the engine's builder. The name must be one of the engine's component
    // class names and registered once; returns whether it was accepted, so that it can initialize a static.
    static bool RegisterFactory(const std::string& name, Factory factory);

    // Forgets the installed script builder (registered factories stay). For test fixtures only.
    static void ResetForTesting();

protected:
    ComponentBuilder() = default;
    ComponentBuilder(const ComponentBuilder&) = default;
    ComponentBuilder& operator=(const ComponentBuilder&) = default;
    // Builders are static objects, never deleted through this class.
    ~ComponentBuilder() = default;
};

// Installs the builder that creates scripts for ScriptController::Load. Not owned; null uninstalls.
void SetScriptBuilder(ComponentBuilder* builder);
// The installed script builder, or null.
ComponentBuilder* GetScriptBuilder();
