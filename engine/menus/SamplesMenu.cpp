#include "engine/menus/SamplesMenu.h"

std::array<int, SamplesMenu::kSampleCount> SamplesMenu::collectedSamples{};

void SamplesMenu::CollectSample(int index) {
    if (index < 0 || index >= kSampleCount) {
        return;
    }
    collectedSamples[static_cast<std::size_t>(index)] = 1;
}

bool SamplesMenu::IsCollected(int index) {
    if (index < 0 || index >= kSampleCount) {
        return false;
    }
    return collectedSamples[static_cast<std::size_t>(index)] == 1;
}

void SamplesMenu::ResetForTesting() {
    collectedSamples.fill(0);
}
