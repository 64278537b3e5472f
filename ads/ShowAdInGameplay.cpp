/*
 * Enabling the object shows its first child and starts the count, which ends in SHOWAD.
 */
#include "ads/ShowAdInGameplay.h"

#include "engine/core/GameObject.h"

namespace ads {

void ShowAdInGameplay::OnEnable() {
    if (gameObject().childCount() > 0) gameObject().GetChild(0).SetActive(true);
    StartSequence(Countdown());
}

engine::Sequence ShowAdInGameplay::Countdown() {
    // SHOWAD follows once "1" has stood for its second; a zero is not shown.
    for (int n = 5; n >= 1; --n) {
        if (engine::Text* t = secondsText.get()) t->text = "SHOW AD IN " + std::to_string(n);
        co_await engine::Wait(1);
    }
    SHOWAD();
}

void ShowAdInGameplay::SHOWAD() {
    if (gameObject().childCount() > 0) gameObject().GetChild(0).SetActive(false);
    // Raised before the object is switched off, so listeners run while it is still active.
    countdownOver.Raise();
    gameObject().SetActive(false);
}

void ShowAdInGameplay::RegisterBindings(engine::BindingBuilder<ShowAdInGameplay>& b) {
    b.Op("SHOWAD", &ShowAdInGameplay::SHOWAD);
    b.Field("secondsText", &ShowAdInGameplay::secondsText);
}

}  // namespace ads
