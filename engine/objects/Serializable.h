#pragma once
// Anything that can be written to and read back from a scene document.

class Serializer;
class Deserializer;

class Serializable {
public:
    // Writes this record's properties into the serializer's current object.
    virtual void Save(Serializer& serializer) = 0;
    // Reads this record's properties from the deserializer's current object.
    virtual void Load(Deserializer& deserializer) = 0;
    virtual ~Serializable() = default;
};
