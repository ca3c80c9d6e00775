/*
 * Supplies two recipe tables, each built on the first call and returned by reference to the same
 * list from then on, and samples the sine keys used by looping animations.
 */
#include "tools/skelgen/Skeletons.h"

#include <cmath>

const std::vector<SkeletonRecipe>& Skeletons() {
    static const std::vector<SkeletonRecipe> recipes = {
        {"Ysel", parts::Ysel, rigs::Ysel},
        {"Ysel_NoLantern", parts::Ysel, rigs::YselNoLantern},
        {"LanternPlant", parts::LanternPlant, rigs::LanternPlant},
        {"PlatformPlant", parts::PlatformPlant, rigs::PlatformPlant},
        {"PlatformPlantRoots", parts::PlatformPlantRoots, rigs::PlatformPlantRoots},
        {"CurtainPlant", parts::CurtainPlant, rigs::CurtainPlant},
        {"BouncePlant", parts::BouncePlant, rigs::BouncePlant},
        {"BouncePlantBase", parts::BouncePlantBase, rigs::BouncePlantBase},
    };
    return recipes;
}

const std::vector<SkeletonRecipe>& BenchmarkSkeletons() {
    static const std::vector<SkeletonRecipe> recipes = {{"Thicket", ThicketImages, rigs::Thicket}};
    return recipes;
}

namespace rigs {

std::vector<Key1> Wave(float period, float amplitude, float phase, int steps, float base) {
    std::vector<Key1> keys;
    for (int i = 0; i <= steps; ++i) {
        // `steps` must be above zero because it divides. The inclusive loop adds a closing key at
        // `period`: with period 1, amplitude 12, phase 0 and 4 steps the values run 0, 12, 0, -12,
        // 0.
        const float t = period * static_cast<float>(i) / static_cast<float>(steps);
        const float angle = 6.2831853f * (static_cast<float>(i) / static_cast<float>(steps) + phase);
        keys.push_back({t, base + amplitude * std::sin(angle), Curve::Linear()});
    }
    return keys;
}

} // namespace rigs
