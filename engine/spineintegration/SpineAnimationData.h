#pragma once
// One entry of a skeleton's animation list: what ReloadAnimation queues again, in list order.

#include <string>

class Deserializer;
class Serializer;

struct SpineAnimationData {
    std::string animationName;
    bool looping = false;
    float duration = 0.0f; // the queueing delay

    // Keys "Mix Name", "Looping", "Duration".
    void Save(Serializer& serializer) const;
    void Load(Deserializer& deserializer);
};
