#include "content/AnimatorControllers.h"

#include <string>

namespace content {

namespace {

engine::AnimatorState Looping(std::string name, float length) {
    return {.name = std::move(name), .length = length, .loop = true};
}

// A gesture plays once and settles back into `then`.
engine::AnimatorState Once(std::string name, float length, std::string then = "Idle") {
    return {.name = std::move(name), .length = length, .loop = false, .exitTo = std::move(then)};
}

Controller MakeClientBody() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "ClientBody";
    c->defaultState = "Idle";
    c->states.push_back(Looping("Idle", 3.2f));
    c->states.push_back(Looping("Walk", 1.1f));
    // The fighting stance, and the two strikes out of it. The red flash comes up the moment
    // the blow lands and goes again as the arm comes back.
    c->states.push_back(Looping("Battle_0", 1.0f));
    for (const char* strike : {"Battle_1", "Battle_2"}) {
        auto s = Once(strike, 1.2f, "Battle_0");
        s.events = {{.time = 0.45f, .op = "Hit_Effect"}, {.time = 0.85f, .op = "Hit_Effect_OFF"}};
        c->states.push_back(std::move(s));
    }
    // Idle gestures while talking: shrugging, pointing, scratching the head (which ends in a
    // moment of thought), checking the watch, crossing the arms, waving the hands about.
    const float trickLengths[6] = {1.6f, 1.4f, 2.0f, 1.8f, 2.2f, 1.5f};
    for (int i = 1; i <= 6; ++i) {
        auto s = Once("Idle_Trick_" + std::to_string(i), trickLengths[i - 1]);
        if (i == 3) s.events = {{.time = 1.6f, .op = "Thinking", .arg = engine::BindArg(1)}};
        c->states.push_back(std::move(s));
    }
    c->states.push_back(Once("Thinking_1", 2.4f));
    c->states.push_back(Once("Thinking_2", 2.8f));
    for (int i = 1; i <= 4; ++i) c->states.push_back(Once("Talk_" + std::to_string(i), 1.8f));
    c->states.push_back(Once("Talk_Happy", 1.6f));
    c->states.push_back(Once("Talk_Angry", 1.7f));
    c->states.push_back(Once("Reaction_Positive", 1.3f));
    c->states.push_back(Once("Reaction_Negative", 1.5f));
    // Lying on the floor holds the last pose until the client gets up by itself.
    c->states.push_back({.name = "Fall", .length = 1.4f, .loop = false});
    c->states.push_back(Once("Hit", 0.7f));
    return c;
}

Controller MakeClientFace() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "ClientFace";
    c->defaultState = "Idle";
    c->states = {Looping("Idle", 4.0f), Looping("Talking", 0.5f), Looping("Happy", 2.0f),
                 Looping("Angry", 2.0f)};
    return c;
}

Controller MakeShopkeeper() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "Shopkeeper";
    c->defaultState = "Idle";
    // "Awake": back at the counter once the display is closed, straightening up to serve.
    c->states = {Looping("Idle", 3.0f),
                 Once("Awake", 1.2f),
                 Once("Angry", 1.8f),
                 Once("Beckon", 1.6f),
                 Once(kShopkeeperGesture, 1.4f),
                 Once("LookAround", 2.5f)};
    return c;
}

Controller MakeBystander() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "Bystander";
    c->defaultState = "Idle";
    c->states.push_back(Looping("Idle", 3.0f));
    for (int pose = 1; pose <= 12; ++pose) {
        const std::string name = "Pose_" + std::to_string(pose);
        c->states.push_back(Looping(name, 4.0f));
        c->transitions.push_back({.to = name, .integer = "pose", .equals = pose, .duration = 0.2f});
    }
    return c;
}

Controller MakeBanner() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "DecissionBanner";
    c->defaultState = "Idle";
    c->states = {Looping("Idle", 1.0f), {.name = "ONN", .length = 0.6f, .loop = false}};
    return c;
}

Controller MakeHitFlash() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "HitFlash";
    c->defaultState = "Idle";
    c->states = {Looping("Idle", 1.0f), Once("ON", 0.4f)};
    return c;
}

}  // namespace

Controller ClientBodyController() {
    static const Controller c = MakeClientBody();
    return c;
}
Controller ClientFaceController() {
    static const Controller c = MakeClientFace();
    return c;
}
Controller ShopkeeperController() {
    static const Controller c = MakeShopkeeper();
    return c;
}
Controller BystanderController() {
    static const Controller c = MakeBystander();
    return c;
}
Controller DecissionBannerController() {
    static const Controller c = MakeBanner();
    return c;
}
Controller HitFlashController() {
    static const Controller c = MakeHitFlash();
    return c;
}

}  // namespace content
