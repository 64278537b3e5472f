// A client's colour palettes: skin, eyes and face tattoos, and the material lists of every
// family of worn item. The client carries them as its own fields; the character templates
// describe them once per wardrobe and hand them over whole.
#pragma once

#include <string>
#include <vector>

namespace gameplay {

struct ClientPalettes {
    using Materials = std::vector<std::string>;

    Materials tattooMaterials, eyeMaterials, bodyMaterials;

    // Colour palettes of worn items, by item kind and material family.
    Materials hairMaterials;
    Materials hair_A_Materials, hair_B_Materials, hair_C_Materials, hair_D_Materials,
        hair_E_Materials, hair_F_Materials;
    Materials jacketMaterials;
    Materials shirtMaterials;
    Materials footMaterials;
    Materials foot_A_Materials, foot_B_Materials, foot_C_Materials;
    Materials glassesMaterials;
    Materials glasses_A_Materials, glasses_B_Materials, glasses_C_Materials, glasses_D_Materials,
        glasses_E_Materials;
    Materials hatMaterials;
    Materials hat_A_Materials, hat_B_Materials;
    Materials hoodMaterials;
    Materials legMaterials;
    Materials sweaterMaterials;
};

}  // namespace gameplay
