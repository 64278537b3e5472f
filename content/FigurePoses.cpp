#include "content/FigurePoses.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"

namespace content {

namespace {

using engine::JointPose;
using engine::KeyPose;
using engine::PoseClip;
using engine::PoseJoint;
using engine::PoseSet;

// The joints, in the order the sets list them (a joint after the one it hangs from). A figure
// faces +Z with its feet on its origin; X turns a limb (negative: a hanging arm or leg swings
// forward, a standing body tips forward), Z rolls it sideways.
enum J { Body, Upper, Head, Arm_L, Arm_R, Leg_L, Leg_R, Gun, Flash, kJoints };

constexpr float kFar = 9;

// A standing person 1.8 tall: where the joints sit, and the parts of the drawing each one
// carries, by where the part's centre lies at rest.
std::vector<PoseJoint> PersonJoints() {
    return {
        {"Body", -1, {0, 0, 0}, glm::vec3(-kFar), glm::vec3(kFar)},
        {"Upper", Body, {0, 0.9f, 0}, {-0.235f, 0.8f, -kFar}, {0.235f, kFar, kFar}},
        {"Head", Upper, {0, 1.45f, 0}, {-0.235f, 1.45f, -kFar}, {0.235f, 2.0f, kFar}},
        {"Arm_L", Upper, {-0.27f, 1.42f, 0}, {-kFar, 0.55f, -kFar}, {-0.235f, 1.55f, kFar}},
        {"Arm_R", Upper, {0.27f, 1.42f, 0}, {0.235f, 0.55f, -kFar}, {kFar, 1.55f, kFar}},
        {"Leg_L", Body, {-0.11f, 0.88f, 0}, {-0.235f, -kFar, -kFar}, {0, 0.78f, kFar}},
        {"Leg_R", Body, {0.11f, 0.88f, 0}, {0, -kFar, -kFar}, {0.235f, 0.78f, kFar}},
    };
}

struct Set {
    J joint;
    JointPose pose;
};

KeyPose Key(float time, std::initializer_list<Set> joints) {
    KeyPose key{time, std::vector<JointPose>(kJoints)};
    for (const Set& s : joints) key.joints[static_cast<size_t>(s.joint)] = s.pose;
    return key;
}

JointPose Turn(float x, float y = 0, float z = 0) { return {{x, y, z}}; }
JointPose Move(glm::vec3 shift, glm::vec3 angles = {}) { return {angles, shift}; }

PoseClip Clip(std::string state, bool loop, std::vector<KeyPose> keys) {
    return {std::move(state), std::move(keys), loop};
}

// Legs and arms swinging against each other, the body rising over each step.
PoseClip WalkCycle(std::string state, float length, float stride) {
    const float q = length / 4;
    const auto step = [&](float t, float s) {
        return Key(t, {{Leg_L, Turn(-stride * s)},
                       {Leg_R, Turn(stride * s)},
                       {Arm_L, Turn(0.8f * stride * s, 0, -4)},
                       {Arm_R, Turn(-0.8f * stride * s, 0, 4)},
                       {Upper, Turn(3, 4 * s)}});
    };
    const auto pass = [&](float t) {
        return Key(t, {{Body, Move({0, 0.035f, 0})},
                       {Arm_L, Turn(0, 0, -4)},
                       {Arm_R, Turn(0, 0, 4)},
                       {Upper, Turn(3)}});
    };
    return Clip(std::move(state), true,
                {step(0, 1), pass(q), step(2 * q, -1), pass(3 * q), step(length, 1)});
}

// Breathing and a slow sway from foot to foot.
PoseClip Standing(std::string state, float length) {
    const auto at = [&](float t, float s) {
        return Key(t, {{Upper, Turn(-1.5f * s, 0, 1.2f * s)},
                       {Body, Move({0.01f * s, 0, 0}, {0, 0, -0.6f * s})},
                       {Arm_L, Turn(0, 0, -3 - s)},
                       {Arm_R, Turn(0, 0, 3 - s)}});
    };
    return Clip(std::move(state), true, {at(0, 1), at(length / 2, -1), at(length, 1)});
}

// Fists up before the face, feet apart, bouncing on the toes; `changes` take the place of
// the stance's own pose for their joints.
KeyPose Stance(float t, float bounce, std::initializer_list<Set> changes = {}) {
    KeyPose k = Key(t, {{Body, Move({0, -0.025f * bounce, 0})},
                        {Upper, Turn(8)},
                        {Arm_L, Turn(-95, 0, 20)},
                        {Arm_R, Turn(-88, 0, -20)},
                        {Leg_L, Turn(-8, 0, -5)},
                        {Leg_R, Turn(8, 0, 5)}});
    for (const Set& c : changes) k.joints[static_cast<size_t>(c.joint)] = c.pose;
    return k;
}

// Tipping over backwards and lying on the back, arms flung out; the lift keeps the back on the
// floor rather than in it.
std::vector<KeyPose> FallKeys(float stagger, float down) {
    return {Key(0, {}),
            Key(stagger, {{Body, Turn(-14)},
                          {Upper, Turn(-10)},
                          {Arm_L, Turn(-40, 0, -30)},
                          {Arm_R, Turn(-40, 0, 30)},
                          {Head, Turn(12)}}),
            Key(down, {{Body, Move({0, 0.14f, 0}, {-90, 0, 0})},
                       {Arm_L, Turn(-20, 0, -70)},
                       {Arm_R, Turn(-30, 0, 65)},
                       {Leg_L, Turn(-12, 0, -8)},
                       {Leg_R, Turn(-4, 0, 6)},
                       {Head, Turn(-10, 20)}}),
            Key(down + 0.15f, {{Body, Move({0, 0.13f, 0}, {-87, 0, 0})},
                               {Arm_L, Turn(-15, 0, -75)},
                               {Arm_R, Turn(-25, 0, 70)},
                               {Leg_L, Turn(-14, 0, -8)},
                               {Leg_R, Turn(-6, 0, 6)},
                               {Head, Turn(-8, 25)}})};
}

// One gesture of the right arm (or both) out and back over `length`.
PoseClip Gesture(std::string state, float length, std::initializer_list<Set> held) {
    return Clip(std::move(state), false,
                {Key(0, {}), Key(length * 0.25f, held), Key(length * 0.7f, held), Key(length, {})});
}

PoseSet MakeClientPoses() {
    PoseSet set;
    set.joints = PersonJoints();
    set.blendSeconds = 0.25f;
    auto& c = set.clips;
    c.push_back(Standing("Idle", 3.2f));
    c.push_back(WalkCycle("Walk", 1.1f, 24));
    c.push_back(Clip("Battle_0", true, {Stance(0, 0), Stance(0.5f, 1), Stance(1.0f, 0)}));
    // A straight right: drawn back, thrown as the blow lands (0.45 s), brought home.
    c.push_back(Clip(
        "Battle_1", false,
        {Stance(0, 0), Stance(0.25f, 0.5f, {{Arm_R, Turn(-55, 0, -10)}, {Upper, Turn(6, 18)}}),
         Stance(0.45f, 1, {{Arm_R, Turn(-92, 0, 4)}, {Upper, Turn(14, -22)}}),
         Stance(0.75f, 1, {{Arm_R, Turn(-90, 0, 0)}, {Upper, Turn(12, -18)}}), Stance(1.2f, 0)}));
    // The arm wound up over the shoulder and let go, as a throw.
    c.push_back(Clip(
        "Battle_2", false,
        {Stance(0, 0), Stance(0.3f, 0.3f, {{Arm_R, Turn(150, 0, -10)}, {Upper, Turn(-10, 25)}}),
         Stance(0.45f, 1, {{Arm_R, Turn(-70, 0, 5)}, {Upper, Turn(20, -20)}}),
         Stance(0.7f, 1, {{Arm_R, Turn(-40, 0, 10)}, {Upper, Turn(16, -12)}}), Stance(1.2f, 0)}));
    c.push_back(Clip("Fall", false, FallKeys(0.2f, 0.8f)));
    // The flinch: the upper body thrown back, hands up before the face.
    c.push_back(Clip("Hit", false,
                     {Key(0, {}),
                      Key(0.1f, {{Upper, Turn(-16, 0, 5)},
                                 {Head, Turn(-12)},
                                 {Arm_L, Turn(-60, 0, 25)},
                                 {Arm_R, Turn(-55, 0, -25)},
                                 {Body, Move({0, 0, -0.05f})}}),
                      Key(0.3f, {{Upper, Turn(-10, 0, 3)},
                                 {Head, Turn(-6)},
                                 {Arm_L, Turn(-45, 0, 20)},
                                 {Arm_R, Turn(-40, 0, -20)},
                                 {Body, Move({0, 0, -0.04f})}}),
                      Key(0.7f, {})}));
    // Idle gestures: a shrug, pointing, scratching the head, a look at the watch, arms crossed,
    // the hands waved about.
    c.push_back(Gesture("Idle_Trick_1", 1.6f,
                        {{Arm_L, Turn(-30, 0, -25)},
                         {Arm_R, Turn(-30, 0, 25)},
                         {Head, Turn(0, 0, 8)},
                         {Upper, Move({0, 0.03f, 0})}}));
    c.push_back(Gesture("Idle_Trick_2", 1.4f, {{Arm_R, Turn(-88, -10, 0)}, {Upper, Turn(0, 10)}}));
    c.push_back(
        Gesture("Idle_Trick_3", 2.0f, {{Arm_R, Turn(-165, 0, 25)}, {Head, Turn(8, 0, 10)}}));
    c.push_back(Gesture("Idle_Trick_4", 1.8f, {{Arm_L, Turn(-75, 0, 45)}, {Head, Turn(22, 0, 6)}}));
    c.push_back(
        Gesture("Idle_Trick_5", 2.2f, {{Arm_L, Turn(-60, 0, 50)}, {Arm_R, Turn(-58, 0, -50)}}));
    c.push_back(
        Clip("Idle_Trick_6", false,
             {Key(0, {}), Key(0.3f, {{Arm_L, Turn(-70, 0, -40)}, {Arm_R, Turn(-70, 0, 40)}}),
              Key(0.6f, {{Arm_L, Turn(-90, 0, -10)}, {Arm_R, Turn(-90, 0, 10)}}),
              Key(0.9f, {{Arm_L, Turn(-70, 0, -40)}, {Arm_R, Turn(-70, 0, 40)}}), Key(1.5f, {})}));
    // Thinking: a hand to the chin, the head on one side.
    for (const auto& [state, length] : {std::pair{"Thinking_1", 2.4f}, {"Thinking_2", 2.8f}})
        c.push_back(Gesture(state, length, {{Arm_R, Turn(-135, 0, 38)}, {Head, Turn(6, 0, 12)}}));
    for (int i = 1; i <= 4; ++i)
        c.push_back(Gesture("Talk_" + std::to_string(i), 1.8f,
                            {{i % 2 ? Arm_R : Arm_L, Turn(-45 - 8.0f * i, 0, i % 2 ? -10 : 10)},
                             {Head, Turn(4, i % 2 ? 6 : -6)}}));
    c.push_back(Gesture("Talk_Happy", 1.6f,
                        {{Arm_L, Turn(-50, 0, -20)}, {Arm_R, Turn(-50, 0, 20)}, {Head, Turn(-6)}}));
    c.push_back(Gesture("Talk_Angry", 1.7f,
                        {{Arm_R, Turn(-95, 0, 0)}, {Upper, Turn(10)}, {Head, Turn(10)}}));
    c.push_back(Clip("Reaction_Positive", false,
                     {Key(0, {}), Key(0.3f, {{Head, Turn(14)}, {Arm_R, Turn(-150, 0, 15)}}),
                      Key(0.6f, {{Head, Turn(-4)}, {Arm_R, Turn(-160, 0, 10)}}),
                      Key(0.9f, {{Head, Turn(14)}, {Arm_R, Turn(-150, 0, 15)}}), Key(1.3f, {})}));
    c.push_back(Clip("Reaction_Negative", false,
                     {Key(0, {}), Key(0.3f, {{Head, Turn(4, 18)}, {Upper, Turn(-4)}}),
                      Key(0.6f, {{Head, Turn(4, -18)}, {Upper, Turn(-4)}}),
                      Key(0.9f, {{Head, Turn(4, 18)}, {Upper, Turn(-4)}}), Key(1.5f, {})}));
    return set;
}

// The rifle is carried in both hands along the figure's right: it and the muzzle flash before
// it take joints of their own, so that aiming keeps the gun where the soldier's sight is.
PoseSet MakeSoldierPoses() {
    PoseSet set;
    set.joints = PersonJoints();
    set.joints.push_back(
        {"Gun", Upper, {0.25f, 1.3f, 0.3f}, {0.15f, 1.15f, 0.1f}, {0.35f, 1.45f, 0.78f}});
    set.joints.push_back(
        {"Flash", Gun, {0.25f, 1.3f, 0.9f}, {0.1f, 1.1f, 0.78f}, {0.4f, 1.5f, 1.2f}});
    set.blendSeconds = 0.2f;
    auto& c = set.clips;
    const JointPose carry_L = Turn(-55, 0, 40), carry_R = Turn(-35, 0, -5);
    const auto atEase = [&](float t, float s) {
        return Key(t, {{Upper, Turn(-1.2f * s)},
                       {Arm_L, carry_L},
                       {Arm_R, carry_R},
                       {Gun, Turn(0, 0, 0)},
                       {Flash, {{}, {}, 0}}});
    };
    c.push_back(Clip("idle", true, {atEase(0, 1), atEase(1, -1), atEase(2, 1)}));
    PoseClip walk = WalkCycle("walk", 1.1f, 22);
    for (KeyPose& k : walk.keys) {
        k.joints[Arm_L] = carry_L;
        k.joints[Arm_R] = carry_R;
        k.joints[Flash].scale = 0;
    }
    c.push_back(walk);
    walk.state = "walkAndLook";
    c.push_back(walk);
    // Aimed from the shoulder; each shot kicks the gun back, and the flash shows for a few
    // frames on it.
    const auto shot = [&](float t, bool firing) {
        return Key(t, {{Upper, Turn(firing ? -3.0f : 0.0f, -6)},
                       {Arm_L, Turn(-80, 0, 35)},
                       {Arm_R, Turn(-70, 0, -8)},
                       {Leg_L, Turn(-10, 0, -4)},
                       {Leg_R, Turn(10, 0, 4)},
                       {Gun, Move({0, 0.01f, firing ? -0.04f : 0.0f})},
                       {Flash, {{0, 0, firing ? 25.0f : 0.0f}, {}, firing ? 1.0f : 0.0f}}});
    };
    c.push_back(Clip(
        "shooting", true,
        {shot(0, true), shot(0.07f, true), shot(0.1f, false), shot(0.28f, false), shot(0.3f, true),
         shot(0.37f, true), shot(0.4f, false), shot(0.58f, false), shot(0.6f, true)}));
    std::vector<KeyPose> dead = FallKeys(0.25f, 1.0f);
    for (KeyPose& k : dead) k.joints[Flash].scale = 0;
    c.push_back(Clip("dead", false, std::move(dead)));
    return set;
}

}  // namespace

std::shared_ptr<const PoseSet> ClientPoses() {
    static const auto set = std::make_shared<const PoseSet>(MakeClientPoses());
    return set;
}

std::shared_ptr<const PoseSet> SoldierPoses() {
    static const auto set = std::make_shared<const PoseSet>(MakeSoldierPoses());
    return set;
}

engine::PoseRig& Pose(engine::GameObject& figure, std::shared_ptr<const PoseSet> poses) {
    auto& rig = figure.AddComponent<engine::PoseRig>();
    rig.poses = std::move(poses);
    // Spread over a few seconds, so that a queue does not breathe or step as one.
    static unsigned posed = 0;
    rig.phase = static_cast<float>((++posed * 2654435761u) % 1000u) * 0.0037f;
    return rig;
}

engine::MeshShape SoldierShape() {
    using engine::MeshPrimitive;
    return engine::MeshShape::Of(MeshPrimitive::RoundedBox, {0.44f, 0.56f, 0.28f}, {0, 1.2f, 0})
        .Add(MeshPrimitive::Box, {0.46f, 0.14f, 0.3f}, {0, 0.88f, 0}, 2)
        .Add(MeshPrimitive::Capsule, {0.12f, 0.14f, 0.12f}, {0, 1.5f, 0}, 1)
        .Add(MeshPrimitive::Sphere, {0.23f, 0.26f, 0.24f}, {0, 1.62f, 0}, 1)
        .Add(MeshPrimitive::Sphere, {0.28f, 0.16f, 0.3f}, {0, 1.72f, -0.01f}, 3)
        .Add(MeshPrimitive::Capsule, {0.12f, 0.62f, 0.12f}, {-0.29f, 1.12f, 0})
        .Add(MeshPrimitive::Capsule, {0.12f, 0.62f, 0.12f}, {0.29f, 1.12f, 0})
        .Add(MeshPrimitive::Sphere, {0.09f, 0.1f, 0.08f}, {-0.29f, 0.8f, 0.01f}, 1)
        .Add(MeshPrimitive::Sphere, {0.09f, 0.1f, 0.08f}, {0.29f, 0.8f, 0.01f}, 1)
        .Add(MeshPrimitive::Capsule, {0.17f, 0.86f, 0.17f}, {-0.11f, 0.47f, 0})
        .Add(MeshPrimitive::Capsule, {0.17f, 0.86f, 0.17f}, {0.11f, 0.47f, 0})
        .Add(MeshPrimitive::RoundedBox, {0.14f, 0.12f, 0.28f}, {-0.11f, 0.06f, 0.03f}, 2)
        .Add(MeshPrimitive::RoundedBox, {0.14f, 0.12f, 0.28f}, {0.11f, 0.06f, 0.03f}, 2);
}

}  // namespace content
