#include "platform/audio/detail/Handles.h"

#include <unordered_map>
#include <utility>

namespace FMOD::detail {
namespace {

struct Table {
    std::unordered_map<Id, std::pair<Kind, void*>> entries;
    Id next = 1; // ids are never reused, so a stale handle never finds a newer object
};

Table& Handles() {
    // Never destroyed: cached assets release their handles during static destruction.
    static Table* table = new Table();
    return *table;
}

} // namespace

Id RegisterHandle(Kind kind, void* object) {
    Table& table = Handles();
    const Id id = table.next++;
    table.entries.emplace(id, std::make_pair(kind, object));
    return id;
}

void UnregisterHandle(Id id) {
    Handles().entries.erase(id);
}

void* FindHandle(Id id, Kind kind) {
    if (id == 0) {
        return nullptr;
    }
    const Table& table = Handles();
    const auto entry = table.entries.find(id);
    if (entry == table.entries.end() || entry->second.first != kind) {
        return nullptr;
    }
    return entry->second.second;
}

} // namespace FMOD::detail
