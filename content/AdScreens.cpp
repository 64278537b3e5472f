/*
 * Describes ad screens as templates, each a name paired with a function that fills in the root
 * object it is given. The function stretches the root over the screen, adds the ad component, lays
 * out panels, labels and buttons, and gives the component references to the parts it needs.
 * Buttons name the operation they call on the root as a string. The menu slot is the exception: it
 * is built at once under a parent.
 */
#include "content/AdScreens.h"

#include <string>

#include "ads/LoadingAd.h"
#include "ads/NativeAndroidRateDialogListener.h"
#include "ads/RewardedAdAvailability.h"
#include "ads/ShowAd.h"
#include "content/UiBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content {

namespace {

// A template's root fills the screen, as a screen root does.
void FillScreen(engine::GameObject& root) {
    auto& rt = root.AddComponent<engine::RectTransform>();
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeDelta({0, 0});
}

// Shared by both failure dialogs, which differ in name, message and close button name. The builder
// keeps the two pointers, not copies of the text, so callers must pass strings that outlive the
// template, such as literals.
engine::ObjectTemplate RewardedDialog(const char* name, const char* message,
                                      const char* closeButton) {
    return {
        name, [message, closeButton](engine::GameObject& root) {
            FillScreen(root);
            root.AddComponent<ads::RewardedAdAvailability>();
            auto& panel = Panel("Panel", root, true);
            auto& card = Picture("Card", panel, anchor::kCenter, {0, 0}, {760, 420}, "dialog_card");
            Label("Message", card, anchor::kCenter, {0, 60}, {680, 160}, message, 44);
            Button(closeButton, card, anchor::kCenter, {0, -120}, {300, 110}, "OK", root,
                   "DestroyGameobject");
        }};
}

}  // namespace

engine::ObjectTemplate AdBreakTemplate() {
    return {"AdBreak", [](engine::GameObject& root) {
                FillScreen(root);
                // The first child is the panel the countdown shows on; it goes once the ad is
                // asked for.
                auto& panel = Panel("AdBreakPanel", root, true);
                auto& text =
                    Label("AdBreakText", panel, anchor::kCenter, {0, 0}, {900, 160}, "", 72, kGold);
                // Added last because the component needs a reference to the label the countdown is
                // written to.
                root.AddComponent<ads::ShowAd>().showAdText = engine::RefOf(text);
            }};
}

engine::ObjectTemplate NoInternetDialogTemplate() {
    return RewardedDialog("InternetAvailability",
                          "No internet connection.\nPlease try again later.", "NoInternetCloseBtn");
}

engine::ObjectTemplate NoRewardedAdDialogTemplate() {
    return RewardedDialog("RewardedAdAvailability",
                          "No video available right now.\nPlease try again later.",
                          "NoVideoCloseBtn");
}

// The layout picks the template's name, the card size and the height of the star row; everything
// else is common to both.
engine::ObjectTemplate RateDialogTemplate(bool portrait) {
    const char* name =
        portrait ? "PotraitNativeAndroidRateDialogMenu" : "NativeAndroidRateDialogMenu";
    return {
        name, [portrait](engine::GameObject& root) {
            FillScreen(root);
            auto& dialog = root.AddComponent<ads::NativeAndroidRateDialogListener>();
            auto& panel = Panel("Panel", root, true);
            const glm::vec2 cardSize = portrait ? glm::vec2{820, 1100} : glm::vec2{1100, 700};
            auto& card = Picture("Card", panel, anchor::kCenter, {0, 0}, cardSize, "dialog_card");
            dialog.title =
                engine::RefOf(Label("Title", card, anchor::kTop, {0, -60}, {900, 90}, "", 52));
            // Both sprites are set before the loop, which copies passiveStar into every star
            // image.
            dialog.passiveStar = {"star_off", {110, 110}};
            dialog.activeStar = {"star_on", {110, 110}};
            const float starsY = portrait ? 150.0f : 60.0f;
            for (int i = 0; i < 5; ++i) {
                const std::string star = std::to_string(i);
                // Centres the row on the card: i from 0 to 4 gives x of -260, -130, 0, 130 and
                // 260, leaving 20 between stars 110 wide. The index is both the button's name and
                // the argument of starsClicked, and it equals the star's position in dialog.stars,
                // so the order of the loop matters.
                auto& b = Button(star, card, anchor::kCenter, {(i - 2) * 130.0f, starsY},
                                 {110, 110}, "", root, "starsClicked", star);
                auto* image = b.gameObject().GetComponent<engine::Image>();
                image->sprite = dialog.passiveStar;
                dialog.stars.push_back(engine::RefOf(*image));
            }
            // Sits 130 below the stars, at y 20 in portrait and -70 in landscape. It starts
            // hidden, and the dialog reaches it through finalPanel.
            auto& final =
                Element("FinalPanel", card, anchor::kCenter, {0, starsY - 130}, {900, 90});
            Label("Thanks", final, anchor::kCenter, {0, 0}, {900, 90},
                  "Thank you! Rate us in the store?", 40);
            final.SetActive(false);
            dialog.finalPanel = engine::RefOf(final);
            dialog.rateButton =
                engine::RefOf(Button("RateBtn", card, anchor::kBottomLeft, {80, 60}, {380, 110},
                                     "RATE", root, "rateInStoreClicked"));
            dialog.exitButton =
                engine::RefOf(Button("LaterBtn", card, anchor::kBottomRight, {-80, 60}, {380, 110},
                                     "LATER", root, "laterBtnClicked"));
        }};
}

engine::GameObject& MenuAdSlot(engine::GameObject& parent, int slot) {
    auto& panel = Panel("AdLoading_" + std::to_string(slot), parent, false);
    Label("AdLoading", panel, anchor::kCenter, {0, 0}, {800, 120}, "Loading ad...", 56);
    auto& ad = panel.AddComponent<ads::LoadingAd>();
    // Maps the slot number to its flag by position: slot 2 sets thirdAd. A slot outside 0 to 5
    // sets none, but the panel is still built and returned.
    bool* flags[] = {&ad.FirstAd, &ad.SecondAd, &ad.thirdAd, &ad.forthAd, &ad.fifthAd, &ad.sixthAd};
    if (slot >= 0 && slot < 6) *flags[slot] = true;
    return panel;
}

}  // namespace content
