// The designers' tools for building our character models, one per body part or accessory: each
// holds the variants placed on the model and shows one of them (how, VariantSelector says). They
// differ only in their names and their default number of variants, so the table below declares
// them all; a designer looking for `HatSelector` finds its row here. The drawing selectors pick
// their own variant in Setup; the client ones show the `rnd` they are given.
#pragma once

#include <vector>

#include "engine/core/Bindings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "gameplay/ClientVariantSelector.h"
#include "gameplay/VariantSelector.h"

namespace gameplay {

// One row per selector: class, base, the constant for its default number of variants and its
// value, the designer index field, the list of variants.
#define CHECKPOINT_VARIANT_SELECTORS(X)                                                       \
    X(BeardSelector, VariantSelector, MAXIMUM_NUMBER_BEARDS, 92, Beard, Beards)               \
    X(BraceletSelector, VariantSelector, MAXIMUM_NUMBER_BRACELETS, 26, Bracelet, Bracelets)   \
    X(BriefcaseSelector, VariantSelector, MAXIMUM_NUMBER_BRIEFCASE, 5, Briefcase, Briefcases) \
    X(ChokerSelector, VariantSelector, MAXIMUM_NUMBER_CHOKERS, 8, Choker, Chokers)            \
    X(DressSelector, VariantSelector, MAXIMUM_NUMBER_DRESSES, 10, Dress, Dresses)             \
    X(EarringSelector, VariantSelector, MAXIMUM_NUMBER_EARRINGS, 38, Earring, Earrings)       \
    X(GlassesSelector, ClientVariantSelector, MAXIMUM_NUMBER_GLASSES, 42, Glass, Glasses)     \
    X(HairSelector, VariantSelector, MAXIMUM_NUMBER_HAIRSTYLES, 100, Hairstyle, Hairstyles)   \
    X(HatSelector, ClientVariantSelector, MAXIMUM_NUMBER_HATS, 52, Hat, Hats)                 \
    X(HeadphoneSelector, ClientVariantSelector, MAXIMUM_NUMBER_HEADPHONES, 12, Headphone,     \
      Headphones)                                                                             \
    X(HeadSelector, ClientVariantSelector, MAXIMUM_NUMBER_HEADS, 70, Head, Heads)             \
    X(JacketSelector, VariantSelector, MAXIMUM_NUMBER_JACKETS, 10, Jacket, Jackets)           \
    X(PantSelector, VariantSelector, MAXIMUM_NUMBER_PANTS, 10, Pant, Pants)                   \
    X(ShirtSelector, VariantSelector, MAXIMUM_NUMBER_SHIRTS, 10, Shirt, Shirts)               \
    X(ShoeSelector, VariantSelector, MAXIMUM_NUMBER_SHOES, 10, Shoe, Shoes)                   \
    X(SkinSelector, VariantSelector, MAXIMUM_NUMBER_SKINS, 10, Skin, Skins)                   \
    X(SkirtSelector, VariantSelector, MAXIMUM_NUMBER_SKIRTS, 10, Skirt, Skirts)               \
    X(TieSelector, VariantSelector, MAXIMUM_NUMBER_TIES, 10, Tie, Ties)                       \
    X(WatchSelector, VariantSelector, MAXIMUM_NUMBER_WATCHES, 32, Watch, Watches)

// What every row declares: the two fields, bound under their own names after the base's.
#define CHECKPOINT_DECLARE_VARIANT_SELECTOR(T, Base, MAX, N, Index, List)                  \
    class T : public Base {                                                                \
        CHECKPOINT_COMPONENT(T)                                                            \
      public:                                                                              \
        static constexpr int MAX = N;                                                      \
        int Index = 0;                                                                     \
        std::vector<engine::Ref<engine::GameObject>> List =                                \
            std::vector<engine::Ref<engine::GameObject>>(MAX);                             \
        static void RegisterBindings(engine::BindingBuilder<T>& b);                        \
                                                                                           \
      protected:                                                                           \
        int* indexField() override { return &Index; }                                      \
        std::vector<engine::Ref<engine::GameObject>>& variants() override { return List; } \
    };

CHECKPOINT_VARIANT_SELECTORS(CHECKPOINT_DECLARE_VARIANT_SELECTOR)

// The client's weapons: shows the one the client was given in `rnd` and remembers it as the
// weapon in hand.
class WeaponSelector : public ClientVariantSelector {
    CHECKPOINT_COMPONENT(WeaponSelector)
  public:
    static constexpr int MAXIMUM_NUMBER_WEAPONS = 20;

    int Weapon = 0;
    std::vector<engine::Ref<engine::GameObject>> Weapons =
        std::vector<engine::Ref<engine::GameObject>>(MAXIMUM_NUMBER_WEAPONS);
    // The weapon shown by Setup; empty when `rnd` is one of the empty values.
    engine::Ref<engine::GameObject> selectedObject;

    void Setup() override;
    static void RegisterBindings(engine::BindingBuilder<WeaponSelector>& b);

  protected:
    int* indexField() override { return &Weapon; }
    std::vector<engine::Ref<engine::GameObject>>& variants() override { return Weapons; }
};

// The client's hidden weapons: records which one the client was given in `rnd`. Hidden weapons
// stay out of sight, so this selector shows and hides nothing and has no index to edit.
class WeaponHiddenSelector : public ClientVariantSelector {
    CHECKPOINT_COMPONENT(WeaponHiddenSelector)
  public:
    std::vector<engine::Ref<engine::GameObject>> WeaponsHidden;
    // The hidden weapon recorded by Setup; empty when `rnd` is one of the empty values.
    engine::Ref<engine::GameObject> selectedObject;

    void Setup() override;
    static void RegisterBindings(engine::BindingBuilder<WeaponHiddenSelector>& b);

  protected:
    std::vector<engine::Ref<engine::GameObject>>& variants() override { return WeaponsHidden; }
    bool showsVariants() const override { return false; }
};

}  // namespace gameplay
