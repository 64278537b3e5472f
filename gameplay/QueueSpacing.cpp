#include "gameplay/QueueSpacing.h"

#include <cmath>
#include <glm/glm.hpp>
#include <vector>

#include "engine/anim/PoseRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "gameplay/AI_Info.h"
#include "gameplay/BuildingInfo.h"
#include "gameplay/GamePlayManager.h"

namespace gameplay {

namespace {

glm::vec3 Flat(glm::vec3 v) { return {v.x, 0, v.z}; }

}  // namespace

void QueueSpacing::LateUpdate() {
    const auto* building = gameObject().GetComponent<BuildingInfo>();
    if (!building) return;
    // Front to back: the one just judged while he is still about, then the queue head first.
    std::vector<AI_Info*> line;
    if (GamePlayManager* gm = GamePlayManager::instance.get())
        if (AI_Info* judged = gm->checkedAI.get();
            judged && judged->gameObject().activeInHierarchy())
            line.push_back(judged);
    for (const auto& a : building->ai)
        if (AI_Info* client = a.get(); client && client->gameObject().activeInHierarchy() &&
                                       (line.empty() || client != line.front()))
            line.push_back(client);

    const float dt = world().time().deltaTime;
    const float keep = catchUpSeconds > 0 ? std::exp(-dt / catchUpSeconds) : 0.0f;
    bool first = true;
    glm::vec3 ahead{0.0f};  // where the one ahead is drawn
    for (AI_Info* client : line) {
        const engine::Transform& t = client->transform();
        const glm::vec3 at = t.position();
        auto* rig = client->gameObject().GetComponent<engine::PoseRig>();
        if (!rig) {
            ahead = at;
            first = false;
            continue;
        }
        // The offset lives in the figure's own frame; the spacing is worked out on the floor.
        const glm::mat4 frame = t.localToWorld();
        glm::vec3 shift = Flat(glm::vec3(frame * glm::vec4(rig->offset, 0))) * keep;
        if (!first) {
            const glm::vec3 apart = Flat(at + shift - ahead);
            const float gap = glm::length(apart);
            if (gap < bodyWidth) {
                // Straight behind him, as seen from where this one is drawn; from the way he
                // walks when the two stand on the very same spot.
                const glm::vec3 walk = Flat(t.forward());
                const glm::vec3 back = gap > 1e-4f                 ? apart / gap
                                       : glm::length(walk) > 1e-4f ? -glm::normalize(walk)
                                                                   : glm::vec3(0, 0, 1);
                shift = Flat(ahead + back * bodyWidth - at);
            }
        }
        rig->offset = glm::vec3(glm::inverse(frame) * glm::vec4(shift, 0));
        ahead = at + shift;
        first = false;
    }
}

void QueueSpacing::RegisterBindings(engine::BindingBuilder<QueueSpacing>& b) {
    b.Field("bodyWidth", &QueueSpacing::bodyWidth);
    b.Field("catchUpSeconds", &QueueSpacing::catchUpSeconds);
}

}  // namespace gameplay
