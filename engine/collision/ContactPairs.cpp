/*
 * Finds the touching pairs of a collider list, either by testing them all or through a broad
 * phase. The broad phase puts widened bounds around each shape, sorts them by left edge and sweeps
 * over them to gather candidates, then sorts the candidates by list index and runs the exact shape
 * test on those with different owners. Colliders whose bounds are not finite skip the sweep and
 * are paired up separately. The working buffers are members refilled on every call, so one
 * BroadPhase must not run two searches at once.
 */
#include "engine/collision/ContactPairs.h"

#include "engine/collision/Collider.h"
#include "engine/collision/ColliderBox.h"
#include "engine/collision/ColliderCircle.h"
#include "engine/collision/ShapeTests.h"

#include <algorithm>
#include <cmath>

namespace {

// The narrow phase works in float; the bounds are widened so that a pair the narrow phase counts as
// touching is never lost to rounding in the bounds.
constexpr float kRelativeMargin = 1.0e-4f;
// Gives bounds near the origin a margin too, where the relative part vanishes.
constexpr float kAbsoluteMargin = 1.0e-3f;

// Two colliders without an owner also compare equal and are skipped.
bool SameOwner(const Collider* a, const Collider* b) {
    return a->gameObject == b->gameObject;
}

} // namespace

// The number of tests grows with the square of the list: 4 colliders make up to 6 pairs, 100 make
// up to 4950.
void FindContactsAllPairs(const std::vector<Collider*>& colliders, std::vector<Contact>& contacts) {
    contacts.clear();
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        for (std::size_t j = i + 1; j < colliders.size(); ++j) {
            if (SameOwner(colliders[i], colliders[j])) {
                continue;
            }
            const auto [hit, pushOut] = colliders[i]->CheckCollision(colliders[j]);
            if (hit) {
                contacts.push_back({i, j, pushOut});
            }
        }
    }
}

void BroadPhase::FindContacts(const std::vector<Collider*>& colliders, std::vector<Contact>& contacts) {
    contacts.clear();
    bounded.clear();
    unbounded.clear();
    candidates.clear();
    centres.assign(colliders.size(), Vector2{});
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        const Collider& collider = *colliders[i];
        Vector2 centre;
        if (!collider.FindCentre(centre)) {
            continue; // never hits anything
        }
        centres[i] = centre;
        Bounds bounds{centre.x, centre.y, centre.x, centre.y, centre, i};
        if (collider.CheckType() == Box) {
            const auto& box = static_cast<const ColliderBox&>(collider);
            for (const Vector2& corner :
                 shape_tests::BoxCorners(centre, box.GetWidth(), box.GetHeight(), box.GetRotation())) {
                bounds.minX = std::min(bounds.minX, corner.x);
                bounds.maxX = std::max(bounds.maxX, corner.x);
                bounds.minY = std::min(bounds.minY, corner.y);
                bounds.maxY = std::max(bounds.maxY, corner.y);
            }
        } else if (collider.CheckType() == Circle) {
            // The magnitude keeps min below max for a negative radius, which would otherwise swap
            // the bounds.
            const float r = std::fabs(static_cast<const ColliderCircle&>(collider).GetRadius());
            bounds = {centre.x - r, centre.y - r, centre.x + r, centre.y + r, centre, i};
        } else {
            continue; // unknown shapes never hit
        }
        // Bounds from 10 to 12 are widened by 0.001 + 0.0001 * 22 = 0.0032 on each side. The
        // relative part follows the coordinates because float rounding grows with them.
        const float marginX =
            kAbsoluteMargin + kRelativeMargin * (std::fabs(bounds.minX) + std::fabs(bounds.maxX));
        const float marginY =
            kAbsoluteMargin + kRelativeMargin * (std::fabs(bounds.minY) + std::fabs(bounds.maxY));
        bounds.minX -= marginX;
        bounds.maxX += marginX;
        bounds.minY -= marginY;
        bounds.maxY += marginY;
        const bool finite = std::isfinite(bounds.minX) && std::isfinite(bounds.maxX) &&
                            std::isfinite(bounds.minY) && std::isfinite(bounds.maxY);
        (finite ? bounded : unbounded).push_back(bounds);
    }

    // NaN bounds were kept out of this list, as they would break the strict ordering that
    // std::sort requires.
    std::sort(bounded.begin(), bounded.end(), [](const Bounds& a, const Bounds& b) {
        return a.minX < b.minX || (a.minX == b.minX && a.index < b.index);
    });
    active.clear();
    for (std::size_t k = 0; k < bounded.size(); ++k) {
        const Bounds& current = bounded[k];
        // Drop the entries that end before this one starts; the rest overlap it in x.
        std::size_t kept = 0;
        // Compacts active in place; kept never runs ahead of the entry being read. With x ranges 0
        // to 4, 1 to 2 and 3 to 5, the third drops the second and is compared in y with the first
        // only.
        for (std::size_t a : active) {
            if (bounded[a].maxX >= current.minX) {
                active[kept++] = a;
            }
        }
        active.resize(kept);
        for (std::size_t a : active) {
            const Bounds& other = bounded[a];
            if (other.maxY >= current.minY && current.maxY >= other.minY) {
                candidates.push_back(
                    {std::min(other.index, current.index), std::max(other.index, current.index)});
            }
        }
        active.push_back(k);
    }
    for (const Bounds& loose : unbounded) {
        for (std::size_t i = 0; i < colliders.size(); ++i) {
            // Pairs of two unbounded colliders are listed once, from the lower index.
            const bool otherLoose = std::any_of(unbounded.begin(), unbounded.end(),
                                                [i](const Bounds& b) { return b.index == i; });
            // Skips the collider itself, those without a centre, and the mirrored half of
            // unbounded pairs: with 2 and 5 unbounded, the pair is added while loose is 2 and
            // skipped while it is 5.
            if (i == loose.index || (otherLoose && i < loose.index) ||
                !colliders[i]->FindCentre(centres[i])) {
                continue;
            }
            candidates.push_back({std::min(i, loose.index), std::max(i, loose.index)});
        }
    }

    // The all-pairs order: by first index, then second.
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.first < b.first || (a.first == b.first && a.second < b.second);
    });
    for (const Candidate& pair : candidates) {
        Collider* first = colliders[pair.first];
        Collider* second = colliders[pair.second];
        if (SameOwner(first, second)) {
            continue;
        }
        const auto [hit, pushOut] =
            Collider::CheckShapes(*first, centres[pair.first], *second, centres[pair.second]);
        if (hit) {
            contacts.push_back({pair.first, pair.second, pushOut});
        }
    }
}
