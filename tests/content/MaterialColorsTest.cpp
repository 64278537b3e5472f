// The colours the window draws the game's materials in: read from whole names first, then from
// the last colour word in a name, and every colour a client's palettes can give him has one.
#include <gtest/gtest.h>

#include <string>

#include "content/MaterialColors.h"
#include "content/Palettes.h"
#include "engine/render/MaterialColors.h"
#include "gameplay/ClientPalettes.h"

namespace {

TEST(MaterialColorsTest, WholeNamesThenTheLastColourWord) {
    const struct {
        const char* material;
        const char* sameAs;  // a material of the same colour, or null for none known
    } cases[] = {
        {"jacket_leather_black", "shoe_black"},
        {"hair_dyed_blue", "frame_blue"},   // "dyed" is no colour; "blue" is
        {"frame_rose_gold", "frame_gold"},  // the last colour word counts
        {"skin_tan", "skin_tan"},           // a whole name, not the word "tan"
        {"tattoo_comet", nullptr},          // no colour word at all
        {"", nullptr},
        {"black_", "shoe_black"},  // an empty last word changes nothing
    };
    for (const auto& c : cases) {
        const auto found = content::MaterialColor(c.material);
        if (!c.sameAs) {
            EXPECT_FALSE(found.has_value()) << c.material;
            continue;
        }
        ASSERT_TRUE(found.has_value()) << c.material;
        EXPECT_EQ(*found, *content::MaterialColor(c.sameAs)) << c.material;
    }
    EXPECT_NE(*content::MaterialColor("skin_tan"), *content::MaterialColor("boot_tan"));
    // No tattoo shows nothing at all.
    EXPECT_EQ(content::MaterialColor("tattoo_none")->a, 0);
}

TEST(MaterialColorsTest, EveryPaletteColourOfAClientIsKnownExceptTattooDesigns) {
    for (const gameplay::ClientPalettes* p :
         {&content::StreetWardrobePalettes(), &content::FormalWardrobePalettes()}) {
        const gameplay::ClientPalettes::Materials* lists[] = {
            &p->eyeMaterials,        &p->bodyMaterials,       &p->hairMaterials,
            &p->hair_A_Materials,    &p->hair_B_Materials,    &p->hair_C_Materials,
            &p->hair_D_Materials,    &p->hair_E_Materials,    &p->hair_F_Materials,
            &p->jacketMaterials,     &p->shirtMaterials,      &p->footMaterials,
            &p->foot_A_Materials,    &p->foot_B_Materials,    &p->foot_C_Materials,
            &p->glassesMaterials,    &p->glasses_A_Materials, &p->glasses_B_Materials,
            &p->glasses_C_Materials, &p->glasses_D_Materials, &p->glasses_E_Materials,
            &p->hatMaterials,        &p->hat_A_Materials,     &p->hat_B_Materials,
            &p->hoodMaterials,       &p->legMaterials,        &p->sweaterMaterials};
        for (const auto* list : lists)
            for (const std::string& m : *list)
                EXPECT_TRUE(content::MaterialColor(m).has_value()) << m;
    }
}

TEST(MaterialColorsTest, TheEngineAsksTheInstalledLookUpAndMakesUpTheRestSteadily) {
    // What the engine remembers of a name goes with the look-up it came from.
    engine::MaterialColors::SetResolver(nullptr);
    engine::MaterialColors::SetSurfaceResolver(nullptr);
    EXPECT_EQ(engine::MaterialColors::Of("shirt_red"),
              engine::MaterialColors::FromName("shirt_red"));
    EXPECT_EQ(engine::MaterialColors::SurfaceOf("shirt_red"), engine::Surface::Plain);
    content::InstallMaterialColors();
    EXPECT_EQ(engine::MaterialColors::Of("shirt_red"), *content::MaterialColor("shirt_red"));
    EXPECT_EQ(engine::MaterialColors::SurfaceOf("shirt_red"), engine::Surface::Cloth);
    // Unknown names get a colour of their own, the same every time and opaque.
    EXPECT_EQ(engine::MaterialColors::Of("tattoo_star"), engine::MaterialColors::Of("tattoo_star"));
    EXPECT_NE(engine::MaterialColors::Of("tattoo_star"), engine::MaterialColors::Of("tattoo_rose"));
    EXPECT_EQ(engine::MaterialColors::Of("tattoo_star").a, 1);
}

}  // namespace
