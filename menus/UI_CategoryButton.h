// A category button of the wardrobe panel: shows the category's name and, pressed, opens its
// options.
#pragma once

#include <string>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace menus {

struct CharacterCustomizationCategory;

class UI_CategoryButton : public engine::Component {
    CHECKPOINT_COMPONENT(UI_CategoryButton)
  public:
    std::string category;  // the category's id
    engine::Ref<engine::Text> categoryName;
    engine::Ref<engine::Button> selectButton;

    void Initialize(const CharacterCustomizationCategory& c);
    void SelectCategory();

    static void RegisterBindings(engine::BindingBuilder<UI_CategoryButton>& b);
};

}  // namespace menus
