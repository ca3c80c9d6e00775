#pragma once
// Finding the touching pairs of a collider list. The all-pairs loop is the definition: every pair (i, j)
// with i < j whose colliders have different owners is tested, in order of i, then j. The broad phase finds
// exactly the same contacts in the same order, testing only pairs whose bounds overlap.

#include "graphics/math/Vector2.h"
#include "graphics/math/Vector3.h"

#include <cstddef>
#include <vector>

class Collider;

struct Contact {
    std::size_t first; // index in the list; first < second
    std::size_t second;
    Vector3 pushOut; // moves the first collider's owner out of the second's
};

// Every pair against every other.
void FindContactsAllPairs(const std::vector<Collider*>& colliders, std::vector<Contact>& contacts);

// Sort and sweep over conservative axis-aligned bounds. Keeps its buffers between calls.
class BroadPhase {
public:
    void FindContacts(const std::vector<Collider*>& colliders, std::vector<Contact>& contacts);

private:
    struct Bounds {
        float minX, minY, maxX, maxY;
        Vector2 centre;
        std::size_t index;
    };
    struct Candidate {
        std::size_t first;
        std::size_t second;
    };

    std::vector<Bounds> bounded;   // colliders with finite bounds, sorted by minX for the sweep
    std::vector<Bounds> unbounded; // bounds not finite: tested against every other collider
    std::vector<Vector2> centres;  // by list index
    std::vector<std::size_t> active;
    std::vector<Candidate> candidates;
};
