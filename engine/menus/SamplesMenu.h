#pragma once
// The samples page and the process-wide record of which plant samples have been collected. The record
// outlives every page and scene: pick-up scripts write it, the page reads it when it opens.

#include <array>

class SamplesMenu {
public:
    static constexpr int kSampleCount = 4;

    // Marks sample `index` (0 to 3) collected; any other index is ignored.
    static void CollectSample(int index);
    // Whether sample `index` has been collected; false for an index outside 0 to 3.
    static bool IsCollected(int index);
    // Forgets every collected sample. For test fixtures only.
    static void ResetForTesting();

private:
    static std::array<int, kSampleCount> collectedSamples; // 1 once collected
};
