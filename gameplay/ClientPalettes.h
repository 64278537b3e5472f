// A client's colour palettes: skin, eyes and face tattoos, and the material lists of every
// family of worn item. The client carries them as its own fields; the character templates
// describe them once per wardrobe and hand them over whole.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Bindings.h"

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

    // The palettes show as fields of the client that carries them.
    template <class T>
    static void RegisterBindings(engine::BindingBuilder<T>& b) {
        b.Field("tattooMaterials", &ClientPalettes::tattooMaterials);
        b.Field("eyeMaterials", &ClientPalettes::eyeMaterials);
        b.Field("bodyMaterials", &ClientPalettes::bodyMaterials);
        b.Field("hairMaterials", &ClientPalettes::hairMaterials);
        b.Field("hair_A_Materials", &ClientPalettes::hair_A_Materials);
        b.Field("hair_B_Materials", &ClientPalettes::hair_B_Materials);
        b.Field("hair_C_Materials", &ClientPalettes::hair_C_Materials);
        b.Field("hair_D_Materials", &ClientPalettes::hair_D_Materials);
        b.Field("hair_E_Materials", &ClientPalettes::hair_E_Materials);
        b.Field("hair_F_Materials", &ClientPalettes::hair_F_Materials);
        b.Field("jacketMaterials", &ClientPalettes::jacketMaterials);
        b.Field("shirtMaterials", &ClientPalettes::shirtMaterials);
        b.Field("footMaterials", &ClientPalettes::footMaterials);
        b.Field("foot_A_Materials", &ClientPalettes::foot_A_Materials);
        b.Field("foot_B_Materials", &ClientPalettes::foot_B_Materials);
        b.Field("foot_C_Materials", &ClientPalettes::foot_C_Materials);
        b.Field("glassesMaterials", &ClientPalettes::glassesMaterials);
        b.Field("glasses_A_Materials", &ClientPalettes::glasses_A_Materials);
        b.Field("glasses_B_Materials", &ClientPalettes::glasses_B_Materials);
        b.Field("glasses_C_Materials", &ClientPalettes::glasses_C_Materials);
        b.Field("glasses_D_Materials", &ClientPalettes::glasses_D_Materials);
        b.Field("glasses_E_Materials", &ClientPalettes::glasses_E_Materials);
        b.Field("hatMaterials", &ClientPalettes::hatMaterials);
        b.Field("hat_A_Materials", &ClientPalettes::hat_A_Materials);
        b.Field("hat_B_Materials", &ClientPalettes::hat_B_Materials);
        b.Field("hoodMaterials", &ClientPalettes::hoodMaterials);
        b.Field("legMaterials", &ClientPalettes::legMaterials);
        b.Field("sweaterMaterials", &ClientPalettes::sweaterMaterials);
    }
};

}  // namespace gameplay
