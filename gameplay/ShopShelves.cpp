/*
 * Turns a panel and gender into one of ten shelves or its name, with Index alone knowing the
 * storage order.
 */
#include "gameplay/ShopShelves.h"

namespace gameplay {

int ShopShelves::PanelOf(ItemType type) {
    for (int p = 0; p < kPanels; ++p)
        if (kPanelTypes[static_cast<size_t>(p)] == type) return p;
    return -1;
}

// Shelves are stored in listing order: hats, then girls' and boys' of each ranged panel, then
// glasses.
int ShopShelves::Index(int panel, Gender gender) {
    if (panel < 0 || panel >= kPanels) return -1;
    if (panel == 0) return 0;
    if (!HasRanges(panel)) return 9;
    // Hair (panel 1) takes slots 1 and 2, feet (panel 4) slots 7 and 8, which leaves 0 for hats
    // and 9 for glasses.
    return 2 * panel - 1 + (gender == Gender::Male ? 1 : 0);
}

ShopShelf* ShopShelves::Find(int panel, Gender gender) {
    const int i = Index(panel, gender);
    return i < 0 ? nullptr : &shelves_[static_cast<size_t>(i)];
}

const ShopShelf* ShopShelves::Find(int panel, Gender gender) const {
    const int i = Index(panel, gender);
    return i < 0 ? nullptr : &shelves_[static_cast<size_t>(i)];
}

std::string ShopShelves::Name(int panel, Gender gender) {
    static const char* const kItems[kPanels] = {"Hats", "Hairs", "Shirts",
                                                "Legs", "Feet",  "Glasses"};
    // Indexes the table directly, so the panel must already be 0 to 5.
    const std::string item = kItems[panel];
    if (!HasRanges(panel)) return item;
    return (gender == Gender::Female ? "Girl" : "Boy") + item;
}

}  // namespace gameplay
