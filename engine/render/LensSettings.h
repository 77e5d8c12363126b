#pragma once

namespace engine {

// The optics a virtual camera hands to the rendering camera.
struct LensSettings {
    float fieldOfView = 40.0f;      // degrees, vertical; perspective lenses
    float orthographicSize = 5.0f;  // metres, half the view's height; orthographic lenses
    float nearClipPlane = 0.3f;     // metres
    float farClipPlane = 500.0f;    // metres
    bool orthographic = false;      // parallel projection
};

}  // namespace engine
