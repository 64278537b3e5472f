// An option button of the wardrobe: shows the option's icon and, pressed, dresses the preview
// in it.
#pragma once

#include <string>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace menus {

struct CharacterCustomizationOption;

class UI_OptionButton : public engine::Component {
    CHECKPOINT_COMPONENT(UI_OptionButton)
  public:
    std::string option;  // the option's id
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Button> selectButton;

    void Initialize(const CharacterCustomizationOption& o);
    void SelectOption();

    static void RegisterBindings(engine::BindingBuilder<UI_OptionButton>& b);
};

}  // namespace menus
