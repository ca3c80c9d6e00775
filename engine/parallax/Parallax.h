#pragma once
// A background layer that drifts while the camera moves: at its own constant rate (units per second, one
// per axis) in the direction the camera currently moves on that axis, and not at all on an axis where the
// camera stands still. Only the sign of the camera's speed counts, never its size or position. A plain
// layer moves its owner's Transform (world units); a wrapping layer slides the texture inside its Sprite
// (texture-coordinate units) and the quad stays put. A layer needs a Sprite on its owner, also when plain.

#include "engine/objects/Component.h"
#include "graphics/math/Vector3.h"

#include <typeindex>

class Parallax : public Component {
public:
    // The x and y rates; not wrapping. The factory builds Parallax(0, 0).
    Parallax(float xRate, float yRate);
    Parallax(const Parallax& other) = default;
    Parallax& operator=(const Parallax&) = delete;
    ~Parallax() override = default;

    // One step of dt seconds by the camera speed of the moment (SetCamSpeed).
    void Update(float dt);

    float GetXRate() const { return xRate; }
    float GetYRate() const { return yRate; }
    bool IsWrapping() const { return wrapping; }
    void SetRates(float x, float y);
    void SetWrapping(bool wraps) { wrapping = wraps; }

    // "XP", "YP" (numbers; missing reads as -1) and "Wrapping" (bool; missing is false). A rate that is not
    // a number would move the layer to nowhere: it is reported and read as 0.
    void Save(Serializer& serializer) override;
    void Load(Deserializer& deserializer) override;
    std::type_index Type() const override;
    static std::type_index GetType();
    // A copy with the same owner, rates and wrapping.
    Component* Clone() const override;

private:
    float xRate = 0.0f;
    float yRate = 0.0f;
    bool wrapping = false;
};

// The camera's current velocity as the layers see it; the following camera sets it whenever it sets its
// own velocity and zero when it goes away. Only x and y are read.
void SetCamSpeed(Vector3 speed);
Vector3 GetCamSpeed();
