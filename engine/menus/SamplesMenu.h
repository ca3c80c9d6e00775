#pragma once
// The samples page: one picture per plant sample, turned with left and right (no wrapping), filled once
// the sample is collected and blank before. The record of collected samples is process-wide: it outlives
// every page and scene; pick-up scripts write it, the page reads it.

#include "engine/menus/Menu.h"
#include "engine/menus/PageObjects.h"

#include <array>
#include <string>
#include <vector>

class SamplesMenu : public Menu {
public:
    static constexpr int kSampleCount = 4;

    SamplesMenu();
    bool update(float dt) override;
    void Destroy() override;
    // Shows the selected sample's picture.
    void UpdateSelection();

    int Selected() const { return selected; }
    const PageObjects& Objects() const { return objects; }
    static std::vector<std::string> TextureNames();
    // "samples_box_01.png" for sample 0 collected, "samples_box_01_BLANK.png" before.
    static std::string SampleTexture(int index, bool collected);

    // Marks sample `index` (0 to 3) collected; any other index is ignored.
    static void CollectSample(int index);
    // Whether sample `index` has been collected; false for an index outside 0 to 3.
    static bool IsCollected(int index);
    // Forgets every collected sample. For test fixtures only.
    static void ResetForTesting();

private:
    static std::array<int, kSampleCount> collectedSamples; // 1 once collected

    PageObjects objects;
    int selected = 0;
};
