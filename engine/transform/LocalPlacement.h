#pragma once
// What Transform and UI_Transform share: the operations on the local values (the setters, the rotation
// steps, the compound and binary operators, the local getters) and the protocol that keeps the caches up
// to date. The derived class keeps all the data itself (in its own field order) and befriends this base;
// every change of a local value marks its caches stale. The base holds no data, so the derived class's
// layout and alignment stay its own.

#include "graphics/math/Matrix4x4.h"
#include "graphics/math/Vector3.h"

#include <cstdint>

namespace detail {

inline Vector3 MultiplyComponents(Vector3 a, Vector3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

// LocalValue is what the local getters return: a copy (Vector3) or a reference (const Vector3&).
template <class Derived, class LocalValue> class LocalPlacement {
public:
    void SetPosition(Vector3 position) {
        Self().localPosition = position;
        MarkStale();
    }
    void SetRotation(Vector3 rotation) {
        Self().localRotation = rotation;
        MarkStale();
    }
    // Sets the rotation about z; x and y are kept.
    void SetRotation(float angle) {
        Self().localRotation.z = angle;
        MarkStale();
    }
    void SetScale(Vector3 scale) {
        Self().localScale = scale;
        MarkStale();
    }
    void SetScale(float scale) { SetScale(Vector3(scale, scale, scale)); }
    // Adds to the rotation about z.
    void RotateBy(float angle) { SetRotation(Self().localRotation.z + angle); }
    void RotateBy(Vector3 delta) { SetRotation(Self().localRotation + delta); }

    // Moves in x and y only; z is kept.
    Derived& operator+=(const Vector3& delta) {
        Self().localPosition.x += delta.x;
        Self().localPosition.y += delta.y;
        MarkStale();
        return Self();
    }
    Derived& operator*=(float factor) { return *this *= Vector3(factor, factor, factor); }
    // Component-wise.
    Derived& operator*=(Vector3 factors) {
        SetScale(MultiplyComponents(Self().localScale, factors));
        return Self();
    }
    // Copies (without owner) with the matching compound operator applied.
    Derived operator+(const Vector3& delta) const {
        Derived result(Self());
        result += delta;
        return result;
    }
    Derived operator*(float factor) const {
        Derived result(Self());
        result *= factor;
        return result;
    }
    Derived operator*(Vector3 factors) const {
        Derived result(Self());
        result *= factors;
        return result;
    }

    LocalValue LocalPosition() const { return Self().localPosition; }
    LocalValue LocalRotation() const { return Self().localRotation; }
    LocalValue LocalScale() const { return Self().localScale; }

protected:
    LocalPlacement() = default;
    LocalPlacement(const LocalPlacement&) = default;
    LocalPlacement& operator=(const LocalPlacement&) = default;
    ~LocalPlacement() = default;

    // The assignment both classes share: the local values only, the owner stays.
    void AssignLocalValues(const Derived& other) {
        Self().localPosition = other.localPosition;
        Self().localRotation = other.localRotation;
        Self().localScale = other.localScale;
        MarkStale();
    }

    // Brings the caches up to date when a local value or the parent's global placement changed since the
    // last refresh: the parent first, then the local matrix (after a local change only), then the global
    // values through Derived::ComposeGlobals(parent), parent being null at the top of a hierarchy.
    void RefreshCache() {
        Derived& self = Self();
        Derived* parent = self.ParentTransform();
        if (parent != nullptr) {
            parent->UpdateCache();
        }
        const std::uint64_t seenParentStamp = parent != nullptr ? parent->cacheStamp : 0;
        if (!self.dirty && seenParentStamp == self.parentStamp) {
            return;
        }
        if (self.dirty) {
            self.localMatrix =
                Matrix4x4::CreateFullTransform(self.localPosition, self.localRotation, self.localScale);
        }
        self.ComposeGlobals(parent);
        self.parentStamp = seenParentStamp;
        self.cacheStamp = NextCacheStamp();
        self.dirty = false;
    }

private:
    // Unique per refresh among the transforms of one kind, never 0.
    static std::uint64_t NextCacheStamp() {
        static std::uint64_t lastCacheStamp = 0;
        return ++lastCacheStamp;
    }

    Derived& Self() { return static_cast<Derived&>(*this); }
    const Derived& Self() const { return static_cast<const Derived&>(*this); }
    void MarkStale() { Self().dirty = true; }
};

} // namespace detail
