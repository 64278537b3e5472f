// One item slot of a client: the hat, the hair, the left-hand weapon, the hidden bee and so
// on. The designer places every candidate model for the slot on the character; when the client
// is made the slot draws one of them (or none, for the empty entries), shows it or keeps it
// hidden, and later lets the player take it off or put another item of the same kind on. The
// level rules read which slots hold an item.
#pragma once

#include <vector>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "gameplay/StaticVariables.h"

namespace gameplay {

class AI_Info;
class Triggers;

class ItemsSelection : public engine::Component {
    CHECKPOINT_COMPONENT(ItemsSelection)
  public:
    // Where the slot sits on the body; for the hat, hair, shirt, leg, feet and glasses slots its
    // box collider is what the player aims at to put an item on.
    engine::Ref<engine::GameObject> parentObject;
    // A second anchor (bigger hats go here); the first one when the designer leaves it empty.
    engine::Ref<engine::GameObject> parentObject_Second;
    // The item worn or carried now; empty when the slot is empty.
    engine::Ref<engine::GameObject> selectedItem;
    StaticVariables::ItemType itemType = StaticVariables::ItemType::None;
    // Candidate items; an empty entry stands for "no item", which is how the designer sets the
    // chance that the slot stays empty.
    std::vector<engine::Ref<engine::GameObject>> items;
    int rndNum = 0;
    bool haveItem = false;
    engine::Ref<AI_Info> aiInfo;
    // The non-empty entries of `items`, in order; an item's Triggers.num is its index here.
    std::vector<engine::Ref<engine::GameObject>> itemsList;
    // Per entry of itemsList: the pose (local scale, position, rotation) the designer gave the
    // item, which an item put on later flies back into.
    StaticVariables::TransformValues itemsTransformValues;

    // Draws and shows the slot's item; the client's customization calls it.
    void Setup();
    // Rebuilds itemsList and itemsTransformValues from `items`.
    void Fill_ItemList();
    // Hides every candidate; with `first` also numbers them and marks them as worn by the client.
    void Disable_All_Items(bool first);
    // Hides every candidate, then shows (or hides) the selected one.
    void Enable_Items(bool enable);
    // Empties the slot, hiding the item when `disable`; the item itself is kept.
    void Remove_Item(bool disable);
    // Puts on the slot's own copy of the item that `T` stands for (same number, T's colour).
    void Add_Item(Triggers& T);

    void OnEnable() override;
    static void RegisterBindings(engine::BindingBuilder<ItemsSelection>& b);

  private:
    int DrawIndex();
};

}  // namespace gameplay
