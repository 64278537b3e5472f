// The shop counter's shelves as one table: a shelf per panel (hats, hair, shirts, legs, feet,
// glasses) and, for hair to feet, one per range (girls' and boys'; hats and glasses have one
// range for everybody). Each shelf keeps the templates a fresh item is made from, the items on
// it now and where each one stood when the scene started, all by shelf index. Designers, the
// inspector and scripts know every list by its own name ("shopGirlHairs", "myShopGirlHairs",
// "shopGirlHairsTransformValues"), which Name() gives.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "gameplay/StaticVariables.h"

namespace gameplay {

struct ShopShelf {
    std::vector<engine::ObjectTemplate> templates;
    std::vector<engine::Ref<engine::GameObject>> items;
    StaticVariables::TransformValues places;
};

class ShopShelves {
  public:
    using Gender = StaticVariables::Gender;
    using ItemType = StaticVariables::ItemType;

    static constexpr int kPanels = 6;
    // The item kind of each panel, in panel order.
    static constexpr std::array<ItemType, kPanels> kPanelTypes{ItemType::Hat,   ItemType::Hair,
                                                               ItemType::Shirt, ItemType::Leg,
                                                               ItemType::Feet,  ItemType::Glasses};

    // Panels 1 to 4 (hair to feet) have a girls' and a boys' range.
    static bool HasRanges(int panel) { return panel >= 1 && panel <= 4; }
    // The panel that sells `type`, or -1 when the shop does not sell it.
    static int PanelOf(ItemType type);

    // The shelf of panel `panel` (0-5) for `gender`; the one shelf of hats and glasses whatever
    // the gender. Null for a panel out of range.
    ShopShelf* Find(int panel, Gender gender);
    const ShopShelf* Find(int panel, Gender gender) const;
    // The same shelf, for a panel known to be in range.
    ShopShelf& At(int panel, Gender gender) { return *Find(panel, gender); }

    // The shelf's name inside the field names: "Hats", "GirlHairs", "BoyHairs", ... "Glasses".
    static std::string Name(int panel, Gender gender);

    // Every shelf with its panel and gender, in the order the fields have always been listed
    // in (hats, girls' hair, boys' hair, ... glasses); hats and glasses come as the boys'.
    template <class F>
    static void ForEachShelf(F&& f) {
        for (int p = 0; p < kPanels; ++p) {
            if (HasRanges(p)) f(p, Gender::Female);
            f(p, Gender::Male);
        }
    }

  private:
    static int Index(int panel, Gender gender);
    std::array<ShopShelf, 10> shelves_;
};

}  // namespace gameplay
