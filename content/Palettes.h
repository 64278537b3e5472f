// The colour palettes our clients are dressed from: skin, eyes and face tattoos, and every
// family of worn item (hats A and B, hair A to F, jackets, hoods, shirts and sweaters, trousers,
// shoes A to C, glasses A to E). A character template picks one of the wardrobes below; each
// item on it names its family, and the game colours it from the matching list.
#pragma once

#include <string>
#include <vector>

namespace gameplay {
class AI_Info;
}

namespace content {

struct ClientPalettes {
    using Materials = std::vector<std::string>;

    Materials tattooMaterials, eyeMaterials, bodyMaterials;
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

// Everyday street clothes: most of the people in the queue.
const ClientPalettes& StreetWardrobePalettes();
// Suits, silk and polished leather: the better-off clients and the special guest.
const ClientPalettes& FormalWardrobePalettes();

// Copies every palette onto the client.
void ApplyPalettes(gameplay::AI_Info& ai, const ClientPalettes& p);

}  // namespace content
