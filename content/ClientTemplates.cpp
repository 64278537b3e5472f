#include "content/ClientTemplates.h"

#include "content/ClientRig.h"
#include "content/Palettes.h"
#include "content/Wardrobes.h"

namespace content {

namespace {

using gameplay::StaticVariables;
using T = StaticVariables::ItemType;
using F = StaticVariables::ItemMaterialType;
using W = StaticVariables::WeaponType;
using Gender = StaticVariables::Gender;
using Fun = gameplay::LevelInfo::FunObjects;

ClientDesign Man(std::string name, const ClientPalettes& palettes, int fatness, int head,
                 int beard) {
    return {std::move(name), Gender::Male, Fun::No, &palettes,
            fatness,         head,         beard,   MensWardrobe()};
}

ClientDesign Woman(std::string name, const ClientPalettes& palettes, int fatness, int head) {
    return {std::move(name), Gender::Female, Fun::No, &palettes,
            fatness,         head,           4,       WomensWardrobe()};
}

std::vector<ClientDesign> MakeDesigns() {
    std::vector<ClientDesign> d;

    // 0. Marco, a delivery driver; as the tutorial's first client he carries a gun in his left
    // hand and a bat in his right, so the "No Weapon" lesson is plain to see.
    d.push_back(Man("Marco", StreetWardrobePalettes(), 35, 0, 0));

    // 1. Sofia, a librarian; the tutorial's second client, in reading glasses and unarmed.
    d.push_back(Woman("Sofia", StreetWardrobePalettes(), 20, 1));

    // 2. Viktor, a dock worker: big, bearded, usually in work boots and a beanie.
    d.push_back(
        Man("Viktor", StreetWardrobePalettes(), 70, 2, 1)
            .With(T::Hat,
                  {kNoItem, {"Beanie_Knit", F::B}, {"Cap_Trucker", F::A}, {"Helmet_Hard"}, kNoItem})
            .With(T::Feet,
                  {{"Boots_Work", F::B}, {"Boots_Steel", F::B}, {"Sneakers_Court", F::A}}));

    // 3. Amara, a lawyer on her way to court: briefcase more often than not.
    d.push_back(
        Woman("Amara", FormalWardrobePalettes(), 15, 0)
            .With(T::Briefcase_R, {kNoItem, {"Briefcase_Leather"}, {"Briefcase_Slim"}})
            .With(T::Shirt, {{"Blouse_Silk"}, {"Shirt_Oxford"}, {"Sweater_Cashmere", F::A}}));

    // 4. Hank, a retired trucker who never goes anywhere unarmed.
    d.push_back(Man("Hank", StreetWardrobePalettes(), 90, 1, 2)
                    .With(T::Weapon_R, {kNoItem,
                                        {"Weapon_3", F::None, W::Bat},
                                        {"Weapon_2", F::None, W::Gun},
                                        kNoItem,
                                        {"Umbrella_2", F::None, W::Umbrella}}));

    // 5. Lena, a student DJ: headphones and sunglasses, a skateboard-shoe wardrobe.
    d.push_back(Woman("Lena", StreetWardrobePalettes(), 25, 2)
                    .With(T::Headphone, {kNoItem, {"Headphones_Studio"}, {"Headphones_DJ"}})
                    .With(T::Glasses, {kNoItem,
                                       {"Glasses_Reading", F::A},
                                       {"Sunglasses_Aviator", F::B},
                                       {"Sunglasses_Cat", F::B},
                                       kNoItem}));

    // 6. Mr. Sterling, the special guest: a tycoon who arrives as a VIP in a top hat.
    ClientDesign guest = Man("Sterling", FormalWardrobePalettes(), 55, 0, 3);
    guest.vip = Fun::Yes;
    guest.With(T::Hat, {{"Hat_Top", F::C}, {"Hat_Fedora", F::A}, kNoItem})
        .With(T::Jacket, {{"Blazer_Tailored"}, {"Tuxedo_Jacket"}})
        .With(T::Feet, {{"Oxfords", F::C}, {"Loafers", F::A}})
        .With(T::Bracelet_L, {{"Watch_Gold"}, kNoItem});
    d.push_back(std::move(guest));
    return d;
}

}  // namespace

const std::vector<ClientDesign>& ClientDesigns() {
    static const std::vector<ClientDesign> designs = MakeDesigns();
    return designs;
}

std::vector<engine::ObjectTemplate> ClientTemplates() {
    std::vector<engine::ObjectTemplate> templates;
    for (const auto& design : ClientDesigns()) templates.push_back(ClientTemplate(design));
    return templates;
}

}  // namespace content
