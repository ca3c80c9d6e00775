/*
 * Writes and reads one entry of the animation list; the animation's name is stored under "Mix
 * Name", so both methods must keep that key for saved records to load.
 */
#include "engine/spineintegration/SpineAnimationData.h"

#include "engine/serialization/Deserializer.h"
#include "engine/serialization/Serializer.h"

void SpineAnimationData::Save(Serializer& serializer) const {
    serializer.AddProperty("Mix Name", animationName);
    serializer.AddProperty("Looping", looping);
    serializer.AddProperty("Duration", duration);
}

void SpineAnimationData::Load(Deserializer& deserializer) {
    animationName = deserializer.GetStringProperty("Mix Name");
    looping = deserializer.GetBoolProperty("Looping");
    duration = static_cast<float>(deserializer.GetDoubleProperty("Duration"));
}
