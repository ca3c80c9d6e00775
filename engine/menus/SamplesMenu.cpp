/*
 * Shows one sample picture at a time and swaps its texture when the selection or the page changes
 * it. The collected flags are static, so CollectSample can be called with no page open, and a page
 * reads them when it sets its picture. The constructor must add the picture before the first
 * UpdateSelection, which addresses it as object 0.
 */
#include "engine/menus/SamplesMenu.h"

#include "engine/menus/HorizontalStep.h"

#include <algorithm>

std::array<int, SamplesMenu::kSampleCount> SamplesMenu::collectedSamples{};

namespace {
const PageObject kPicture{
    "Samples Menu Box", "samples_box_01_BLANK.png", {0.0f, 0.0f, 100.0f}, {0.6084f, 1.4424f, 1.0f}};
} // namespace

SamplesMenu::SamplesMenu() : Menu(MenuList::Samples) {
    objects.Add(kPicture);
    UpdateSelection();
}

bool SamplesMenu::update(float /*dt*/) {
    int next = selected + ReadHorizontalStep();
    // No wrapping: a step right from 3 gives 4, which is clamped back to 3, so the texture is left
    // alone.
    next = std::clamp(next, 0, kSampleCount - 1);
    if (next != selected) {
        selected = next;
        UpdateSelection();
    }
    return true;
}

void SamplesMenu::Destroy() {
    objects.DestroyAll();
}

void SamplesMenu::UpdateSelection() {
    objects.SetTexture(0, SampleTexture(selected, IsCollected(selected)));
}

std::string SamplesMenu::SampleTexture(int index, bool collected) {
    // File numbers start at 1: index 2 gives "samples_box_03". The fixed "0" suits single-digit
    // numbers, which four samples keep to.
    const std::string stem = "samples_box_0" + std::to_string(index + 1);
    return stem + (collected ? ".png" : "_BLANK.png");
}

std::vector<std::string> SamplesMenu::TextureNames() {
    std::vector<std::string> names;
    for (int index = 0; index < kSampleCount; ++index) {
        names.push_back(SampleTexture(index, false));
        names.push_back(SampleTexture(index, true));
    }
    return names;
}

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
