// Atlas text through the runtime's atlas reader: any bytes are read or refused, never read outside, and every
// region read belongs to a page.
#include "spine/spine.h"
#include "tools/fuzz/FuzzWorkspace.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // No terminator to lean on: exactly the given bytes.
    const std::vector<char> text(data, data + size);
    spAtlas* atlas = spAtlas_create(text.data(), static_cast<int>(text.size()), "", nullptr);
    for (const spAtlasRegion* region = atlas ? atlas->regions : nullptr; region; region = region->next) {
        if (!region->page) {
            fuzzing::Fail("region " + std::string(region->name ? region->name : "") + " without a page");
        }
    }
    spAtlas_dispose(atlas);
    return 0;
}
