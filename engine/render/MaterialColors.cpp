#include "engine/render/MaterialColors.h"

#include <cstdint>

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

}  // namespace

void MaterialColors::SetSurfaceResolver(SurfaceResolver resolver) {
    InstalledSurfaces() = std::move(resolver);
}

Surface MaterialColors::SurfaceOf(std::string_view material) {
    const auto& resolve = InstalledSurfaces();
    return resolve ? resolve(material) : Surface::Plain;
}

void MaterialColors::SetResolver(Resolver resolver) { Installed() = std::move(resolver); }

glm::vec4 MaterialColors::Of(std::string_view material) {
    if (const auto& resolve = Installed())
        if (auto c = resolve(material)) return *c;
    return FromName(material);
}

glm::vec4 MaterialColors::FromName(std::string_view material) {
    uint32_t h = 2166136261u;  // FNV-1a: steady across runs and machines
    for (unsigned char ch : material) h = (h ^ ch) * 16777619u;
    auto channel = [&](int shift) {
        return 0.35f + 0.5f * static_cast<float>((h >> shift) & 0xff) / 255.0f;
    };
    return {channel(0), channel(8), channel(16), 1.0f};
}

}  // namespace engine
