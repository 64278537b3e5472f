#include "content/CheckpointScenery.h"

#include <string>

#include "content/SceneBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace content {

namespace {

using engine::MeshPrimitive;
using engine::MeshShape;
using glm::vec3;

// The booth stands on the desk's front corners and against the back wall: the guard looks out
// through its window over the desk, with the shop through the low wall on his left and the side
// table and the way to the bank open on his right.
constexpr float kBoothSide = 1.62f;   // its posts, either side of the desk's ends
constexpr float kBoothFront = 1.12f;  // just in front of the desk
constexpr float kBoothBack = -1.84f;  // just in front of the back wall
// The window's header hangs low enough to frame the top of the guard's view of the client and
// high enough to clear the tallest hat and the swarm over it.
constexpr float kHeaderFrom = 1.92f;
constexpr float kRoofAt = 2.3f;

void BuildBooth(engine::GameObject& root) {
    enum Slot { kFrame, kWall };
    auto& booth = Mesh(Marker("Booth", root, {}), "booth_frame_metal");
    booth.materials = {"booth_frame_metal", "booth_wall_plaster"};
    MeshShape& s = booth.shape;
    for (float x : {-kBoothSide, kBoothSide})
        for (float z : {kBoothFront, kBoothBack})
            s.Add(MeshPrimitive::RoundedBox, {0.12f, kRoofAt, 0.12f}, {x, kRoofAt / 2, z}, kFrame);
    // The low wall under the shop-side window, below the line the guard sees the counter along.
    const float length = kBoothFront - kBoothBack, middle = (kBoothFront + kBoothBack) / 2;
    s.Add(MeshPrimitive::RoundedBox, {0.1f, 0.75f, length}, {-kBoothSide, 0.375f, middle}, kWall);
    s.Add(MeshPrimitive::RoundedBox, {0.14f, 0.06f, length}, {-kBoothSide, 0.75f, middle}, kFrame);

    // The window's header and the roof over it all, from the back wall out over the window
    // and its eave. They would only put the desk and the client at the counter in shade, so
    // they cast none.
    auto& roof = Mesh(Child("Roof", booth.gameObject()), "booth_frame_metal");
    roof.materials = {"booth_frame_metal", "booth_roof"};
    roof.castsShadows = false;
    const float header = kRoofAt - kHeaderFrom;
    roof.shape = MeshShape::Of(MeshPrimitive::RoundedBox, {2 * kBoothSide, header, 0.14f},
                               {0, kHeaderFrom + header / 2, kBoothFront})
                     .Add(MeshPrimitive::RoundedBox, {2 * kBoothSide + 0.46f, 0.14f, 3.4f},
                          {0, kRoofAt + 0.07f, -0.35f}, 1)
                     .Add(MeshPrimitive::RoundedBox, {2 * kBoothSide + 0.56f, 0.1f, 0.12f},
                          {0, kRoofAt + 0.02f, 1.36f}, 1);
}

// The gate into the bank hall: a barrier arm raised over the way the accepted walk, on its
// post beside it.
void BuildBarrier(engine::GameObject& root) {
    auto& post = Marker("Barrier", root, {3.8f, 0, -1.0f});
    auto& look = Mesh(post, "barrier_housing");
    look.shape = MeshShape::Of(MeshPrimitive::RoundedBox, {0.3f, 1.0f, 0.3f}, {0, 0.5f, 0})
                     .Add(MeshPrimitive::RoundedBox, {0.34f, 0.08f, 0.34f}, {0, 1.02f, 0});
    // The arm runs out along its -X from the hinge, striped red and white, raised.
    auto& arm = Child("Arm", post, {0, 1.0f, 0});
    arm.transform().localRotation = engine::Euler(0, 0, -62);
    auto& stripes = Mesh(arm, "barrier_stripe_red");
    stripes.materials = {"barrier_stripe_red", "barrier_stripe_white"};
    constexpr int kStripes = 8;
    constexpr float kStripe = 0.3f;
    for (int i = 0; i < kStripes; ++i)
        stripes.shape.Add(MeshPrimitive::Box, {kStripe, 0.08f, 0.06f},
                          {-kStripe * (0.5f + static_cast<float>(i)), 0, 0}, i % 2);
    stripes.shape.Add(MeshPrimitive::Cylinder, {0.12f, 0.1f, 0.12f}, {}, 1);
}

// Posts on round feet either side of the lane with a belt from one to the next, from behind
// the client at the counter, clear of the way the turned away go back out, to the lane's end.
void BuildQueueLine(engine::GameObject& root) {
    constexpr int kPosts = 6;
    constexpr float kLength = 8.0f;
    constexpr float kBeltAt = 0.88f;
    for (float x : {-0.9f, 0.9f}) {
        auto& line = Marker(x < 0 ? "QueueRail_L" : "QueueRail_R", root, {x, 0, 6.7f});
        auto& look = Mesh(line, "rail_steel");
        look.materials = {"rail_steel", "queue_belt"};
        for (int i = 0; i < kPosts; ++i) {
            const float z = -kLength / 2 + kLength * static_cast<float>(i) / (kPosts - 1);
            look.shape.Add(MeshPrimitive::Cylinder, {0.26f, 0.03f, 0.26f}, {0, 0.015f, z})
                .Add(MeshPrimitive::Cylinder, {0.05f, 0.92f, 0.05f}, {0, 0.47f, z})
                .Add(MeshPrimitive::Cylinder, {0.07f, 0.03f, 0.07f}, {0, 0.94f, z});
        }
        look.shape.Add(MeshPrimitive::Box, {0.012f, 0.05f, kLength}, {0, kBeltAt, 0}, 1);
    }
}

// The bank's way in, in the back wall where the accepted go through it: its glass doors slid
// open either side of the dark doorway, under the bank's sign, with a mat before them.
void BuildBankEntrance(engine::GameObject& root) {
    enum Slot { kFrame, kGlass, kSign, kDark };
    constexpr float kHalfOpening = 0.55f;
    MeshShape s;
    s.Add(MeshPrimitive::Box, {2 * kHalfOpening, 2.38f, 0.01f}, {0, 1.19f, -0.03f}, kDark);
    for (float side : {-1.0f, 1.0f}) {
        s.Add(MeshPrimitive::RoundedBox, {0.14f, 2.4f, 0.1f},
              {side * (kHalfOpening + 0.07f), 1.2f, 0}, kFrame);
        const float leaf = side * (kHalfOpening + 0.3f);
        s.Add(MeshPrimitive::Box, {0.54f, 2.32f, 0.03f}, {leaf, 1.16f, 0.07f}, kGlass);
        s.Add(MeshPrimitive::RoundedBox, {0.04f, 0.3f, 0.05f}, {leaf - side * 0.22f, 1.05f, 0.1f},
              kFrame);
    }
    s.Add(MeshPrimitive::RoundedBox, {2 * kHalfOpening + 0.28f, 0.16f, 0.12f}, {0, 2.46f, 0},
          kFrame);
    s.Add(MeshPrimitive::RoundedBox, {1.3f, 0.3f, 0.06f}, {0, 2.74f, 0.02f}, kSign);
    s.Add(MeshPrimitive::Box, {1.2f, 0.02f, 0.6f}, {0, 0.01f, 0.35f}, kDark);
    auto& look = Mesh(Marker("BankEntrance", root, {2.6f, 0, -1.86f}), "bank_door_frame_metal");
    look.materials = {"bank_door_frame_metal", "door_glass", "bank_sign_gold", "bank_mat"};
    look.shape = s;
}

}  // namespace

void BuildCheckpointScenery(engine::GameObject& root) {
    BuildBooth(root);
    BuildBarrier(root);
    BuildQueueLine(root);
    BuildBankEntrance(root);
}

}  // namespace content
