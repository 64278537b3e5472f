#include "content/ClientFigure.h"

#include <cmath>
#include <string>

#include "engine/core/Strings.h"

namespace content {

using engine::MeshPrimitive;
using engine::MeshShape;

MeshShape ClientBodyShape() {
    // Neck, shoulders, arms and hands in skin; the trunk and legs in underwear until dressed.
    // Rounded parts, so that light runs smoothly over the body.
    return MeshShape::Of(MeshPrimitive::RoundedBox, {0.42f, 0.55f, 0.26f}, {0, 1.2f, 0}, 1)
        .Add(MeshPrimitive::Capsule, {0.11f, 0.14f, 0.11f}, {0, 1.5f, 0})
        .Add(MeshPrimitive::Sphere, glm::vec3(0.12f), {-0.27f, 1.4f, 0})
        .Add(MeshPrimitive::Sphere, glm::vec3(0.12f), {0.27f, 1.4f, 0})
        .Add(MeshPrimitive::Cylinder, {0.1f, 0.57f, 0.1f}, {-0.28f, 1.115f, 0})
        .Add(MeshPrimitive::Cylinder, {0.1f, 0.57f, 0.1f}, {0.28f, 1.115f, 0})
        .Add(MeshPrimitive::Cylinder, {0.16f, 0.88f, 0.16f}, {-0.11f, 0.46f, 0}, 1)
        .Add(MeshPrimitive::Cylinder, {0.16f, 0.88f, 0.16f}, {0.11f, 0.46f, 0}, 1)
        .Add(MeshPrimitive::Sphere, {0.09f, 0.11f, 0.07f}, {-0.28f, 0.78f, 0.01f})
        .Add(MeshPrimitive::Sphere, {0.09f, 0.11f, 0.07f}, {0.28f, 0.78f, 0.01f});
}

MeshShape ClientHeadShape(int head) {
    const glm::vec3 skulls[kClientHeads] = {
        {0.24f, 0.28f, 0.26f}, {0.22f, 0.32f, 0.25f}, {0.27f, 0.27f, 0.27f}};
    const glm::vec3 skull = skulls[head < 0 || head >= kClientHeads ? 0 : head];
    const float face = skull.z * 0.5f;  // how far the face stands in front
    const float side = skull.x * 0.5f;
    MeshShape look = MeshShape::Of(MeshPrimitive::Sphere, skull);
    for (float x : {-0.05f, 0.05f}) {
        look.Add(MeshPrimitive::Sphere, {0.055f, 0.05f, 0.03f}, {x, 0.03f, face - 0.012f}, 2);
        look.Add(MeshPrimitive::Sphere, glm::vec3(0.028f), {x, 0.03f, face + 0.002f}, 1);
        look.Add(MeshPrimitive::Sphere, {0.035f, 0.06f, 0.04f}, {x * side / 0.05f, 0.01f, 0});
    }
    look.Add(MeshPrimitive::Sphere, {0.04f, 0.05f, 0.045f}, {0, -0.005f, face + 0.005f});
    // Last, the features the client's expression moves: the brows, then the mouth in two
    // halves that tip up into a smile or down. Plain boxes: a bevel on a part a centimetre and a
    // half thick is finer than a pixel wherever the face is seen from.
    for (float x : {-0.05f, 0.05f})
        look.Add(MeshPrimitive::Box, {0.055f, 0.014f, 0.02f}, {x, 0.075f, face - 0.004f}, 3);
    for (float x : {-0.0145f, 0.0145f})
        look.Add(MeshPrimitive::Box, {0.036f, 0.016f, 0.02f}, {x, -0.065f, face - 0.012f}, 3);
    return look;
}

MeshShape BeardShape(std::string_view model) {
    const std::string name = engine::Lower(std::string(model));
    // Over the lip, in two halves drooping a little to the corners of the mouth.
    MeshShape moustache;
    for (float x : {-0.02f, 0.02f}) {
        moustache.Add(MeshPrimitive::RoundedBox, {0.042f, 0.018f, 0.025f}, {x, -0.044f, 0.125f});
        moustache.parts.back().roll = x > 0 ? -10.0f : 10.0f;
    }
    if (name == "moustache") return moustache;
    MeshShape beard;
    if (name.ends_with("full")) {  // round the jaw and the chin, the mouth left clear
        beard = MeshShape::Of(MeshPrimitive::Sphere, {0.22f, 0.16f, 0.2f}, {0, -0.09f, 0.015f});
    } else if (name.ends_with("goatee")) {  // a tuft on the chin
        beard =
            MeshShape::Of(MeshPrimitive::RoundedBox, {0.045f, 0.05f, 0.03f}, {0, -0.112f, 0.095f});
    } else {  // stubble: a shadow along the jaw and round the chin
        return MeshShape::Of(MeshPrimitive::Sphere, {0.232f, 0.12f, 0.2f}, {0, -0.09f, 0.008f});
    }
    beard.parts.insert(beard.parts.end(), moustache.parts.begin(), moustache.parts.end());
    return beard;
}

MeshShape GuardHandShape() {
    MeshShape hand =
        MeshShape::Of(MeshPrimitive::RoundedBox, {0.085f, 0.035f, 0.1f}, {0, -0.01f, 0});
    for (int i = 0; i < 4; ++i) {  // the little finger the shortest
        const float length = i == 0 ? 0.055f : 0.07f;
        hand.Add(MeshPrimitive::RoundedBox, {0.019f, 0.02f, length},
                 {0.03f - 0.02f * static_cast<float>(i), -0.012f, 0.05f + length / 2});
    }
    return hand.Add(MeshPrimitive::RoundedBox, {0.022f, 0.022f, 0.06f}, {-0.05f, -0.018f, 0.03f})
        .Add(MeshPrimitive::RoundedBox, {0.065f, 0.04f, 0.06f}, {0, -0.012f, -0.07f})
        .Add(MeshPrimitive::RoundedBox, {0.095f, 0.07f, 0.14f}, {0, -0.012f, -0.16f}, 1);
}

MeshShape CrownShape() {
    constexpr float kRadius = 0.13f;
    MeshShape crown = MeshShape::Of(MeshPrimitive::Cylinder, {0.26f, 0.09f, 0.26f});
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * 3.14159265f / 3.0f;
        const glm::vec3 rim{kRadius * std::sin(a), 0, kRadius * std::cos(a)};
        // A square standing on its corner, half of it above the band: a point.
        crown.Add(MeshPrimitive::Box, {0.07f, 0.07f, 0.02f}, rim + glm::vec3(0, 0.045f, 0));
        crown.parts.back().roll = 45;
        crown.Add(MeshPrimitive::Box, glm::vec3(0.026f), rim * 1.02f + glm::vec3(0, 0.095f, 0), 1);
    }
    return crown;
}

}  // namespace content
