/*
 * Turns a material's name into a colour in two passes. A whole-name match in the first table wins
 * at once; otherwise the name is split at underscores and each word is looked up in the second
 * table, the last known word deciding. Both tables are compile-time constants, so calls share no
 * changing state. InstallMaterialColors hands the lookup to the engine, which needs it before it
 * asks for a colour.
 */
#include "content/MaterialColors.h"

#include <string>
#include <utility>

#include "engine/MaterialColors.h"

namespace content {

namespace {

using Named = std::pair<std::string_view, glm::vec4>;

// Whole names first: the building and the props.
constexpr Named kMaterials[] = {
    {"floor_tiles", {0.62f, 0.6f, 0.56f, 1}},
    {"wall_plaster", {0.86f, 0.82f, 0.72f, 1}},
    {"desk_wood", {0.55f, 0.36f, 0.2f, 1}},
    {"side_table_wood", {0.5f, 0.33f, 0.18f, 1}},
    {"shop_counter", {0.35f, 0.45f, 0.6f, 1}},
    {"shopkeeper_apron", {0.2f, 0.5f, 0.3f, 1}},
    {"beehive", {0.85f, 0.65f, 0.2f, 1}},
    {"vip_crown", {1.0f, 0.8f, 0.15f, 1}},
    {"vip_arrow", {1.0f, 0.85f, 0.2f, 1}},
    {"jetpack_metal", {0.6f, 0.62f, 0.66f, 1}},
    {"minigun", {0.25f, 0.26f, 0.28f, 1}},
    {"rocket_launcher", {0.35f, 0.4f, 0.22f, 1}},
    {"waypoint_glow", {0.45f, 1.0f, 0.55f, 1}},
    {"door_glass", {0.7f, 0.86f, 0.88f, 1}},
    // The six guards of the main menu's showcase, each in his own uniform.
    {"character_0", {0.2f, 0.3f, 0.6f, 1}},
    {"character_1", {0.25f, 0.5f, 0.3f, 1}},
    {"character_2", {0.7f, 0.25f, 0.2f, 1}},
    {"character_3", {0.6f, 0.55f, 0.3f, 1}},
    {"character_4", {0.45f, 0.3f, 0.6f, 1}},
    {"character_5", {0.3f, 0.3f, 0.32f, 1}},
    {"showcase_robot", {0.75f, 0.76f, 0.8f, 1}},
    {"underwear_grey", {0.6f, 0.6f, 0.62f, 1}},
    {"eyes_default", {0.25f, 0.18f, 0.1f, 1}},
    {"skin_default", {0.93f, 0.76f, 0.62f, 1}},
    {"skin_pale", {0.98f, 0.86f, 0.78f, 1}},
    {"skin_light", {0.94f, 0.78f, 0.64f, 1}},
    {"skin_olive", {0.78f, 0.62f, 0.44f, 1}},
    {"skin_tan", {0.76f, 0.56f, 0.4f, 1}},
    {"skin_brown", {0.55f, 0.36f, 0.22f, 1}},
    {"skin_dark", {0.36f, 0.23f, 0.15f, 1}},
    {"tattoo_none", {0, 0, 0, 0}},
    {"street_brick", {0.62f, 0.36f, 0.3f, 1}},
    // The desk's objects.
    {"desk_stampaccept", {0.2f, 0.7f, 0.3f, 1}},
    {"desk_stampreject", {0.85f, 0.2f, 0.2f, 1}},
    {"desk_scanner", {0.25f, 0.25f, 0.3f, 1}},
    {"desk_metaldetector", {0.3f, 0.3f, 0.25f, 1}},
    {"desk_thermometer", {0.92f, 0.92f, 0.95f, 1}},
    {"desk_hammer", {0.45f, 0.3f, 0.2f, 1}},
    {"desk_eggstray", {0.95f, 0.9f, 0.8f, 1}},
    {"desk_bananapeel", {0.95f, 0.85f, 0.2f, 1}},
    // The same in the guard's hand.
    {"tool_Stamp_Accept", {0.2f, 0.7f, 0.3f, 1}}, {"tool_Stamp_Reject", {0.85f, 0.2f, 0.2f, 1}},
    {"tool_Scanner", {0.25f, 0.25f, 0.3f, 1}},   {"tool_MetalDetector", {0.3f, 0.3f, 0.25f, 1}},
    {"tool_Thermometer", {0.92f, 0.92f, 0.95f, 1}}, {"tool_Hammer", {0.45f, 0.3f, 0.2f, 1}},
    // Their screens, dark so that what they show reads.
    {"thermometer_display", {0.08f, 0.14f, 0.1f, 1}},
    {"full_scanner_screen", {0.06f, 0.08f, 0.12f, 1}},
    // The shop's price tags, dark under their gold prices.
    {"shop_price_tag", {0.22f, 0.2f, 0.26f, 1}},
    // The clients' weapons and their thrown copies: a wooden bat, an olive grenade, umbrellas
    // in navy and the rest in gunmetal (by the word "weapon" below).
    {"weapon_3_default", {0.62f, 0.42f, 0.22f, 1}},
    {"weapon_3_alt", {0.5f, 0.32f, 0.16f, 1}},
    {"thrown_Weapon_3", {0.62f, 0.42f, 0.22f, 1}},
    {"weapon_7_default", {0.32f, 0.38f, 0.2f, 1}},
    {"weapon_7_alt", {0.28f, 0.32f, 0.18f, 1}},
    {"thrown_Weapon_7", {0.32f, 0.38f, 0.2f, 1}},
    {"thrown_Weapon_4", {0.3f, 0.31f, 0.34f, 1}},
    {"thrown_Weapon_5", {0.3f, 0.31f, 0.34f, 1}},
    {"thrown_Weapon_6", {0.3f, 0.31f, 0.34f, 1}},
    {"thrown_Umbrella_1", {0.15f, 0.2f, 0.45f, 1}},
    {"thrown_Umbrella_2", {0.15f, 0.2f, 0.45f, 1}},
    // What the guard throws and fires.
    {"projectile_Banana", {0.98f, 0.85f, 0.2f, 1}},
    {"projectile_Egg", {0.97f, 0.93f, 0.82f, 1}},
    {"projectile_Rocket", {0.4f, 0.45f, 0.25f, 1}},
    {"projectile_CrowFlying", {0.1f, 0.1f, 0.12f, 1}},
    {"projectile_Nail", {0.7f, 0.72f, 0.75f, 1}},
    {"projectile_Bullet", {0.85f, 0.68f, 0.3f, 1}},
    {"projectile_Bullet_AK47", {0.85f, 0.68f, 0.3f, 1}},
    // Particle effects, by the effect's object name.
    {"flames", {1.0f, 0.55f, 0.1f, 1}},
    {"swarm", {0.95f, 0.8f, 0.1f, 1}},
    {"swarm_released", {0.95f, 0.8f, 0.1f, 1}},
};

// Then the words in a name, the last colour word counting: "hair_dyed_blue" is blue.
constexpr Named kWords[] = {
    {"black", {0.1f, 0.1f, 0.11f, 1}},      {"white", {0.95f, 0.95f, 0.93f, 1}},
    {"navy", {0.12f, 0.17f, 0.4f, 1}},      {"red", {0.8f, 0.15f, 0.15f, 1}},
    {"yellow", {0.95f, 0.85f, 0.2f, 1}},    {"grey", {0.55f, 0.55f, 0.57f, 1}},
    {"blue", {0.2f, 0.4f, 0.85f, 1}},       {"green", {0.2f, 0.6f, 0.3f, 1}},
    {"brown", {0.45f, 0.28f, 0.15f, 1}},    {"darkbrown", {0.3f, 0.18f, 0.1f, 1}},
    {"tan", {0.8f, 0.62f, 0.42f, 1}},       {"olive", {0.45f, 0.47f, 0.2f, 1}},
    {"cream", {0.95f, 0.9f, 0.75f, 1}},     {"pink", {0.95f, 0.6f, 0.7f, 1}},
    {"maroon", {0.5f, 0.1f, 0.15f, 1}},     {"camel", {0.76f, 0.6f, 0.4f, 1}},
    {"charcoal", {0.22f, 0.23f, 0.25f, 1}}, {"khaki", {0.76f, 0.7f, 0.5f, 1}},
    {"gold", {0.9f, 0.75f, 0.25f, 1}},      {"silver", {0.78f, 0.78f, 0.8f, 1}},
    {"platinum", {0.88f, 0.87f, 0.83f, 1}}, {"auburn", {0.55f, 0.2f, 0.1f, 1}},
    {"ginger", {0.8f, 0.4f, 0.15f, 1}},     {"copper", {0.72f, 0.42f, 0.2f, 1}},
    {"blonde", {0.92f, 0.8f, 0.5f, 1}},     {"honey", {0.85f, 0.65f, 0.3f, 1}},
    {"ash", {0.7f, 0.68f, 0.62f, 1}},       {"orange", {0.95f, 0.5f, 0.1f, 1}},
    {"denim", {0.3f, 0.42f, 0.62f, 1}},     {"burgundy", {0.45f, 0.08f, 0.15f, 1}},
    {"nude", {0.85f, 0.7f, 0.6f, 1}},       {"tortoise", {0.4f, 0.25f, 0.1f, 1}},
    {"clear", {0.8f, 0.9f, 0.95f, 1}},      {"mirror", {0.75f, 0.8f, 0.85f, 1}},
    {"hazel", {0.5f, 0.4f, 0.2f, 1}},       {"wood", {0.55f, 0.36f, 0.2f, 1}},
    {"metal", {0.6f, 0.62f, 0.66f, 1}},     {"steel", {0.6f, 0.62f, 0.66f, 1}},
    {"weapon", {0.3f, 0.31f, 0.34f, 1}},    {"umbrella", {0.15f, 0.2f, 0.45f, 1}},
};

}  // namespace

// Scans the tables afresh on each call and returns the colour by value, so nothing refers to the
// caller's string afterwards. Matching is case-sensitive: "tool_Hammer" is found, while
// "tool_hammer" matches no entry and none of its words do either.
std::optional<glm::vec4> MaterialColor(std::string_view material) {
    // Whole names must be tried first because their words can say something else:
    // "weapon_3_default" is wooden here, but its word "weapon" alone would make it gunmetal. In
    // the same way "skin_tan" has a different shade from the plain word "tan".
    for (const auto& [name, color] : kMaterials)
        if (name == material) return color;
    std::optional<glm::vec4> found;
    size_t start = 0;
    // The test allows start to equal the size, where substr still gives a valid empty word. That
    // covers an empty name and one ending in an underscore; an empty word matches nothing.
    while (start <= material.size()) {
        // With no further underscore, find returns npos, which min cuts down to the size so that
        // the last word runs to the end. In "hair_dyed_blue" the words are at 0 to 4, 5 to 9 and
        // 10 to 14, the end not included.
        const size_t end = std::min(material.find('_', start), material.size());
        const std::string_view word = material.substr(start, end - start);
        // Words are compared whole, so "darkbrown" needs its own entry and is not taken for
        // "brown". A match does not end the search: a later colour word has to be able to replace
        // it.
        for (const auto& [name, color] : kWords)
            if (name == word) found = color;
        // Steps over the underscore. After the last word this gives size + 1, which ends the loop;
        // for the 14 letters of "hair_dyed_blue" that is 15.
        start = end + 1;
    }
    // Still empty when no word was known, as for "tattoo_star", so callers must be ready for a
    // name without a colour.
    return found;
}

// Passes a plain function pointer with no captured state, so nothing has to be kept alive for the
// resolver to go on working.
void InstallMaterialColors() { engine::MaterialColors::SetResolver(&MaterialColor); }

}  // namespace content
