#pragma once
// OpenAL sources made on demand up to a capacity and reused: a stopped voice goes back to the pool.

#include <vector>

namespace FMOD::detail {

// The loudest gain a voice plays at (+24 dB, also OpenAL Soft's own mixing limit): volumes are linear
// factors, and their product is heard up to this.
inline constexpr float kMaxGain = 16.0f;

class VoicePool {
public:
    // Forgets every voice without touching OpenAL (the context they lived in is gone or going).
    void Reset(int capacity);
    // A free source, or 0 when every voice is busy and no more can be made.
    unsigned Acquire();
    // Stops the source, detaches its buffer and keeps it for the next Acquire.
    void Release(unsigned source);
    // Deletes every source; the current context must be the one they were made in.
    void DestroyAll();

    int InUse() const { return created - static_cast<int>(free.size()); }
    int Created() const { return created; }

private:
    std::vector<unsigned> free;
    std::vector<unsigned> all;
    int created = 0;
    int capacity = 0;
};

} // namespace FMOD::detail
