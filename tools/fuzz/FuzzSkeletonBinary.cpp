// Binary skeleton files through the runtime's reader, and every animation of what loads posed (animation
// state, world transforms, world vertices, clipping): any bytes are read or refused with a message, and what
// is read poses without a fault (the sanitizers watch). No atlas: regions keep their own size.
#include "spine/spine.h"
#include "tools/fuzz/FuzzWorkspace.h"
#include "tools/fuzz/SkeletonPosing.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A private copy of exactly the given size, so a read past it is caught.
    const std::vector<unsigned char> bytes(data, data + size);
    spSkeletonBinary* binary = spSkeletonBinary_create(nullptr);
    spSkeletonData* skeleton =
        spSkeletonBinary_readSkeletonData(binary, bytes.data(), static_cast<int>(bytes.size()));
    if (!skeleton && (!binary->error || !*binary->error)) {
        fuzzing::Fail("a refused binary skeleton without a message");
    }
    spSkeletonBinary_dispose(binary);
    if (skeleton) {
        fuzzing::PoseEveryAnimation(skeleton);
        spSkeletonData_dispose(skeleton);
    }
    return 0;
}
