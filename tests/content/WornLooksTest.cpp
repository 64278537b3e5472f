// What the clients wear, against the body it is worn on: every hair cut of the wardrobes has a
// shape of its own that covers the top of the skull and leaves the face bare; what is worn on
// the head hides the eyes, the brows or the mouth only where it is meant to (tinted glasses,
// masks); clothes lie over the trunk, the arms, the legs and the feet without swallowing the
// hands; and the menu's showcase guard is a person like the clients, turned to face the camera.
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "ContentFixture.h"
#include "content/ClientTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMesh.h"
#include "gameplay/Triggers.h"
#include "menus/SmoothFollowMainMenu.h"

namespace {

using engine::GameObject;
using engine::MeshPart;
using engine::MeshPrimitive;
using ItemType = gameplay::StaticVariables::ItemType;

// Whether `part` of `g`'s shape holds the point `at` (in the client's own frame under `root`).
bool Holds(const GameObject& root, const GameObject& g, const MeshPart& part, glm::vec3 at) {
    const glm::vec3 local =
        g.transform().InverseTransformPoint(root.transform().TransformPoint(at));
    glm::vec3 p = local - part.offset;
    const float roll = glm::radians(-part.roll);
    p = {p.x * std::cos(roll) - p.y * std::sin(roll), p.x * std::sin(roll) + p.y * std::cos(roll),
         p.z};
    const glm::vec3 q = p / (part.size / 2.0f);
    switch (part.kind) {
        case MeshPrimitive::Sphere:
            return glm::dot(q, q) <= 1;
        case MeshPrimitive::Cylinder:
            return q.x * q.x + q.z * q.z <= 1 && std::abs(q.y) <= 1;
        default:
            return std::abs(q.x) <= 1 && std::abs(q.y) <= 1 && std::abs(q.z) <= 1;
    }
}

bool ShapeHolds(const GameObject& root, const GameObject& g, glm::vec3 at) {
    const auto* look = g.GetComponent<engine::Renderer>();
    for (const MeshPart& part : look->shape.parts)
        if (Holds(root, g, part, at)) return true;
    return false;
}

// Whether `g`'s shape hides the point `at` from someone looking at the client from in front.
bool Hides(const GameObject& root, const GameObject& g, glm::vec3 at) {
    for (float ahead = 0; ahead < 0.15f; ahead += 0.002f)
        if (ShapeHolds(root, g, at + glm::vec3(0, 0, ahead))) return true;
    return false;
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

class WornLooks : public ContentFixture {
  protected:
    // Every client template built once, each with every candidate item of every slot.
    std::vector<GameObject*> Clients() {
        std::vector<GameObject*> clients;
        for (const auto& recipe : content::ClientTemplates())
            clients.push_back(&world->Instantiate(recipe));
        return clients;
    }
    // The items of `client` worn in a slot of `type`, with a look.
    static std::vector<const GameObject*> Worn(const GameObject& client, ItemType type) {
        std::vector<const GameObject*> items;
        std::vector<gameplay::Triggers*> triggers;
        client.GetComponentsInChildren(triggers, true);
        for (const auto* t : triggers)
            if (t->itemType == type && t->gameObject().GetComponent<engine::MeshRenderer>())
                items.push_back(&t->gameObject());
        return items;
    }
};

// The points of a face a player looks at (each eye, brow and mouth half, on its front) and the
// top of the skull, for each of the client's three heads.
struct Face {
    std::vector<glm::vec3> eyes, brows, mouth;
    glm::vec3 top;
};

std::vector<Face> FacesOf(const GameObject& client) {
    std::vector<Face> faces;
    const GameObject& head = *client.FindChild("Head").get();
    for (int i = 0; i < head.childCount(); ++i) {
        const GameObject& h = head.GetChild(i);
        const auto* look = h.GetComponent<engine::SkinnedMesh>();
        if (!look || !StartsWith(h.name, "Head_")) continue;
        Face face;
        const auto inClient = [&](glm::vec3 local) {
            return client.transform().InverseTransformPoint(h.transform().TransformPoint(local));
        };
        for (const MeshPart& p : look->shape.parts) {
            const glm::vec3 front = inClient(p.offset + glm::vec3(0, 0, p.size.z / 2 + 0.002f));
            if (p.materialSlot == 1) face.eyes.push_back(front);
            // The brows come before the mouth's two halves.
            if (p.materialSlot == 3)
                (face.brows.size() < 2 ? face.brows : face.mouth).push_back(front);
        }
        const MeshPart& skull = look->shape.parts[0];
        face.top = inClient(skull.offset + glm::vec3(0, skull.size.y / 2 + 0.005f, 0));
        faces.push_back(face);
    }
    return faces;
}

TEST_F(WornLooks, EveryHairCutHasItsOwnShapeOverTheSkullAndLeavesTheFaceBare) {
    for (const GameObject* client : Clients()) {
        SCOPED_TRACE(client->name);
        const std::vector<Face> faces = FacesOf(*client);
        ASSERT_EQ(faces.size(), 3u);
        std::set<std::vector<std::array<float, 8>>> cuts;
        const auto hair = Worn(*client, ItemType::Hair);
        for (const GameObject* cut : hair) {
            SCOPED_TRACE(cut->name);
            std::vector<std::array<float, 8>> parts;
            for (const auto& p : cut->GetComponent<engine::MeshRenderer>()->shape.parts)
                parts.push_back({static_cast<float>(p.kind), p.size.x, p.size.y, p.size.z,
                                 p.offset.x, p.offset.y, p.offset.z, p.roll});
            cuts.insert(parts);
            for (const Face& face : faces) {
                EXPECT_TRUE(ShapeHolds(*client, *cut, face.top)) << "the top of the head shows";
                for (const auto* points : {&face.eyes, &face.brows, &face.mouth})
                    for (const glm::vec3& at : *points)
                        EXPECT_FALSE(Hides(*client, *cut, at)) << "over the face";
            }
        }
        EXPECT_GE(hair.size(), 4u);
        EXPECT_EQ(cuts.size(), hair.size()) << "two hair cuts look the same";
    }
}

TEST_F(WornLooks, WhatIsWornOnTheHeadHidesTheFaceOnlyWhereItIsMeantTo) {
    // What may cover which part of the face; everything else leaves eyes, brows and mouth to be
    // seen. A lollipop and a gold tooth are at the mouth by nature and are left out.
    const struct {
        const char* model;
        bool eyes, mouth;
    } covers[] = {{"Sunglasses", true, false},
                  {"Goggles", true, false},
                  {"Mask_Carnival", true, false},
                  {"Mask_Medical", false, true}};
    for (const GameObject* client : Clients()) {
        SCOPED_TRACE(client->name);
        const std::vector<Face> faces = FacesOf(*client);
        int seen = 0;
        for (ItemType type : {ItemType::Hat, ItemType::Glasses, ItemType::Mask, ItemType::Headphone,
                              ItemType::Earing})
            for (const GameObject* item : Worn(*client, type)) {
                SCOPED_TRACE(item->name);
                ++seen;
                bool eyes = false, mouth = false;
                for (const auto& c : covers)
                    if (StartsWith(item->name, c.model)) eyes = c.eyes, mouth = c.mouth;
                for (const Face& face : faces) {
                    for (const glm::vec3& at : face.eyes)
                        EXPECT_EQ(Hides(*client, *item, at), eyes) << "an eye";
                    for (const glm::vec3& at : face.brows)
                        EXPECT_FALSE(Hides(*client, *item, at)) << "a brow";
                    for (const glm::vec3& at : face.mouth)
                        EXPECT_EQ(Hides(*client, *item, at), mouth) << "the mouth";
                }
            }
        EXPECT_GE(seen, 10);
    }
}

TEST_F(WornLooks, ClothesLieOverTheBodyAndLeaveTheHandsFree) {
    // Points just outside the bare body: on the trunk's front, back and sides, on the upper
    // arms, on the thighs and over the feet; and the middle of each hand.
    const std::vector<glm::vec3> trunk = {
        {0, 1.2f, 0.135f}, {0, 1.2f, -0.135f}, {-0.215f, 1.2f, 0}, {0.215f, 1.2f, 0}};
    const std::vector<glm::vec3> upperArms = {{-0.335f, 1.3f, 0}, {0.335f, 1.3f, 0}};
    const std::vector<glm::vec3> thighs = {{-0.11f, 0.7f, 0.085f}, {0.11f, 0.7f, 0.085f}};
    const std::vector<glm::vec3> feet = {{-0.11f, 0.03f, 0.085f}, {0.11f, 0.03f, 0.085f}};
    const std::vector<glm::vec3> hands = {{-0.28f, 0.78f, 0.01f}, {0.28f, 0.78f, 0.01f}};
    const struct {
        ItemType type;
        const std::vector<glm::vec3>* covered;
    } garments[] = {{ItemType::Shirt, &trunk},      {ItemType::Jacket, &trunk},
                    {ItemType::Hood, &trunk},       {ItemType::Vest, &trunk},
                    {ItemType::Jacket, &upperArms}, {ItemType::Hood, &upperArms},
                    {ItemType::Leg, &thighs},       {ItemType::Feet, &feet}};
    for (const GameObject* client : Clients()) {
        SCOPED_TRACE(client->name);
        for (const auto& g : garments)
            for (const GameObject* item : Worn(*client, g.type)) {
                SCOPED_TRACE(item->name);
                for (const glm::vec3& at : *g.covered)
                    EXPECT_TRUE(ShapeHolds(*client, *item, at))
                        << "bare at " << at.x << " " << at.y << " " << at.z;
                for (const glm::vec3& at : hands) EXPECT_FALSE(ShapeHolds(*client, *item, at));
            }
        // A shirt with sleeves covers the upper arms; only a tank top leaves them bare.
        for (const GameObject* shirt : Worn(*client, ItemType::Shirt)) {
            SCOPED_TRACE(shirt->name);
            for (const glm::vec3& at : upperArms)
                EXPECT_EQ(ShapeHolds(*client, *shirt, at), !StartsWith(shirt->name, "Top_Tank"));
        }
    }
}

TEST_F(WornLooks, TheShowcaseGuardIsAPersonTurnedToTheMenusCamera) {
    Load("MainMenu");
    // Each of the six previews holds a figure with the clients' body and face, his shirt in his
    // own uniform's colour.
    const GameObject* stage = world->Find("Showcase");
    ASSERT_TRUE(stage);
    for (int i = 0; i < 6; ++i) {
        const GameObject* preview = stage->FindChild("CharacterPreview_" + std::to_string(i)).get();
        ASSERT_TRUE(preview);
        const GameObject* figure = preview->FindChild("Figure").get();
        ASSERT_TRUE(figure);
        const GameObject* body = figure->FindChild("Body").get();
        ASSERT_TRUE(body);
        EXPECT_EQ(body->GetComponent<engine::MeshRenderer>()->material(), "skin_default");
        std::vector<engine::MeshRenderer*> looks;
        figure->GetComponentsInChildren(looks, true);
        int faces = 0, shirt = 0;
        for (const auto* look : looks) {
            faces += look->gameObject().name.starts_with("Head_") && look->shape.parts.size() > 10
                         ? 1
                         : 0;
            shirt += look->material() == "character_" + std::to_string(i) ? 1 : 0;
        }
        EXPECT_EQ(faces, 1);
        EXPECT_EQ(shirt, 1);
    }
    // The camera looks at the first guard to begin with: he faces it.
    Run(1);
    const GameObject* figure = stage->FindChild("CharacterPreview_0")->FindChild("Figure").get();
    const auto camera = world->FindObjectOfType<menus::SmoothFollowMainMenu>();
    ASSERT_TRUE(camera);
    const glm::vec3 toCamera = camera->transform().position() - figure->transform().position();
    EXPECT_GT(glm::dot(figure->transform().forward(),
                       glm::normalize(glm::vec3(toCamera.x, 0, toCamera.z))),
              0.9f);
}

}  // namespace
