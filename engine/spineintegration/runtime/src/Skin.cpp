// Skins: attachments keyed by slot index and placeholder name.
#include "spine/Skin.h"

#include "Internal.h"
#include "spine/Skeleton.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

using namespace spine_detail;

namespace {

// Stores each attachment in a list that keeps the order of adding, with a hash map from slot index
// and name to the position in that list. Adding and finding go through the map, while disposal,
// name enumeration and skin switching walk the list. The public spSkin is the base of SkinImpl, so
// the functions cast to reach both containers. The skin owns the attachments it is given.
struct SkinEntry {
    int slotIndex;
    std::string name;
    spAttachment* attachment;
};

// Lookups happen every frame (attachment keys): they hash the slot and the name as given, building nothing.
struct KeyView {
    int slotIndex;
    std::string_view name;
};
struct Key {
    int slotIndex;
    std::string name;
};
struct KeyHash {
    using is_transparent = void;
    // Both key forms must hash alike for a lookup by view to find a stored Key, so the Key
    // overload below delegates to this one.
    std::size_t operator()(const KeyView& key) const {
        return std::hash<std::string_view>()(key.name) * 31 + static_cast<std::size_t>(key.slotIndex);
    }
    std::size_t operator()(const Key& key) const { return (*this)(KeyView{key.slotIndex, key.name}); }
};
struct KeyEqual {
    using is_transparent = void;
    static KeyView view(const Key& key) { return {key.slotIndex, key.name}; }
    static KeyView view(const KeyView& key) { return key; }
    template <typename A, typename B> bool operator()(const A& a, const B& b) const {
        const KeyView x = view(a), y = view(b);
        return x.slotIndex == y.slotIndex && x.name == y.name;
    }
};

struct SkinImpl : spSkin {
    std::vector<SkinEntry> entries; // in the order they were added
    // Values are positions in entries. They stay valid because entries are appended or overwritten
    // in place, not removed.
    std::unordered_map<Key, std::size_t, KeyHash, KeyEqual> index;
};

// The cast relies on the skin having come from spSkin_create, which allocates a SkinImpl.
const SkinImpl* impl(const spSkin* self) {
    return static_cast<const SkinImpl*>(self);
}
SkinImpl* impl(spSkin* self) {
    return static_cast<SkinImpl*>(self);
}

} // namespace

spSkin* spSkin_create(const char* name) {
    auto* self = new SkinImpl();
    self->name = copyString(name);
    return self;
}

void spSkin_dispose(spSkin* self) {
    if (!self) {
        return;
    }
    for (SkinEntry& entry : impl(self)->entries) {
        spAttachment_dispose(entry.attachment);
    }
    freeString(self->name);
    delete impl(self);
}

// Takes ownership of the attachment: without a name it is disposed at once, and an existing entry
// for the same slot and name has its old attachment disposed and replaced.
void spSkin_addAttachment(spSkin* self, int slotIndex, const char* name, spAttachment* attachment) {
    if (!name) {
        spAttachment_dispose(attachment);
        return;
    }
    SkinImpl* skin = impl(self);
    const auto found = skin->index.find(KeyView{slotIndex, name});
    if (found != skin->index.end()) {
        SkinEntry& entry = skin->entries[found->second];
        // Adding the same pointer again must not dispose the attachment that stays stored.
        if (entry.attachment != attachment) {
            spAttachment_dispose(entry.attachment);
        }
        entry.attachment = attachment;
        return;
    }
    // The size before push_back is the position the new entry will get, so the map is filled
    // first.
    skin->index.emplace(Key{slotIndex, name}, skin->entries.size());
    skin->entries.push_back(SkinEntry{slotIndex, name, attachment});
}

spAttachment* spSkin_getAttachment(const spSkin* self, int slotIndex, const char* name) {
    if (!self || !name) {
        return nullptr;
    }
    const SkinImpl* skin = impl(self);
    const auto found = skin->index.find(KeyView{slotIndex, name});
    return found == skin->index.end() ? nullptr : skin->entries[found->second].attachment;
}

// Counts matching entries in the order of adding: with slots 2, 5, 2 stored, slot 2 and index 1
// give the third name. Past the last match the result is null.
const char* spSkin_getAttachmentName(const spSkin* self, int slotIndex, int attachmentIndex) {
    int i = 0;
    for (const SkinEntry& entry : impl(self)->entries) {
        if (entry.slotIndex == slotIndex) {
            if (i == attachmentIndex) {
                return entry.name.c_str();
            }
            ++i;
        }
    }
    return nullptr;
}

void spSkin_attachAll(const spSkin* self, spSkeleton* skeleton, const spSkin* oldSkin) {
    for (const SkinEntry& entry : impl(oldSkin)->entries) {
        if (entry.slotIndex < 0 || entry.slotIndex >= skeleton->slotsCount) {
            continue;
        }
        spSlot* slot = skeleton->slots[entry.slotIndex];
        // Slots showing something other than the old skin's attachment are left alone, and so are
        // those for which the new skin has no attachment of that name.
        if (slot->attachment == entry.attachment) {
            spAttachment* attachment = spSkin_getAttachment(self, entry.slotIndex, entry.name.c_str());
            if (attachment) {
                spSlot_setAttachment(slot, attachment);
            }
        }
    }
}
