// People in the queue are drawn apart: a client that walks into the back of the one ahead of
// him is drawn hanging back behind him and eases up again when there is room, while where the
// game has him, and so everything it decides, stays as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "content/Tuning.h"
#include "engine/anim/PoseRig.h"
#include "engine/nav/PathFollower.h"
#include "gameplay/BuildingInfo.h"
#include "gameplay/QueueSpacing.h"
#include "tests/content/ContentFixture.h"

namespace {

using gameplay::AI_Info;

// The least distance the tests accept between two drawn clients, read from tuning so that the
// checks follow a change there; comparisons allow 1e-3 for rounding.
constexpr float kWidth = content::tuning::kQueueBodyWidth;

// Where a client is drawn, on the floor.
glm::vec3 Drawn(const AI_Info& client) {
    const auto& t = client.transform();
    const auto* rig = client.gameObject().GetComponent<engine::PoseRig>();
    // The offset is in the client's own space, so it goes through his matrix with w = 0, which
    // turns it with him without adding his position a second time.
    const glm::vec3 p = t.position() + glm::vec3(t.localToWorld() * glm::vec4(rig->offset, 0));
    // Height is dropped so that gaps are measured along the floor alone.
    return {p.x, 0, p.z};
}

float DrawnGap(const AI_Info& a, const AI_Info& b) { return glm::distance(Drawn(a), Drawn(b)); }

// How far a client is drawn from his place in the game; zero means he is drawn exactly where he
// stands.
float Shift(const AI_Info& client) {
    return glm::length(client.gameObject().GetComponent<engine::PoseRig>()->offset);
}

class QueueSpacingTest : public ContentFixture {
  protected:
    // The second and third in the queue, standing where a test puts them.
    void TakeTwo() {
        Load();
        ASSERT_NE(WaitForClientAtCounter(), nullptr);
        auto& queue = Gm().buildingInfo->ai;
        ASSERT_GE(queue.size(), 3u);
        ahead = queue[1].get();
        behind = queue[2].get();
        // Stopped, so that no walk carries them off the places a test sets while frames run.
        for (AI_Info* c : {ahead, behind}) c->pathFollower->Stop();
    }
    void Place(AI_Info* c, glm::vec3 at) { c->transform().SetPosition(at); }
    AI_Info* ahead = nullptr;
    AI_Info* behind = nullptr;
};

TEST_F(QueueSpacingTest, AClientTooCloseToTheOneAheadIsDrawnBehindHimAndNoFurther) {
    TakeTwo();
    const glm::vec3 spot{0, 0, 6.0f};
    struct Case {
        const char* what;
        glm::vec3 behindAt;  // the one ahead stands on `spot`
        bool heldBack;
    };
    // The back of the queue lies towards +z. On the very same spot the positions give no direction
    // to hang back in, yet he must still end up on the +z side. The sideways case starts about
    // 0.36 away, the root of 0.3² + 0.2².
    const Case cases[] = {
        {"on the very same spot", spot, true},
        {"a hand's width behind", spot + glm::vec3(0, 0, 0.1f), true},
        {"half a step off to the side", spot + glm::vec3(0.3f, 0, 0.2f), true},
        {"a queue place behind", spot + glm::vec3(0, 0, content::tuning::kQueueGap), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Place(ahead, spot);
        Place(behind, c.behindAt);
        Run(3);  // time for any earlier hanging back to ease off
        EXPECT_EQ(behind->transform().position(), c.behindAt) << "the game's place is kept";
        EXPECT_GE(DrawnGap(*ahead, *behind), kWidth - 1e-3f);
        if (c.heldBack) {
            // With the lower bound above, this also catches a client pushed back further than he
            // needs.
            EXPECT_NEAR(DrawnGap(*ahead, *behind), kWidth, 1e-3f) << "held back just enough";
            EXPECT_GT(Drawn(*behind).z, spot.z) << "on his own side of the one ahead";
        } else {
            EXPECT_LT(Shift(*behind), 1e-3f) << "drawn where he is";
        }
        EXPECT_LT(Shift(*ahead), 1e-3f) << "the one ahead has room in front of him";
    }
}

TEST_F(QueueSpacingTest, AClientHeldBackEasesUpWhenTheOneAheadMovesOnOrLeaves) {
    TakeTwo();
    const glm::vec3 spot{0, 0, 6.0f};
    for (bool leaves : {false, true}) {
        SCOPED_TRACE(leaves ? "the one ahead leaves the queue" : "the one ahead steps on");
        Place(ahead, spot);
        Place(behind, spot + glm::vec3(0, 0, 0.1f));
        Run(0.5);
        // Standing 0.1 behind, he has to be drawn about kWidth - 0.1 back; without a clear shift
        // here the easing below would prove nothing.
        ASSERT_GT(Shift(*behind), 0.4f);
        if (leaves) {
            auto& queue = Gm().buildingInfo->ai;
            // Only the queue's entry goes: the client himself still stands 0.1 ahead, so the shift
            // must follow the queue's order and not mere nearness. He is put back in second place
            // afterwards.
            queue.erase(std::find(queue.begin(), queue.end(), engine::RefOf(*ahead)));
        } else {
            Place(ahead, spot - glm::vec3(0, 0, 2.0f));
        }
        // From a shift above 0.4, with less than 0.08 lost per frame, catching up takes at least
        // five frames; 120 are allowed.
        float last = Shift(*behind);
        for (int frame = 0; frame < 120; ++frame) {
            driver->RunFrames(1);
            const float now = Shift(*behind);
            EXPECT_LE(now, last + 1e-5f) << "only ever closer to his place";
            EXPECT_LT(last - now, 0.08f) << "eased, not snapped, at frame " << frame;
            last = now;
        }
        EXPECT_LT(last, 0.02f) << "caught up";
        if (leaves)
            Gm().buildingInfo->ai.insert(Gm().buildingInfo->ai.begin() + 1, engine::RefOf(*ahead));
    }
}

// Two clients sent down the same path from the same spot walk as one in the game.
struct Walk {
    std::vector<glm::vec3> ahead, behind;  // game positions, frame by frame
    // Starts huge so that the first measured gap replaces it.
    float closestDrawn = 1e9f;
};

class TwoOnOnePath : public ContentFixture {
  protected:
    // Sends the third and fourth in the queue down one path from one spot, and records each frame
    // until the first of them arrives.
    Walk WalkTogether(bool spacing) {
        Walk walk;
        Load();
        // EXPECT and not ASSERT, since ASSERT can't be used in a function that returns a value.
        EXPECT_NE(WaitForClientAtCounter(), nullptr);
        auto* building = Gm().buildingInfo.get();
        building->gameObject().GetComponent<gameplay::QueueSpacing>()->SetEnabled(spacing);
        AI_Info* a = building->ai[2].get();
        AI_Info* b = building->ai[3].get();
        const glm::vec3 start = building->pathManagers[3]->GetChild(0).transform().position();
        for (AI_Info* c : {a, b}) {
            c->transform().SetPosition(start);
            // Hanging back left over from the queue would otherwise count in the first gaps
            // measured.
            c->gameObject().GetComponent<engine::PoseRig>()->offset = glm::vec3(0.0f);
            c->pathFollower->pathContainer = building->pathManagers[2];
            c->pathFollower->StartMove();
        }
        // The limit of 300 frames ends the loop even if he never arrives.
        for (int frame = 0; frame < 300 && (a->pathFollower->isMoving()); ++frame) {
            driver->RunFrames(1);
            walk.ahead.push_back(a->transform().position());
            walk.behind.push_back(b->transform().position());
            walk.closestDrawn = std::min(walk.closestDrawn, DrawnGap(*a, *b));
        }
        return walk;
    }
};

TEST_F(TwoOnOnePath, AreDrawnABodyApartAtEveryFrameWhileTheGameWalksThemAsBefore) {
    const Walk plain = WalkTogether(false);
    // A fresh world, so that nothing of the first walk carries over into the second.
    NewWorld(1);
    const Walk spaced = WalkTogether(true);
    // Two empty walks would compare equal below and prove nothing.
    ASSERT_GT(plain.ahead.size(), 60u) << "a walk of a second or more";
    EXPECT_LT(plain.closestDrawn, 0.05f) << "without the spacing they are drawn as one";
    EXPECT_GE(spaced.closestDrawn, kWidth - 1e-3f);
    // Exact equality, frame by frame and in length: spacing may move only the drawing, so even a
    // tiny drift in a game position fails.
    EXPECT_EQ(spaced.ahead, plain.ahead);
    EXPECT_EQ(spaced.behind, plain.behind);
}

}  // namespace
