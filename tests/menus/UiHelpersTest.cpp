// The small motions of the menus and the safe-area panels.
#include <gtest/gtest.h>

#include <set>

#include "engine/anim/LegacyAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "menus/AnimationLooperWithDelay.h"
#include "menus/BrightUp.h"
#include "menus/ButtonAnimation.h"
#include "menus/CharType.h"
#include "menus/DialogAnimation.h"
#include "menus/IgnoreImageAlpha.h"
#include "menus/MySafeArea.h"
#include "menus/SafeAreaGame.h"
#include "menus/SmoothFollowMainMenu.h"
#include "tests/LogCapture.h"
#include "tests/menus/MenuFixture.h"

namespace {

using engine::ScreenOrientation;

// Places small menu components in an otherwise empty MainMenu scene, lets frames or seconds pass
// and checks the visible result, such as anchors, text, alpha, pose or position. Build registers
// the recipe in a fresh world and loads it, so a component has already had one frame when a test
// first looks at it. Objects are then found by name in that world. Pointers from one Build are not
// valid after the next, which is why the loops that rebuild look everything up again.
class UiHelpersTest : public MenuFixture {
  protected:
    void Build(const std::function<void(engine::World&)>& recipe) {
        Restart({{"MainMenu", recipe}});
        Load("MainMenu");
    }
};

TEST_F(UiHelpersTest, SafeAreaPanelsFollowEveryOrientationOnTheNextFrame) {
    struct Case {
        int w, h;
        ScreenOrientation o;
        engine::Rect safe;
        glm::vec2 min, max;
    };
    // The expected anchors are the edges of the safe rectangle divided by the screen size. For
    // LandscapeLeft, x runs from 80 to 80 + 1760 = 1840 of 1920 pixels; for Portrait, y runs from
    // 60 to 60 + 1780 = 1840 of 1920.
    const Case cases[] = {
        {1920,
         1080,
         ScreenOrientation::LandscapeLeft,
         {80, 0, 1760, 1080},
         {80 / 1920.f, 0},
         {1840 / 1920.f, 1}},
        {1920,
         1080,
         ScreenOrientation::LandscapeRight,
         {0, 0, 1840, 1080},
         {0, 0},
         {1840 / 1920.f, 1}},
        {1080,
         1920,
         ScreenOrientation::Portrait,
         {0, 60, 1080, 1780},
         {0, 60 / 1920.f},
         {1, 1840 / 1920.f}},
        {1080,
         1920,
         ScreenOrientation::PortraitUpsideDown,
         {0, 80, 1080, 1840},
         {0, 80 / 1920.f},
         {1, 1}},
    };
    Build([](engine::World& w) {
        auto& panel = w.CreateObject("Panel");
        panel.AddComponent<engine::RectTransform>();
        panel.AddComponent<menus::MySafeArea>();
        auto& game = w.CreateObject("GamePanel");
        game.AddComponent<engine::RectTransform>();
        game.AddComponent<menus::SafeAreaGame>().ConformX = false;
    });
    auto* area = world->Find("Panel")->GetComponent<menus::MySafeArea>();
    auto* gameArea = world->Find("GamePanel")->GetComponent<menus::SafeAreaGame>();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.o));
        engine::Screen::Of(*world).Set(c.w, c.h, c.o, c.safe);
        driver->RunFrames(1);
        EXPECT_NEAR(area->Panel->anchorMin().x, c.min.x, 1e-5);
        EXPECT_NEAR(area->Panel->anchorMin().y, c.min.y, 1e-5);
        EXPECT_NEAR(area->Panel->anchorMax().x, c.max.x, 1e-5);
        EXPECT_NEAR(area->Panel->anchorMax().y, c.max.y, 1e-5);
        // Told to keep the full width, the gameplay panel conforms in height only.
        EXPECT_EQ(gameArea->Panel->anchorMin().x, 0);
        EXPECT_EQ(gameArea->Panel->anchorMax().x, 1);
        EXPECT_NEAR(gameArea->Panel->anchorMin().y, c.min.y, 1e-5);
    }
    // Read after the last case has settled, so thirty more frames with the same screen must leave
    // the counter where it is.
    const int applied = area->applied;
    driver->RunFrames(30);
    EXPECT_EQ(area->applied, applied) << "an unchanged safe area costs no work";
}

TEST_F(UiHelpersTest, ASafeAreaPanelWithoutARectangleTakesItselfAway) {
    LogCapture errors(engine::LogLevel::Error, engine::LogLevel::Error);
    // The object gets no RectTransform, and after the single frame that Load runs it can no longer
    // be found.
    Build([](engine::World& w) { w.CreateObject("Loose").AddComponent<menus::MySafeArea>(); });
    EXPECT_TRUE(errors.Has("Cannot apply safe area - no RectTransform found on Loose"));
    EXPECT_EQ(world->Find("Loose"), nullptr);
}

TEST_F(UiHelpersTest, TypewriterShowsOneCharacterAtATimeThenTheOkayButton) {
    // The texts cover nothing to type, plain letters, and a last character that takes two bytes in
    // UTF-8 and must not be left cut in half.
    for (const std::string full : {"", "Hi!", "Zoë"}) {
        SCOPED_TRACE(full);
        Build([full](engine::World& w) {
            auto& g = w.CreateObject("Line");
            auto& okay = w.CreateObject("Okay", &g);
            // Hidden from the start, so finding it active later is the typewriter's doing.
            okay.SetActive(false);
            auto& t = g.AddComponent<engine::Text>();
            auto& c = g.AddComponent<menus::CharType>();
            c.textUI = engine::RefOf(t);
            c.fullText = full;
            c.okayButton = engine::RefOf(okay);
        });
        auto* text = world->Find("Line")->GetComponent<engine::Text>();
        auto* okay = world->FindIncludingInactive("Line/Okay");
        if (full.empty()) {
            EXPECT_TRUE(okay->activeSelf()) << "nothing to type: the button at once";
            continue;
        }
        // substr counts bytes, which works here because both texts that reach this line begin with
        // a one-byte letter.
        EXPECT_EQ(text->text, full.substr(0, 1));
        EXPECT_FALSE(okay->activeSelf());
        // Three steps of 0.05 seconds cover the two characters still to come and the button after
        // them; the 0.01 is slack.
        Run(0.05 * 3 + 0.01);
        EXPECT_EQ(text->text, full);
        EXPECT_TRUE(okay->activeSelf());
    }
}

TEST_F(UiHelpersTest, TheFadeFromBlackClearsAndThenGoesOrOnlyHides) {
    for (const bool destroy : {true, false}) {
        Build([destroy](engine::World& w) {
            auto& g = w.CreateObject("Fade");
            g.AddComponent<engine::Image>();
            g.AddComponent<menus::BrightUp>().isDestroyed = destroy;
        });
        auto* image = world->Find("Fade")->GetComponent<engine::Image>();
        // The fade is followed in frames: after 50 of them the alpha is near one half, so the 60
        // more below leave a margin past its end.
        driver->RunFrames(50);
        EXPECT_GT(image->color.a, 0.4f);
        EXPECT_LT(image->color.a, 0.6f);
        driver->RunFrames(60);
        // Looked up again instead of going through `image`, whose object no longer exists in the
        // destroying case. When the fade only hides, the object stays and just its image is
        // disabled.
        auto* fade = world->FindIncludingInactive("Fade");
        if (destroy) {
            EXPECT_EQ(fade, nullptr);
        } else {
            ASSERT_NE(fade, nullptr);
            EXPECT_FALSE(fade->GetComponent<engine::Image>()->enabled());
        }
    }
}

TEST_F(UiHelpersTest, ALooperSwitchedOffMidLoopReturnsToTheClipStartAndStartsOverWhenBack) {
    Build([](engine::World& w) {
        auto& g = w.CreateObject("Mascot");
        auto& anim = g.AddComponent<engine::LegacyAnimation>();
        anim.AddClip("Wave", 1.0f);
        auto& l = g.AddComponent<menus::AnimationLooperWithDelay>();
        l.anim = engine::RefOf(anim);
        l.clipName = "Wave";
    });
    auto& g = *world->Find("Mascot");
    auto* anim = g.GetComponent<engine::LegacyAnimation>();
    auto* looper = g.GetComponent<menus::AnimationLooperWithDelay>();
    Run(0.5);
    EXPECT_TRUE(looper->isPlaying);
    EXPECT_GT(anim->poseTime(), 0.2f);
    // Switches off the component, not the object. It has to stop and rewind the clip itself, or
    // the mascot would stay frozen in the middle of its wave.
    looper->SetEnabled(false);
    EXPECT_FALSE(looper->isPlaying);
    EXPECT_EQ(anim->poseTime(), 0);
    EXPECT_FALSE(anim->isPlaying());
    looper->SetEnabled(true);
    EXPECT_FALSE(looper->isPlaying) << "it starts over one frame later";
    driver->RunFrames(2);
    EXPECT_TRUE(looper->isPlaying);
    // The pause between loops: the clip ends after 1 s and starts again a second later.
    Run(1.5);
    // About 1.5 seconds into the new loop, the one-second clip is over and the pause is running.
    // One second more makes about 2.5, inside the second loop that began at about 2.
    EXPECT_FALSE(anim->isPlaying());
    Run(1.0);
    EXPECT_TRUE(anim->isPlaying());
}

TEST_F(UiHelpersTest, DialoguesFlyInFromScreenEdgesAndOutToHide) {
    Build([](engine::World& w) {
        auto& g = w.CreateObject("Dialog");
        // The object is inactive while the component is added, so the first pass of the loop below
        // is the first real showing.
        g.SetActive(false);
        g.AddComponent<menus::DialogAnimation>();
    });
    auto& g = *world->FindIncludingInactive("Dialog");
    auto* dialog = g.GetComponent<menus::DialogAnimation>();
    std::set<int> edges;
    // Forty showings make a missing edge very unlikely: if each draws its edge evenly and
    // independently, the chance that one of the four never comes up is below 4 times 0.75 to the
    // power of 40, about 4 in 100000.
    for (int i = 0; i < 40; ++i) {
        g.SetActive(true);
        edges.insert(dialog->lastEdge);
        // Covers the whole flight in. The dialog was created at the origin, so that is where it
        // has to come to rest each time.
        Run(2.1);
        EXPECT_NEAR(glm::length(g.transform().position()), 0, 1e-3) << "it lands where it belongs";
        g.SetActive(false);
    }
    EXPECT_EQ(edges.size(), 4u) << "shown again and again it comes from every edge";
    g.SetActive(true);
    Run(2.1);
    dialog->exitAnimation();
    // The dialog switches its own object off at the end of the way out, so the test makes no
    // SetActive call of its own here.
    Run(1.3);
    EXPECT_FALSE(g.activeSelf());
}

TEST_F(UiHelpersTest, TheSpinningButtonTurnsOnceInTwoSecondsEvenWhenPaused) {
    Build([](engine::World& w) { w.CreateObject("Play").AddComponent<menus::ButtonAnimation>(); });
    auto& g = *world->Find("Play");
    // Set after Build, which replaces the world and its time scale with it. The button still has
    // to turn at scale 0, so its motion must run on unscaled time.
    world->time().timeScale = 0;
    Run(1.0);
    // Half a turn can be read as 180 or as -180, hence the absolute value.
    EXPECT_NEAR(std::abs(g.transform().localEulerAngles().z), 180, 2);
    Run(1.1);
    // At 2.1 seconds the single turn is over and the angle rests at 0. A button that went on
    // turning at an even speed would be about 18 degrees further.
    EXPECT_NEAR(g.transform().localEulerAngles().z, 0, 1e-3);
}

TEST_F(UiHelpersTest, SeeThroughPartsOfAPictureLetTouchesThrough) {
    Build([](engine::World& w) {
        auto& g = w.CreateObject("Round");
        g.AddComponent<engine::Image>();
        g.AddComponent<menus::IgnoreImageAlpha>();
    });
    EXPECT_EQ(world->Find("Round")->GetComponent<engine::Image>()->alphaHitTestMinimumThreshold,
              0.5f);
}

TEST_F(UiHelpersTest, TheMenuCameraCirclesBetweenItsTargets) {
    Build([](engine::World& w) {
        auto& a = w.CreateObject("A");
        auto& b = w.CreateObject("B");
        // Ten units apart along x, so the camera's x tells which target it is following.
        b.transform().SetPosition({10, 0, 0});
        auto& cam = w.CreateObject("Camera");
        auto& f = cam.AddComponent<menus::SmoothFollowMainMenu>();
        f.target = {engine::RefOf(a), engine::RefOf(b)};
        f.extraTarget = engine::RefOf(b);
    });
    auto* follow = world->Find("Camera")->GetComponent<menus::SmoothFollowMainMenu>();
    Run(4.9);
    EXPECT_EQ(follow->targetIndex, 0);
    // The camera keeps about 20 units back along z from a target at z 0. The wide tolerance allows
    // for a smoothed motion that is still closing in.
    EXPECT_NEAR(follow->transform().position().z, -20, 0.5);
    // The target changes at about five seconds: index 0 at 4.9 and 1 at 5.1. The waits below reach
    // 10.1 seconds, past the second change, where the index wraps back to 0.
    Run(0.2);
    EXPECT_EQ(follow->targetIndex, 1);
    Run(4);
    EXPECT_NEAR(follow->transform().position().x, 10, 0.5);
    Run(1);
    EXPECT_EQ(follow->targetIndex, 0) << "and round again";
    // Puts the extra target into the list itself: slot 0 held A and now holds B.
    follow->switchTarget();
    EXPECT_EQ(follow->target[0].get(), world->Find("B"));
}

}  // namespace
