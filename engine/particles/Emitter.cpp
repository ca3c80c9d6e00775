#include "engine/particles/Emitter.h"

#include "common/log/ReportBadData.h"
#include "engine/objects/GameObject.h"
#include "engine/particles/Behaviors.h"
#include "engine/serialization/Deserializer.h"
#include "engine/serialization/Serializer.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Types above this one are event-driven: their accumulator is set by their events, never carried over.
constexpr int kLastContinuousType = 6;

// A rate or a time from the record. Not a number or negative would spawn without end or never age, so it
// is read as the fallback and the reason is added to `problems`.
float ReadNonNegative(Deserializer& deserializer, const char* key, float fallback,
                      std::vector<std::string>& problems) {
    const double value = deserializer.GetDoubleProperty(key);
    if (std::isfinite(value) && value >= 0.0) {
        return static_cast<float>(value);
    }
    char shown[32];
    std::snprintf(shown, sizeof shown, "%g", static_cast<double>(fallback));
    problems.push_back(std::string("\"") + key + "\" is missing, negative or not a number; using " + shown);
    return fallback;
}

void ReportAll(const std::string& owner, const std::vector<std::string>& problems) {
    for (const std::string& problem : problems) {
        ReportBadData("Emitter", "", "emitter of \"" + owner + "\": " + problem);
    }
}

} // namespace

Emitter::~Emitter() {
    // Never received by the engine nor stepped: the owner may be gone already, so it is not asked.
    ReportAll("(unnamed object)", pendingProblems);
}

void Emitter::ReportPendingProblems() {
    if (pendingProblems.empty()) {
        return;
    }
    ReportAll(gameObject == nullptr ? "(no object)" : gameObject->Name(), pendingProblems);
    pendingProblems.clear();
}

void Emitter::SetBehavior(int behaviourType) {
    type = behaviourType;
    if (BehaviorFunction chosen = BehaviorForType(behaviourType)) {
        behavior = chosen;
    }
}

void Emitter::Update(EmitterEngine* engine, float dt) {
    ReportPendingProblems();
    if (type > kLastContinuousType) {
        accumulator = 0.0f;
    } else {
        accumulator += speed;
    }
    if (behavior != nullptr) {
        behavior(engine, this, dt);
    }
}

void Emitter::SetOffset(float x, float y) {
    offsetX = x;
    offsetY = y;
}

void Emitter::SetColorOverride(const Vector4& color) {
    colorOverride = color;
    useColorOverride = true;
}

void Emitter::SetScale(float unitsPerBehaviourUnit) {
    scale =
        std::isfinite(unitsPerBehaviourUnit) && unitsPerBehaviourUnit > 0.0f ? unitsPerBehaviourUnit : 1.0f;
}

void Emitter::Save(Serializer& serializer) {
    serializer.AddProperty("Type", type);
    serializer.AddProperty("Speed", speed);
    serializer.AddProperty("ParticleLifetime", particleLifetime);
    serializer.AddProperty("Active", emitting);
    if (scale != 1.0f) {
        serializer.AddProperty("Scale", scale);
    }
}

void Emitter::Load(Deserializer& deserializer) {
    emitting = deserializer.GetBoolProperty("Active");
    particleLifetime = ReadNonNegative(deserializer, "ParticleLifetime", 0.0f, pendingProblems);
    speed = ReadNonNegative(deserializer, "Speed", 0.0f, pendingProblems);
    SetBehavior(deserializer.GetIntProperty("Type"));
    // Optional; absent (-1) or not positive means the behaviours' own units.
    SetScale(static_cast<float>(deserializer.GetDoubleProperty("Scale")));
    accumulator = 0.0f;
    if (gameObject == nullptr || !gameObject->Name().empty()) {
        ReportPendingProblems();
    }
}

std::type_index Emitter::GetType() {
    static const std::type_index type(typeid(Emitter));
    return type;
}

std::type_index Emitter::Type() const {
    return GetType();
}
