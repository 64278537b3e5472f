/*
 * Holds game time at zero while a rating dialog is open, then either starts the store rating or
 * simply closes. Start saves the time scale, starsClicked records the choice and enables the rate
 * button, and both closing buttons end in laterBtnClicked, which restores time and destroys the
 * dialog.
 */
#include "ads/NativeAndroidRateDialogListener.h"

#include <charconv>

#include "ads/AdConstants.h"
#include "ads/AdController.h"
#include "ads/InappReviewManager.h"
#include "engine/core/World.h"

namespace ads {

void NativeAndroidRateDialogListener::Start() {
    // Has to be read before the scale is set to 0, or Release would restore a stopped game.
    timeScaleBefore_ = world().time().timeScale;
    holding_ = true;
    world().time().timeScale = 0;
    if (engine::Button* b = rateButton.get()) b->interactable = false;
    if (engine::Text* t = title.get()) t->text = std::string("Enjoying ") + kProductName;
}

void NativeAndroidRateDialogListener::OnDestroy() { Release(); }

void NativeAndroidRateDialogListener::Release() {
    // Given back on every way out, a scene change included, and only once; a pause that was on
    // before the dialog opened stays on.
    if (!holding_) return;
    holding_ = false;
    world().time().timeScale = timeScaleBefore_;
}

void NativeAndroidRateDialogListener::starsClicked(const std::string& star) {
    int picked = 0;
    const auto [end, ec] = std::from_chars(star.data(), star.data() + star.size(), picked);
    // The whole text must be a number: an empty string or "3x" changes nothing.
    if (ec != std::errc() || end != star.data() + star.size()) return;
    // Counted from zero: "3" lights images 0 to 3 and opens the final panel, while "2" lights
    // three images and does not.
    index = picked;
    for (size_t i = 0; i < stars.size(); ++i)
        if (engine::Image* img = stars[i].get())
            img->sprite = static_cast<int>(i) <= index ? activeStar : passiveStar;
    if (engine::Button* b = rateButton.get()) b->interactable = true;
    if (index > 2)
        if (engine::GameObject* p = finalPanel.get()) p->SetActive(true);
}

void NativeAndroidRateDialogListener::rateInStoreClicked() {
    if (index > 2) {
        AdConstants::SetResumeFromAds(true);
        AdConstants::IsAdWasShowing = true;
        if (AdController* c = AdController::instance.get())
            if (InappReviewManager* r = c->iapInstance.get()) r->requireRate();
        AdConstants::userHasRatedApp();
    }
    laterBtnClicked();
}

void NativeAndroidRateDialogListener::laterBtnClicked() {
    // Time resumes at once; the later call from OnDestroy finds holding_ false and changes
    // nothing.
    Release();
    world().Destroy(gameObject());
}

void NativeAndroidRateDialogListener::RegisterBindings(
    engine::BindingBuilder<NativeAndroidRateDialogListener>& b) {
    b.Op("starsClicked", &NativeAndroidRateDialogListener::starsClicked)
        .Op("rateInStoreClicked", &NativeAndroidRateDialogListener::rateInStoreClicked)
        .Op("laterBtnClicked", &NativeAndroidRateDialogListener::laterBtnClicked);
    b.Field("index", &NativeAndroidRateDialogListener::index);
}

}  // namespace ads
