/*
 * Holds two wardrobes as lists of material names and copies either one onto a client. The street
 * wardrobe is written out in full, and the formal one starts as a copy of it and replaces some
 * lists. Each is built once, on the first call to its accessor, and then shared read-only;
 * ApplyPalettes gives a client its own copy.
 */
#include "content/Palettes.h"

#include "gameplay/AI_Info.h"

namespace content {

namespace {

// Fills the lists for the street wardrobe. MakeFormal starts from this result, so a change to a
// list it does not replace, such as hair, skin, eyes or hoods, shows up in both wardrobes.
ClientPalettes MakeStreet() {
    ClientPalettes p;
    p.tattooMaterials = {"tattoo_star", "tattoo_rose", "tattoo_skull", "tattoo_tribal"};
    p.eyeMaterials = {"eyes_brown", "eyes_hazel", "eyes_blue", "eyes_green", "eyes_grey"};
    p.bodyMaterials = {"skin_pale", "skin_light", "skin_olive",
                       "skin_tan",  "skin_brown", "skin_dark"};
    p.hairMaterials = {"hair_black", "hair_brown", "hair_blonde"};
    p.hair_A_Materials = {"hair_black", "hair_darkbrown", "hair_brown", "hair_blonde"};
    p.hair_B_Materials = {"hair_auburn", "hair_ginger", "hair_copper"};
    p.hair_C_Materials = {"hair_grey", "hair_silver", "hair_white"};
    p.hair_D_Materials = {"hair_dyed_blue", "hair_dyed_pink", "hair_dyed_green"};
    p.hair_E_Materials = {"hair_ombre_brown", "hair_ombre_blonde"};
    p.hair_F_Materials = {"hair_platinum", "hair_ash", "hair_honey"};
    p.jacketMaterials = {"jacket_denim", "jacket_leather_black", "jacket_olive", "jacket_red"};
    p.shirtMaterials = {"shirt_white", "shirt_black", "shirt_navy", "shirt_red", "shirt_yellow"};
    p.sweaterMaterials = {"sweater_grey", "sweater_cream", "sweater_green", "sweater_maroon"};
    p.hoodMaterials = {"hood_grey", "hood_black", "hood_navy"};
    p.legMaterials = {"jeans_blue", "jeans_black", "chinos_khaki", "trousers_grey"};
    p.footMaterials = {"shoe_black", "shoe_brown"};
    p.foot_A_Materials = {"sneaker_white", "sneaker_black", "sneaker_red"};
    p.foot_B_Materials = {"boot_brown", "boot_black", "boot_tan"};
    p.foot_C_Materials = {"sandal_brown", "sandal_black"};
    p.glassesMaterials = {"frame_black", "frame_tortoise"};
    p.glasses_A_Materials = {"frame_black", "frame_tortoise", "frame_clear"};
    p.glasses_B_Materials = {"shades_black", "shades_mirror", "shades_brown"};
    p.glasses_C_Materials = {"frame_gold", "frame_silver"};
    p.glasses_D_Materials = {"frame_red", "frame_blue", "frame_green"};
    p.glasses_E_Materials = {"goggles_yellow", "goggles_clear"};
    p.hatMaterials = {"hat_black", "hat_navy"};
    p.hat_A_Materials = {"cap_red", "cap_navy", "cap_black", "cap_white"};
    p.hat_B_Materials = {"beanie_grey", "beanie_orange", "beanie_black"};
    return p;
}

ClientPalettes MakeFormal() {
    // Each assignment below replaces a whole list and adds nothing to the old one. Lengths can
    // therefore differ between wardrobes: foot_A has three entries in street but two here, so an
    // index picked for one wardrobe may not fit the other.
    ClientPalettes p = MakeStreet();
    p.tattooMaterials = {"tattoo_crown", "tattoo_diamond", "tattoo_star"};
    p.jacketMaterials = {"blazer_navy", "blazer_charcoal", "blazer_camel", "tux_black"};
    p.shirtMaterials = {"shirt_white", "shirt_pale_blue", "shirt_pink", "shirt_cream"};
    p.sweaterMaterials = {"cashmere_camel", "cashmere_navy", "cashmere_black"};
    p.legMaterials = {"suit_trousers_navy", "suit_trousers_charcoal", "skirt_black",
                      "trousers_cream"};
    p.footMaterials = {"oxford_black", "oxford_brown"};
    p.foot_A_Materials = {"loafer_black", "loafer_burgundy"};
    p.foot_B_Materials = {"heel_black", "heel_red", "heel_nude"};
    p.foot_C_Materials = {"oxford_black", "oxford_brown", "oxford_tan"};
    p.glasses_C_Materials = {"frame_gold", "frame_rose_gold", "frame_platinum"};
    p.hat_A_Materials = {"fedora_grey", "fedora_black", "fedora_brown"};
    p.hat_B_Materials = {"beret_black", "beret_red"};
    return p;
}

}  // namespace

const ClientPalettes& StreetWardrobePalettes() {
    // A local static is built on the first call, safely even if threads race to it, and lasts
    // until the program ends, so callers may keep the reference.
    static const ClientPalettes p = MakeStreet();
    return p;
}

const ClientPalettes& FormalWardrobePalettes() {
    // MakeFormal calls MakeStreet itself and not the accessor above, so the two wardrobes can be
    // asked for in either order.
    static const ClientPalettes p = MakeFormal();
    return p;
}

void ApplyPalettes(gameplay::AI_Info& ai, const ClientPalettes& p) {
    // The cast narrows the assignment to the client's palette base, so every list there is
    // overwritten and the rest of the client is left alone. Changing the client's lists later does
    // not touch the shared wardrobe.
    static_cast<ClientPalettes&>(ai) = p;
}

}  // namespace content
