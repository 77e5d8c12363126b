#pragma once

#include <map>
#include <memory>
#include <string>

namespace engine {

// What a widget is drawn with: a shader name and named integer and float settings. Copies are
// cheap; the game makes a copy to change a setting for some widgets only.
class Material {
public:
    // Settings the frontend understands on UI materials.
    static constexpr const char* kZTestMode = "_ZTestMode";      // CompareFunction; 8 = always (draw on top)
    static constexpr const char* kStencilComp = "_StencilComp";  // CompareFunction; 6 = not equal (cut-out)

    explicit Material(std::string materialName, std::string shaderName = "UI/Default")
        : name(std::move(materialName)), shader(std::move(shaderName)) {}

    std::string name;
    std::string shader;

    void SetInt(const std::string& property, int value) { ints_[property] = value; }
    int GetInt(const std::string& property, int fallback = 0) const {
        auto it = ints_.find(property);
        return it == ints_.end() ? fallback : it->second;
    }
    void SetFloat(const std::string& property, float value) { floats_[property] = value; }
    float GetFloat(const std::string& property, float fallback = 0.0f) const {
        auto it = floats_.find(property);
        return it == floats_.end() ? fallback : it->second;
    }
    bool HasProperty(const std::string& property) const { return ints_.count(property) || floats_.count(property); }

    // The material every widget uses unless given its own: depth test "less or equal" (4),
    // stencil "always" (8).
    static std::shared_ptr<const Material> DefaultUi();

private:
    std::map<std::string, int> ints_;
    std::map<std::string, float> floats_;
};

}  // namespace engine
