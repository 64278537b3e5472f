// The checkpoint level's numbers in one place: how long until the ad countdown comes up, what
// the win screen counts up to, how the rules panel spaces its rules, how fast people walk and
// how long the queue is. Change a value here and the scene picks it up on its next load.
#pragma once

#include <array>
#include <glm/glm.hpp>

#include "gameplay/StaticVariables.h"

namespace content::tuning {

// Seconds of unpaused play before the gameplay ad countdown panel comes up.
inline constexpr float kAdAfterTimeMax = 90.0f;

// The first counter of the win screen: the day's wage, paid whatever the calls were.
inline constexpr int kDailyWadgesReward = 100;

// Where the guard holds a desk tool and carries a thing, in his camera's space (x right, y up,
// z ahead, metres): low and a little right of the middle, so that it stays in the picture on a
// phone held upright, whose view is narrow, as well as sideways.
inline constexpr glm::vec3 kHeldToolAt{0.1f, -0.17f, 0.45f};
inline constexpr glm::vec3 kCarriedThingAt{0.06f, -0.2f, 0.6f};

// Spacing of the rule icons (a row) and of the rule texts (a column), by how many rules are on
// the panel: element 0 for one rule, element 6 for all seven. Fewer rules spread out wider.
inline constexpr std::array<int, 7> kRuleIconSpacing{50, 40, 30, 20, 12, 8, 4};
inline constexpr std::array<int, 7> kRuleTextSpacing{10, 8, 6, 4, 2, 1, 1};

// Queue places outside the counter; each has its own path.
inline constexpr int kQueuePlaces = 4;
// How far apart people stand in the queue, in metres.
inline constexpr float kQueueGap = 1.5f;
// The least distance between two clients as drawn, in metres (about a body's width), and how
// quickly one held back behind the client ahead eases up to his place, in seconds.
inline constexpr float kQueueBodyWidth = 0.6f;
inline constexpr float kQueueCatchUpSeconds = 0.4f;

// Walking speed of the clients, metres per second.
inline constexpr float kClientWalkSpeed = 1.4f;

// The guard's look limits at the desk, degrees (negative looks up).
inline constexpr float kGuardMinPitch = -15.0f;
inline constexpr float kGuardMaxPitch = 75.0f;

// What an item taken off a client fetches at the shop counter, by slot (in the order of the
// item types, None first). 0 leaves it to the shop's everyday prices of 30, 50, 70 or 80 coins.
inline constexpr std::array<int, 27> kSalePrices{0,    // None
                                                 0,    // Hat
                                                 0,    // Hair
                                                 70,   // Jacket
                                                 0,    // Hood
                                                 0,    // Shirt
                                                 0,    // Leg
                                                 50,   // Feet
                                                 80,   // Weapon_L
                                                 80,   // Weapon_R
                                                 80,   // Weapon_Hidden
                                                 30,   // Animal
                                                 30,   // Animal_Hidden
                                                 0,    // Glasses
                                                 0,    // Mask
                                                 30,   // Lollipop
                                                 70,   // Earing
                                                 50,   // Teeth
                                                 80,   // Necklace
                                                 80,   // Ring_L
                                                 80,   // Ring_R
                                                 0,    // Vest
                                                 70,   // Bracelet_L
                                                 70,   // Bracelet_R
                                                 80,   // Briefcase_L
                                                 80,   // Briefcase_R
                                                 50};  // Headphone

inline constexpr int SalePrice(gameplay::StaticVariables::ItemType t) {
    return kSalePrices[static_cast<size_t>(t)];
}

// What the shop asks for the item at each place on a shelf, the same on every panel: the top
// row is pocket money, the bottom row a day's takings or more.
inline constexpr std::array<int, 9> kShopPrices{100, 150, 200, 250, 300, 400, 500, 750, 1000};
// What a shelf item fetches when it is sold back over the counter: second-hand money, so
// buying to sell is never worth it.
inline constexpr int kShopStockSalePrice = 30;
// What is never sold (desk tools, the shop's fittings, projectiles) still carries a price of its
// own, so setting it up draws nothing from the level's random source.
inline constexpr int kNotForSalePrice = 50;

// The coins a free-coins video on the HUD pays.
inline constexpr int kFreeCoinsReward = 250;

// Sound settings the build ships with: music is part of this build.
inline constexpr bool kEnableMusic = true;

}  // namespace content::tuning
