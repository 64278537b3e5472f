/*
 * Gives a material a colour and a kind of surface from nothing but its name, so that a new model
 * gets a look without a row of its own. A colour is looked up first by the whole name and then by
 * the words between underscores, where the last known word wins; a surface goes by words alone,
 * and there the first known word wins. Both lookups read constant tables and keep no state between
 * calls. The engine reaches them through the two resolvers that InstallMaterialColors sets, and
 * names without a match get no colour and the plain surface.
 */
#include "content/MaterialColors.h"

#include <string>
#include <utility>

#include "engine/core/Strings.h"
#include "engine/render/MaterialColors.h"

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
    {"vip_jewel", {0.85f, 0.1f, 0.2f, 1}},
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
    // What the clients' things are finished with: soles and headphone cushions.
    {"sole_white", {0.9f, 0.89f, 0.86f, 1}},
    {"sole_black", {0.12f, 0.11f, 0.1f, 1}},
    {"cushion_black", {0.13f, 0.13f, 0.14f, 1}},
    {"eyes_default", {0.25f, 0.18f, 0.1f, 1}},
    {"eye_white", {0.96f, 0.95f, 0.92f, 1}},
    {"face_features", {0.32f, 0.14f, 0.12f, 1}},
    {"skin_default", {0.93f, 0.76f, 0.62f, 1}},
    {"skin_pale", {0.98f, 0.86f, 0.78f, 1}},
    {"skin_light", {0.94f, 0.78f, 0.64f, 1}},
    {"skin_olive", {0.78f, 0.62f, 0.44f, 1}},
    {"skin_tan", {0.76f, 0.56f, 0.4f, 1}},
    {"skin_brown", {0.55f, 0.36f, 0.22f, 1}},
    {"skin_dark", {0.36f, 0.23f, 0.15f, 1}},
    {"tattoo_none", {0, 0, 0, 0}},
    {"street_brick", {0.62f, 0.36f, 0.3f, 1}},
    // The checkpoint as a place: the booth, the gate's barrier, the queue's belts, the bank's
    // doors and the shop's stall.
    {"booth_frame_metal", {0.16f, 0.4f, 0.3f, 1}},
    {"booth_wall_plaster", {0.9f, 0.87f, 0.78f, 1}},
    {"booth_roof", {0.66f, 0.2f, 0.16f, 1}},
    {"barrier_housing", {0.95f, 0.72f, 0.12f, 1}},
    {"barrier_stripe_red", {0.85f, 0.14f, 0.14f, 1}},
    {"barrier_stripe_white", {0.95f, 0.95f, 0.93f, 1}},
    {"queue_belt", {0.7f, 0.12f, 0.16f, 1}},
    {"bank_door_frame_metal", {0.32f, 0.34f, 0.38f, 1}},
    {"bank_sign_gold", {0.9f, 0.75f, 0.25f, 1}},
    {"bank_mat", {0.2f, 0.22f, 0.26f, 1}},
    {"stall_wood", {0.6f, 0.42f, 0.26f, 1}},
    {"stall_awning_red", {0.82f, 0.2f, 0.2f, 1}},
    {"stall_awning_white", {0.96f, 0.94f, 0.9f, 1}},
    {"stall_sign", {0.98f, 0.9f, 0.6f, 1}},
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
    {"tool_Stamp_Accept", {0.2f, 0.7f, 0.3f, 1}},
    {"tool_Stamp_Reject", {0.85f, 0.2f, 0.2f, 1}},
    {"tool_Scanner", {0.25f, 0.25f, 0.3f, 1}},
    {"tool_MetalDetector", {0.3f, 0.3f, 0.25f, 1}},
    {"tool_Thermometer", {0.92f, 0.92f, 0.95f, 1}},
    {"tool_Hammer", {0.45f, 0.3f, 0.2f, 1}},
    // What their parts are made of.
    {"tool_part_grip", {0.1f, 0.1f, 0.11f, 1}},
    {"tool_part_steel", {0.66f, 0.68f, 0.72f, 1}},
    {"tool_part_wood", {0.55f, 0.36f, 0.2f, 1}},
    {"tool_part_white", {0.95f, 0.95f, 0.93f, 1}},
    {"tool_part_red", {0.88f, 0.16f, 0.12f, 1}},
    {"tool_part_green", {0.3f, 0.95f, 0.4f, 1}},
    {"tool_part_carton", {0.72f, 0.66f, 0.56f, 1}},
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
    {"cashparticles", {0.35f, 0.8f, 0.35f, 1}},
    {"spray", {0.85f, 0.9f, 1.0f, 1}},
    {"fountain", {0.7f, 0.85f, 1.0f, 1}},
    {"discolights", {0.95f, 0.35f, 0.85f, 1}},
    {"bullettracer", {1.0f, 0.85f, 0.4f, 1}},
    {"miniguntracer", {1.0f, 0.85f, 0.4f, 1}},
    // What a hit bursts into: an egg's yolk, a bullet's and a nail's sparks, a blast's fire, a
    // crow's feathers.
    {"eggsplash", {1.0f, 0.76f, 0.12f, 1}},
    {"bullethit", {1.0f, 0.8f, 0.35f, 1}},
    {"nailhit", {0.8f, 0.82f, 0.86f, 1}},
    {"explosion", {1.0f, 0.45f, 0.1f, 1}},
    {"hitsparks", {1.0f, 0.8f, 0.35f, 1}},
    {"feathers", {0.12f, 0.12f, 0.14f, 1}},
    // The bank hall's people, the guard's own cap and the other showcase outfits.
    {"bystander_Customer_A", {0.35f, 0.45f, 0.6f, 1}},
    {"bystander_Customer_B", {0.6f, 0.35f, 0.4f, 1}},
    {"bystander_Teller", {0.25f, 0.35f, 0.3f, 1}},
    {"guard_cap", {0.15f, 0.2f, 0.35f, 1}},
    {"uniform_shirt", {0.55f, 0.65f, 0.8f, 1}},
    {"reflective_vest", {0.85f, 0.95f, 0.2f, 1}},
    {"winter_jacket", {0.7f, 0.25f, 0.2f, 1}},
    {"long_tail", {0.4f, 0.25f, 0.15f, 1}},
    {"short_crop", {0.25f, 0.16f, 0.1f, 1}},
    {"trainers", {0.9f, 0.9f, 0.92f, 1}},
    // The demo set pieces: the farm and its machines, the combat yard and its soldiers.
    {"fan_blades", {0.8f, 0.82f, 0.85f, 1}},
    {"mill_wheel", {0.5f, 0.34f, 0.2f, 1}},
    {"sickle_bar", {0.62f, 0.64f, 0.68f, 1}},
    {"sprayer_tank", {0.9f, 0.9f, 0.88f, 1}},
    {"spikes", {0.5f, 0.52f, 0.56f, 1}},
    {"lamp_lit", {1.0f, 0.92f, 0.6f, 1}},
    {"grass", {0.35f, 0.62f, 0.25f, 1}},
    {"stone", {0.62f, 0.6f, 0.56f, 1}},
    {"water", {0.25f, 0.5f, 0.7f, 1}},
    {"yard_concrete", {0.58f, 0.57f, 0.54f, 1}},
    {"yard_wall", {0.7f, 0.66f, 0.58f, 1}},
    {"soldier", {0.36f, 0.42f, 0.28f, 1}},
    {"soldier_boots", {0.16f, 0.13f, 0.1f, 1}},
    {"soldier_helmet", {0.27f, 0.32f, 0.2f, 1}},
    {"rifle", {0.2f, 0.2f, 0.22f, 1}},
    {"target_marker", {1.0f, 0.3f, 0.2f, 1}},
    {"muzzle_flash", {1.0f, 0.85f, 0.35f, 1}},
};

// Then the words in a name, the last colour word counting: "hair_dyed_blue" is blue.
constexpr Named kWords[] = {
    {"black", {0.1f, 0.1f, 0.11f, 1}},
    {"white", {0.95f, 0.95f, 0.93f, 1}},
    {"navy", {0.12f, 0.17f, 0.4f, 1}},
    {"red", {0.8f, 0.15f, 0.15f, 1}},
    {"yellow", {0.95f, 0.85f, 0.2f, 1}},
    {"grey", {0.55f, 0.55f, 0.57f, 1}},
    {"blue", {0.2f, 0.4f, 0.85f, 1}},
    {"green", {0.2f, 0.6f, 0.3f, 1}},
    {"brown", {0.45f, 0.28f, 0.15f, 1}},
    {"darkbrown", {0.3f, 0.18f, 0.1f, 1}},
    {"tan", {0.8f, 0.62f, 0.42f, 1}},
    {"olive", {0.45f, 0.47f, 0.2f, 1}},
    {"cream", {0.95f, 0.9f, 0.75f, 1}},
    {"pink", {0.95f, 0.6f, 0.7f, 1}},
    {"maroon", {0.5f, 0.1f, 0.15f, 1}},
    {"camel", {0.76f, 0.6f, 0.4f, 1}},
    {"charcoal", {0.22f, 0.23f, 0.25f, 1}},
    {"khaki", {0.76f, 0.7f, 0.5f, 1}},
    {"gold", {0.9f, 0.75f, 0.25f, 1}},
    {"silver", {0.78f, 0.78f, 0.8f, 1}},
    {"platinum", {0.88f, 0.87f, 0.83f, 1}},
    {"auburn", {0.55f, 0.2f, 0.1f, 1}},
    {"ginger", {0.8f, 0.4f, 0.15f, 1}},
    {"copper", {0.72f, 0.42f, 0.2f, 1}},
    {"blonde", {0.92f, 0.8f, 0.5f, 1}},
    {"honey", {0.85f, 0.65f, 0.3f, 1}},
    {"ash", {0.7f, 0.68f, 0.62f, 1}},
    {"orange", {0.95f, 0.5f, 0.1f, 1}},
    {"denim", {0.3f, 0.42f, 0.62f, 1}},
    {"burgundy", {0.45f, 0.08f, 0.15f, 1}},
    {"nude", {0.85f, 0.7f, 0.6f, 1}},
    {"tortoise", {0.4f, 0.25f, 0.1f, 1}},
    {"clear", {0.8f, 0.9f, 0.95f, 1}},
    {"mirror", {0.75f, 0.8f, 0.85f, 1}},
    {"hazel", {0.5f, 0.4f, 0.2f, 1}},
    {"wood", {0.55f, 0.36f, 0.2f, 1}},
    {"metal", {0.6f, 0.62f, 0.66f, 1}},
    {"steel", {0.6f, 0.62f, 0.66f, 1}},
    {"weapon", {0.3f, 0.31f, 0.34f, 1}},
    {"umbrella", {0.15f, 0.2f, 0.45f, 1}},
    {"iron", {0.25f, 0.26f, 0.28f, 1}},
    {"rubber", {0.9f, 0.3f, 0.25f, 1}},
    // What the things clients wear are made of, for their own colourways: a model's first
    // word says what it is and its second what it is made of.
    {"hair", {0.3f, 0.2f, 0.12f, 1}},
    {"beard", {0.25f, 0.17f, 0.1f, 1}},
    {"stubble", {0.33f, 0.27f, 0.23f, 1}},
    {"moustache", {0.25f, 0.17f, 0.1f, 1}},
    {"bag", {0.4f, 0.22f, 0.12f, 1}},
    {"knit", {0.75f, 0.3f, 0.25f, 1}},
    {"wool", {0.5f, 0.12f, 0.18f, 1}},
    {"silk", {0.92f, 0.85f, 0.88f, 1}},
    {"boots", {0.4f, 0.28f, 0.16f, 1}},
    {"beads", {0.3f, 0.6f, 0.75f, 1}},
    {"leather", {0.38f, 0.22f, 0.12f, 1}},
    {"aluminium", {0.78f, 0.79f, 0.82f, 1}},
    {"cap", {0.2f, 0.35f, 0.7f, 1}},
    {"chinos", {0.76f, 0.68f, 0.5f, 1}},
    {"velvet", {0.25f, 0.1f, 0.2f, 1}},
    {"trench", {0.72f, 0.6f, 0.42f, 1}},
    {"dog", {0.7f, 0.7f, 0.72f, 1}},
    {"earring", {0.9f, 0.75f, 0.25f, 1}},
    {"pearl", {0.95f, 0.93f, 0.88f, 1}},
    {"flats", {0.15f, 0.15f, 0.18f, 1}},
    {"glasses", {0.15f, 0.12f, 0.1f, 1}},
    {"goggles", {0.2f, 0.5f, 0.8f, 1}},
    {"cloche", {0.55f, 0.2f, 0.3f, 1}},
    {"cowboy", {0.55f, 0.38f, 0.2f, 1}},
    {"sun", {0.9f, 0.82f, 0.6f, 1}},
    {"headphones", {0.15f, 0.15f, 0.17f, 1}},
    {"heels", {0.7f, 0.1f, 0.15f, 1}},
    {"helmet", {0.9f, 0.4f, 0.1f, 1}},
    {"hoodie", {0.45f, 0.5f, 0.55f, 1}},
    {"bomber", {0.3f, 0.35f, 0.25f, 1}},
    {"jeans", {0.3f, 0.42f, 0.62f, 1}},
    {"leggings", {0.15f, 0.15f, 0.18f, 1}},
    {"lollipop", {0.95f, 0.4f, 0.6f, 1}},
    {"mask", {0.9f, 0.75f, 0.3f, 1}},
    {"medical", {0.6f, 0.8f, 0.9f, 1}},
    {"necklace", {0.9f, 0.75f, 0.25f, 1}},
    {"pearls", {0.95f, 0.93f, 0.88f, 1}},
    {"ring", {0.9f, 0.75f, 0.25f, 1}},
    {"sandals", {0.6f, 0.42f, 0.25f, 1}},
    {"shirt", {0.85f, 0.85f, 0.9f, 1}},
    {"polo", {0.2f, 0.55f, 0.45f, 1}},
    {"shorts", {0.6f, 0.58f, 0.4f, 1}},
    {"skirt", {0.35f, 0.3f, 0.55f, 1}},
    {"sneakers", {0.92f, 0.92f, 0.9f, 1}},
    {"suitcase", {0.2f, 0.3f, 0.5f, 1}},
    {"sunglasses", {0.1f, 0.1f, 0.12f, 1}},
    {"sweater", {0.6f, 0.2f, 0.2f, 1}},
    {"turtleneck", {0.2f, 0.22f, 0.3f, 1}},
    {"teeth", {0.85f, 0.87f, 0.9f, 1}},
    {"top", {0.9f, 0.5f, 0.55f, 1}},
    {"tshirt", {0.9f, 0.9f, 0.9f, 1}},
    {"hivis", {0.9f, 1.0f, 0.2f, 1}},
    {"puffer", {0.2f, 0.25f, 0.5f, 1}},
    {"watch", {0.2f, 0.2f, 0.22f, 1}},
    {"bee", {0.95f, 0.8f, 0.1f, 1}},
    {"bulldog", {0.75f, 0.6f, 0.45f, 1}},
    {"beret", {0.5f, 0.12f, 0.18f, 1}},
    {"beanie", {0.75f, 0.3f, 0.25f, 1}},
    {"blouse", {0.92f, 0.85f, 0.88f, 1}},
    {"bracelet", {0.9f, 0.75f, 0.25f, 1}},
    {"briefcase", {0.38f, 0.22f, 0.12f, 1}},
    {"choker", {0.1f, 0.1f, 0.12f, 1}},
    {"coat", {0.72f, 0.6f, 0.42f, 1}},
    {"cabin", {0.2f, 0.3f, 0.5f, 1}},
    // Tattoo inks.
    {"star", {0.15f, 0.25f, 0.55f, 1}},
    {"rose", {0.7f, 0.15f, 0.2f, 1}},
    {"skull", {0.12f, 0.12f, 0.14f, 1}},
    {"tribal", {0.1f, 0.1f, 0.12f, 1}},
    {"crown", {0.6f, 0.45f, 0.1f, 1}},
    {"diamond", {0.2f, 0.55f, 0.7f, 1}},
    // The guard's desk objects, on the desk ("desk_..."), in his hand ("tool_...") and loaded
    // in a launcher ("round_...").
    {"baseballbat", {0.62f, 0.42f, 0.22f, 1}},
    {"bazooka", {0.35f, 0.4f, 0.22f, 1}},
    {"boxingglove", {0.8f, 0.12f, 0.12f, 1}},
    {"hammer", {0.45f, 0.3f, 0.2f, 1}},
    {"breatheliser", {0.95f, 0.6f, 0.15f, 1}},
    {"camera", {0.18f, 0.18f, 0.2f, 1}},
    {"photocamera", {0.18f, 0.18f, 0.2f, 1}},
    {"crow", {0.1f, 0.1f, 0.12f, 1}},
    {"flamethrower", {0.7f, 0.25f, 0.12f, 1}},
    {"fullscanner", {0.25f, 0.3f, 0.4f, 1}},
    {"jetpack", {0.6f, 0.62f, 0.66f, 1}},
    {"nailgun", {0.95f, 0.75f, 0.1f, 1}},
    {"shower", {0.75f, 0.8f, 0.85f, 1}},
    {"spraycan", {0.2f, 0.6f, 0.85f, 1}},
    {"watergun", {0.2f, 0.75f, 0.9f, 1}},
    {"bananapeel", {0.95f, 0.85f, 0.2f, 1}},
    {"eggstray", {0.95f, 0.9f, 0.8f, 1}},
    {"hands", {0.93f, 0.76f, 0.62f, 1}},
    {"sparkle", {1.0f, 0.9f, 0.45f, 1}},
};

// A model's second colourway is its first a shade darker.
constexpr const char* kSecondColourway[] = {"alt", "1"};
// Multiplies red, green and blue alike, so the hue stays and the colour gets darker. It should
// stay between 0 and 1: some rows already have a channel at 1.0, such as the green of "hivis", and
// a factor above 1 would push them out of range.
constexpr float kSecondShade = 0.72f;

using engine::Surface;

// The words that say what a surface is made of.
constexpr std::pair<std::string_view, Surface> kSurfaces[] = {
    {"tiles", Surface::Tiles},      {"wood", Surface::Wood},       {"desk", Surface::Wood},
    {"mill", Surface::Wood},        {"plaster", Surface::Plaster}, {"concrete", Surface::Plaster},
    {"wall", Surface::Plaster},     {"stone", Surface::Plaster},   {"brick", Surface::Brick},
    {"metal", Surface::Metal},      {"steel", Surface::Metal},     {"iron", Surface::Metal},
    {"aluminium", Surface::Metal},  {"jetpack", Surface::Metal},   {"minigun", Surface::Metal},
    {"rifle", Surface::Metal},      {"glass", Surface::Glass},     {"grass", Surface::Grass},
    {"wheat", Surface::Grass},      {"water", Surface::Water},     {"skin", Surface::Skin},
    {"shirt", Surface::Cloth},      {"tshirt", Surface::Cloth},    {"jeans", Surface::Cloth},
    {"denim", Surface::Cloth},      {"chinos", Surface::Cloth},    {"hoodie", Surface::Cloth},
    {"sweater", Surface::Cloth},    {"knit", Surface::Cloth},      {"wool", Surface::Cloth},
    {"jacket", Surface::Cloth},     {"coat", Surface::Cloth},      {"underwear", Surface::Cloth},
    {"uniform", Surface::Cloth},    {"character", Surface::Cloth}, {"soldier", Surface::Cloth},
    {"apron", Surface::Cloth},      {"leggings", Surface::Cloth},  {"shorts", Surface::Cloth},
    {"skirt", Surface::Cloth},      {"bystander", Surface::Cloth}, {"vest", Surface::Cloth},
    {"blazer", Surface::Cloth},     {"tux", Surface::Cloth},       {"cashmere", Surface::Cloth},
    {"trousers", Surface::Cloth},   {"hood", Surface::Cloth},      {"blouse", Surface::Cloth},
    {"silk", Surface::Cloth},       {"polo", Surface::Cloth},      {"tank", Surface::Cloth},
    {"turtleneck", Surface::Cloth}, {"bomber", Surface::Cloth},    {"trench", Surface::Cloth},
    {"puffer", Surface::Cloth},     {"hivis", Surface::Cloth},     {"beanie", Surface::Cloth},
    {"beret", Surface::Cloth},      {"cap", Surface::Cloth},       {"fedora", Surface::Cloth},
    {"velvet", Surface::Cloth},
};

}  // namespace

// Reads the name from left to right and returns at the first word that has a row in kSurfaces, so
// the order of words in a name matters more than the order of rows. "desk_metaldetector" is wood
// because "desk" comes first. This is the opposite of MaterialColor, where a later word replaces
// an earlier one, so one name can take its surface from one word and its colour from another:
// "shirt_wood" would be cloth in the colour of wood.
Surface MaterialSurface(std::string_view material) {
    size_t start = 0;
    // An empty name never enters the loop and comes out plain. A name ending in an underscore
    // stops here without looking at the empty word after it, which loses nothing, as the table has
    // no empty row.
    while (start < material.size()) {
        // With no underscore left, find returns npos, the largest size_t, and the minimum turns it
        // into the end of the name. Take "door_glass", ten characters long: the first pass ends at
        // 4 and reads "door", which has no row; the second starts at 5, ends at 10 and reads
        // "glass", which gives Surface::Glass.
        const size_t end = std::min(material.find('_', start), material.size());
        // The rows are written in lower case, so the word is lowered before it is compared. A new
        // row with a capital letter would never match.
        const std::string word = engine::Lower(std::string(material.substr(start, end - start)));
        // A word has to equal the row's whole text; being part of it is not enough.
        // "tool_MetalDetector" gives "tool" and "metaldetector", neither of which is "metal", so
        // it stays plain. Likewise "sunglasses" is not "glass". A compound word that should have a
        // surface needs its own row.
        for (const auto& [name, surface] : kSurfaces)
            if (name == word) return surface;
        // Steps over the underscore. After the last word `end` is the name's length, so `start`
        // goes one past it and the loop ends.
        start = end + 1;
    }
    // Reached when no word is known. Unlike MaterialColor, this function has no way to say that it
    // found nothing, so a caller can't tell an unknown name from one that is meant to be plain.
    return Surface::Plain;
}

// Looks for the whole name first and then goes through its words, remembering the colour of the
// latest known one. "uniform_trousers_charcoal" has no row of its own, and "uniform" and
// "trousers" have no colour, so it takes charcoal, {0.22, 0.23, 0.25}. Words for materials and
// garments share the table with the colour words and count in the same way: "leather_black" is
// black, but "black_leather" is the brown of leather. Names should therefore put the colour last.
std::optional<glm::vec4> MaterialColor(std::string_view material) {
    // This comparison is exact, capitals included, and returns at once, so a whole-name row is
    // also the way to keep a name clear of the word rules below. "thrown_Umbrella_1" stays at
    // {0.15, 0.2, 0.45}; by its words it would find the same navy under "umbrella" and then be
    // darkened for its final "1", to {0.108, 0.144, 0.324}. The numbered guards, such as
    // "character_1", are kept from the word rules in the same way.
    for (const auto& [name, color] : kMaterials)
        if (name == material) return color;
    // Stays empty until a word is known, which keeps "no colour" apart from a real but invisible
    // one: "tattoo_none" has a row with alpha 0 and returns that, not an empty result.
    std::optional<glm::vec4> found;
    bool second = false;
    size_t start = 0;
    // Unlike the loop in MaterialSurface, this one also runs when `start` equals the length. An
    // empty name thus gets one pass with an empty word, which matches nothing, and a name ending
    // in an underscore gets a last empty word, which matters for `second` below.
    while (start <= material.size()) {
        const size_t end = std::min(material.find('_', start), material.size());
        const std::string word = engine::Lower(std::string(material.substr(start, end - start)));
        // There is no break or return, because a later word must be able to replace the colour
        // found so far. Within the table too the last match counts, so if a word were listed twice
        // its lower row would win, whereas in kMaterials and kSurfaces the upper one does.
        for (const auto& [name, color] : kWords)
            if (name == word) found = color;
        // Cleared for every word, so that what remains after the loop tells whether the last word
        // marks the second colourway. "wood_alt" is darkened, while "alt_wood" and "wood_alt_" are
        // not, the latter because its last word is empty. Without the reset, a "1" in the middle
        // of a name would darken it as well.
        second = false;
        // Compares the word's text, not a pointer, and again the whole word: "1" marks the second
        // colourway but "10" and "01" don't. A further marker is added in kSecondColourway, in
        // lower case.
        for (const char* w : kSecondColourway) second = second || word == w;
        start = end + 1;
    }
    // "wood_alt" finds wood's {0.55, 0.36, 0.2} and comes out as {0.396, 0.259, 0.144}. The alpha
    // is put back unscaled, since scaling the whole vector would make the second colourway partly
    // transparent as well as darker. Both conditions are needed: a name such as "1" is marked as
    // second but has no colour to darken, and reading the empty optional would be undefined
    // behaviour.
    if (found && second) found = glm::vec4(glm::vec3(*found) * kSecondShade, found->a);
    // Empty when neither the whole name nor a single word is known, which leaves the choice of a
    // fallback to the caller.
    return found;
}

// Connects the two lookups to the engine, which takes them as function pointers and so needs no
// knowledge of the content's tables. Both are free functions over constant data, so the pointers
// stay valid for as long as the program runs, and calling this again just sets the same ones.
void InstallMaterialColors() {
    engine::MaterialColors::SetResolver(&MaterialColor);
    // Set apart from the colour because the two answers are independent: a name can have a colour
    // and no known surface, as "showcase_robot" does, or a surface and no colour, as a bare
    // "plaster" does.
    engine::MaterialColors::SetSurfaceResolver(&MaterialSurface);
}

}  // namespace content
