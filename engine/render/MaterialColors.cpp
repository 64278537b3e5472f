/*
 * Answers colour and surface queries through two parallel caches, each in front of a replaceable
 * look-up. A query tries its cache, then the installed look-up, then a fallback, and the outcome
 * is stored even when it came from the fallback. Installing a look-up empties only the cache that
 * belongs to it.
 */
#include "engine/render/MaterialColors.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine {

namespace {

MaterialColors::Resolver& Installed() {
    static MaterialColors::Resolver resolver;
    return resolver;
}

MaterialColors::SurfaceResolver& InstalledSurfaces() {
    static MaterialColors::SurfaceResolver resolver;
    return resolver;
}

// What each material name has been found to be, since the window asks for every part of every
// shape in every frame: forgotten whenever a look-up is installed.
struct NameHash {
    using is_transparent = void;
    // Hashing a string_view, together with equal_to<>, lets find() take the caller's view without
    // building a std::string for every query.
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
template <class T>
using ByName = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;

ByName<glm::vec4>& KnownColors() {
    static ByName<glm::vec4> known;
    return known;
}

ByName<Surface>& KnownSurfaces() {
    static ByName<Surface> known;
    return known;
}

template <class T, class Find>
T Remembered(ByName<T>& known, std::string_view material, Find find) {
    if (auto it = known.find(material); it != known.end()) return it->second;
    // Results are returned by value, so a later install that clears the map cannot pull them from
    // under the caller.
    return known.emplace(std::string(material), find()).first->second;
}

}  // namespace

void MaterialColors::SetSurfaceResolver(SurfaceResolver resolver) {
    InstalledSurfaces() = std::move(resolver);
    KnownSurfaces().clear();
}

Surface MaterialColors::SurfaceOf(std::string_view material) {
    return Remembered(KnownSurfaces(), material, [&] {
        const auto& resolve = InstalledSurfaces();
        return resolve ? resolve(material) : Surface::Plain;
    });
}

void MaterialColors::SetResolver(Resolver resolver) {
    Installed() = std::move(resolver);
    KnownColors().clear();
}

glm::vec4 MaterialColors::Of(std::string_view material) {
    return Remembered(KnownColors(), material, [&] {
        // A missing resolver and one that returns nullopt both fall through to the made-up colour.
        if (const auto& resolve = Installed())
            if (auto c = resolve(material)) return *c;
        return FromName(material);
    });
}

glm::vec4 MaterialColors::FromName(std::string_view material) {
    uint32_t h = 2166136261u;  // FNV-1a: steady across runs and machines
    for (unsigned char ch : material) h = (h ^ ch) * 16777619u;
    auto channel = [&](int shift) {
        // Maps one byte of the hash to 0.35 through 0.85: 0 gives 0.35, 51 gives 0.45 and 255
        // gives 0.85.
        return 0.35f + 0.5f * static_cast<float>((h >> shift) & 0xff) / 255.0f;
    };
    return {channel(0), channel(8), channel(16), 1.0f};
}

}  // namespace engine
