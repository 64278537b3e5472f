/*
 * Gives enum values their text by using the number as an index into a table, one table per enum. A
 * number outside the table comes back as decimal digits.
 */
#include "gameplay/StaticVariables.h"

#include <array>

namespace gameplay {

std::string StaticVariables::Name(ItemType t) {
    // Order must follow the enum's numbers, 0 to 26. Raise the size only together with a new name:
    // a missing entry would be a null pointer, which std::string must not be built from.
    static const std::array<const char*, 27> names = {
        "None",     "Hat",         "Hair",        "Jacket",      "Hood",          "Shirt",       "Leg",
        "Feet",     "Weapon_L",    "Weapon_R",    "Weapon_Hidden", "Animal",      "Animal_Hidden",
        "Glasses",  "Mask",        "Lollipop",    "Earing",      "Teeth",         "Necklace",    "Ring_L",
        "Ring_R",   "Vest",        "Bracelet_L",  "Bracelet_R",  "Briefcase_L",   "Briefcase_R", "Headphone"};
    // The unsigned cast turns a negative value into a huge one, so the single comparison below
    // covers both ends: 27 gives "27" and -1 gives "-1".
    const auto i = static_cast<size_t>(t);
    return i < names.size() ? names[i] : std::to_string(static_cast<int>(t));
}

std::string StaticVariables::Name(UseableObjectType t) {
    static const std::array<const char*, 25> names = {
        "None",        "Hands",       "Scanner",    "MetalDetector", "Thermometer", "Hammer",
        "WaterGun",    "StampAccept", "StampReject", "Breatheliser", "BaseballBat", "BoxingGlove",
        "JetPack",     "FullScanner", "FlameThrower", "NailGun",     "Shower",      "BananaPeel",
        "SprayCan",    "Bazooka",     "Crow",       "BullDog",       "Camera",      "EggsTray",
        "TattooRemover"};
    const auto i = static_cast<size_t>(t);
    return i < names.size() ? names[i] : std::to_string(static_cast<int>(t));
}

std::string StaticVariables::Name(ShopBtnType t) {
    // Numbered apart from ItemType: Hat is 2 here but 1 there.
    static const std::array<const char*, 8> names = {"None", "Sell", "Hat",  "Hair",
                                                     "Shirt", "Leg", "Feet", "Glasses"};
    const auto i = static_cast<size_t>(t);
    return i < names.size() ? names[i] : std::to_string(static_cast<int>(t));
}

}  // namespace gameplay
