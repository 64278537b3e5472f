// The client's face follows how he is doing: the brows and the mouth of the head he wears tip
// and open with his animators' states, and only while they last.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/render/Renderer.h"
#include "gameplay/FaceExpression.h"
#include "tests/content/ContentFixture.h"

namespace {

using Mood = gameplay::FaceExpression::Mood;

// Where a feature's ends stand, across the face: its left end's height minus its right end's.
float Slope(const engine::MeshPart& p) { return std::sin(glm::radians(-p.roll)) * p.size.x; }

class FaceExpressionTest : public ContentFixture {
  protected:
    void SetUp() override {
        Load();
        client = WaitForClientAtCounter();
        ASSERT_NE(client, nullptr);
        face = client->gameObject().GetComponentInChildren<gameplay::FaceExpression>();
        ASSERT_NE(face, nullptr);
        for (auto& h : face->heads)
            if (h.get() && h->activeInHierarchy()) head = h->GetComponent<engine::Renderer>();
        ASSERT_NE(head, nullptr);
    }
    // The brows and the mouth halves as they are drawn now.
    std::vector<engine::MeshPart> Features() const {
        const auto& parts = head->shape.parts;
        return {parts.end() - gameplay::FaceExpression::kFeatures, parts.end()};
    }
    void Body(const char* state) {
        client->animator->Play(state);
        driver->RunFrames(1);
    }
    gameplay::AI_Info* client = nullptr;
    gameplay::FaceExpression* face = nullptr;
    engine::Renderer* head = nullptr;
};

TEST_F(FaceExpressionTest, TheLastFourPartsOfEveryHeadAreItsBrowsAndMouth) {
    for (auto& h : face->heads) {
        const auto& parts = h->GetComponent<engine::Renderer>()->shape.parts;
        ASSERT_GE(parts.size(), 4u);
        const auto* f = &parts[parts.size() - 4];
        for (int i = 0; i < 4; ++i) EXPECT_EQ(f[i].materialSlot, 3) << h->name << " feature " << i;
        EXPECT_GT(f[0].offset.y, f[2].offset.y) << "brows above the mouth";
        EXPECT_LT(f[0].offset.x, 0);
        EXPECT_GT(f[1].offset.x, 0);
        EXPECT_LT(f[2].offset.x, 0);
        EXPECT_GT(f[3].offset.x, 0);
    }
}

TEST_F(FaceExpressionTest, TheFaceFollowsTheClientsStateAndSettlesBackCalm) {
    EXPECT_EQ(face->moodName(), "calm");
    const auto calm = Features();
    for (const auto& p : calm) EXPECT_EQ(p.roll, 0);

    struct Case {
        const char* body;
        const char* mood;
        int browsInner;    // +1: the brows' inner ends are up, -1 down
        int mouthCorners;  // +1: the mouth's corners are up, -1 down
        bool open;
    } cases[] = {
        {"Reaction_Positive", "happy", +1, +1, false},
        {"Battle_0", "angry", -1, -1, false},
        {"Reaction_Negative", "angry", -1, -1, false},
        {"Hit", "hurt", +1, -1, true},
        {"Fall", "hurt", +1, -1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        Body(c.body);
        EXPECT_EQ(face->moodName(), c.mood);
        const auto now = Features();
        // The brow on the left (negative x) rises to the right when its inner end is up.
        EXPECT_EQ(Slope(now[0]) < 0 ? +1 : -1, c.browsInner);
        EXPECT_EQ(Slope(now[1]) > 0 ? +1 : -1, c.browsInner);
        EXPECT_EQ(Slope(now[2]) > 0 ? +1 : -1, c.mouthCorners);
        EXPECT_EQ(Slope(now[3]) < 0 ? +1 : -1, c.mouthCorners);
        EXPECT_EQ(now[2].size.y > calm[2].size.y, c.open);
    }
    Body("Idle");
    EXPECT_EQ(face->moodName(), "calm");
    const auto back = Features();
    for (size_t i = 0; i < back.size(); ++i) {
        EXPECT_EQ(back[i].roll, calm[i].roll);
        EXPECT_EQ(back[i].offset, calm[i].offset);
        EXPECT_EQ(back[i].size, calm[i].size);
    }
}

TEST_F(FaceExpressionTest, AnAcceptedClientIsPleasedAndATurnedAwayOneAngry) {
    for (const auto& [state, mood] : {std::pair{"Happy", "happy"}, {"Angry", "angry"}}) {
        face->face->Play(state);
        driver->RunFrames(1);
        EXPECT_EQ(face->moodName(), mood);
    }
}

}  // namespace
