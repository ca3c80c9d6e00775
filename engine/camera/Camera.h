#pragma once
// Marks the object whose transform is the view: the owner's global position and rotation and the camera's
// scale (the width of the visible world in world units) make the frame's world-to-camera transform. The
// vertical extent follows the window's shape every frame.

#include "engine/objects/Component.h"

#include <typeindex>

class Camera : public Component {
public:
    // Scale and vertical scale 0.
    Camera();
    // Scales only; no owner.
    Camera(const Camera& other);
    Camera& operator=(const Camera&) = delete;
    ~Camera() override = default;

    // Keys "Scale", "ScaleY".
    void Save(Serializer& serializer) override;
    void Load(Deserializer& deserializer) override;
    std::type_index Type() const override;
    static std::type_index GetType();
    Component* Clone() const override;
    // Once per rendered frame while this camera gives the view; aspect is window height / width.
    virtual void Update(float aspect);

    float getScale() const { return scale; }
    void setScale(float width) { scale = width; }
    float getScaleY() const { return scaleY; }
    void setScaleY(float height) { scaleY = height; }

protected:
    float scale = 0.0f;  // world units across the view
    float scaleY = 0.0f; // world units up the view: scale x aspect
};
