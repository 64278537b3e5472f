// The checkpoint's scenery (the booth, the gate's barrier, the queue's posts and belts, the
// bank's doors, the shop's stall) is only seen: nothing of it takes a ray or stops a throw, no
// part of it stands where a client walks, and none of it comes between the guard's eyes and
// what he looks at: the client at the counter, the shop's switches and shelf, the side table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "ContentFixture.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/BuildingInfo.h"
#include "gameplay/Triggers.h"

namespace {

using engine::GameObject;

const char* const kScenery[] = {"Booth",       "Barrier",      "QueueRail_L",
                                "QueueRail_R", "BankEntrance", "ShopStall"};

// A part of the scenery as the box it fills in the level, and what it is made of.
struct PartBox {
    std::string object, material;
    glm::vec3 min, max;
};

class CheckpointSceneryTest : public ContentFixture {
  protected:
    void SetUp() override { Load(); }

    std::vector<GameObject*> SceneryObjects() {
        std::vector<GameObject*> all;
        const auto add = [&all](GameObject& g, const auto& self) -> void {
            all.push_back(&g);
            for (int i = 0; i < g.childCount(); ++i) self(g.GetChild(i), self);
        };
        for (const char* name : kScenery) {
            GameObject* g = world->Find(name);
            EXPECT_TRUE(g) << name;
            if (g) add(*g, add);
        }
        return all;
    }

    // Every drawn part of the scenery, each as the upright box round it.
    std::vector<PartBox> Parts() {
        std::vector<PartBox> parts;
        for (GameObject* g : SceneryObjects()) {
            const auto* look = g->GetComponent<engine::MeshRenderer>();
            if (!look) continue;
            const glm::mat4 m = g->transform().localToWorld();
            for (const auto& p : look->shape.parts) {
                const glm::mat4 part =
                    glm::rotate(glm::translate(m, p.offset), glm::radians(p.roll), {0, 0, 1});
                PartBox box{g->name, look->materials.at(static_cast<size_t>(p.materialSlot)),
                            glm::vec3(1e9f), glm::vec3(-1e9f)};
                for (int c = 0; c < 8; ++c) {
                    const glm::vec3 corner{c & 1 ? 0.5f : -0.5f, c & 2 ? 0.5f : -0.5f,
                                           c & 4 ? 0.5f : -0.5f};
                    const glm::vec3 at = glm::vec3(part * glm::vec4(corner * p.size, 1));
                    box.min = glm::min(box.min, at);
                    box.max = glm::max(box.max, at);
                }
                parts.push_back(box);
            }
        }
        return parts;
    }

    // Whether the segment from `a` to `b` passes through `box`.
    static bool Crosses(const PartBox& box, glm::vec3 a, glm::vec3 b) {
        float from = 0, to = 1;
        for (int i = 0; i < 3; ++i) {
            const float d = b[i] - a[i];
            if (std::abs(d) < 1e-6f) {
                if (a[i] < box.min[i] || a[i] > box.max[i]) return false;
                continue;
            }
            float t0 = (box.min[i] - a[i]) / d, t1 = (box.max[i] - a[i]) / d;
            if (t0 > t1) std::swap(t0, t1);
            from = std::max(from, t0);
            to = std::min(to, t1);
            if (from > to) return false;
        }
        return true;
    }

    // The parts the guard's view of `at` passes through.
    std::string InTheWay(glm::vec3 at) {
        const glm::vec3 eye =
            Gm().playerInfo->firstPersonController->camera().transform().position();
        std::string names;
        for (const PartBox& p : Parts())
            if (Crosses(p, eye, at)) names += " " + p.object + "(" + p.material + ")";
        return names;
    }
};

TEST_F(CheckpointSceneryTest, NothingOfItTakesARayOrStopsAThrow) {
    const auto objects = SceneryObjects();
    ASSERT_FALSE(objects.empty());
    for (const GameObject* g : objects) {
        EXPECT_FALSE(g->GetComponent<engine::Collider>()) << g->name;
        EXPECT_FALSE(g->GetComponent<gameplay::Triggers>()) << g->name;
    }
}

TEST_F(CheckpointSceneryTest, NoPartStandsWhereAClientWalks) {
    // A walking client is this wide either side of his path; what hangs over the heads of the
    // tallest is out of his way, and he walks through the bank's glass doors and over its mat.
    constexpr float kHalfWidth = 0.3f;
    constexpr float kOverHeads = 1.9f;
    std::vector<PartBox> inTheWay;
    for (const PartBox& p : Parts())
        if (p.min.y < kOverHeads && p.material != "door_glass" && p.material != "bank_mat")
            inTheWay.push_back(p);
    ASSERT_FALSE(inTheWay.empty());

    const gameplay::BuildingInfo& b = *Gm().buildingInfo;
    std::vector<const GameObject*> paths = {b.pathManager_Into_Bank.get(),
                                            b.pathManager_Out_Of_Bank.get()};
    for (const auto& p : b.pathManagers) paths.push_back(p.get());
    for (const GameObject* path : paths) {
        ASSERT_TRUE(path);
        for (int i = 0; i + 1 < path->childCount(); ++i) {
            const glm::vec3 a = path->GetChild(i).transform().position();
            const glm::vec3 z = path->GetChild(i + 1).transform().position();
            for (float t = 0; t <= 1; t += 0.02f) {
                const glm::vec3 at = glm::mix(a, z, t);
                for (const PartBox& part : inTheWay) {
                    const float dx = std::max({part.min.x - at.x, 0.0f, at.x - part.max.x});
                    const float dz = std::max({part.min.z - at.z, 0.0f, at.z - part.max.z});
                    EXPECT_GT(std::hypot(dx, dz), kHalfWidth)
                        << path->name << " at " << at.x << "," << at.z << " meets " << part.object
                        << "'s " << part.material;
                }
            }
        }
    }
}

TEST_F(CheckpointSceneryTest, TheGuardSeesPastItWhatHeWorksWith) {
    gameplay::AI_Info* ai = WaitForClientAtCounter();
    ASSERT_TRUE(ai);
    // The client over the desk: the top of a hat, the face, the chest, either shoulder.
    const glm::vec3 feet = ai->transform().position();
    for (const glm::vec3 at :
         {glm::vec3(0, 1.95f, 0), glm::vec3(0, 1.66f, 0), glm::vec3(0, 1.3f, 0),
          glm::vec3(-0.25f, 1.4f, 0), glm::vec3(0.25f, 1.4f, 0)})
        EXPECT_EQ(InTheWay(feet + at), "") << "the client at " << at.y;
    // The shop's switches and price tags, and the places on the side table.
    const gameplay::BuildingInfo& b = *Gm().buildingInfo;
    for (const GameObject* group :
         {b.shopPanelBtns.get(), b.shopBtnsObject.get(), b.propsDrop_Pos.get()}) {
        ASSERT_TRUE(group);
        for (int i = 0; i < group->childCount(); ++i) {
            const GameObject& g = group->GetChild(i);
            EXPECT_EQ(InTheWay(g.transform().position()), "") << g.name;
        }
    }
}

}  // namespace
