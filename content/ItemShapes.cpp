#include "content/ItemShapes.h"

#include <algorithm>
#include <utility>

#include "content/SceneBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace content {

namespace {

using engine::MeshPrimitive;
using ItemType = gameplay::StaticVariables::ItemType;

constexpr int kDetail = 1;  // the slot of an item's first detail material
// Rounded boxes thinner than this, and spheres smaller, are drawn as plain boxes.
constexpr float kThinnest = 0.035f;

// A look being put together, part by part, in its anchor's frame.
struct Parts {
    // Points are given in the frame of the body part the item sits on; `origin` is where the
    // item's anchor sits in it.
    glm::vec3 origin{0.0f};
    ItemLook look{};

    Parts& Add(MeshPrimitive kind, glm::vec3 size, glm::vec3 at, int slot = 0, float roll = 0) {
        // Bevels on a part this thin, and the roundness of a bead this small, are too fine to
        // see; a plain box is drawn many times faster.
        if ((kind == MeshPrimitive::RoundedBox && std::min({size.x, size.y, size.z}) < kThinnest) ||
            (kind == MeshPrimitive::Sphere && std::max({size.x, size.y, size.z}) < kThinnest))
            kind = MeshPrimitive::Box;
        look.shape.parts.push_back({kind, size, at - origin, slot, roll});
        return *this;
    }
    // Both sides' copies of a part at `at`, the left one mirrored (and its roll turned back).
    Parts& Pair(MeshPrimitive kind, glm::vec3 size, glm::vec3 at, int slot = 0, float roll = 0) {
        Add(kind, size, {-at.x, at.y, at.z}, slot, -roll);
        return Add(kind, size, at, slot, roll);
    }
    Parts& Details(std::vector<std::string> materials) {
        look.details = std::move(materials);
        return *this;
    }
};

// Whether the model's name has `word` among its words ("Hair_Bun" has "bun").
bool Has(std::string_view model, std::string_view word) {
    const std::string name = Lower(std::string(model));
    for (size_t start = 0; start <= name.size();) {
        const size_t end = std::min(name.find('_', start), name.size());
        if (std::string_view(name).substr(start, end - start) == word) return true;
        start = end + 1;
    }
    return false;
}

constexpr auto kBox = MeshPrimitive::RoundedBox;
constexpr auto kBall = MeshPrimitive::Sphere;
constexpr auto kDisc = MeshPrimitive::Cylinder;

// ---------------------------------------------------------------- on the head
// Points on the head are in the head's frame, its skull centred on the origin (about 0.24
// across, 0.28 high and 0.26 deep), the face forward (+Z), the eyes 0.03 up, the brows 0.075.

Parts Hat(std::string_view model, glm::vec3 anchor = {0, 0.22f, 0});

// Hair hugs the top and back of the skull and leaves the forehead's lower half bare.
Parts Hair(std::string_view model) {
    Parts p{.origin = {0, 0.12f, -0.02f}};
    if (Has(model, "cap")) return Hat(model, p.origin);  // the guard's cap, worn for his hair
    // Over the tallest of the three heads too: its crown stands 0.16 up.
    const auto cap = [&](glm::vec3 size) {
        p.Add(kBall, size + glm::vec3(0, 0.025f, 0), {0, 0.0725f, -0.035f});
    };
    if (Has(model, "curly")) {
        cap({0.27f, 0.2f, 0.28f});
        for (const glm::vec3 at : {glm::vec3{0, 0.15f, 0.06f}, glm::vec3{0, 0.17f, -0.04f}})
            p.Add(kBall, glm::vec3(0.09f), at);
        p.Pair(kBall, glm::vec3(0.09f), {0.07f, 0.14f, 0.01f});
    } else if (Has(model, "slick")) {
        cap({0.262f, 0.19f, 0.275f});
        p.Add(kBox, {0.17f, 0.06f, 0.21f}, {0, 0.15f, 0});
    } else if (Has(model, "mohawk")) {
        // Shaved sides, dark with stubble; the crest in the hair's colour.
        p.Add(kBall, {0.255f, 0.22f, 0.265f}, {0, 0.065f, -0.03f}, kDetail);
        p.Add(kBox, {0.045f, 0.12f, 0.29f}, {0, 0.17f, -0.02f});
        p.Details({"hair_stubble"});
    } else if (Has(model, "ponytail") || Has(model, "tail")) {
        cap({0.265f, 0.19f, 0.275f});
        p.Add(kBall, glm::vec3(0.06f), {0, 0.05f, -0.165f});
        p.Add(kBall, {0.075f, 0.28f, 0.075f}, {0, -0.08f, -0.175f});
    } else if (Has(model, "long")) {
        cap({0.27f, 0.2f, 0.28f});
        p.Add(kBox, {0.25f, 0.36f, 0.07f}, {0, -0.08f, -0.1f});
        p.Pair(kBall, {0.05f, 0.26f, 0.06f}, {0.118f, -0.05f, -0.01f});
    } else if (Has(model, "bob")) {
        cap({0.275f, 0.2f, 0.285f});
        p.Add(kBall, {0.29f, 0.2f, 0.27f}, {0, -0.02f, -0.04f});
    } else if (Has(model, "bun")) {
        cap({0.265f, 0.19f, 0.275f});
        p.Add(kBall, glm::vec3(0.12f), {0, 0.15f, -0.11f});
    } else if (Has(model, "braids")) {
        cap({0.27f, 0.2f, 0.28f});
        p.Pair(kBall, {0.06f, 0.32f, 0.06f}, {0.09f, -0.15f, -0.1f});
        p.Pair(kBall, glm::vec3(0.045f), {0.09f, -0.31f, -0.1f});
    } else if (Has(model, "pixie")) {
        cap({0.262f, 0.19f, 0.272f});
        p.Add(kBox, {0.17f, 0.045f, 0.06f}, {0.02f, 0.105f, 0.085f}, 0, -12);
    } else {  // a crew cut, cropped short all round
        cap({0.262f, 0.19f, 0.272f});
    }
    return p;
}

// Hats with a brim round them and a band round the crown, by the word in their name.
struct BrimmedHat {
    const char* word;
    glm::vec3 brim, brimAt;
    MeshPrimitive crown;
    glm::vec3 crownSize, crownAt;
    glm::vec3 band, bandAt;
    const char* bandMaterial;
};
constexpr BrimmedHat kBrimmedHats[] = {
    {"cowboy",
     {0.46f, 0.02f, 0.42f},
     {0, 0.12f, 0},
     kBox,
     {0.22f, 0.13f, 0.26f},
     {0, 0.19f, 0},
     {0.235f, 0.03f, 0.275f},
     {0, 0.145f, 0},
     "hat_band_brown"},
    {"sun",
     {0.56f, 0.015f, 0.56f},
     {0, 0.115f, 0},
     kBall,
     {0.27f, 0.16f, 0.28f},
     {0, 0.15f, 0},
     {0.275f, 0.035f, 0.285f},
     {0, 0.13f, 0},
     "hat_band_black"},
    {"cloche",
     {0.34f, 0.02f, 0.35f},
     {0, 0.088f, 0},
     kBall,
     {0.29f, 0.24f, 0.3f},
     {0, 0.12f, -0.01f},
     {0.295f, 0.03f, 0.305f},
     {0, 0.112f, -0.01f},
     "hat_band_black"},
};

Parts Hat(std::string_view model, glm::vec3 anchor) {
    Parts p{.origin = anchor};
    for (const BrimmedHat& h : kBrimmedHats)
        if (Has(model, h.word)) {
            p.Add(kDisc, h.brim, h.brimAt);
            p.Add(h.crown, h.crownSize, h.crownAt);
            p.Add(kDisc, h.band, h.bandAt, kDetail);
            return p.Details({h.bandMaterial});
        }
    if (Has(model, "beanie")) {
        p.Add(kBall, {0.28f, 0.22f, 0.29f}, {0, 0.13f, -0.01f});
        p.Add(kDisc, {0.29f, 0.055f, 0.3f}, {0, 0.105f, -0.01f});
        p.Add(kBall, glm::vec3(0.08f), {0, 0.25f, -0.01f});
    } else if (Has(model, "helmet")) {
        p.Add(kBall, {0.3f, 0.21f, 0.34f}, {0, 0.12f, -0.02f});
        for (float x : {-0.07f, 0.0f, 0.07f})
            p.Add(kBox, {0.035f, 0.03f, 0.24f}, {x, 0.215f, -0.02f}, kDetail);
        p.Details({"helmet_vent_black"});
    } else if (Has(model, "beret")) {
        p.Add(kBall, {0.32f, 0.085f, 0.3f}, {0.02f, 0.165f, -0.01f}, 0, -8);
        p.Add(kBall, glm::vec3(0.025f), {0.02f, 0.21f, -0.01f});
    } else {  // a cap: the band round the head, the crown over it, the brim in front
        p.Add(kDisc, {0.275f, 0.06f, 0.285f}, {0, 0.11f, 0});
        p.Add(kBall, {0.275f, 0.13f, 0.285f}, {0, 0.135f, -0.005f});
        p.Add(kBox, {0.2f, 0.018f, 0.13f}, {0, 0.092f, 0.19f});
        p.Add(kBall, glm::vec3(0.025f), {0, 0.2f, 0});
    }
    return p;
}

// Frames sit just in front of the eyes (0.05 either side of the nose); rims leave the eyes
// to be seen through them, tinted lenses hide them.
Parts Glasses(std::string_view model) {
    Parts p{.origin = {0, 0.05f, 0.1f}};
    constexpr float kFront = 0.16f, kEyes = 0.03f;
    const auto temples = [&](int slot) {
        p.Pair(kBox, {0.008f, 0.01f, 0.15f}, {0.125f, kEyes + 0.02f, kFront - 0.08f}, slot);
    };
    if (Has(model, "sunglasses")) {  // tinted drops, worn a little high, under a double bridge
        p.Pair(kBall, {0.065f, 0.046f, 0.012f}, {0.052f, kEyes + 0.012f, kFront});
        p.Add(kBox, {0.16f, 0.008f, 0.008f}, {0, kEyes + 0.025f, kFront + 0.002f}, kDetail);
        temples(kDetail);
        p.Details({"frame_gold"});
    } else if (Has(model, "goggles")) {  // one wide lens, the strap round the head
        p.Add(kBox, {0.22f, 0.075f, 0.035f}, {0, kEyes, kFront - 0.01f});
        p.Add(kDisc, {0.275f, 0.03f, 0.29f}, {0, kEyes, -0.01f}, kDetail);
        p.Details({"strap_black"});
    } else {  // a bar over both eyes out to the temples, a rim under each, round or straight
        const bool round = Has(model, "round");
        p.Add(kBox, {0.25f, 0.01f, 0.01f}, {0, kEyes + 0.02f, kFront});
        p.Pair(round ? kBall : kBox,
               round ? glm::vec3{0.055f, 0.014f, 0.01f} : glm::vec3{0.06f, 0.01f, 0.01f},
               {0.05f, kEyes - 0.018f, kFront});
        temples(0);
    }
    return p;
}

Parts Mask(std::string_view model) {
    Parts p{.origin = {0, -0.03f, 0.11f}};
    if (Has(model, "carnival")) {  // over the eyes, dark where they look out, a plume
        p.Add(kBox, {0.23f, 0.065f, 0.025f}, {0, 0.03f, 0.15f});
        p.Pair(kBall, {0.045f, 0.028f, 0.01f}, {0.05f, 0.03f, 0.163f}, kDetail);
        p.Add(kBox, {0.02f, 0.1f, 0.01f}, {0.1f, 0.09f, 0.145f}, 0, -20);
        p.Details({"mask_eyes_black"});
    } else {  // over the nose and the mouth, on loops to the ears
        p.Add(kBall, {0.21f, 0.12f, 0.16f}, {0, -0.055f, 0.095f});
        p.Pair(kBox, {0.008f, 0.01f, 0.12f}, {0.115f, -0.03f, 0.06f}, kDetail);
        p.Details({"mask_loop_white"});
    }
    return p;
}

// A band over the head from ear to ear, in three pieces, and a cup with its cushion on each ear.
Parts Headphones(std::string_view model) {
    Parts p{.origin = {0, 0.1f, 0}};
    const float cup = Has(model, "dj") ? 0.1f : 0.085f;
    p.Add(kBox, {0.12f, 0.02f, 0.035f}, {0, 0.18f, 0});
    p.Pair(kBox, {0.185f, 0.02f, 0.035f}, {0.105f, 0.1f, 0}, 0, -61);
    p.Pair(kDisc, {cup, 0.045f, cup}, {0.15f, 0, 0}, 0, 90);
    p.Pair(kDisc, {cup * 0.8f, 0.02f, cup * 0.8f}, {0.125f, 0, 0}, kDetail, 90);
    p.Details({"cushion_black"});
    return p;
}

Parts Earrings(std::string_view model) {
    Parts p{.origin = {0.09f, 0, 0}};
    constexpr glm::vec3 kLobe{0.125f, -0.03f, 0};
    if (Has(model, "hoop")) {
        p.Pair(kDisc, {0.05f, 0.006f, 0.05f}, kLobe - glm::vec3(0, 0.025f, 0), 0, 90);
    } else if (Has(model, "drop")) {
        p.Pair(kBall, glm::vec3(0.018f), kLobe);
        p.Pair(kBall, {0.02f, 0.04f, 0.02f}, kLobe - glm::vec3(0, 0.03f, 0));
    } else {  // a stud, or a pearl a little larger
        p.Pair(kBall, glm::vec3(Has(model, "pearl") ? 0.026f : 0.02f), kLobe);
    }
    return p;
}

Parts Lollipop(std::string_view model) {
    Parts p{.origin = {0.04f, -0.08f, 0.12f}};
    p.Add(kBox, {0.008f, 0.008f, 0.09f}, {0.02f, -0.065f, 0.165f});
    p.Add(kBall, {0.065f, 0.065f, 0.02f}, {0.02f, -0.065f, 0.215f});
    if (Has(model, "swirl")) {
        p.Add(kBall, {0.035f, 0.035f, 0.022f}, {0.02f, -0.065f, 0.217f}, kDetail);
        p.Details({"candy_white"});
    }
    return p;
}

Parts Teeth(std::string_view model) {
    Parts p{.origin = {0, -0.07f, 0.09f}};
    if (Has(model, "braces"))
        p.Add(kBox, {0.04f, 0.006f, 0.006f}, {0, -0.065f, 0.13f});
    else  // one gold tooth at the side of the smile
        p.Add(kBox, {0.014f, 0.01f, 0.006f}, {0.012f, -0.065f, 0.13f});
    return p;
}

// ---------------------------------------------------------------- on the trunk
// Points on the trunk are in its frame: the trunk 0.42 wide, 0.55 high and 0.26 deep round the
// origin, the arms hanging at 0.28 either side from 0.23 down to -0.39, the neck from 0.23 up.

// The trunk under a garment of `size`, its rounded shoulders over the arms' tops and its
// sleeves (`sleeve` long from the shoulder, none at zero) `girth` across.
void Trunk(Parts& p, glm::vec3 size, float sleeve, float girth, float hem = -0.28f) {
    p.Add(kBox, size, {0, hem + size.y / 2, 0});
    if (sleeve <= 0) return;
    constexpr glm::vec3 kShoulder{0.265f, 0.2f, 0};
    p.Pair(kBall, {girth + 0.02f, girth + 0.005f, girth + 0.005f}, kShoulder);
    p.Pair(kDisc, {girth, sleeve, girth}, {0.28f, kShoulder.y - sleeve / 2, 0});
}

constexpr float kLongSleeve = 0.6f, kShortSleeve = 0.26f;

Parts Shirt(std::string_view model) {
    Parts p;
    if (Has(model, "tank")) {  // bare shoulders, thin straps
        Trunk(p, {0.44f, 0.55f, 0.285f}, 0, 0);
        p.Pair(kBox, {0.04f, 0.06f, 0.2f}, {0.1f, 0.28f, 0});
    } else if (Has(model, "turtleneck")) {
        Trunk(p, {0.45f, 0.57f, 0.29f}, kLongSleeve, 0.12f);
        p.Add(kDisc, {0.14f, 0.09f, 0.14f}, {0, 0.32f, 0});
    } else if (Has(model, "sweater")) {  // a cable down the front
        Trunk(p, {0.45f, 0.57f, 0.29f}, kLongSleeve, 0.12f);
        p.Add(kBox, {0.06f, 0.45f, 0.01f}, {0, 0.0f, 0.147f});
    } else if (Has(model, "blouse")) {
        Trunk(p, {0.45f, 0.57f, 0.29f}, kLongSleeve, 0.13f);
        p.Pair(kBox, {0.08f, 0.025f, 0.05f}, {0.04f, 0.28f, 0.11f}, 0, 25);
    } else if (Has(model, "polo")) {
        Trunk(p, {0.45f, 0.57f, 0.29f}, kShortSleeve, 0.125f);
        p.Pair(kBox, {0.08f, 0.025f, 0.05f}, {0.04f, 0.28f, 0.11f}, 0, 25);
    } else if (Has(model, "uniform")) {  // short sleeves, a pocket on each side of the chest
        Trunk(p, {0.45f, 0.57f, 0.29f}, kShortSleeve, 0.125f);
        p.Pair(kBox, {0.08f, 0.08f, 0.01f}, {0.1f, 0.12f, 0.147f});
    } else {  // a T-shirt
        Trunk(p, {0.45f, 0.57f, 0.29f}, kShortSleeve, 0.125f);
    }
    return p;
}

// Over the shirt: longer and wider, a line of fastening down the front.
Parts Jacket(std::string_view model) {
    Parts p;
    const bool trench = Has(model, "trench");
    const float length = trench ? 1.0f : Has(model, "cropped") ? 0.38f : 0.58f;
    const bool padded = Has(model, "winter");
    const float girth = padded ? 0.15f : 0.135f;
    Trunk(p, {0.465f + girth - 0.12f, length, 0.32f}, kLongSleeve, girth, 0.29f - length);
    p.Add(kBox, {0.03f, length - 0.04f, 0.005f}, {0, 0.29f - length / 2, 0.161f}, kDetail);
    if (trench) p.Add(kBox, {0.495f, 0.05f, 0.335f}, {0, -0.2f, 0});  // the belt
    // A bomber's ribbed collar, a winter jacket's padded one, stand round the neck.
    if (padded || Has(model, "bomber")) p.Add(kDisc, {0.17f, 0.06f, 0.17f}, {0, 0.3f, 0});
    p.Details({"zip_metal"});
    return p;
}

Parts Hoodie(std::string_view model) {
    Parts p{.origin = {0, 0.05f, -0.05f}};
    const float length = Has(model, "cropped") ? 0.42f : 0.58f;
    const float girth = Has(model, "oversized") ? 0.15f : 0.135f;
    Trunk(p, {0.47f + girth - 0.135f, length, 0.32f}, kLongSleeve, girth, 0.29f - length);
    p.Add(kBall, {0.3f, 0.17f, 0.16f}, {0, 0.3f, -0.15f});
    p.Add(kBox, {0.26f, 0.13f, 0.02f}, {0, 0.4f - length, 0.16f});
    return p;
}

Parts Vest(std::string_view model) {
    Parts p{.origin = {0, 0, 0.02f}};
    if (Has(model, "puffer")) {  // three padded rings
        for (float y : {-0.18f, 0.0f, 0.18f}) p.Add(kBox, {0.47f, 0.18f, 0.32f}, {0, y, 0});
    } else {  // a tabard with two reflective stripes round it
        p.Add(kBox, {0.465f, 0.52f, 0.31f}, {0, -0.01f, 0});
        for (float y : {-0.12f, 0.04f}) p.Add(kBox, {0.47f, 0.035f, 0.315f}, {0, y, 0}, kDetail);
        p.Details({"vest_stripe_silver"});
    }
    return p;
}

Parts Necklace(std::string_view model) {
    Parts p{.origin = {0, 0.22f, 0.08f}};
    constexpr float kChest = 0.152f;
    if (Has(model, "choker")) {  // round the neck, a stone at the front
        p.Add(kDisc, {0.125f, 0.025f, 0.125f}, {0, 0.28f, 0});
        p.Add(kBall, glm::vec3(0.02f), {0, 0.28f, 0.064f}, kDetail);
        p.Details({"gem_red"});
    } else if (Has(model, "pearls")) {
        for (float x : {-0.06f, -0.03f, 0.0f, 0.03f, 0.06f})
            p.Add(kBall, glm::vec3(0.026f), {x, 0.19f + x * x * 8, kChest});
    } else {  // a chain down to a pendant, or to two tags
        p.Pair(kBox, {0.1f, 0.012f, 0.012f}, {0.04f, 0.205f, kChest}, 0, 35);
        if (Has(model, "tags")) {
            p.Add(kBox, {0.025f, 0.04f, 0.006f}, {-0.008f, 0.15f, kChest + 0.002f}, kDetail);
            p.Add(kBox, {0.025f, 0.04f, 0.006f}, {0.008f, 0.145f, kChest + 0.006f}, kDetail);
            p.Details({"tag_steel"});
        } else {
            p.Add(kBall, {0.035f, 0.035f, 0.015f}, {0, 0.17f, kChest});
        }
    }
    return p;
}

// ---------------------------------------------------------------- below the waist
// Points on the legs are in the hips' frame raised 0.4: each leg 0.16 across at 0.11 either
// side, from 0.4 at the hips down to the floor at -0.5.

Parts Legs(std::string_view model) {
    Parts p;
    const auto waist = [&] { p.Add(kDisc, {0.46f, 0.2f, 0.3f}, {0, 0.34f, 0}); };
    if (Has(model, "skirt")) {
        p.Add(kBox, {0.43f, 0.08f, 0.28f}, {0, 0.4f, 0});
        p.Add(kDisc, {0.48f, 0.36f, 0.36f}, {0, 0.2f, 0});
    } else if (Has(model, "shorts")) {  // short legs with a pocket on each
        waist();
        p.Pair(kDisc, {0.19f, 0.34f, 0.19f}, {0.11f, 0.2f, 0});
        p.Pair(kBox, {0.02f, 0.08f, 0.08f}, {0.2f, 0.12f, 0});
    } else {
        const float girth = Has(model, "leggings") ? 0.172f
                            : Has(model, "skinny") ? 0.176f
                                                   : 0.185f;
        waist();
        p.Pair(kDisc, {girth, 0.84f, girth}, {0.11f, -0.04f, 0});
    }
    return p;
}

// Points on the feet are in the body's own frame: the legs end on the floor at 0.11 either
// side of the middle.
Parts Shoes(std::string_view model) {
    Parts p{.origin = {0, 0.05f, 0.05f}};
    constexpr float kX = 0.11f;
    if (Has(model, "boots")) {  // the foot, the shaft round the ankle, a thick sole
        p.Pair(kBall, {0.14f, 0.12f, 0.29f}, {kX, 0.05f, 0.05f});
        p.Pair(kDisc, {0.17f, 0.2f, 0.17f}, {kX, 0.14f, 0});
        p.Pair(kBox, {0.14f, 0.03f, 0.28f}, {kX, 0.015f, 0.05f}, kDetail);
        p.Details({"sole_black"});
    } else if (Has(model, "sandals")) {  // a sole and two straps
        p.Pair(kBox, {0.12f, 0.025f, 0.26f}, {kX, 0.0125f, 0.05f});
        p.Pair(kBox, {0.125f, 0.03f, 0.04f}, {kX, 0.04f, 0.1f});
        p.Pair(kBox, {0.125f, 0.03f, 0.04f}, {kX, 0.04f, 0.02f});
    } else if (Has(model, "heels")) {  // the pump, the heel under it
        p.Pair(kBall, {0.11f, 0.08f, 0.24f}, {kX, 0.06f, 0.08f});
        p.Pair(kBox, {0.03f, 0.06f, 0.03f}, {kX, 0.03f, -0.02f});
    } else if (Has(model, "flats")) {
        p.Pair(kBall, {0.115f, 0.07f, 0.25f}, {kX, 0.02f, 0.06f});
    } else {  // trainers: the upper on a pale sole
        p.Pair(kBall, {0.13f, 0.1f, 0.28f}, {kX, 0.045f, 0.05f});
        p.Pair(kBox, {0.13f, 0.03f, 0.27f}, {kX, 0.016f, 0.05f}, kDetail);
        p.Details({"sole_white"});
    }
    return p;
}

// ---------------------------------------------------------------- in the hands
// Points in a hand are in its bone's frame: the hand itself 0.07 toward the body's middle
// (+X for the left hand, -X for the right), 0.07 lower and 0.04 back.

Parts Briefcase(std::string_view model, float inward) {
    Parts p{.origin = {0, -0.15f, 0}};
    const glm::vec3 grip{inward, -0.12f, -0.04f};  // under the hand's palm
    const auto handle = [&] { p.Add(kBox, {0.025f, 0.04f, 0.11f}, grip - glm::vec3(0, 0.01f, 0)); };
    if (Has(model, "suitcase")) {  // drawn on its long handle, rolling on two wheels
        p.Add(kBox, {0.2f, 0.42f, 0.32f}, grip + glm::vec3(0, -0.5f, 0));
        p.Add(kBox, {0.012f, 0.28f, 0.012f}, grip + glm::vec3(0, -0.15f, -0.05f), kDetail);
        p.Add(kBox, {0.012f, 0.28f, 0.012f}, grip + glm::vec3(0, -0.15f, 0.05f), kDetail);
        p.Add(kBox, {0.03f, 0.03f, 0.12f}, grip);
        p.Add(kDisc, {0.05f, 0.03f, 0.05f}, grip + glm::vec3(0, -0.72f, -0.12f), kDetail, 90);
        p.Add(kDisc, {0.05f, 0.03f, 0.05f}, grip + glm::vec3(0, -0.72f, 0.12f), kDetail, 90);
        p.Details({"handle_metal"});
        return p;
    }
    handle();
    const glm::vec3 body = grip + glm::vec3(0, -0.17f, 0);
    if (Has(model, "doctor")) {  // a deep bag, its frame along the top
        p.Add(kBox, {0.16f, 0.22f, 0.34f}, body + glm::vec3(0, -0.01f, 0));
        p.Add(kBox, {0.165f, 0.04f, 0.3f}, body + glm::vec3(0, 0.1f, 0), kDetail);
    } else if (Has(model, "aluminium")) {  // ridged round the middle
        p.Add(kBox, {0.1f, 0.28f, 0.4f}, body);
        p.Add(kBox, {0.104f, 0.012f, 0.404f}, body, kDetail);
    } else {  // leather, its brass clasps along the top
        p.Add(kBox, {0.09f, 0.27f, 0.38f}, body);
        p.Add(kBox, {0.095f, 0.025f, 0.26f}, body + glm::vec3(0, 0.1f, 0), kDetail);
    }
    p.Details({"clasp_metal"});
    return p;
}

Parts Ring(std::string_view model, float inward) {
    Parts p{.origin = {0, -0.03f, 0.02f}};
    const glm::vec3 finger{inward, -0.12f, 0.005f};
    p.Add(kDisc, {0.03f, 0.012f, 0.03f}, finger);
    if (Has(model, "gem") || Has(model, "signet")) {
        p.Add(kBall, glm::vec3(0.016f), finger + glm::vec3(0, 0, 0.016f), kDetail);
        p.Details({Has(model, "gem") ? "gem_red" : "signet_gold"});
    }
    return p;
}

Parts Bracelet(std::string_view model, float inward) {
    Parts p{.origin = {0, 0.08f, 0}};
    const glm::vec3 wrist{inward, -0.01f, -0.04f};
    p.Add(kDisc, {0.115f, 0.03f, 0.1f}, wrist);
    if (Has(model, "watch")) {  // its face on the back of the wrist
        p.Add(kBox, {0.04f, 0.04f, 0.012f}, wrist + glm::vec3(0, 0, 0.052f), kDetail);
        p.Details({Has(model, "digital") ? "watch_face_black" : "watch_face_white"});
    }
    return p;
}

}  // namespace

ItemLook LookOf(ItemType type, std::string_view model) {
    // A hand's middle lies toward the body's: the left hand's to its right.
    constexpr float kInward = 0.07f;
    Parts p;
    switch (type) {
        case ItemType::Hair:
            p = Hair(model);
            break;
        case ItemType::Hat:
            p = Hat(model);
            break;
        case ItemType::Glasses:
            p = Glasses(model);
            break;
        case ItemType::Mask:
            p = Mask(model);
            break;
        case ItemType::Headphone:
            p = Headphones(model);
            break;
        case ItemType::Earing:
            p = Earrings(model);
            break;
        case ItemType::Lollipop:
            p = Lollipop(model);
            break;
        case ItemType::Teeth:
            p = Teeth(model);
            break;
        case ItemType::Shirt:
            p = Shirt(model);
            break;
        case ItemType::Jacket:
            p = Jacket(model);
            break;
        case ItemType::Hood:
            p = Hoodie(model);
            break;
        case ItemType::Vest:
            p = Vest(model);
            break;
        case ItemType::Necklace:
            p = Necklace(model);
            break;
        case ItemType::Leg:
            p = Legs(model);
            break;
        case ItemType::Feet:
            p = Shoes(model);
            break;
        case ItemType::Briefcase_L:
        case ItemType::Briefcase_R:
            p = Briefcase(model, type == ItemType::Briefcase_L ? kInward : -kInward);
            break;
        case ItemType::Ring_L:
        case ItemType::Ring_R:
            p = Ring(model, type == ItemType::Ring_L ? kInward : -kInward);
            break;
        case ItemType::Bracelet_L:
        case ItemType::Bracelet_R:
            p = Bracelet(model, type == ItemType::Bracelet_L ? kInward : -kInward);
            break;
        case ItemType::Animal:  // the bees' box
            p.Add(kBall, {0.18f, 0.16f, 0.26f}, {});
            break;
        default:
            p.Add(MeshPrimitive::Box, glm::vec3(0.06f), {});
            break;
    }
    return std::move(p.look);
}

engine::MeshRenderer& WearLook(engine::GameObject& g, std::string material, ItemLook look) {
    auto& mesh = Mesh(g, std::move(material));
    mesh.shape = std::move(look.shape);
    mesh.materials.insert(mesh.materials.end(), look.details.begin(), look.details.end());
    return mesh;
}

}  // namespace content
