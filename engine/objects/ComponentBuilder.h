#pragma once
// Turns a component class name from a scene file ("Transform" or "class Transform") into a new,
// default-constructed, unattached, unregistered and unloaded component of that class.
//
// The engine's builder knows the classes of the table of built-in components
// (engine/components/BuiltinComponents.cpp): a new built-in class is one line there. Game scripts are
// built by the installed script builder.

#include <string>

class Component;
class Deserializer;

class ComponentBuilder {
public:
    // The engine's builder.
    static ComponentBuilder& Instance();

    // A new component for the class name, or null when the name is unknown. Names are compared exactly and
    // case-sensitively after one leading "class " is removed. The engine's version ignores the reader;
    // derived builders may read from it.
    virtual Component* BuildComponent(std::string typeName, Deserializer& deserializer);

    // Forgets the installed script builder (the built-in classes stay). For test fixtures only.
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
