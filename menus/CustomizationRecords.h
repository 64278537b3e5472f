// The wardrobe's designer records: a named thing with an id, an option (its icon and the model
// shown on the preview when it is chosen, with the copies of it shown and hidden along) and a
// category of options (hair, top, shoes...).
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace menus {

struct Data {
    std::string name;
    std::string id;
    std::string description;
};

struct CharacterCustomizationOption : Data {
    engine::Sprite icon;
    engine::Ref<engine::GameObject> model;
    // The same thing on other previews (every guard of a showcase wears the choice).
    std::vector<engine::Ref<engine::GameObject>> shownWith;
};

struct CharacterCustomizationCategory : Data {
    std::vector<CharacterCustomizationOption> options;
};

}  // namespace menus
