#pragma once
// Handles are ids into one process-wide table, so a handle whose object is gone answers InvalidHandle
// instead of touching freed memory. Main thread only.

#include <cstdint>

namespace FMOD::detail {

using Id = std::uint64_t;

enum class Kind { System, Bank, Description, Instance, Vca };

Id RegisterHandle(Kind kind, void* object);
void UnregisterHandle(Id id);
// The object of that kind, or null.
void* FindHandle(Id id, Kind kind);

template <typename T> T* Find(Id id, Kind kind) {
    return static_cast<T*>(FindHandle(id, kind));
}

// Reads and makes the ids inside the public handle classes.
struct Access {
    template <typename H> static Id IdOf(const H& handle) { return handle.id; }
    template <typename H> static H Make(Id id) {
        H handle;
        handle.id = id;
        return handle;
    }
};

} // namespace FMOD::detail
