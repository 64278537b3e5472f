// A client's colour palettes: skin, eyes and face tattoos, and the material lists of every
// family of worn item. The client carries them as its own fields; the character templates
// describe them once per wardrobe and hand them over whole.
#pragma once

#include <string>
#include <vector>

#include "engine/Bindings.h"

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
        b.Field("tattooMaterials", &ClientPalettes::tattooMaterials)
            .Field("eyeMaterials", &ClientPalettes::eyeMaterials)
            .Field("bodyMaterials", &ClientPalettes::bodyMaterials)
            .Field("hairMaterials", &ClientPalettes::hairMaterials)
            .Field("hair_A_Materials", &ClientPalettes::hair_A_Materials)
            .Field("hair_B_Materials", &ClientPalettes::hair_B_Materials)
            .Field("hair_C_Materials", &ClientPalettes::hair_C_Materials)
            .Field("hair_D_Materials", &ClientPalettes::hair_D_Materials)
            .Field("hair_E_Materials", &ClientPalettes::hair_E_Materials)
            .Field("hair_F_Materials", &ClientPalettes::hair_F_Materials)
            .Field("jacketMaterials", &ClientPalettes::jacketMaterials)
            .Field("shirtMaterials", &ClientPalettes::shirtMaterials)
            .Field("footMaterials", &ClientPalettes::footMaterials)
            .Field("foot_A_Materials", &ClientPalettes::foot_A_Materials)
            .Field("foot_B_Materials", &ClientPalettes::foot_B_Materials)
            .Field("foot_C_Materials", &ClientPalettes::foot_C_Materials)
            .Field("glassesMaterials", &ClientPalettes::glassesMaterials)
            .Field("glasses_A_Materials", &ClientPalettes::glasses_A_Materials)
            .Field("glasses_B_Materials", &ClientPalettes::glasses_B_Materials)
            .Field("glasses_C_Materials", &ClientPalettes::glasses_C_Materials)
            .Field("glasses_D_Materials", &ClientPalettes::glasses_D_Materials)
            .Field("glasses_E_Materials", &ClientPalettes::glasses_E_Materials)
            .Field("hatMaterials", &ClientPalettes::hatMaterials)
            .Field("hat_A_Materials", &ClientPalettes::hat_A_Materials)
            .Field("hat_B_Materials", &ClientPalettes::hat_B_Materials)
            .Field("hoodMaterials", &ClientPalettes::hoodMaterials)
            .Field("legMaterials", &ClientPalettes::legMaterials)
            .Field("sweaterMaterials", &ClientPalettes::sweaterMaterials);
    }
};

}  // namespace gameplay
