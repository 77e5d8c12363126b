/*
 * Keeps sprites and texts in two tables keyed by normalized path and hands them out as shared
 * pointers to const. Registration and look-up both pass the path through NormalizePath, so
 * different spellings of one path meet at the same entry. The two tables are separate, so a sprite
 * and a text may share a path.
 */
#include "engine/ui/Resources.h"

#include <map>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct Registry {
    std::map<std::string, std::shared_ptr<Sprite>> sprites;  // ordered by path: LoadAll order
    std::map<std::string, std::shared_ptr<TextAsset>> texts;
    int nextSpriteId = 1;
};

// Built on the first call, so registering from another file's static initializer works too.
Registry& R() {
    static Registry registry;
    return registry;
}

std::string LastPart(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The '/' test keeps "Sprites/Emojis/x" out of "Sprites/Emoji". The strict size test makes that
// index valid and means an item whose path equals the folder is not in it.
bool InFolder(const std::string& path, const std::string& folder) {
    if (folder.empty()) return true;
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

template <class T>
std::shared_ptr<const T> Find(const std::map<std::string, std::shared_ptr<T>>& table, std::string_view path,
                              const char* kind) {
    std::string key = Resources::NormalizePath(path);
    auto it = table.find(key);
    if (it != table.end()) return it->second;
    Log::Warning(std::string("Resources: no ") + kind + " at \"" + key + "\"");
    return nullptr;
}

template <class T>
std::vector<std::shared_ptr<const T>> All(const std::map<std::string, std::shared_ptr<T>>& table,
                                          std::string_view folder) {
    std::string key = Resources::NormalizePath(folder);
    std::vector<std::shared_ptr<const T>> found;
    for (const auto& [path, item] : table)
        if (InFolder(path, key)) found.push_back(item);
    return found;
}

}  // namespace

std::string Resources::NormalizePath(std::string_view path) {
    std::string out;
    out.reserve(path.size());
    for (char c : path) {
        if (c == '\\') c = '/';
        // Dropping a slash at the start or after another slash turns "\a//b" into "a/b"; the loop
        // further down removes those at the end.
        if (c == '/' && (out.empty() || out.back() == '/')) continue;
        out.push_back(c);
    }
    while (!out.empty() && out.back() == '/') out.pop_back();
    return out;
}

std::shared_ptr<const Sprite> Resources::AddSprite(std::string_view path, Sprite sprite) {
    Registry& r = R();
    std::string key = NormalizePath(path);
    if (r.sprites.count(key)) Log::Warning("Resources: replacing the sprite at \"" + key + "\"");
    // A replacement gets a new id as well, so it can be told from the sprite it replaces, which
    // lives on while someone holds it.
    sprite.id = r.nextSpriteId++;
    sprite.path = key;
    sprite.name = LastPart(key);
    auto shared = std::make_shared<Sprite>(std::move(sprite));
    r.sprites[key] = shared;
    return shared;
}

std::shared_ptr<const TextAsset> Resources::AddText(std::string_view path, std::string text) {
    Registry& r = R();
    std::string key = NormalizePath(path);
    if (r.texts.count(key)) Log::Warning("Resources: replacing the text at \"" + key + "\"");
    auto shared = std::make_shared<TextAsset>(TextAsset{LastPart(key), key, std::move(text)});
    r.texts[key] = shared;
    return shared;
}

template <>
std::shared_ptr<const Sprite> Resources::Load<Sprite>(std::string_view path) {
    return Find(R().sprites, path, "sprite");
}

template <>
std::shared_ptr<const TextAsset> Resources::Load<TextAsset>(std::string_view path) {
    return Find(R().texts, path, "text");
}

template <>
std::vector<std::shared_ptr<const Sprite>> Resources::LoadAll<Sprite>(std::string_view folder) {
    return All(R().sprites, folder);
}

template <>
std::vector<std::shared_ptr<const TextAsset>> Resources::LoadAll<TextAsset>(std::string_view folder) {
    return All(R().texts, folder);
}

bool Resources::Exists(std::string_view path) {
    std::string key = NormalizePath(path);
    return R().sprites.count(key) > 0 || R().texts.count(key) > 0;
}

// Assigning a fresh registry also restarts sprite ids at 1.
void Resources::Clear() { R() = Registry{}; }

}  // namespace engine
