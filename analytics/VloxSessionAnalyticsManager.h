// How long a play session has lasted: at 1, 2, 3, 4, 5, 10, 15 ... 40 minutes of real time after
// it starts, one event named after the threshold goes to the analytics and the attribution
// service, and a static event tells any listener in the game. Each threshold has a designer's
// switch.
#pragma once

#include <array>
#include <string>

#include "analytics/RunState.h"
#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"

namespace analytics {

class VloxSessionAnalyticsManager : public engine::Component {
    CHECKPOINT_COMPONENT(VloxSessionAnalyticsManager)
  public:
    // The member names are the event names.
    enum class SessionThreshold {
        Session_1_Minutes = 0,
        Session_2_Minutes,
        Session_3_Minutes,
        Session_4_Minutes,
        Session_5_Minutes,
        Session_10_Minutes,
        Session_15_Minutes,
        Session_20_Minutes,
        Session_25_Minutes,
        Session_30_Minutes,
        Session_35_Minutes,
        Session_40_Minutes,
    };
    static constexpr int kThresholds = 12;
    static constexpr std::array<int, kThresholds> kMinutes = {1,  2,  3,  4,  5,  10,
                                                              15, 20, 25, 30, 35, 40};
    static std::string ThresholdName(SessionThreshold t);

    static inline engine::Ref<VloxSessionAnalyticsManager> Instance;

    bool for1minutes = false, for2minutes = false, for3minutes = false, for4minutes = false,
         for5minutes = false, for10minutes = false, for15minutes = false, for20minutes = false,
         for25minutes = false, for30minutes = false, for35minutes = false, for40minutes = false;
    int currentMinutes = 0;

    // on1minuteMethod ... on40minuteMethod, by threshold.
    static inline std::array<engine::UiEvent<>, kThresholds> onMinuteMethods;

    void SendAnalytics(const std::string& eventName);
    bool SwitchOn(SessionThreshold t) const;
    void SetAllSwitches(bool on);

    void Awake() override;
    void Start() override;
    static void RegisterBindings(engine::BindingBuilder<VloxSessionAnalyticsManager>& b);

  private:
    engine::Sequence CountSession();
};

}  // namespace analytics
