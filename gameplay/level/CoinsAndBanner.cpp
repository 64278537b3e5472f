/*
 * Announces the verdict on a client and settles its coins. Decision drives it as a coroutine: it
 * clears the old banner, shows the verdict, raises the panel, sends coins flying on a right call,
 * and only then changes the balance and hides the panel and stamp. The balance moves about 1.25
 * seconds in, so a sequence stopped before that leaves the coins untouched. The widgets are held
 * by the manager behind gm_, and nearly each one is tested before use, so a scene without some of
 * them still pays out.
 */
#include "gameplay/level/CoinsAndBanner.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/AI_Info.h"
#include "gameplay/Data.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/RuleLine.h"
#include "gameplay/SceneHelpers.h"

namespace gameplay {

namespace {

const glm::vec4 kGood{0, 1, 0, 1};
const glm::vec4 kBad{1, 0, 0, 1};

// The verdict's words and ink: softer than the banner's coins, so they read on the scene.
const glm::vec4 kRightInk{0.45f, 1, 0.5f, 1};
const glm::vec4 kWrongInk{1, 0.4f, 0.35f, 1};

// The words of the rule in slot `slot` as the rules strip shows them ("must wear glasses").
std::string RuleWords(const GamePlayManager& gm, int slot) {
    // A slot below zero or past the end of the strip gives no row, and each later lookup passes
    // that null on, so one test before the text is built covers every gap.
    engine::GameObject* row = slot >= 0 && slot < static_cast<int>(gm.rulesTextObjects.size())
                                  ? gm.rulesTextObjects[static_cast<size_t>(slot)].get()
                                  : nullptr;
    const RuleLine* line = row ? row->GetComponent<RuleLine>() : nullptr;
    const engine::Text* verb = line ? line->verb.get() : nullptr;
    const engine::Text* words = line ? line->words.get() : nullptr;
    if (!verb || !words) return "a rule broken";
    std::string said = verb->text + " " + words->text;
    // The cast to unsigned char matters: tolower is undefined for negative char values, which
    // bytes above 127 can be.
    std::transform(said.begin(), said.end(), said.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return said;
}

}  // namespace

void CoinsAndBanner::UpdateCoins(int coinsToAdd) {
    // Takes a negative amount for a penalty. The total handed back by Data is what the counters
    // show, so they follow the stored balance rather than a sum kept here.
    gm_.coins = Data::AddSoftCurrency(coinsToAdd);
    for (auto& t : gm_.coinsTexts) SetText(t, std::to_string(gm_.coins));
}

// `good` says whether the call was right, not whether the client was let in. A wrong call on an
// unacceptable client gives false == false, so the stamp reads ACCEPTED. With no client the words
// and stamp stay as they were, but a wrong call still flashes.
void CoinsAndBanner::ShowVerdict(bool good, const AI_Info* judged) {
    // A right call stamps what the client deserved, a wrong one the other stamp.
    const bool accepted = judged && good == judged->acceptableAI;
    if (engine::Text* reason = gm_.decissionReasonText.get(); reason && judged) {
        reason->text =
            std::string(good ? "RIGHT" : "WRONG") + " \u2014 " +
            (judged->brokenRule >= 0 ? RuleWords(gm_, judged->brokenRule) : "every rule kept");
        reason->color = good ? kRightInk : kWrongInk;
    }
    // The ink follows the stamp, not the call: a client wrongly accepted gets a green ACCEPTED
    // beside a red WRONG.
    if (engine::GameObject* mark = gm_.decissionInkMark.get(); mark && judged) {
        const glm::vec4 ink = accepted ? kRightInk : kWrongInk;
        if (auto* frame = mark->GetComponent<engine::Image>()) frame->color = ink;
        if (engine::GameObject* word = Child(mark, 0))
            if (auto* t = word->GetComponent<engine::Text>()) {
                t->text = accepted ? "ACCEPTED" : "REJECTED";
                t->color = ink;
            }
        mark->SetActive(true);
        mark->transform().localScale = glm::vec3(1);
        engine::Tween::ScaleFrom(*mark, glm::vec3(2.4f), 0.16f).SetEase(engine::Ease::InSine);
    }
    // Runs as its own sequence, so the fade does not hold up Decision.
    if (!good && gm_.decissionFlash) gm_.StartSequence(FadeFlash());
}

engine::Sequence CoinsAndBanner::FadeFlash() {
    engine::Image* flash = gm_.decissionFlash.get();
    if (!flash) co_return;
    constexpr float kSeconds = 0.5f;
    // The image is tested again on each pass because it may be destroyed while the coroutine is
    // suspended. Alpha falls in a straight line: with 0.25 s left it is 0.45 * 0.25 / 0.5 = 0.225.
    for (float left = kSeconds; left > 0 && gm_.decissionFlash;
         left -= gm_.world().time().deltaTime) {
        gm_.decissionFlash->color.a = 0.45f * left / kSeconds;
        co_await engine::NextFrame();
    }
    // The loop ends without drawing the zero step, so the last trace of colour is removed here.
    if (gm_.decissionFlash) gm_.decissionFlash->color.a = 0;
}

void CoinsAndBanner::FlyCoinsToCounter() {
    engine::GameObject* from = gm_.decissionPanel.get();
    engine::GameObject* to = gm_.coinsCounter.get();
    if (!from || !to || !gm_.flyingCoinPrefab.build || !from->parent()) return;
    constexpr int kCoins = 6;
    for (int i = 0; i < kCoins; ++i) {
        // Coins are made beside the panel, not under it, so hiding the panel does not hide them.
        engine::GameObject& coin = gm_.world().Instantiate(gm_.flyingCoinPrefab, from->parent());
        const glm::vec3 start =
            from->transform().position() + glm::vec3(30.0f * static_cast<float>(i - 2), 0, 0);
        coin.transform().SetPosition(start);
        const engine::Ref<engine::GameObject> counter = engine::RefOf(*to);
        // Flights last 0.45 s for the first coin up to 0.80 s for the sixth, so they arrive one
        // after another and within the one-second wait in Decision. The target is read once, at
        // launch.
        engine::Tween::MoveTo(coin, to->transform().position(),
                              0.45f + 0.07f * static_cast<float>(i))
            .SetEase(engine::Ease::InSine)
            .OnComplete([ref = engine::RefOf(coin), counter, last = i == kCoins - 1] {
                // The callback runs later, when coin or counter may be gone, hence the refs
                // instead of plain pointers. Only the last coin makes the counter pop.
                if (engine::GameObject* c = ref.get()) c->world().Destroy(*c);
                if (engine::GameObject* bar = counter.get(); bar && last)
                    engine::Tween::ScaleFrom(*bar, glm::vec3(1.25f), 0.2f);
            });
    }
}

engine::Sequence CoinsAndBanner::Decision(bool good, int amount) {
    engine::Animator* banner =
        gm_.decissionPanel ? gm_.decissionPanel->GetComponent<engine::Animator>() : nullptr;
    if (banner) banner->StopPlayback();
    SetActive(gm_.decissionPanel, false);
    SetActive(gm_.decissionMessage, false);
    if (gm_.decissionCoinsText) gm_.decissionCoinsText->gameObject().SetActive(false);
    // Falls back to the checked client when nobody is current any more.
    ShowVerdict(good, gm_.currentAI ? gm_.currentAI.get() : gm_.checkedAI.get());

    if (!good) SetActive(gm_.decissionMessage, true);
    if (gm_.decissionCoinsText) {
        gm_.decissionCoinsText->gameObject().SetActive(true);
        gm_.decissionCoinsText->text = (good ? "+" : "-") + std::to_string(amount);
        gm_.decissionCoinsText->color = good ? kGood : kBad;
    }
    co_await engine::Wait(0.25f);

    SetActive(gm_.decissionPanel, true);
    if (gm_.decissionPanel)
        if (auto* a = gm_.decissionPanel->GetComponent<engine::Animator>()) a->Play("ONN");
    if (good) FlyCoinsToCounter();
    co_await engine::Wait(1.0f);

    // With a balance of 30 and a penalty of 50, the clamp takes 30. The inner max keeps the upper
    // bound from dropping below zero, which std::clamp does not allow.
    if (good) {
        UpdateCoins(amount);
    } else {
        // The penalty was sized to the balance at the stamp. A purchase in the meantime may
        // have spent part of it; the guard never goes into debt for a penalty, and a penalty
        // never pays.
        UpdateCoins(-std::clamp(amount, 0, std::max(0, Data::SoftCurrency())));
    }
    co_await engine::Wait(1.5f);

    SetActive(gm_.decissionPanel, false);
    SetActive(gm_.decissionInkMark, false);
}

}  // namespace gameplay
