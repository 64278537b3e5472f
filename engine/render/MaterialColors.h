// The colour each material name stands for. Materials are names in the scenes; the game's
// designer data says what colour each one is, and the window front end asks here when it
// draws. A name nobody has given a colour gets a steady colour of its own made from the name,
// so two different unknown materials still look different.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string_view>

namespace engine {

// What a material's surface is like, for the window to give it a texture of its kind: tiles
// with grout, planks with grain, brushed and shiny metal, bricks, rough plaster or concrete,
// glass, woven cloth, grass, water, skin. Plain is one even colour.
enum class Surface { Plain, Tiles, Wood, Metal, Brick, Plaster, Glass, Cloth, Grass, Water, Skin };

class MaterialColors {
  public:
    using Resolver = std::function<std::optional<glm::vec4>(std::string_view material)>;
    using SurfaceResolver = std::function<Surface(std::string_view material)>;

    // Installs the designer data's look-up (empty: every name gets its made-up colour). Its
    // answer for a name is remembered until the next install, so it must always give the same.
    static void SetResolver(Resolver resolver);
    static glm::vec4 Of(std::string_view material);
    // The colour made from the name alone: mid-bright and opaque.
    static glm::vec4 FromName(std::string_view material);
    // Installs the designer data's surfaces (empty: every material is plain).
    static void SetSurfaceResolver(SurfaceResolver resolver);
    static Surface SurfaceOf(std::string_view material);
};

}  // namespace engine
