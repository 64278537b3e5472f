// How a designer describes one of our character templates: who the person is (sex, build,
// head and beard, the wardrobe palettes, whether they come as a VIP) and, slot by slot, which
// item models are placed on them. Empty entries in a slot are deliberate: they are the chance
// that the slot stays empty, so a slot with one hat and three empty entries puts a hat on one
// client in four.
#pragma once

#include <string>
#include <vector>

#include "gameplay/LevelInfo.h"
#include "gameplay/StaticVariables.h"

namespace gameplay {
struct ClientPalettes;
}

namespace content {

using ClientPalettes = gameplay::ClientPalettes;

struct ItemDesign {
    // The item model; empty for a "no item" entry.
    std::string model;
    gameplay::StaticVariables::ItemMaterialType family =
        gameplay::StaticVariables::ItemMaterialType::None;
    gameplay::StaticVariables::WeaponType weapon = gameplay::StaticVariables::WeaponType::None;
    gameplay::StaticVariables::AnimalType animal = gameplay::StaticVariables::AnimalType::None;

    bool empty() const { return model.empty(); }
};

// A "no item" entry.
inline const ItemDesign kNoItem{};

struct SlotDesign {
    gameplay::StaticVariables::ItemType type = gameplay::StaticVariables::ItemType::None;
    std::vector<ItemDesign> items;
};

struct ClientDesign {
    std::string name;
    gameplay::StaticVariables::Gender gender = gameplay::StaticVariables::Gender::Male;
    // The template's own VIP value; the game decides for every third client by itself.
    gameplay::LevelInfo::FunObjects vip = gameplay::LevelInfo::FunObjects::No;
    const ClientPalettes* palettes = nullptr;
    int fatness = 30;  // 0 (slim) to 100 (round), the body's "Fat" shape
    int head = 0;      // which of the three head models shows
    int beard = 4;     // which of the four beards shows; 4 and above: clean-shaven
    // Every one of the 26 item slots, in any order.
    std::vector<SlotDesign> slots;

    // The slot of `type`, replacing the wardrobe's candidates with `items`.
    ClientDesign& With(gameplay::StaticVariables::ItemType type, std::vector<ItemDesign> items);
    const SlotDesign* Slot(gameplay::StaticVariables::ItemType type) const;
};

}  // namespace content
