// Every picture on the level's screen and the main menu is designed: an icon of its own or a
// card in the studio's palette, never a colour made up from its name.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/DeskTable.h"
#include "content/IconDesigns.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteArt.h"
#include "gameplay/HeldToolBadge.h"
#include "menus/CharacterCustomizationManager.h"
#include "tests/content/ContentFixture.h"

namespace {

class IconDesignsTest : public ContentFixture {};

TEST_F(IconDesignsTest, EveryPictureOnTheScreensHasADesign) {
    // Drawn by the window's own shapes: the crosshair's ring, the stick's discs, the rules'
    // bullets and marks, and the plain overlays (the flashes, the look pad, the backdrop).
    const std::set<std::string> plain = {"ui_crosshair",   "ui_joystick_base", "ui_joystick_knob",
                                         "ui_rule_bullet", "ui_rule_mark",     "ui_rule_cross",
                                         "ui_hit_flash",   "ui_touch_area",    "panel_backdrop"};
    // Every scene that shows pictures (the consent scene shows only the network's form).
    for (const char* scene : {"SplashScene", "MainMenu", "NewLoadingScene", "GamePlay", "AdsTest",
                              "StageDemo", "CombatDemo"}) {
        SCOPED_TRACE(scene);
        NewWorld(1);
        Load(scene);
        std::vector<engine::Image*> images;
        for (auto* root : world->roots()) root->GetComponentsInChildren(images, true);
        ASSERT_FALSE(images.empty());
        std::set<std::string> missing;
        for (const engine::Image* image : images) {
            const std::string& name = image->sprite.name;
            if (!name.empty() && !plain.count(name) && !engine::SpriteArt::Of(name))
                missing.insert(name);
        }
        EXPECT_TRUE(missing.empty()) << [&] {
            std::string all;
            for (const auto& m : missing) all += m + " ";
            return all;
        }();
    }
}

// The pictures a screen swaps in as the game goes: the use button's faces and the badge of what
// the guard holds in the level, the wardrobe's options in the menu.
TEST_F(IconDesignsTest, EveryPictureASceneSwapsInHasADesign) {
    std::set<std::string> missing;
    auto check = [&](const std::vector<engine::Sprite>& sprites) {
        for (const auto& s : sprites)
            if (!s.empty() && !engine::SpriteArt::Of(s.name)) missing.insert(s.name);
    };
    Load("GamePlay");
    check(Gm().useBtnSprites);
    const auto* badge = Gm().useBtn->gameObject().GetComponent<gameplay::HeldToolBadge>();
    ASSERT_TRUE(badge);
    // His hands and every object of the desk have a picture.
    size_t pictures = 0;
    for (const auto& s : badge->sprites) pictures += s.empty() ? 0 : 1;
    EXPECT_EQ(pictures, 1 + content::DeskObjectDesigns().size());
    check(badge->sprites);

    NewWorld(1);
    Load("MainMenu");
    auto* wardrobe = world->FindObjectOfType<menus::CharacterCustomizationManager>(true);
    ASSERT_TRUE(wardrobe);
    std::vector<engine::Sprite> options;
    for (const auto& c : wardrobe->categories)
        for (const auto& o : c.options) options.push_back(o.icon);
    EXPECT_GE(options.size(), 8u);
    check(options);
    EXPECT_TRUE(missing.empty()) << [&] {
        std::string all;
        for (const auto& m : missing) all += m + " ";
        return all;
    }();
}

TEST_F(IconDesignsTest, TheUseButtonsBadgeFollowsWhatTheGuardHolds) {
    using Tool = gameplay::StaticVariables::UseableObjectType;
    Load("GamePlay");
    engine::GameObject& button = Gm().useBtn->gameObject();
    engine::GameObject* badge = button.FindChild("HeldTool").get();
    ASSERT_TRUE(badge);
    button.SetActive(true);
    auto& guard = *Gm().playerInfo;
    struct Case {
        Tool held;
        const char* picture;  // empty: no badge
    };
    // A tool, another, a desk object that has no picture (none in hand), and back to a tool.
    for (const Case& c : {Case{Tool::Scanner, "icon_tool_Scanner"},
                          Case{Tool::StampReject, "icon_tool_StampReject"}, Case{Tool::None, ""},
                          Case{Tool::TattooRemover, ""}, Case{Tool::Hands, "icon_tool_Hands"}}) {
        SCOPED_TRACE(c.picture);
        guard.pickedObjectType = c.held;
        driver->RunFrames(1);
        EXPECT_EQ(badge->activeSelf(), *c.picture != 0);
        if (*c.picture) {
            EXPECT_EQ(badge->GetComponent<engine::Image>()->sprite.name, c.picture);
        }
    }
}

TEST_F(IconDesignsTest, ButtonsTakeTheColourOfWhatTheyDo) {
    const auto card = [](const char* sprite) {
        const engine::IconDesign* d = content::IconDesignOf(sprite);
        return d ? d->card : glm::vec4(-1);
    };
    // Going on, going back and a paid-for video each have a colour of their own, whatever
    // else the name says.
    EXPECT_EQ(card("btn_OnExitYesButton"), card("btn_OnMainMenuPlayButton"));
    EXPECT_EQ(card("btn_CloseDailyRewardPanel"), card("btn_OnExitNoButton"));
    EXPECT_EQ(card("btn_GiveRewardForCoins"), card("btn_VipAcceptBtn"));
    EXPECT_NE(card("btn_OnMainMenuPlayButton"), card("btn_CloseDailyRewardPanel"));
    EXPECT_NE(card("btn_GiveRewardForCoins"), card("btn_OnMainMenuPlayButton"));
    // An icon is drawn from its shapes, not as a card.
    ASSERT_TRUE(content::IconDesignOf("rule_weapon"));
    EXPECT_EQ(content::IconDesignOf("rule_weapon")->card.a, 0);
    EXPECT_FALSE(content::IconDesignOf("rule_weapon")->shapes.empty());
}

}  // namespace
