/*
 * Holds a list of weighted animations and hands one at a time to the object's skeleton. OnUpdate
 * counts the timer down; once it has run out, RandomAnimation draws an index, the entry's length
 * restarts the timer, and the animation is queued if it differs from the current one. A list of
 * one entry bypasses both the draw and the timer.
 */
#include "game/props/RandomAnimationsScript.h"

#include "engine/objects/GameObject.h"
#include "engine/serialization/Deserializer.h"
#include "engine/serialization/Serializer.h"
#include "engine/spineintegration/SpineAnimation.h"
#include "game/state/RecordFlags.h"

#include <algorithm>

namespace {
constexpr float kMixDelay = 0.1f;
} // namespace

void RandomAnimationsScript::Save(Serializer& serializer) {
    serializer.AddProperty("Script Type", "RandomAnimations");
    // Written as 1 or 0, because Load reads it as an integer to tell a missing key from a cleared
    // flag.
    serializer.AddProperty("Loop Animations", loop ? 1 : 0);
    serializer.StartArrayProperty("Animation Data");
    for (const Entry& entry : animations) {
        serializer.NewObjectElement();
        serializer.AddProperty("Name", entry.name);
        serializer.AddProperty("Length", entry.length);
        serializer.AddProperty("Weight", entry.weight);
    }
    serializer.EndArrayProperty();
}

void RandomAnimationsScript::Load(Deserializer& deserializer) {
    loop = FlagOnUnlessCleared(deserializer.GetIntProperty("Loop Animations"));
    animations.clear();
    deserializer.StartArrayProperty("Animation Data");
    while (deserializer.NextObjectElement()) {
        animations.push_back({deserializer.GetStringProperty("Name"),
                              static_cast<float>(deserializer.GetDoubleProperty("Length")),
                              static_cast<float>(deserializer.GetDoubleProperty("Weight"))});
    }
    deserializer.EndArrayProperty();
}

Component* RandomAnimationsScript::Clone() const {
    return new RandomAnimationsScript(*this);
}

// The pair holds the name, then length and weight in that order. Matching by name keeps names
// unique here, while Load appends entries unchecked.
void RandomAnimationsScript::AddAnimation(std::pair<std::string, std::pair<float, float>> animation) {
    auto found = std::find_if(animations.begin(), animations.end(),
                              [&](const Entry& entry) { return entry.name == animation.first; });
    if (found != animations.end()) {
        found->length = animation.second.first;
        found->weight = animation.second.second;
    } else {
        animations.push_back({animation.first, animation.second.first, animation.second.second});
    }
}

void RandomAnimationsScript::RemoveAnimation(std::string name) {
    auto found = std::find_if(animations.begin(), animations.end(),
                              [&](const Entry& entry) { return entry.name == name; });
    if (found != animations.end()) {
        animations.erase(found);
    }
}

std::vector<std::string> RandomAnimationsScript::GetNames() const {
    std::vector<std::string> names;
    names.reserve(animations.size());
    for (const Entry& entry : animations) {
        names.push_back(entry.name);
    }
    return names;
}

// Returns an index into animations, and 0 when no weight is positive, so the caller must make sure
// the list is not empty. With weights 1, -2 and 3 the sum is 4; a draw of r = 2 passes the first
// entry (r becomes 1), passes the second, which counts as 0, and stops at the third because 1 < 3.
unsigned int RandomAnimationsScript::RandomAnimation() {
    float sum = 0.0f;
    for (const Entry& entry : animations) {
        // Negative weights are clamped here and again in the walk below; both must agree, or the
        // draw would not match the ranges walked.
        sum += std::max(0.0f, entry.weight);
    }
    if (sum <= 0.0f) {
        return 0;
    }
    // A draw in [0, sum): the generator's range plus one keeps it below the total.
    float r = static_cast<float>(random.Next()) / static_cast<float>(ParticleRandom::kMax + 1) * sum;
    for (unsigned int i = 0; i < animations.size(); ++i) {
        const float weight = std::max(0.0f, animations[i].weight);
        // Strictly less, so that an entry of weight 0 is passed over even when r is 0.
        if (r < weight) {
            return i;
        }
        r -= weight;
    }
    // Rounding may leave r just at the total: the last positive entry owns that end of the range.
    for (unsigned int i = static_cast<unsigned int>(animations.size()); i-- > 0;) {
        if (animations[i].weight > 0.0f) {
            return i;
        }
    }
    return 0;
}

void RandomAnimationsScript::OnUpdate(float dt) {
    if (done) {
        return;
    }
    // The update that brings the timer to zero or below still returns; the next one chooses. With
    // length 1 and updates of 0.5 s, two updates count down and the third draws. Time beyond the
    // length is not carried over.
    if (timer > 0.0f) {
        timer -= dt;
        return;
    }
    auto* skeleton = gameObject == nullptr ? nullptr : gameObject->components.GetComponent<SpineAnimation>();
    if (skeleton == nullptr || animations.empty()) {
        return;
    }
    // The weight plays no part here: a single entry is set even if its weight is zero.
    if (animations.size() == 1) {
        skeleton->SetAnimation(animations.front().name, loop);
        done = true;
        return;
    }
    const Entry& chosen = animations[RandomAnimation()];
    timer = chosen.length;
    // Drawing the current animation again only restarts the timer; nothing is queued, so the
    // running animation is not disturbed.
    if (chosen.name != current) {
        skeleton->AddAnimation(chosen.name, loop, kMixDelay);
        current = chosen.name;
    }
}
