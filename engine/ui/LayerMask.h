#pragma once

#include <initializer_list>
#include <string>

namespace engine {

// Names of the object layers (GameObject::layer, 0 to 31).
class LayerMask {
public:
    static constexpr int kDefaultLayer = 0;
    static constexpr int kUILayer = 5;  // "UI": the layer every widget is created on

    // The layer of a built-in name ("Default", "TransparentFX", "Ignore Raycast", "Water", "UI"), or -1.
    static int NameToLayer(const std::string& name);
    // The built-in name of a layer, or an empty string.
    static std::string LayerToName(int layer);
    // A bit mask with one bit per named layer; unknown names add nothing.
    static int GetMask(std::initializer_list<const char*> names);
};

}  // namespace engine
