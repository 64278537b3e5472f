/*
 * Turns the state of play into one line of advice: LateUpdate has Look take a fresh snapshot, Next
 * picks a step from it and Words supplies the text. Next and Words depend on their argument alone,
 * so the card can move forwards or back as the guard takes things up or puts them down. Only
 * inspected_ carries over between calls.
 */
#include "gameplay/TutorialCard.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "gameplay/AI_Info.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/PlayerInfo.h"
#include "gameplay/SceneHelpers.h"
#include "gameplay/Triggers.h"

namespace gameplay {

namespace {

bool Inspects(ToolKind kind) { return kind == ToolKind::Inspect || kind == ToolKind::Scan; }

}  // namespace

TutorialCard::Step TutorialCard::Next(const Situation& s) {
    // A judged client leaves the counter; the stamp that judged him is still in the hand.
    if (!s.clientAtCounter || s.judged)
        return s.held == ToolKind::Stamp ? Step::PutStampDown : Step::Wait;
    // A held stamp wins even before an inspection: held Stamp with inspected false gives Stamp,
    // not PutToolDown. A tool that cannot inspect gives PutToolDown at once.
    if (!s.handsFree) {
        if (s.held == ToolKind::Stamp) return Step::Stamp;
        return Inspects(s.held) && !s.inspected ? Step::Inspect : Step::PutToolDown;
    }
    // Aiming at a stamp too early gives LookDown, so GrabStamp appears only after the inspection.
    if (!s.inspected) return s.aimsAtTool && !s.aimsAtStamp ? Step::GrabTool : Step::LookDown;
    return s.aimsAtStamp ? Step::GrabStamp : Step::LookDown;
}

const char* TutorialCard::Words(Step step) {
    switch (step) {
        case Step::Wait:
            return "Read the rules while the next client walks up to the desk.";
        case Step::LookDown:
            return "Look down at the tools on the desk.";
        case Step::GrabTool:
            return "Press GRAB to take the tool.";
        case Step::Inspect:
            return "Aim the tool at the client to inspect him (press USE when it shows).";
        case Step::PutToolDown:
            return "Press THROW to put the tool down, then take a stamp.";
        case Step::GrabStamp:
            return "Press GRAB to take the stamp: ACCEPT or REJECT.";
        case Step::Stamp:
            return "Aim at the client and press USE to stamp.";
        case Step::PutStampDown:
            return "Press THROW to put the stamp down.";
    }
    return "";
}

TutorialCard::Situation TutorialCard::Look() {
    Situation s;
    GamePlayManager* gm = Manager();
    PlayerInfo* player = gm ? gm->playerInfo.get() : nullptr;
    AI_Info* client = gm ? gm->currentAI.get() : nullptr;
    if (!player) return s;
    s.handsFree = player->pickedObjectType == StaticVariables::UseableObjectType::Hands;
    // Filled in before the client check below, because Next still needs it to return PutStampDown
    // once the client is gone.
    if (!s.handsFree) s.held = player->tools.For(player->pickedObjectType).kind;
    if (!client || !client->activeAI) return s;
    s.clientAtCounter = true;
    s.judged = client->aiChecked;
    const engine::GameObject* finding = player->inspectionResult.get();
    // Remembers the client, so he still counts as inspected after the finding is hidden; a
    // different current client compares unequal. The pointer is only compared, never dereferenced.
    if (finding && finding->activeSelf()) inspected_ = client;
    s.inspected = inspected_ == client;
    if (const Triggers* target = player->ButtonTarget();
        target && target->useableObjectType != StaticVariables::UseableObjectType::None) {
        s.aimsAtTool = true;
        s.aimsAtStamp = player->tools.For(target->useableObjectType).kind == ToolKind::Stamp;
    }
    return s;
}

void TutorialCard::LateUpdate() {
    engine::Text* card = text.get();
    if (!card) return;
    const char* words = Words(Next(Look()));
    // Assigns only on a change, as this runs again and again while a step lasts.
    if (card->text != words) card->text = words;
}

void TutorialCard::RegisterBindings(engine::BindingBuilder<TutorialCard>& b) {
    b.Field("text", &TutorialCard::text).Required();
}

}  // namespace gameplay
