#include "app/autoplay/AutoplayGuard.h"

#include <sys/resource.h>

#include <ostream>

#include "app/autoplay/Aiming.h"
#include "engine/core/FieldValues.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "gameplay/AI_Info.h"
#include "gameplay/BuildingInfo.h"
#include "gameplay/Data.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/LevelInfo.h"
#include "gameplay/PlayerInfo.h"
#include "gameplay/Triggers.h"

namespace app {

using gameplay::AI_Info;
using gameplay::GamePlayManager;
using gameplay::LevelInfo;
using gameplay::PlayerInfo;
using gameplay::StaticVariables;
using gameplay::Triggers;
using Tool = StaticVariables::UseableObjectType;

namespace {

bool FreeDeskObject(const Triggers& t) {
    return t.triggerType == StaticVariables::TriggerType::PickableObject_Trigger &&
           t.useableObjectByVideo == Triggers::Yes_No::No;
}

// Peak resident memory of this process in megabytes (Linux reports kilobytes).
double PeakMemoryMB() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Something on the client the targeting ray can meet: a body part, or an item of `item` type.
engine::GameObject* ClientPart(AI_Info& ai, StaticVariables::ItemType item) {
    std::vector<Triggers*> parts;
    ai.gameObject().GetComponentsInChildren<Triggers>(parts);
    for (auto* t : parts)
        if (t->itemType == item && t->gameObject().GetComponent<engine::Collider>() &&
            (item != StaticVariables::ItemType::None ||
             t->triggerType == StaticVariables::TriggerType::AI_Trigger))
            return &t->gameObject();
    return nullptr;
}

const char* ObjectRuleText(LevelInfo::ObjectRule r) {
    return r == LevelInfo::ObjectRule::WithObject ? "with" : "without";
}

}  // namespace

void AutoplayGuard::Start() {
    // The desk's objects are part of the scene for good (the desk only shows and hides them),
    // so they are found once, in scene order, and each look-up takes the first one on show.
    for (Triggers* t : world().FindObjectsOfType<Triggers>(true))
        if (FreeDeskObject(*t)) deskObjects_.push_back(engine::RefOf(*t));
    StartSequence(Play());
}

engine::GameObject* AutoplayGuard::DeskObject(Tool type) const {
    for (const auto& ref : deskObjects_) {
        const Triggers* t = ref.get();
        if (!t || t->destroyPending() || !t->gameObject().activeInHierarchy() ||
            t->gameObject().destroyPending())
            continue;
        if (FreeDeskObject(*t) && t->useableObjectType == type) return &t->gameObject();
    }
    return nullptr;
}

double AutoplayGuard::PeakMemoryMB() { return app::PeakMemoryMB(); }

void AutoplayGuard::AddRunFigures(nlohmann::json& summary) const {
    summary["peakMemoryMB"] = PeakMemoryMB();
    summary["objects"] = world().objects().size();
}

PlayerInfo* AutoplayGuard::Player() const {
    if (GamePlayManager::instance && GamePlayManager::instance->playerInfo)
        return GamePlayManager::instance->playerInfo.get();
    return world().FindObjectOfType<PlayerInfo>();
}

AI_Info* AutoplayGuard::ClientAtCounter() const {
    if (!GamePlayManager::instance) return nullptr;
    AI_Info* ai = GamePlayManager::instance->currentAI.get();
    if (!ai || !ai->activeAI || ai->aiChecked || ai->isFalling || ai->isFlying) return nullptr;
    return ai;
}

bool AutoplayGuard::Press(engine::Button* button, const char* what) {
    if (!button) return false;
    std::string whyNot;
    if (button->Press(&whyNot)) return true;
    PlayerInfo* player = Player();
    engine::LogInfo(
        std::string("autoplay: ") + what + " did not press: " + whyNot + " (aiming at " +
        (player && player->myObject ? player->myObject->name : std::string("nothing")) + ")");
    return false;
}

std::string AutoplayGuard::RulesText() const {
    auto* gm = GamePlayManager::instance.get();
    LevelInfo* rules = gm ? gm->levelInfo.get() : nullptr;
    if (!rules) return "";
    std::string text;
    auto add = [&](const std::string& r) { text += (text.empty() ? "" : ", ") + r; };
    if (rules->genderRule != LevelInfo::GenderRule::NoRule)
        add(rules->genderRule == LevelInfo::GenderRule::Male ? "men only" : "women only");
    const std::pair<LevelInfo::ObjectRule, const char*> objects[] = {
        {rules->weaponRule, "weapon"},
        {rules->glassesRule, "glasses"},
        {rules->hatRule, "hat"},
        {rules->headphonesRule, "headphones"},
        {rules->briefcaseRule, "briefcase"}};
    for (auto [rule, name] : objects)
        if (rule != LevelInfo::ObjectRule::NoRule)
            add(std::string(ObjectRuleText(rule)) + " " + name);
    if (rules->tempratureRule != LevelInfo::TempratureRule::NoRule) add("no fever");
    return text.empty() ? "no rules" : text;
}

engine::Sequence AutoplayGuard::WaitFor(std::function<bool()> ready, float seconds, bool* met) {
    const double deadline = world().time().time + seconds;
    co_await engine::WaitUntil([&] { return ready() || world().time().time >= deadline; });
    *met = ready();
}

engine::Sequence AutoplayGuard::LookAt(engine::Ref<engine::GameObject> target, glm::vec3 centre,
                                       bool* onTarget) {
    *onTarget = false;
    PlayerInfo* player = Player();
    if (!player || !target) co_return;
    // The middle first, then round it, then the top of it from either side: a tool in the desk's
    // back row is half hidden by the one in front of it.
    const glm::vec3 offsets[] = {{0, 0, 0},
                                 {0.06f, 0, 0},
                                 {-0.06f, 0, 0},
                                 {0, 0.06f, 0},
                                 {0, 0, 0.06f},
                                 {0, 0, -0.06f},
                                 {0.1f, 0.1f, 0},
                                 {-0.1f, 0.1f, 0},
                                 {0, 0.045f, 0.07f},
                                 {0, 0.045f, -0.07f},
                                 {0.07f, 0.045f, 0.07f},
                                 {-0.07f, 0.045f, 0.07f},
                                 {0.07f, 0.045f, -0.07f},
                                 {-0.07f, 0.045f, -0.07f}};
    for (const glm::vec3& offset : offsets) {
        if (!target) co_return;
        AimPlayerAtPoint(world(), centre + offset);
        co_await engine::NextFixedStep();
        co_await engine::NextFixedStep();
        // The target the buttons act on, or (for a tool that needs no button, like the
        // scanner) the last thing the ray rested on.
        engine::GameObject* hit = player->myObject.get();
        if (!hit && player->triggers) hit = &player->triggers->gameObject();
        for (engine::GameObject* g = hit; g; g = g->parent())
            if (g == target.get()) {
                *onTarget = true;
                co_return;
            }
    }
}

engine::Sequence AutoplayGuard::UseToolOn(int toolType, engine::Ref<AI_Info> client, bool* used) {
    *used = false;
    const Tool type = static_cast<Tool>(toolType);
    auto* gm = GamePlayManager::instance.get();
    PlayerInfo* player = Player();
    engine::GameObject* desk = DeskObject(type);
    if (!gm || !player || !desk || !client) co_return;
    bool met = false;
    if (player->pickedObjectType != type && player->pickedObjectType != Tool::Hands &&
        player->pickedObjectType != Tool::None) {
        // Hands must be empty to take another tool: put this one down first.
        if (!Press(gm->throwBtn.get(), "throw")) co_return;
        co_await WaitFor(
            [&] { return player->pickedObjectType == Tool::Hands && player->startRayCast; }, 10,
            &met);
        if (!met) co_return;
    }
    if (player->pickedObjectType != type) {
        // The grab button shows once the ray rests on the tool with the hands free; a tool just
        // thrown down may still be settling in the way, so look again a few times.
        bool grabbed = false;
        for (int attempt = 0; attempt < 4 && !grabbed; ++attempt) {
            if (attempt > 0) co_await engine::Wait(0.3f);
            if (!DeskObject(type)) co_return;
            bool seen = false;
            co_await LookAt(engine::RefOf(*desk), AimPoint(*desk), &seen);
            // Quietly until the last try: a miss here is looked at again.
            std::string whyNot;
            grabbed = player->myObject && gm->grabBtn && gm->grabBtn->Press(&whyNot);
        }
        if (!grabbed && !Press(gm->grabBtn.get(), "grab")) co_return;
        co_await WaitFor([&] { return player->pickedObjectType == type && player->startRayCast; },
                         10, &met);
        if (!met) co_return;
    }
    if (!client) co_return;
    engine::GameObject* body = ClientPart(*client, StaticVariables::ItemType::None);
    if (!body) co_return;
    bool seen = false;
    co_await LookAt(engine::RefOf(client->gameObject()), AimPoint(*body), &seen);
    if (type == Tool::Scanner) {
        // The scanner works while it is held on the client; there is nothing to press.
        if (seen) co_await engine::Wait(0.5f);
        *used = seen;
        co_return;
    }
    if (type == Tool::FullScanner) {
        // Aimed at the client it scans by itself, the guard held still until the verdict shows.
        co_await WaitFor([&] { return player->fullScannerStarted; }, 2, &met);
        if (!met) co_return;
        co_await engine::Wait(1.1f);
        co_await WaitFor([&] { return player->startRayCast; }, 15, &met);
        *used = met;
        co_return;
    }
    if (!Press(gm->useBtn.get(), "use")) co_return;
    *used = true;
    co_await WaitFor(
        [&] { return player->startRayCast && !player->hitting && !player->fullScannerStarted; }, 15,
        &met);
}

engine::Sequence AutoplayGuard::TakeItemOff(engine::Ref<AI_Info> client) {
    auto* gm = GamePlayManager::instance.get();
    PlayerInfo* player = Player();
    if (!gm || !player || !client) co_return;
    engine::GameObject* item = nullptr;
    for (auto type : {StaticVariables::ItemType::Hat, StaticVariables::ItemType::Glasses,
                      StaticVariables::ItemType::Headphone})
        if ((item = ClientPart(*client, type)) && item->activeInHierarchy()) break;
    if (!item || !item->activeInHierarchy()) co_return;
    bool seen = false;
    co_await LookAt(engine::RefOf(*item), AimPoint(*item), &seen);
    if (!Press(gm->grabBtn.get(), "grab")) co_return;
    bool met = false;
    co_await WaitFor([&] { return player->pickedPropsObject && player->startRayCast; }, 10, &met);
    if (!met) co_return;
    Press(gm->throwBtn.get(), "throw");
    co_await WaitFor([&] { return player->startRayCast; }, 10, &met);
}

engine::Sequence AutoplayGuard::Play() {
    while (!done()) {
        bool met = false;
        co_await WaitFor([&] { return ClientAtCounter() && Player() && Player()->startRayCast; },
                         60, &met);
        if (!met) {
            engine::LogWarning("autoplay: no client came to the counter for a minute");
            continue;
        }
        auto client = engine::RefOf(*ClientAtCounter());
        auto* gm = GamePlayManager::instance.get();
        LevelInfo* rules = gm->levelInfo.get();
        const std::string rulesText = RulesText();
        nlohmann::json tools = nlohmann::json::array();

        // Inspect the way the rules ask for.
        Tool inspect = Tool::Scanner;
        if (rules && rules->weaponRule != LevelInfo::ObjectRule::NoRule)
            inspect = Tool::FullScanner;
        if (rules && rules->tempratureRule != LevelInfo::TempratureRule::NoRule)
            inspect = Tool::Thermometer;
        bool used = false;
        // The full scanner and the thermometer are not always on the desk (the desk turns its
        // fun objects); the plain scanner also shows a hidden weapon.
        if (inspect != Tool::Scanner && !DeskObject(inspect)) inspect = Tool::Scanner;
        co_await UseToolOn(static_cast<int>(inspect), client, &used);
        // No client is stamped unseen: when that tool could not be used, the scanner stands in.
        if (!used && client && inspect != Tool::Scanner) {
            inspect = Tool::Scanner;
            co_await UseToolOn(static_cast<int>(inspect), client, &used);
        }
        if (used) tools.push_back(StaticVariables::Name(inspect));

        // Now and then a hat or glasses come off, or an egg or a banana peel flies, as players
        // like to do; one throw at most, so the client never gets angry enough to fight.
        const int fun = world().random().Range(0, 8);
        if (client && fun < 2) co_await TakeItemOff(client);
        if (client && fun == 2) {
            for (Tool toy : {Tool::EggsTray, Tool::BananaPeel})
                if (DeskObject(toy)) {
                    co_await UseToolOn(static_cast<int>(toy), client, &used);
                    if (used) tools.push_back(StaticVariables::Name(toy));
                    break;
                }
        }
        if (!client || client->aiChecked) continue;

        // Read the rules once more for what the client carries now, then stamp.
        if (rules) rules->Check_Rules(client.get());
        const bool accept = client->acceptableAI;
        const int penaltiesBefore = rules ? rules->penalties : 0;
        co_await UseToolOn(static_cast<int>(accept ? Tool::StampAccept : Tool::StampReject), client,
                           &used);
        bool direct = false;
        if (client && !client->aiChecked) {
            // The buttons did not get the stamp down; judge at the building as the stamp would.
            if (gm->buildingInfo) gm->buildingInfo->Go_To_Bank(accept);
            direct = true;
            ++directJudgements;
        } else if (used) {
            tools.push_back(accept ? "StampAccept" : "StampReject");
        }
        const bool wasRight = !rules || rules->penalties == penaltiesBefore;
        const std::string name = client ? client->gameObject().name : "?";
        co_await engine::Wait(1.3f);  // the coins are booked 1.25 s after the stamp
        ++judged;
        wasRight ? ++right : ++wrong;
        if (out)
            *out << nlohmann::json{{"client", judged},
                                   {"name", name},
                                   {"rules", rulesText},
                                   {"decision", accept ? "accept" : "reject"},
                                   {"right", wasRight},
                                   {"coins", gameplay::Data::SoftCurrency()},
                                   {"balance", gameplay::Data::SoftCurrency()},
                                   {"tools", tools},
                                   {"direct", direct}}
                        .dump()
                 << '\n';
    }
}

void AutoplayGuard::RegisterBindings(engine::BindingBuilder<AutoplayGuard>& b) {
    b.Field("clientsToJudge", &AutoplayGuard::clientsToJudge);
    b.Field("judged", &AutoplayGuard::judged);
    b.Field("right", &AutoplayGuard::right);
    b.Field("wrong", &AutoplayGuard::wrong);
    b.Field("directJudgements", &AutoplayGuard::directJudgements);
}

}  // namespace app
