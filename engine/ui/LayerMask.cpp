/*
 * Translates between layer numbers and built-in names by searching one fixed table.
 */
#include "engine/ui/LayerMask.h"

#include <array>

namespace engine {

namespace {
// The index of a name is its layer number, so order matters; slots past the six listed are null.
constexpr std::array<const char*, 32> kNames = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
}

int LayerMask::NameToLayer(const std::string& name) {
    if (name.empty()) return -1;
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] && name == kNames[i]) return static_cast<int>(i);
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= static_cast<int>(kNames.size()) || !kNames[static_cast<std::size_t>(layer)]) return {};
    return kNames[static_cast<std::size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<const char*> names) {
    int mask = 0;
    for (const char* n : names) {
        int layer = n ? NameToLayer(n) : -1;
        // Layers 0 and 5 give 1 | 32 = 33.
        if (layer >= 0) mask |= 1 << layer;
    }
    return mask;
}

}  // namespace engine
