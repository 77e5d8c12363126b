#include "engine/platform/Locale.h"

#include <array>

namespace engine {
namespace {

const std::array<CultureInfo, 1>& Cultures() {
    static const std::array<CultureInfo, 1> cultures{CultureInfo{}};
    return cultures;
}

const CultureInfo*& CurrentCulture() {
    static const CultureInfo* current = &Cultures()[0];
    return current;
}

}  // namespace

const CultureInfo& Locale::Current() { return *CurrentCulture(); }

const CultureInfo* Locale::Find(std::string_view cultureName) {
    for (const CultureInfo& culture : Cultures())
        if (culture.name == cultureName) return &culture;
    return nullptr;
}

bool Locale::SetCurrent(std::string_view cultureName) {
    const CultureInfo* found = Find(cultureName);
    if (!found) return false;
    CurrentCulture() = found;
    return true;
}

}  // namespace engine
