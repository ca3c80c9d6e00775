#pragma once
// The scene objects of one page: each a top-level object with a screen-space UI_Transform and a Sprite
// whose texture comes from "Art", never written into a scene file. Objects are listed in creation order.

#include "graphics/math/Vector3.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

class GameObject;

struct PageObject {
    const char* name;
    const char* texture; // file in "Art"; null: no texture yet
    Vector3 position;    // screen space; z orders the drawing
    Vector3 scale;
};

class PageObjects {
public:
    // Creates the object at once; it is drawn from the next render.
    GameObject* Add(const PageObject& object);
    // Adds each in order.
    void AddAll(std::span<const PageObject> list);
    // Gives object `index` a texture from "Art"; nothing for an index past the objects.
    void SetTexture(std::size_t index, const std::string& texture);
    // Destroys every object (they are freed at the end of the frame). A second call does nothing.
    void DestroyAll();

    std::size_t Count() const { return objects.size(); }
    // Null past the objects or once destroyed.
    GameObject* At(std::size_t index) const;

private:
    std::vector<GameObject*> objects; // not owned: they belong to the scene
};
