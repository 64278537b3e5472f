// What the window draws of the level's things as the designers built them: every label on a
// thing (the thermometer's reading, the full scanner's verdict, the shop's switch captions and
// price tags) is turned to be read from the guard's place and sits on the face of its thing
// rather than inside it; every shelf item has the look of the item a client wears, made small
// enough that neighbours on the wall never touch; and a client's weapon looks like what it is,
// in his hand and thrown.
#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ContentFixture.h"
#include "content/ClientRig.h"
#include "content/ItemShapes.h"
#include "content/ShopCounter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/BuildingInfo.h"
#include "gameplay/Triggers.h"

namespace {

using engine::GameObject;
using ItemType = gameplay::StaticVariables::ItemType;

struct Box {
    glm::vec3 low{0}, high{0};
    bool Holds(glm::vec3 p) const {
        return glm::all(glm::greaterThan(p, low)) && glm::all(glm::lessThan(p, high));
    }
};

Box BoundsOf(const engine::MeshShape& shape) {
    Box b{glm::vec3(1e9f), glm::vec3(-1e9f)};
    for (const auto& part : shape.parts) {
        b.low = glm::min(b.low, part.offset - part.size / 2.0f);
        b.high = glm::max(b.high, part.offset + part.size / 2.0f);
    }
    return b;
}

// What a renderer shows in its own frame: its shape, or the collider the window falls back on.
Box LookOf(const GameObject& g) {
    const auto* look = g.GetComponent<engine::MeshRenderer>();
    if (!look->shape.empty()) return BoundsOf(look->shape);
    const auto* box = g.GetComponent<engine::BoxCollider>();
    if (!box) return {};
    return {box->center - box->size / 2.0f, box->center + box->size / 2.0f};
}

class LabelsAndShelves : public ContentFixture {};

TEST_F(LabelsAndShelves, EveryLabelOnAThingFacesTheGuardFromTheFaceOfItsThing) {
    Load();
    const glm::vec3 eye = Gm().playerInfo->firstPersonController->camera().transform().position();
    int labels = 0;
    for (const auto& g : world->objects()) {
        if (!g->GetComponent<engine::Text>() || g->GetComponent<engine::RectTransform>()) continue;
        SCOPED_TRACE(g->path());
        ++labels;
        const glm::vec3 at = g->transform().position();
        // Read from in front: the side its forward points to is the guard's side. The shop's
        // labels are across the room to his left; he turns to them.
        EXPECT_GT(glm::dot(g->transform().forward(), glm::normalize(eye - at)), 0.3f);
        // On its thing (the nearest one with a look), not buried in it.
        const GameObject* thing = g->parent();
        while (thing && !thing->GetComponent<engine::MeshRenderer>()) thing = thing->parent();
        ASSERT_TRUE(thing) << "a label on nothing";
        EXPECT_FALSE(LookOf(*thing).Holds(thing->transform().InverseTransformPoint(at)))
            << "inside " << thing->path();
    }
    // The reading, the verdict, seven switches and nine price tags.
    EXPECT_EQ(labels, 18);
}

TEST_F(LabelsAndShelves, EveryShelfItemLooksLikeTheItemAClientWearsAndKeepsToItsPlace) {
    Load();
    const gameplay::BuildingInfo& b = *Gm().buildingInfo;
    int items = 0;
    for (size_t p = 0; p < b.shopPanels.size(); ++p) {
        const ItemType type = content::kShelfTypes[p];
        std::vector<gameplay::Triggers*> shelf;
        b.shopPanels[p]->GetComponentsInChildren(shelf, true);
        for (const auto* item : shelf) {
            const GameObject& model = item->gameObject().GetChild(0);
            SCOPED_TRACE(model.path());
            ++items;
            // The model of the client's it stands for.
            const auto designs = content::ShelfDesign(type, item->gender);
            const auto design =
                std::ranges::find(designs, item->num, &content::ShelfItemDesign::num);
            ASSERT_NE(design, designs.end());
            const engine::MeshShape worn = content::LookOf(type, design->model).shape;
            const auto* look = model.GetComponent<engine::MeshRenderer>();
            ASSERT_TRUE(look);
            const engine::MeshShape& shown = look->shape;
            // The same parts in the same proportions, only smaller where it must be.
            ASSERT_EQ(shown.parts.size(), worn.parts.size());
            const float scale = shown.parts[0].size.x / worn.parts[0].size.x;
            EXPECT_LE(scale, 1.0f);
            for (size_t i = 0; i < worn.parts.size(); ++i) {
                EXPECT_EQ(shown.parts[i].kind, worn.parts[i].kind);
                for (int axis = 0; axis < 3; ++axis)
                    EXPECT_NEAR(shown.parts[i].size[axis], worn.parts[i].size[axis] * scale, 1e-4f);
            }
            // Centred on its place, clear of the next place (0.55 across) and of the price tag
            // 0.16 under it (0.08 high) and the one under the place above (0.35 up).
            const Box bounds = BoundsOf(shown);
            const glm::vec3 half = glm::max(-bounds.low, bounds.high);
            EXPECT_LT(half.x, 0.55f / 2);
            EXPECT_LT(half.y, 0.16f - 0.04f);
            EXPECT_LT(half.y, 0.35f - 0.16f - 0.04f);
            EXPECT_NEAR(bounds.low.y + bounds.high.y, 0, 1e-4f);
        }
    }
    EXPECT_EQ(items, 9 * 10);  // hats and glasses for everybody, four shelves in two ranges
}

// A shape's parts in a form that compares: kind, size and offset.
std::vector<std::array<float, 7>> PartsOf(const engine::MeshShape& shape) {
    std::vector<std::array<float, 7>> parts;
    for (const auto& p : shape.parts)
        parts.push_back({static_cast<float>(p.kind), p.size.x, p.size.y, p.size.z, p.offset.x,
                         p.offset.y, p.offset.z});
    return parts;
}

TEST_F(LabelsAndShelves, AWeaponLooksLikeItsKindInTheClientsHandAndThrown) {
    Load();
    using Weapon = gameplay::StaticVariables::WeaponType;
    std::map<Weapon, std::vector<std::array<float, 7>>> inHand;
    for (auto* t : world->FindObjectsOfType<gameplay::Triggers>(true)) {
        if (t->weaponType == Weapon::None ||
            t->itemFromShop == gameplay::StaticVariables::UseableObjectByVideo::Yes)
            continue;
        const GameObject* model =
            t->gameObject().childCount() > 0 ? &t->gameObject().GetChild(0) : nullptr;
        const auto* look = model ? model->GetComponent<engine::MeshRenderer>() : nullptr;
        if (!look) continue;  // a thrown copy in flight, not a client's
        SCOPED_TRACE(model->path());
        const auto parts = PartsOf(look->shape);
        const auto [at, added] = inHand.try_emplace(t->weaponType, parts);
        EXPECT_EQ(at->second, parts) << "one kind of weapon, two looks";
    }
    // Guns, bats, umbrellas, knives and grenades, each its own look.
    ASSERT_EQ(inHand.size(), 5u);
    std::set<std::vector<std::array<float, 7>>> looks;
    for (const auto& [kind, parts] : inHand) looks.insert(parts);
    EXPECT_EQ(looks.size(), 5u);
    // A thrown copy looks like the weapon in the client's hand.
    for (const auto& recipe : Gm().playerInfo->weaponsPrefabs) {
        SCOPED_TRACE(recipe.name);
        GameObject& thrown = world->Instantiate(recipe);
        const auto* t = thrown.GetComponent<gameplay::Triggers>();
        ASSERT_TRUE(t);
        ASSERT_TRUE(inHand.count(t->weaponType));
        EXPECT_EQ(PartsOf(thrown.GetChild(0).GetComponent<engine::MeshRenderer>()->shape),
                  inHand[t->weaponType]);
    }
}

}  // namespace
