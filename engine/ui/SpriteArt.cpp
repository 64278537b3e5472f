/*
 * Keeps one look-up function for the whole program and answers queries through it, or with null
 * while none is installed.
 */
#include "engine/ui/SpriteArt.h"

#include <utility>

namespace engine {

namespace {

SpriteArt::Resolver& Installed() {
    static SpriteArt::Resolver resolver;
    return resolver;
}

}  // namespace

void SpriteArt::SetResolver(Resolver resolver) { Installed() = std::move(resolver); }

const IconDesign* SpriteArt::Of(std::string_view sprite) {
    const auto& resolve = Installed();
    return resolve ? resolve(sprite) : nullptr;
}

}  // namespace engine
