/*
 * Creates the scene objects a page is drawn with and keeps their pointers in creation order, so
 * pages can address them by index. After DestroyAll the list is empty, and SetTexture with any
 * index does nothing.
 */
#include "engine/menus/PageObjects.h"

#include "engine/assets/AssetLoader.h"
#include "engine/objects/GameObject.h"
#include "engine/sprite/Sprite.h"
#include "engine/transform/UI_Transform.h"
#include "graphics/render/Texture.h"

GameObject* PageObjects::Add(const PageObject& object) {
    auto* created = new GameObject(object.name, nullptr, false);
    created->AddComponent(new UI_Transform(object.position, object.scale, Vector3()), false);
    auto* sprite = new Sprite();
    // The sprite is added even without a texture, so that SetTexture finds one to fill later.
    if (object.texture != nullptr) {
        sprite->SetTexture(AssetLoader::Load<Texture>(object.texture, "Art"));
    }
    created->AddComponent(sprite, false);
    created->shouldSave = false;
    objects.push_back(created);
    return created;
}

void PageObjects::AddAll(std::span<const PageObject> list) {
    for (const PageObject& object : list) {
        Add(object);
    }
}

void PageObjects::SetTexture(std::size_t index, const std::string& texture) {
    GameObject* object = At(index);
    if (object == nullptr) {
        return;
    }
    if (auto* sprite = object->components.GetComponent<Sprite>()) {
        sprite->SetTexture(AssetLoader::Load<Texture>(texture, "Art"));
    }
}

void PageObjects::DestroyAll() {
    for (GameObject* object : objects) {
        GameObject::Destroy(object);
    }
    // The objects live on until the end of the frame, but dropping the pointers now keeps At from
    // handing them out.
    objects.clear();
}

GameObject* PageObjects::At(std::size_t index) const {
    return index < objects.size() ? objects[index] : nullptr;
}
