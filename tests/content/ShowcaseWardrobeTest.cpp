// The wardrobe dresses the showcase guards: what the player picks is what every guard wears, in
// the shape of its model, and the guards put it on again when the menu is opened after a restart.

#include <string>

#include "ContentFixture.h"
#include "content/MainMenuPages.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"

namespace {

using engine::GameObject;

class ShowcaseWardrobe : public ContentFixture {
  protected:
    void Press(const std::string& name) {
        GameObject* g = world->Find(name);
        ASSERT_TRUE(g) << "no button " << name;
        ASSERT_TRUE(g->GetComponent<engine::Button>()->Press()) << name;
        driver->RunFrames(1);
    }
    void OpenWardrobe() {
        Load("MainMenu");
        Press("OpenCustomizationPanel");
    }
    // The guard's piece of `model`, under his figure.
    const GameObject* Piece(int guard, const std::string& model) {
        const GameObject* figure =
            world->Find("Showcase")
                ->FindChild("CharacterPreview_" + std::to_string(guard) + "/Figure")
                .get();
        if (!figure) return nullptr;
        std::vector<engine::MeshRenderer*> looks;
        figure->GetComponentsInChildren(looks, true);
        for (const auto* look : looks)
            if (look->gameObject().name == model) return &look->gameObject();
        return nullptr;
    }
    // Every guard wears option `chosen[c]` of each category c, and no other of its category.
    void ExpectWorn(const std::vector<size_t>& chosen) {
        const auto& categories = content::WardrobeCategories();
        for (int guard = 0; guard < 6; ++guard)
            for (size_t c = 0; c < categories.size(); ++c)
                for (size_t k = 0; k < categories[c].models.size(); ++k) {
                    const char* model = categories[c].models[k];
                    const GameObject* piece = Piece(guard, model);
                    ASSERT_TRUE(piece) << "guard " << guard << " has no " << model;
                    EXPECT_FALSE(piece->GetComponent<engine::MeshRenderer>()->shape.parts.empty())
                        << model << " is drawn as a shape";
                    EXPECT_EQ(piece->activeSelf(), k == chosen[c])
                        << "guard " << guard << ", " << model;
                }
    }
};

TEST_F(ShowcaseWardrobe, TheGuardsStartInEachCategorysFirstOption) {
    Load("MainMenu");
    ExpectWorn({0, 0, 0});
    OpenWardrobe();
    ExpectWorn({0, 0, 0});
}

// Choosing option k of a category puts it on every guard and leaves the other categories alone;
// it is kept from the moment it is picked, and the guards wear it as soon as the menu opens
// again after a restart, the wardrobe too.
TEST_F(ShowcaseWardrobe, AChoiceIsWornAndSurvivesReopeningTheMenu) {
    const auto& categories = content::WardrobeCategories();
    for (size_t c = 0; c < categories.size(); ++c)
        for (size_t k = 0; k < categories[c].models.size(); ++k) {
            SCOPED_TRACE(std::string(categories[c].id) + " option " + std::to_string(k + 1));
            store->DeleteAll();
            NewWorld(1);
            OpenWardrobe();
            const std::string id = categories[c].id;
            Press("Category_" + id);
            Press("Option_" + id + "_" + std::to_string(k + 1));
            std::vector<size_t> chosen(categories.size(), 0);
            chosen[c] = k;
            ExpectWorn(chosen);

            NewWorld(2);  // the menu left with the wardrobe still open
            Load("MainMenu");
            ExpectWorn(chosen);
            Press("OpenCustomizationPanel");
            ExpectWorn(chosen);
            Press("Category_" + id);
            ASSERT_TRUE(world->Find("Option_" + id + "_1")) << "the wardrobe offers its options";
        }
}

TEST_F(ShowcaseWardrobe, ASavedOptionTheWardrobeNoLongerHasLeavesTheFirstOn) {
    store->SetString("CharacterCustomization",
                     R"({"selectedOptions": {"Hair": "Hair_9", "Shoes": "Shoes_2", "Cape": "x"}})");
    OpenWardrobe();
    ExpectWorn({0, 0, 1});
}

}  // namespace
