#pragma once
// Plays animations of its object's skeleton chosen at random by weight, each for its length, then the
// next choice. With a single entry it sets that one once. Weights at or below zero are never chosen; with
// no positive weight the first entry is. The draws come from a generator of the script's own, which a test
// can seed.

#include "engine/particles/ParticleRandom.h"
#include "engine/scripts/Script.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class RandomAnimationsScript : public Script {
public:
    struct Entry {
        std::string name;
        float length = 0.0f; // seconds the animation runs before the next choice
        float weight = 0.0f;
    };

    RandomAnimationsScript() = default;
    RandomAnimationsScript(const RandomAnimationsScript& other) = default;

    // "Loop Animations" (a missing key reads true), then the array "Animation Data" of "Name", "Length",
    // "Weight". Load replaces the entries the script held.
    void Save(Serializer& serializer) override;
    void Load(Deserializer& deserializer) override;
    Component* Clone() const override;
    void OnUpdate(float dt) override;

    // Replaces the length and weight of the entry with that name, or appends a new entry.
    void AddAnimation(std::pair<std::string, std::pair<float, float>> animation);
    // Erases the first entry with that name, keeping the order of the others.
    void RemoveAnimation(std::string name);
    // The entries' names in order, as copies: they stay valid whatever the script does later.
    std::vector<std::string> GetNames() const;
    const std::vector<Entry>& Entries() const { return animations; }
    const std::string& Current() const { return current; }
    void Seed(std::uint32_t seed) { random.Seed(seed); }

private:
    // The weighted choice over the real sum of the positive weights.
    unsigned int RandomAnimation();

    std::vector<Entry> animations; // in file order
    float timer = 0.0f;            // seconds until the next choice
    std::string current;           // the animation queued last
    bool done = false;             // the single animation is set; nothing more to do
    bool loop = true;
    ParticleRandom random;
};
