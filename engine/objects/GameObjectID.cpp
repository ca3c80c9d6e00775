/*
 * Holds an object's name, type and subtype as a component and moves them to and from a scene
 * record. Save and Load use the same three keys, so a key changed in one must change in the other,
 * and the type is stored as its plain integer value.
 */
#include "engine/objects/GameObjectID.h"

#include "engine/serialization/Deserializer.h"
#include "engine/serialization/Serializer.h"

#include <typeinfo>
#include <utility>

GameObjectID::GameObjectID(std::string name, ObjectType type, int subtype)
    : type(type), subtype(subtype), name(std::move(name)) {}

void GameObjectID::Save(Serializer& serializer) {
    serializer.AddProperty("name", name);
    serializer.AddProperty("type", static_cast<int>(type));
    serializer.AddProperty("subtype", subtype);
}

void GameObjectID::Load(Deserializer& deserializer) {
    name = deserializer.GetStringProperty("name");
    // The integer is cast without a range check: a record holding 9 gives a value outside the
    // enumeration, which ObjectTypeString shows as "No Type".
    type = static_cast<ObjectType>(deserializer.GetIntProperty("type"));
    subtype = deserializer.GetIntProperty("subtype");
}

std::type_index GameObjectID::Type() const {
    return GetType();
}

Component* GameObjectID::Clone() const {
    return new GameObjectID(*this);
}

std::type_index GameObjectID::GetType() {
    static const std::type_index type(typeid(GameObjectID));
    return type;
}

std::string GameObjectID::GetName() const {
    return name;
}

void GameObjectID::SetName(std::string newName) {
    name = std::move(newName);
}

ObjectType GameObjectID::GetObjectType() const {
    return type;
}

void GameObjectID::SetType(ObjectType newType) {
    type = newType;
}

int GameObjectID::GetSubType() const {
    return subtype;
}

void GameObjectID::SetSubType(int newSubtype) {
    subtype = newSubtype;
}

void GameObjectID::SetID(ObjectType newType, int newSubtype) {
    type = newType;
    subtype = newSubtype;
}

void GameObjectID::GetID(int& outType, int& outSubtype) const {
    // ObjectType is an unscoped enum, so it converts to int without a cast.
    outType = type;
    outSubtype = subtype;
}
