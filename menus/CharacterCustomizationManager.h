// The wardrobe's preview character: its categories of options, what is chosen in each, and
// which option models are showing. Picking an option shows its model and hides the others of
// its category; the choices are saved as the player makes them on the panel and when the
// preview is switched off, and put on again when it next starts (those it still offers).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "menus/CharacterCustomization.h"
#include "menus/CustomizationRecords.h"

namespace engine {
class Animator;
}

namespace menus {

class CharacterCustomizationManager : public engine::Component {
    CHECKPOINT_COMPONENT(CharacterCustomizationManager)
  public:
    std::vector<CharacterCustomizationCategory> categories;
    CharacterCustomization customization;
    engine::Ref<engine::Animator> animator;

    void SelectOption(std::string categoryID, std::string optionID);
    void ApplyCustomization();
    void SetDefault();
    void PlayAnimation();
    // Authoring helpers: names, descriptions and ids from the option models' object names, and
    // icons from "Sprites/" + that name.
    void SetNames();
    void SetIcons();
    const CharacterCustomizationCategory* Category(const std::string& id) const;
    // Whether it has dressed the preview yet (a wardrobe panel that opens later meets it then).
    bool started() const { return started_; }

    void Start() override;
    void OnDisable() override;

    static void RegisterBindings(engine::BindingBuilder<CharacterCustomizationManager>& b);

  private:
    bool started_ = false;
};

}  // namespace menus
