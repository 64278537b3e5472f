// Labels on things, drawn into an off-screen picture by the scene renderer inside a hidden
// window of this test program: a label shows where its object stands, in its colour, reading
// left to right from in front; from behind, or with something in front of it, it does not show;
// a changed text is drawn again.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "frontend/GameWindow.h"
#include "frontend/OffscreenTarget.h"
#include "frontend/SceneRenderer.h"
#include "tests/window/OffscreenScene.h"

namespace {

// The label's own red: it is not lit, and nothing lit in the scene is this pure.
bool Red(const unsigned char* p) { return p[0] > 200 && p[1] < 30 && p[2] < 30; }

// Red pixels of a picture, top row first.
struct Hits {
    std::vector<unsigned char> rgb;
    bool At(int x, int y) const {
        return Red(&rgb[(static_cast<size_t>(kHeight - 1 - y) * kWidth + x) * 3]);
    }
    int In(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += At(x, y) ? 1 : 0;
        return n;
    }
    int All() const { return In(0, 0, kWidth, kHeight); }
};

class WorldTextTest : public OffscreenScene {
  protected:
    void SetUp() override {
        OffscreenScene::SetUp();
        if (HasFatalFailure()) return;
        NewWorld();
    }
    // A camera at the origin looking along +Z, and a red label 2 m in front of it turned to
    // face the camera.
    void NewWorld() {
        world = std::make_unique<engine::World>();
        world->BeginBuild();
        AddCamera(*world, 0);
        auto& tag = world->CreateObject("PriceTag");
        tag.transform().localPosition = {0, 0, 2};
        tag.transform().localRotation = engine::Euler(0, 180, 0);
        label = &tag.AddComponent<engine::Text>();
        label->text = "L";
        label->fontSize = 120;
        label->color = {1, 0, 0, 1};
        world->EndBuild();
    }
    Hits Draw() { return {Picture(*world)}; }
    engine::GameObject& Tag() { return label->gameObject(); }

    std::unique_ptr<engine::World> world;
    engine::Text* label = nullptr;
};

TEST_F(WorldTextTest, ALabelShowsWhereItsObjectStandsInItsColourReadingLeftToRight) {
    const Hits h = Draw();
    // The letter is some 0.2 m high 2 m away: about 20 pixels, in the middle of the picture.
    const int middle = h.In(130, 90, 190, 150);
    EXPECT_GT(middle, 40);
    EXPECT_EQ(h.All(), middle) << "red outside the label's place";
    // An "L" read from in front: its stem on the left, its foot along the bottom.
    int x0 = kWidth, x1 = 0, y0 = kHeight, y1 = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (h.At(x, y)) {
                x0 = std::min(x0, x), x1 = std::max(x1, x + 1);
                y0 = std::min(y0, y), y1 = std::max(y1, y + 1);
            }
    ASSERT_GT(y1 - y0, 12);
    const int midX = (x0 + x1) / 2, topHalf = (y0 + y1) / 2;
    EXPECT_GT(h.In(x0, y0, midX, topHalf), 0);
    EXPECT_EQ(h.In(midX, y0, x1, topHalf), 0) << "the label is drawn mirrored";
    EXPECT_GT(h.In(midX, topHalf, x1, y1), 0) << "the label is drawn upside down";

    // Moved to the right (the camera's right is +X), it shows on the right.
    Tag().transform().localPosition = {0.9f, 0, 2};
    const Hits moved = Draw();
    EXPECT_EQ(moved.In(130, 90, 190, 150), 0);
    EXPECT_GT(moved.In(220, 90, 300, 150), 40);
    EXPECT_EQ(moved.All(), moved.In(220, 90, 300, 150));
}

TEST_F(WorldTextTest, ALabelSeenFromBehindOrHiddenByAThingDoesNotShow) {
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"turned away from the camera",
         [this] { Tag().transform().localRotation = engine::Euler(0, 0, 0); }},
        {"behind a crate",
         [this] {
             auto& crate = world->CreateObject("Crate");
             crate.transform().localPosition = {0, 0, 1};
             crate.AddComponent<engine::MeshRenderer>().materials = {"crate"};
             crate.transform().localScale = glm::vec3(4);
         }},
        {"its object inactive", [this] { Tag().SetActive(false); }},
        {"with no text", [this] { label->text.clear(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NewWorld();
        ASSERT_GT(Draw().All(), 40);
        c.change();
        EXPECT_EQ(Draw().All(), 0);
    }
}

TEST_F(WorldTextTest, AChangedTextOrColourIsDrawnAgain) {
    ASSERT_TRUE(scene->Prepare(*world, kWidth, kHeight));
    EXPECT_FALSE(scene->Prepare(*world, kWidth, kHeight));
    label->text = "37.5";
    EXPECT_TRUE(scene->Prepare(*world, kWidth, kHeight));
    EXPECT_FALSE(scene->Prepare(*world, kWidth, kHeight));
    label->color = {0, 1, 0, 1};
    EXPECT_TRUE(scene->Prepare(*world, kWidth, kHeight));
    EXPECT_EQ(Draw().All(), 0) << "a green label drawn red";
}

// A menu camera easing towards its subject creeps by far less than a pixel for seconds: with a
// label in view that is still the picture on screen, while a turn that shows is not.
TEST_F(WorldTextTest, ALabelInViewOfACreepingCameraAsksForNoNewPicture) {
    engine::GameObject* camera = world->Find("Main Camera");
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(scene->Prepare(*world, kWidth, kHeight));
    camera->transform().localPosition.x += 1e-5f;
    EXPECT_FALSE(scene->Prepare(*world, kWidth, kHeight));
    camera->transform().localRotation = engine::Euler(0, 5, 0);
    EXPECT_TRUE(scene->Prepare(*world, kWidth, kHeight));
}

}  // namespace
