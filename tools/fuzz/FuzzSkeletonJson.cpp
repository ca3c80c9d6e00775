// JSON skeleton files through the runtime's reader, and every animation of what loads posed (animation state,
// world transforms, world vertices, clipping): any text is read or refused with a message, and what is read
// poses without a fault (the sanitizers watch). No atlas: regions keep their own size.
#include "spine/spine.h"
#include "tools/fuzz/FuzzWorkspace.h"
#include "tools/fuzz/SkeletonPosing.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    spSkeletonJson* json = spSkeletonJson_create(nullptr);
    spSkeletonData* skeleton = spSkeletonJson_readSkeletonData(json, text.c_str());
    if (!skeleton && (!json->error || !*json->error)) {
        fuzzing::Fail("a refused JSON skeleton without a message");
    }
    spSkeletonJson_dispose(json);
    if (skeleton) {
        fuzzing::PoseEveryAnimation(skeleton);
        spSkeletonData_dispose(skeleton);
    }
    return 0;
}
