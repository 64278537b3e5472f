/*
 * Polls the guard's held tool through the level controller on each late update and copies the
 * matching picture, or its absence, onto the badge image.
 */
#include "gameplay/HeldToolBadge.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/PlayerInfo.h"

namespace gameplay {

void HeldToolBadge::LateUpdate() {
    engine::Image* image = badge.get();
    if (!image) return;
    const GamePlayManager* gm = GamePlayManager::instance.get();
    const PlayerInfo* guard = gm ? gm->playerInfo.get() : nullptr;
    const auto tool = static_cast<size_t>(guard ? guard->pickedObjectType
                                                : StaticVariables::UseableObjectType::None);
    // A tool number beyond the list and an empty sprite both mean no picture, which hides the
    // badge. With no guard, the number for None is looked up.
    const engine::Sprite* picture = tool < sprites.size() ? &sprites[tool] : nullptr;
    const bool shows = picture && !picture->empty();
    if (shows && image->sprite != *picture) image->sprite = *picture;
    if (image->gameObject().activeSelf() != shows) image->gameObject().SetActive(shows);
}

void HeldToolBadge::RegisterBindings(engine::BindingBuilder<HeldToolBadge>& b) {
    b.Field("badge", &HeldToolBadge::badge).Field("sprites", &HeldToolBadge::sprites);
}

}  // namespace gameplay
