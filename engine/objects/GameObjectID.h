#pragma once
// The identity of an object: its name (what Name() and scene searches use) and its classification.

#include "engine/objects/Component.h"
#include "engine/objects/ObjectType.h"

#include <string>
#include <typeindex>

class GameObjectID : public Component {
public:
    GameObjectID(std::string name, ObjectType type, int subtype);

    // Writes "name", "type" and "subtype".
    void Save(Serializer& serializer) override;
    // Reads the same members; missing ones give the reader's defaults ("", -1, -1).
    void Load(Deserializer& deserializer) override;
    std::type_index Type() const override;
    // A copy with the same owner pointer, flag, type, subtype and name.
    Component* Clone() const override;

    static std::type_index GetType();

    std::string GetName() const;
    void SetName(std::string newName);
    ObjectType GetObjectType() const;
    void SetType(ObjectType newType);
    int GetSubType() const;
    void SetSubType(int newSubtype);
    void SetID(ObjectType newType, int newSubtype);
    void GetID(int& outType, int& outSubtype) const;

private:
    ObjectType type;
    // Meaning depends on the type; -1 when the type needs none.
    int subtype;
    std::string name;
};
