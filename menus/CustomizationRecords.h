// The wardrobe's designer records: a named thing with an id, an option (its icon and the model
// shown on the preview when it is chosen) and a category of options (hair, top, shoes...).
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
};

struct CharacterCustomizationCategory : Data {
    std::vector<CharacterCustomizationOption> options;
};

}  // namespace menus
