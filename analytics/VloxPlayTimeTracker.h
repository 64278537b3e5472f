// Counts the time the player has spent in the app with the app in the foreground, over every
// launch, and sends an analytics event each time the total passes a new whole minute
// ("game_1_minute", "game_2_minutes"...). The total is saved every few seconds of play and
// whenever the app leaves the foreground, so a crash costs at most the last few seconds; it is
// forced to the disk at most once per few seconds of wall-clock time, and always on leaving.
#pragma once

#include <chrono>
#include <string>

#include "analytics/RunState.h"
#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class PreferenceStore;
}

namespace analytics {

class VloxPlayTimeTracker : public engine::Component {
    CHECKPOINT_COMPONENT(VloxPlayTimeTracker)
  public:
    static constexpr const char* PrefKey = "PLAYTIME_TOTAL_SECONDS_FG_V7";

    float autosaveIntervalSeconds = 5;
    bool useUnscaledTime = false;
    bool sendFirebaseMinuteEvents = true;
    std::string firebaseEventPrefix = "game_";

    static inline double TotalSecondsPlayed = 0;
    // The new total of whole minutes, once per new whole minute.
    static inline engine::UiEvent<int> OnMinutePassed;
    static inline engine::Ref<VloxPlayTimeTracker> _instance;

    static int GetTotalMinutes();
    static void ResetPlaytime();
    static void SaveToPrefs();
    void SendFirebaseMinuteEvent(int minutes);
    // The event name for `minutes` with `prefix`, made safe for the analytics service.
    static std::string MinuteEventName(const std::string& prefix, int minutes);

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
    static void RegisterBindings(engine::BindingBuilder<VloxPlayTimeTracker>& b);

  private:
    friend void ResetRunState();
    static void WriteTotal(engine::PreferenceStore& prefs);
    void Autosave();

    float _saveTimer = 0;
    std::chrono::steady_clock::time_point _lastFlush{};
    bool _isActive = false;
    static inline int _lastReportedMinutes = 0;
};

}  // namespace analytics
