#pragma once

// One point light for one frame, handed from the light engine to the renderer.
struct Lightinfo {
    float x = 0.0f;         // world units
    float y = 0.0f;         // world units
    float radius = 0.0f;    // in fractions of the drawable's height
    float intensity = 0.0f; // added brightness at the centre, per unit of colour
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
};
