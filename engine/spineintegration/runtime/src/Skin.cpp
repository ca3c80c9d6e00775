// Skins: attachments keyed by slot index and placeholder name.
#include "spine/Skin.h"

#include "Internal.h"
#include "spine/Skeleton.h"

#include <string>
#include <unordered_map>
#include <vector>

using namespace spine_detail;

namespace {

struct SkinEntry {
    int slotIndex;
    std::string name;
    spAttachment* attachment;
};

struct SkinImpl : spSkin {
    std::vector<SkinEntry> entries;                     // in the order they were added
    std::unordered_map<std::string, std::size_t> index; // key: slot index + '\0' + name
};

std::string keyOf(int slotIndex, const char* name) {
    std::string key = std::to_string(slotIndex);
    key.push_back('\0');
    key += name;
    return key;
}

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

void spSkin_addAttachment(spSkin* self, int slotIndex, const char* name, spAttachment* attachment) {
    if (!name) {
        spAttachment_dispose(attachment);
        return;
    }
    SkinImpl* skin = impl(self);
    const std::string key = keyOf(slotIndex, name);
    const auto found = skin->index.find(key);
    if (found != skin->index.end()) {
        SkinEntry& entry = skin->entries[found->second];
        if (entry.attachment != attachment) {
            spAttachment_dispose(entry.attachment);
        }
        entry.attachment = attachment;
        return;
    }
    skin->index.emplace(key, skin->entries.size());
    skin->entries.push_back(SkinEntry{slotIndex, name, attachment});
}

spAttachment* spSkin_getAttachment(const spSkin* self, int slotIndex, const char* name) {
    if (!self || !name) {
        return nullptr;
    }
    const SkinImpl* skin = impl(self);
    const auto found = skin->index.find(keyOf(slotIndex, name));
    return found == skin->index.end() ? nullptr : skin->entries[found->second].attachment;
}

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
        if (slot->attachment == entry.attachment) {
            spAttachment* attachment = spSkin_getAttachment(self, entry.slotIndex, entry.name.c_str());
            if (attachment) {
                spSlot_setAttachment(slot, attachment);
            }
        }
    }
}
