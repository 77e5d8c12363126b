#pragma once

#include <string>

namespace engine {

// A text resource, such as the store's product catalogue in JSON.
struct TextAsset {
    std::string name;  // last part of the path
    std::string path;
    std::string text;
};

}  // namespace engine
