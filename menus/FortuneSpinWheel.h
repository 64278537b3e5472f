// The menu's prize wheel of six equal sectors. A tap on spin gives it a random start speed, a
// two-stage friction slows it down, and the sector under the pointer when it stops wins: the
// prize shows for two seconds on the result panel, its picture pulses, and the wheel resets.
// A coin prize goes into the menu's balance. With `dailySpin` the wheel turns once a day, by
// the wall clock.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "menus/RewardData.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace menus {

class FortuneSpinWheel : public engine::Component {
    CHECKPOINT_COMPONENT(FortuneSpinWheel)
  public:
    static inline const std::string kLastSpinKey = "LastSpinTime";

    // --- designer-set
    std::vector<RewardData> m_RewardData;
    engine::Ref<engine::Image> m_CircleBase;
    std::vector<engine::Ref<engine::Image>> m_RewardPictures;
    std::vector<engine::Ref<engine::Text>> m_RewardCounts;
    engine::Ref<engine::GameObject> m_RewardPanel;
    engine::Ref<engine::Text> m_RewardFinalText;
    engine::Ref<engine::Image> m_RewardFinalImage;
    engine::Ref<engine::Image> m_SpinButton;
    bool dailySpin = false;

    // --- run time
    bool m_IsSpinning = false;
    float m_SpinSpeed = 0;
    float m_Rotation = 0;
    int m_RewardNumber = -1;

    void StartSpin();
    void Reset();
    void HandleReward();
    engine::SequenceHandle ShowRewardMenu(int seconds);
    // The wheel's own short form: one decimal at most, rounded (1500 -> "1.5K").
    static std::string FormatNumber(int num);
    // The sector 0 to 5 that a wheel angle in degrees stops in.
    static int SectorAt(float rotation);
    // Whether today's spin is still to be taken (always, without `dailySpin`).
    bool SpinAvailable() const;

    void Start() override;
    void Update() override;

    static void RegisterBindings(engine::BindingBuilder<FortuneSpinWheel>& b);

  private:
    engine::Sequence RewardMenuSequence(int seconds);
};

}  // namespace menus
