// How a figure stands and moves in the picture: a few joints, each turning the parts of the
// figure's drawing that lie in its region about its pivot, and clips of key poses, one per
// state of the animator (or clip of the legacy clip player) on the same object. Only the
// drawing moves: colliders, anchors and the objects' transforms stay where the game has them,
// so nothing a player aims at or a rule decides depends on a pose. The window front end draws
// every part of the figure's renderers through the joint that carries it.
//
// Each frame (after the animators have advanced) the rig notes the state being played and its
// time; when the figure is drawn it samples that state's clip at that time, and blends over
// `blendSeconds` from the pose it showed when the state changed, so a client falls out of its walk
// rather than snapping flat.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"

namespace engine {

struct PoseJoint {
    std::string name;
    int parent = -1;        // the joint it hangs from, earlier in the list; -1: the figure itself
    glm::vec3 pivot{0.0f};  // in the figure's own frame, at rest
    // The parts whose centre (in the figure's frame, at rest) lies in this box follow the joint.
    glm::vec3 regionMin{-1e9f};
    glm::vec3 regionMax{1e9f};
};

// One joint's pose: turned by `angles` (degrees about its X, Y and Z axes, applied yaw, then
// pitch, then roll), then moved by `shift` and grown by `scale` about its pivot.
struct JointPose {
    glm::vec3 angles{0.0f};
    glm::vec3 shift{0.0f};
    float scale = 1;
};

// A key pose at `time` seconds into its clip; joints past the end of the list stand at rest.
struct KeyPose {
    float time = 0;
    std::vector<JointPose> joints;
};

// The motion of one animator state: key poses in time order. A looping clip starts again after
// its last key (which should repeat the first); a clip played once holds its last key.
struct PoseClip {
    std::string state;
    std::vector<KeyPose> keys;
    bool loop = false;
};

struct PoseSet {
    std::vector<PoseJoint> joints;
    std::vector<PoseClip> clips;  // a state with no clip of its own stands at rest
    float blendSeconds = 0.2f;
};

// The pose of every joint of a set, by joint index.
using Pose = std::vector<JointPose>;

// `clip` at `seconds` into it, for a set of `joints` joints: eased from key to key.
Pose SamplePose(const PoseClip& clip, float seconds, size_t joints);
// `from` moved toward `to` by `t` (0: `from`, 1: `to`).
Pose BlendPoses(const Pose& from, const Pose& to, float t);

class PoseRig : public Component {
    CHECKPOINT_COMPONENT(PoseRig)
  public:
    std::shared_ptr<const PoseSet> poses;
    float phase = 0;  // seconds added to looping clips, so that figures do not move in step
    // Moves the whole drawing in the figure's own frame (a client keeping its distance in the
    // queue while its game position stays where the path has it).
    glm::vec3 offset{0.0f};

    // The joint carrying a point of the figure's frame (the last in the set whose region holds
    // it); -1 for none.
    int JointAt(glm::vec3 local) const;
    // Where joint `joint` puts what it carries, as a matrix in the figure's own frame; for -1,
    // where the figure's offset puts the rest of its drawing. The offset is read here, so one
    // set at any time of a frame shows in that frame's picture.
    glm::mat4 Placement(int joint) const;
    const Pose& pose() const;
    // The state whose clip is showing; empty before the first frame.
    const std::string& state() const { return state_; }

    void LateUpdate() override;
    static void RegisterBindings(BindingBuilder<PoseRig>& b);

  private:
    // The state being played and how many seconds into it.
    bool CurrentState(std::string& name, float& seconds) const;
    // Works out the pose and the joints' placements from the state, if a frame has passed.
    void Evaluate() const;

    std::string state_;
    float seconds_ = 0;  // into the state's clip
    float fadeElapsed_ = 0;
    Pose from_;
    mutable bool stale_ = false;
    mutable Pose pose_;
    mutable std::vector<glm::mat4> placements_;  // without the offset
};

}  // namespace engine
