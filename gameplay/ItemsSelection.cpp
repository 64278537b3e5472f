/*
 * Draws one item for a body slot and afterwards keeps the selected item, the haveItem flag and
 * what is visible in step. OnEnable registers the slot with its client and numbers the candidates;
 * Setup lists them, draws one and shows it unless the slot is a hidden one; Add_Item and
 * Remove_Item change the choice later. The number stored in an item's Triggers must equal its
 * place in itemsList, because Add_Item looks items up by it. Disable_All_Items and Fill_ItemList
 * therefore have to skip empty entries in the same way.
 */
#include "gameplay/ItemsSelection.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "gameplay/AI_Info.h"
#include "gameplay/Triggers.h"

namespace gameplay {

namespace {

using ItemType = StaticVariables::ItemType;
using Yes_No = StaticVariables::UseableObjectByVideo;

bool IsHiddenSlot(ItemType t) {
    return t == ItemType::Weapon_Hidden || t == ItemType::Animal_Hidden;
}

// The tutorial's two clients always bring the same kit, so the lesson can talk about it:
// client 1 a weapon in each hand and a hidden one, client 2 other weapons and glasses.
// -1 when the slot is drawn at random.
int TutorialIndex(ItemType type, int aiNum) {
    // The result is an index into `items`, empty entries included, so inserting or reordering
    // candidates changes what the tutorial clients bring. DrawIndex checks it against the slot's
    // size.
    switch (type) {
        case ItemType::Weapon_L:
        case ItemType::Weapon_R:
            return aiNum == 1 ? 1 : aiNum == 2 ? 0 : -1;
        case ItemType::Weapon_Hidden:
            return aiNum == 1 || aiNum == 2 ? 0 : -1;
        case ItemType::Glasses:
            return aiNum == 2 ? 1 : -1;
        default:
            return -1;
    }
}

}  // namespace

void ItemsSelection::OnEnable() {
    if (!parentObject_Second) parentObject_Second = parentObject;
    auto* ai = gameObject().GetComponent<AI_Info>();
    aiInfo = ai ? engine::RefOf(*ai) : engine::Ref<AI_Info>();
    // aiInfo has to be set before this call, because the numbering pass copies the client's gender
    // into each item's Triggers and otherwise leaves the item's own gender in place.
    Disable_All_Items(true);
    if (ai)
        if (auto* slot = ai->Slot(itemType)) *slot = engine::RefOf(*this);
}

void ItemsSelection::Disable_All_Items(bool first) {
    // Counts only the non-empty entries: for items {A, empty, B}, A gets 0 and B gets 1, although
    // B sits at index 2 of `items`.
    int c = 0;
    for (const auto& entry : items) {
        engine::GameObject* item = entry.get();
        if (!item) continue;
        item->SetActive(false);
        if (!first) continue;
        if (auto* t = item->GetComponent<Triggers>()) {
            const auto gender = aiInfo ? aiInfo->gender : t->gender;
            t->num = c;
            t->itemsSelection = engine::RefOf(*this);
            t->gender = gender;
            t->itemWore = Yes_No::Yes;
            // An item can hand its role to a separate target object, which then needs the same
            // number, gender and colour. When the target is the item itself these are already set
            // above.
            if (Triggers* target = t->targetTrigger.get()) {
                target->num = c;
                if (target != t) {
                    target->gender = gender;
                    target->matNum = t->matNum;
                    target->itemWore = Yes_No::Yes;
                }
            }
        }
        ++c;  // items without Triggers count too, so num is the index in itemsList
    }
}

void ItemsSelection::Fill_ItemList() {
    // Rebuilt from scratch, so a second set-up does not list every item twice.
    itemsList.clear();
    // Cleared together with itemsList, since entry i of the poses belongs to entry i of the list.
    itemsTransformValues = {};
    for (const auto& entry : items) {
        engine::GameObject* item = entry.get();
        if (!item) continue;
        itemsList.push_back(entry);
        engine::GameObject* posed = item;
        if (auto* t = item->GetComponent<Triggers>()) {
            // An item without a separate target becomes its own, so the pose below is always read
            // from the target's object, which may not be the item itself.
            if (!t->targetTrigger) t->targetTrigger = engine::RefOf(*t);
            posed = &t->targetTrigger->gameObject();
        }
        const auto& tr = posed->transform();
        itemsTransformValues.scales.push_back(tr.localScale);
        itemsTransformValues.positions.push_back(tr.localPosition);
        itemsTransformValues.rotations.push_back(tr.localRotation);
    }
}

int ItemsSelection::DrawIndex() {
    const int count = static_cast<int>(items.size());
    // A scripted index that does not fit the slot falls through to the random draw with a warning,
    // while -1 goes there silently.
    if (aiInfo && aiInfo->tutorialAI) {
        const int scripted = TutorialIndex(itemType, aiInfo->aiNum);
        if (scripted >= 0 && scripted < count) return scripted;
        if (scripted >= 0)
            engine::LogWarning("ItemsSelection on '" + gameObject().name +
                               "': the tutorial wants item " + std::to_string(scripted) +
                               " of slot " + StaticVariables::Name(itemType) + ", which has only " +
                               std::to_string(count) + "; drawing one instead");
    }
    return world().random().Range(0, count);  // empty entries take part in the draw
}

void ItemsSelection::Setup() {
    Fill_ItemList();
    rndNum = DrawIndex();
    // A slot without candidates simply stays empty.
    engine::GameObject* drawn = rndNum >= 0 && rndNum < static_cast<int>(items.size())
                                    ? items[static_cast<size_t>(rndNum)].get()
                                    : nullptr;
    // True for hidden slots as well, so a client has the item even while nothing of it can be
    // seen.
    haveItem = drawn != nullptr;
    selectedItem = drawn ? engine::RefOf(*drawn) : engine::Ref<engine::GameObject>();

    // Hidden weapons and animals stay out of sight until a tool reveals them.
    if (!IsHiddenSlot(itemType)) Enable_Items(true);

    if (drawn && aiInfo)
        if (auto* t = drawn->GetComponent<Triggers>()) t->Change_Item_Material(*aiInfo, true);
}

void ItemsSelection::Enable_Items(bool enable) {
    Disable_All_Items(false);
    // Hiding with `enable` false keeps the selection and haveItem, so the item can be shown again
    // later. With nothing selected, the slot is marked empty whatever `enable` says.
    if (engine::GameObject* item = selectedItem.get())
        item->SetActive(enable);
    else
        Remove_Item(true);
}

void ItemsSelection::Remove_Item(bool disable) {
    // The item is hidden before the reference is dropped, as the slot has no selected item to
    // reach afterwards. With `disable` false its visibility is left as it is.
    if (engine::GameObject* item = selectedItem.get(); item && disable) item->SetActive(false);
    haveItem = false;
    selectedItem.reset();
}

void ItemsSelection::Add_Item(Triggers& T) {
    // Numbers refer to itemsList, which stays empty until Fill_ItemList has run. A number that
    // does not fit leaves the slot and the item worn now unchanged.
    if (T.num < 0 || T.num >= static_cast<int>(itemsList.size()) ||
        !itemsList[static_cast<size_t>(T.num)]) {
        engine::LogWarning("ItemsSelection on '" + gameObject().name + "': slot " +
                           StaticVariables::Name(itemType) + " has no item number " +
                           std::to_string(T.num) + " to put on");
        return;
    }
    // From here on the slot's own copy is used; `T` only supplies the number and the colour and is
    // not modified unless it is that copy.
    engine::GameObject& item = *itemsList[static_cast<size_t>(T.num)];
    // Putting on a different item replaces the one worn: the old one comes off, so a client
    // never shows two hats at once.
    if (engine::GameObject* worn = selectedItem.get(); worn && worn != &item)
        worn->SetActive(false);
    haveItem = true;
    selectedItem = engine::RefOf(item);

    if (auto* S = item.GetComponent<Triggers>()) {
        S->itemWore = Yes_No::Yes;
        // Hats and glasses keep the colour of the client's own copy.
        if (S->itemType != ItemType::Hat && S->itemType != ItemType::Glasses) {
            S->matNum = T.matNum;
            if (aiInfo) S->Change_Item_Material(*aiInfo, false);
            // The separate target is coloured along with the item, so the two do not end up in
            // different colours.
            if (Triggers* target = S->targetTrigger.get(); target && target != S) {
                target->matNum = T.matNum;
                if (aiInfo) target->Change_Item_Material(*aiInfo, false);
                target->itemWore = Yes_No::Yes;
            }
        }
    }
    item.SetActive(true);
    if (auto* box = item.GetComponent<engine::BoxCollider>()) box->SetEnabled(true);
}

void ItemsSelection::RegisterBindings(engine::BindingBuilder<ItemsSelection>& b) {
    b.Op("Setup", &ItemsSelection::Setup);
    b.Op("Fill_ItemList", &ItemsSelection::Fill_ItemList);
    b.Op("Disable_All_Items", &ItemsSelection::Disable_All_Items);
    b.Op("Enable_Items", &ItemsSelection::Enable_Items);
    b.Op("Remove_Item", &ItemsSelection::Remove_Item);
    b.Field("parentObject", &ItemsSelection::parentObject);
    b.Field("parentObject_Second", &ItemsSelection::parentObject_Second);
    b.Field("selectedItem", &ItemsSelection::selectedItem);
    b.Field("itemType", &ItemsSelection::itemType);
    b.Field("items", &ItemsSelection::items);
    b.Field("rndNum", &ItemsSelection::rndNum);
    b.Field("haveItem", &ItemsSelection::haveItem);
    b.Field("aiInfo", &ItemsSelection::aiInfo);
    b.Field("itemsList", &ItemsSelection::itemsList);
    b.Field("itemsTransformValues", &ItemsSelection::itemsTransformValues);
}

}  // namespace gameplay
