#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Sprite.h"
#include "engine/ui/TextAsset.h"

namespace engine {

// The built-in resources, found by path ("Sprites/Emoji/happy", "IAPProductCatalog"). The game
// registers its generated sprites and texts at start-up; widgets then load them by path.
// Paths use '/', without extension; leading, trailing and doubled slashes and '\' are tolerated.
// Loaded resources are shared: a widget keeps its sprite even if the registry is cleared.
class Resources {
public:
    // Registers (or replaces, with a warning) the sprite at `path`; id, name and path are set here.
    static std::shared_ptr<const Sprite> AddSprite(std::string_view path, Sprite sprite);
    static std::shared_ptr<const TextAsset> AddText(std::string_view path, std::string text);

    // The resource at `path`, or null with a warning when there is none.
    template <class T>
    static std::shared_ptr<const T> Load(std::string_view path);
    // Every resource of the type at `folder` or below it, ordered by path; "" lists all.
    template <class T>
    static std::vector<std::shared_ptr<const T>> LoadAll(std::string_view folder);

    static bool Exists(std::string_view path);
    // Forgets every registration (tests, a restart of the game's registrations).
    static void Clear();

    // "a//b/" -> "a/b"; the key every look-up uses.
    static std::string NormalizePath(std::string_view path);
};

template <>
std::shared_ptr<const Sprite> Resources::Load<Sprite>(std::string_view path);
template <>
std::shared_ptr<const TextAsset> Resources::Load<TextAsset>(std::string_view path);
template <>
std::vector<std::shared_ptr<const Sprite>> Resources::LoadAll<Sprite>(std::string_view folder);
template <>
std::vector<std::shared_ptr<const TextAsset>> Resources::LoadAll<TextAsset>(std::string_view folder);

}  // namespace engine
