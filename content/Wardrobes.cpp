#include "content/Wardrobes.h"

#include <utility>

namespace content {

namespace {

using gameplay::StaticVariables;
using T = StaticVariables::ItemType;
using F = StaticVariables::ItemMaterialType;
using W = StaticVariables::WeaponType;
using A = StaticVariables::AnimalType;

ItemDesign Item(std::string model, F family = F::None) { return {std::move(model), family}; }
ItemDesign Weapon(std::string model, W kind) { return {std::move(model), F::None, kind}; }
ItemDesign Bee() { return {"Bee", F::None, W::None, A::Bee}; }

// `n` empty entries.
std::vector<ItemDesign> Nothing(int n) { return std::vector<ItemDesign>(static_cast<size_t>(n)); }

std::vector<ItemDesign> Join(std::vector<ItemDesign> a, const std::vector<ItemDesign>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Weapons come in one client out of four per slot, so about four clients in ten carry none.
// Weapons 1 and 2 are the guns (a pistol and a rifle) a guard can fire once he has them; the
// others are thrown: the bat (3), the knives (4 to 6) and the grenade (7).
std::vector<SlotDesign> WeaponSlots() {
    return {
        {T::Weapon_L,
         Join({kNoItem, Weapon("Weapon_1", W::Gun), kNoItem, kNoItem,
               Weapon("Umbrella_1", W::Umbrella), kNoItem, kNoItem, Weapon("Weapon_4", W::Knife)},
              Nothing(4))},
        {T::Weapon_R,
         Join({kNoItem, Weapon("Weapon_3", W::Bat), kNoItem, kNoItem, Weapon("Weapon_2", W::Gun),
               kNoItem, kNoItem, Weapon("Umbrella_2", W::Umbrella)},
              Nothing(4))},
        // Hidden in a pocket: only the scanner or the thermometer gives these away.
        {T::Weapon_Hidden,
         Join({kNoItem, Weapon("Weapon_5", W::Knife), kNoItem, kNoItem,
               Weapon("Weapon_6", W::Knife), kNoItem, kNoItem, Weapon("Weapon_7", W::Grenade)},
              Nothing(4))},
    };
}

// Slots dressed the same on every body.
std::vector<SlotDesign> SharedSlots() {
    std::vector<SlotDesign> s = WeaponSlots();
    s.push_back({T::Animal, Join(Nothing(5), {Bee()})});
    s.push_back({T::Animal_Hidden, Join(Nothing(4), {Bee()})});
    // Entry 1 is the reading glasses the second tutorial client wears.
    s.push_back({T::Glasses,
                 {kNoItem, Item("Glasses_Reading", F::A), Item("Sunglasses_Aviator", F::B), kNoItem,
                  Item("Glasses_Wire", F::C), kNoItem, Item("Glasses_Round", F::D), kNoItem,
                  Item("Goggles_Ski", F::E), kNoItem}});
    s.push_back({T::Mask, Join(Nothing(4), {Item("Mask_Medical"), Item("Mask_Carnival")})});
    s.push_back({T::Lollipop, Join(Nothing(5), {Item("Lollipop_Red"), Item("Lollipop_Swirl")})});
    s.push_back({T::Teeth, Join(Nothing(4), {Item("Teeth_Gold"), Item("Teeth_Braces")})});
    s.push_back({T::Ring_L, Join(Nothing(3), {Item("Ring_Band"), Item("Ring_Wedding")})});
    s.push_back({T::Ring_R, Join(Nothing(3), {Item("Ring_Signet"), Item("Ring_Gem")})});
    // Vests are modelled but never worn: the clothes rules always take them off again.
    s.push_back({T::Vest, {kNoItem, Item("Vest_HiVis"), Item("Vest_Puffer")}});
    s.push_back({T::Bracelet_L, Join(Nothing(2), {Item("Watch_Steel"), Item("Watch_Digital")})});
    s.push_back(
        {T::Bracelet_R, Join(Nothing(3), {Item("Bracelet_Beads"), Item("Bracelet_Leather")})});
    s.push_back(
        {T::Briefcase_L, Join(Nothing(4), {Item("Briefcase_Leather"), Item("Bag_Doctor")})});
    s.push_back(
        {T::Briefcase_R, Join(Nothing(4), {Item("Briefcase_Aluminium"), Item("Suitcase_Cabin")})});
    s.push_back(
        {T::Headphone, Join(Nothing(3), {Item("Headphones_Studio"), Item("Headphones_DJ")})});
    return s;
}

}  // namespace

std::vector<SlotDesign> MensWardrobe() {
    std::vector<SlotDesign> s = SharedSlots();
    s.push_back({T::Hat,
                 {kNoItem, kNoItem, Item("Cap_Baseball", F::A), Item("Beanie_Knit", F::B), kNoItem,
                  Item("Hat_Cowboy", F::C), Item("Helmet_Bike")}});
    s.push_back({T::Hair,
                 {Item("Hair_Crew", F::A), Item("Hair_Curly", F::B), Item("Hair_Slick", F::C),
                  Item("Hair_Mohawk", F::D), kNoItem}});
    s.push_back({T::Jacket, Join(Nothing(2), {Item("Jacket_Denim"), Item("Jacket_Bomber")})});
    // A hoodie only shows on a client who wears no shirt under it.
    s.push_back({T::Hood, {kNoItem, Item("Hoodie_Zip"), Item("Hoodie_Pullover")}});
    s.push_back({T::Shirt,
                 {Item("Tshirt_Crew"), Item("Shirt_Polo"), Item("Sweater_Cable", F::A), kNoItem}});
    s.push_back({T::Leg, {Item("Jeans_Straight"), Item("Chinos"), Item("Shorts_Cargo")}});
    s.push_back(
        {T::Feet,
         {Item("Sneakers_Court", F::A), Item("Boots_Work", F::B), Item("Sandals_Strap", F::C)}});
    s.push_back({T::Earing, Join(Nothing(4), {Item("Earring_Stud"), Item("Earring_Hoop")})});
    s.push_back({T::Necklace, Join(Nothing(3), {Item("Necklace_Chain"), Item("Dog_Tags")})});
    return s;
}

std::vector<SlotDesign> WomensWardrobe() {
    std::vector<SlotDesign> s = SharedSlots();
    s.push_back({T::Hat,
                 {kNoItem, kNoItem, kNoItem, Item("Cap_Baseball", F::A), Item("Beret_Wool", F::B),
                  Item("Hat_Sun", F::D), Item("Hat_Cloche", F::C)}});
    s.push_back(
        {T::Hair,
         {Item("Hair_Long", F::A), Item("Hair_Bob", F::B), Item("Hair_Bun", F::C),
          Item("Hair_Braids", F::D), Item("Hair_Ponytail", F::E), Item("Hair_Pixie", F::F)}});
    s.push_back({T::Jacket, Join(Nothing(2), {Item("Jacket_Cropped"), Item("Coat_Trench")})});
    s.push_back({T::Hood, {kNoItem, Item("Hoodie_Oversized"), Item("Hoodie_Cropped")}});
    s.push_back(
        {T::Shirt,
         {Item("Blouse_Silk"), Item("Top_Tank"), Item("Sweater_Turtleneck", F::A), kNoItem}});
    s.push_back({T::Leg, {Item("Skirt_Pleated"), Item("Jeans_Skinny"), Item("Leggings")}});
    s.push_back(
        {T::Feet,
         {Item("Sneakers_Canvas", F::A), Item("Heels_Pump", F::B), Item("Flats_Ballet", F::C)}});
    s.push_back({T::Earing, Join(Nothing(2), {Item("Earring_Pearl"), Item("Earring_Hoop"),
                                              Item("Earring_Drop")})});
    s.push_back({T::Necklace, Join(Nothing(2), {Item("Necklace_Pearls"), Item("Choker_Velvet")})});
    return s;
}

}  // namespace content
