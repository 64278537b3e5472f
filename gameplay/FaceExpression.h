// A client's face shows how he is doing: calm, pleased when let through, angry when turned away
// or fighting, hurt in the flinch at a blow and on the floor. Read each frame from his face's
// and his body's animators; the brows and the mouth of each of his head models are tipped and
// opened to match. It only changes what is drawn, never what the client does.
//
// A head model ends with its four features, as the calm face has them: the two brows, then
// the two halves of the mouth (each pair the one at negative x first).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/render/MeshShape.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace gameplay {

class FaceExpression : public engine::Component {
    CHECKPOINT_COMPONENT(FaceExpression)
  public:
    enum class Mood { Calm, Happy, Angry, Hurt };
    static constexpr int kFeatures = 4;  // brows and mouth halves at the end of a head model

    engine::Ref<engine::Animator> face, body;
    std::vector<engine::Ref<engine::GameObject>> heads;  // each with a renderer of a head model

    Mood mood() const;
    std::string moodName() const;  // "calm", "happy", "angry" or "hurt"

    void LateUpdate() override;
    static void RegisterBindings(engine::BindingBuilder<FaceExpression>& b);

    // The features of a calm face (`calm`) as they look in `mood`.
    static std::vector<engine::MeshPart> Features(const std::vector<engine::MeshPart>& calm,
                                                  Mood mood);

  private:
    // Each head's calm features (by its place in `heads`), taken the first time it is seen.
    std::vector<std::vector<engine::MeshPart>> calm_;
    bool shown_ = false;
    Mood shownMood_ = Mood::Calm;
};

}  // namespace gameplay
