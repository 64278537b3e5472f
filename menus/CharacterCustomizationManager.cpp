/*
 * Dresses the preview character by showing the models of the chosen options and hiding the rest.
 * The choices live in customization as a category id mapped to an option id. Start fills it with
 * defaults, lays the saved choices over them and hands itself to the UI; SelectOption changes one
 * entry and reapplies the whole set. The choices are saved when the component is disabled.
 */
#include "menus/CharacterCustomizationManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "menus/UI_CusomizationManager.h"

namespace menus {

void CharacterCustomizationManager::Start() {
    customization = CharacterCustomization{};
    SetDefault();
    // What was chosen before, where the wardrobe still has it.
    CharacterCustomization saved;
    // Loaded into a separate object, so that a saved id the wardrobe no longer has cannot displace
    // the default of its category.
    saved.Load();
    for (const auto& [categoryID, optionID] : saved.selectedOptions)
        if (const auto* c = Category(categoryID))
            for (const auto& o : c->options)
                if (o.id == optionID) customization.selectedOptions[categoryID] = optionID;
    ApplyCustomization();
    if (auto* ui = UI_CusomizationManager::Instance.get()) ui->Initialize(*this);
    started_ = true;
}

void CharacterCustomizationManager::OnDisable() {
    // Before Start has run, customization does not yet hold the saved choices, and saving it would
    // overwrite them.
    if (started_) customization.Save();
}

void CharacterCustomizationManager::SelectOption(std::string categoryID, std::string optionID) {
    // The ids are not checked here. An option id that the category lacks leaves that category with
    // nothing shown.
    customization.selectedOptions[categoryID] = optionID;
    ApplyCustomization();
}

namespace {

void Show(const CharacterCustomizationOption& o, bool shown) {
    if (auto* m = o.model.get()) m->SetActive(shown);
    for (const auto& copy : o.shownWith)
        if (auto* m = copy.get()) m->SetActive(shown);
}

}  // namespace

void CharacterCustomizationManager::ApplyCustomization() {
    // Everything is hidden before anything is shown. In a single pass, a model shared by two
    // options could be shown for the chosen one and then hidden again by the other.
    for (auto& c : categories)
        for (auto& o : c.options) Show(o, false);
    for (auto& c : categories) {
        auto it = customization.selectedOptions.find(c.id);
        if (it == customization.selectedOptions.end()) continue;
        for (auto& o : c.options)
            if (o.id == it->second) Show(o, true);
    }
}

void CharacterCustomizationManager::SetDefault() {
    // The first option of each category is its default; a category without options gets no entry.
    for (auto& c : categories)
        if (!c.options.empty()) SelectOption(c.id, c.options.front().id);
}

void CharacterCustomizationManager::PlayAnimation() {
    if (auto* a = animator.get()) a->SetTrigger("Play");
}

void CharacterCustomizationManager::SetNames() {
    for (auto& c : categories) {
        int counter = 1;
        for (auto& o : c.options) {
            if (auto* m = o.model.get()) {
                std::string name = m->name;
                // The shown name is the model's name with spaces for underscores: "Red_Hat"
                // becomes "Red Hat". The model itself keeps its name, which SetIcons needs for the
                // sprite path.
                for (char& ch : name)
                    if (ch == '_') ch = ' ';
                o.name = o.description = name;
            }
            // The number is the option's place in its category, counted even where there is no
            // model: the second option of "Hats" gets "Hats_2". Saved choices hold these ids, so
            // after a reorder and a new run of SetNames an old choice means a different option.
            o.id = c.name + "_" + std::to_string(counter++);
        }
    }
}

void CharacterCustomizationManager::SetIcons() {
    for (auto& c : categories)
        for (auto& o : c.options)
            if (auto* m = o.model.get()) o.icon = {"Sprites/" + m->name, {128, 128}};
}

const CharacterCustomizationCategory* CharacterCustomizationManager::Category(
    const std::string& id) const {
    // The result points into categories, so it must not be kept across a change to that list. Null
    // means that no category has this id, and Start then skips the saved entry.
    for (auto& c : categories)
        if (c.id == id) return &c;
    return nullptr;
}

void CharacterCustomizationManager::RegisterBindings(
    engine::BindingBuilder<CharacterCustomizationManager>& b) {
    using C = CharacterCustomizationManager;
    b.Op("SelectOption", &C::SelectOption)
        .Op("ApplyCustomization", &C::ApplyCustomization)
        .Op("SetDefault", &C::SetDefault)
        .Op("PlayAnimation", &C::PlayAnimation)
        .Op("SetNames", &C::SetNames)
        .Op("SetIcons", &C::SetIcons)
        .Get("categories",
             [](const C& c) {
                 nlohmann::json list = nlohmann::json::array();
                 for (const auto& cat : c.categories) {
                     nlohmann::json options = nlohmann::json::array();
                     for (const auto& o : cat.options)
                         options.push_back({{"id", o.id},
                                            {"name", o.name},
                                            {"icon", o.icon.name},
                                            {"model", engine::ToField(o.model)}});
                     list.push_back({{"id", cat.id}, {"name", cat.name}, {"options", options}});
                 }
                 return list;
             })
        .Get("selectedOptions",
             [](const C& c) { return nlohmann::json(c.customization.selectedOptions); })
        .Field("animator", &C::animator);
}

}  // namespace menus
