// The figure every person in the game is made from: a rounded body with hands, and a head with
// ears, a nose, eyes under their brows and a mouth. The clients in the queue and the guards of
// the main menu's showcase are all drawn from it, and dressed from the same wardrobe of looks.
#pragma once

#include <string_view>

#include "engine/render/MeshShape.h"

namespace content {

// The body standing on its origin: slot 0 the skin (neck, arms, hands), slot 1 the trunk and
// the legs, in underwear until dressed.
engine::MeshShape ClientBodyShape();
inline constexpr const char* kClientBodyMaterials[] = {"skin_default", "underwear_grey"};

// The three faces (round, long and broad) on the head's centre: slot 0 the skin, 1 the eyes,
// 2 their whites, 3 the brows and the mouth. The brows and then the mouth's two halves are the
// last three parts, the ones the client's expression moves.
inline constexpr int kClientHeads = 3;
engine::MeshShape ClientHeadShape(int head);
inline constexpr const char* kClientHeadMaterials[] = {"skin_default", "eyes_default", "eye_white",
                                                       "face_features"};

// A beard on the head's centre, by its model name ("Beard_Full", "Moustache"...).
engine::MeshShape BeardShape(std::string_view model);

// The guard's own right hand as he sees it before him, fingers forward: the back of the hand
// and its fingers in slot 0 (skin), his sleeve's cuff in slot 1.
engine::MeshShape GuardHandShape();

// The VIP's crown: a gold band with its points, a jewel on each.
engine::MeshShape CrownShape();

}  // namespace content
