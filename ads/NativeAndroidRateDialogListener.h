// The game's own five-star rating dialog. The game stands still behind it; four or five stars
// lead to the store's review and record that the player has rated, fewer only close it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace ads {

class NativeAndroidRateDialogListener : public engine::Component {
    CHECKPOINT_COMPONENT(NativeAndroidRateDialogListener)
  public:
    // The game's name in the title.
    static constexpr const char* kProductName = "Checkpoint";

    // --- designer-set
    engine::Sprite passiveStar, activeStar;
    engine::Ref<engine::Text> title;
    std::vector<engine::Ref<engine::Image>> stars;
    engine::Ref<engine::GameObject> finalPanel;
    engine::Ref<engine::Button> rateButton, exitButton;

    int index = 1;

    void Start() override;
    void OnDestroy() override;
    // A star was tapped; `star` is its object's name, which reads as its position (0 to 4).
    void starsClicked(const std::string& star);
    void rateInStoreClicked();
    void laterBtnClicked();

    static void RegisterBindings(engine::BindingBuilder<NativeAndroidRateDialogListener>& b);

  private:
    void Release();
    // The time scale the dialog found, given back when it goes.
    float timeScaleBefore_ = 1;
    bool holding_ = false;
};

}  // namespace ads
