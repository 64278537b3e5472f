// The shop counter on the guard's left. The counter itself is where he sells what he carries
// (the cash effect goes off over it and sold things land on it); the shopkeeper stands behind
// it; and on the wall behind the shopkeeper hang six display panels the shopkeeper steps aside
// for: hats, hair, shirts, legs, feet and glasses, the four in between in a girls' and a boys'
// range. Every range holds nine items, with a price tag ("ShopPanelBtn_1" ... "ShopPanelBtn_9")
// under each place and a sparkle that goes off when it is bought. The switches on the counter
// top open a panel ("ShopBtn_Hat" ... "ShopBtn_Glasses") or close the display ("ShopBtn_Sell").
//
// A shelf item stands for one of the client's own models of its kind: put on, it shows the
// client's copy of that model in the item's colour. Every item on the shelves therefore names
// a model that every client of its range has, so it fits whoever is at the counter.
#pragma once

#include <string>
#include <vector>

#include "gameplay/ShopShelves.h"
#include "gameplay/StaticVariables.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace gameplay {
class BuildingInfo;
}

namespace content {

// One item on a shelf: the model it stands for (its number among the client's models of its
// kind) and its colour.
struct ShelfItemDesign {
    std::string model;
    gameplay::StaticVariables::ItemMaterialType family =
        gameplay::StaticVariables::ItemMaterialType::None;
    int num = 0;     // which of the client's models of this kind it stands for
    int matNum = 0;  // its colour in the family's palette
};

// The nine items of the shelf for `type`, in the range of `gender` (hats and glasses have one
// range for everybody, taken as the men's).
std::vector<ShelfItemDesign> ShelfDesign(gameplay::StaticVariables::ItemType type,
                                         gameplay::StaticVariables::Gender gender);

// The shelves in panel order: hats, hair, shirts, legs, feet, glasses.
inline constexpr const auto& kShelfTypes = gameplay::ShopShelves::kPanelTypes;

// Items to a range, and price tags on the display.
inline constexpr int kShelfPlaces = 9;

// Builds the counter, the shopkeeper and the display under `parent` and hands them all to the
// building.
void BuildShopCounter(engine::World& world, engine::GameObject& parent,
                      gameplay::BuildingInfo& building);

}  // namespace content
