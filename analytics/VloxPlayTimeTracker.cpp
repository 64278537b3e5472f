/*
 * Keeps a running total of seconds played and turns it into one-per-minute reports. Awake loads
 * the saved total and claims the shared instance, Update adds frame time, reports a new whole
 * minute and saves periodically, and the pause, focus and quit callbacks save at once. The total
 * and the last reported minute are static, so they must change together, and Awake has to run
 * before Update because it sets both from the store.
 */
#include "analytics/VloxPlayTimeTracker.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/PreferenceStore.h"
#include "sdk/AnalyticsService.h"
#include "sdk/AnalyticsServices.h"

namespace analytics {

namespace {

engine::PreferenceStore* Store() {
    return engine::World::HasCurrent() ? engine::World::Current().prefs() : nullptr;
}

// Falls back to 0 when there is no store, the text is empty or unparsable, or the value is not
// finite; a negative total is raised to 0. The whole text must be consumed, so "12.5x" gives 0,
// not 12.5.
double LoadTotal() {
    auto* prefs = Store();
    if (!prefs) return 0;
    const std::string text = prefs->GetString(VloxPlayTimeTracker::PrefKey, "");
    double v = 0;
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || p != text.data() + text.size() || !std::isfinite(v)) return 0;
    return std::max(0.0, v);
}

}  // namespace

int VloxPlayTimeTracker::GetTotalMinutes() {
    return static_cast<int>(std::floor(static_cast<float>(TotalSecondsPlayed) / 60.0f));
}

// Both counters are cleared together: if the reported minute stayed at 12, no event would go out
// until the new total reached 13 minutes.
void VloxPlayTimeTracker::ResetPlaytime() {
    TotalSecondsPlayed = 0;
    _lastReportedMinutes = 0;
    SaveToPrefs();
}

void VloxPlayTimeTracker::SaveToPrefs() {
    if (auto* prefs = Store()) {
        WriteTotal(*prefs);
        prefs->Flush();
    }
}

// The shortest form written by to_chars is read back by from_chars as exactly the same double,
// whatever the locale, so repeated saves and loads do not drift.
void VloxPlayTimeTracker::WriteTotal(engine::PreferenceStore& prefs) {
    char buf[64];
    const auto [p, ec] = std::to_chars(buf, buf + sizeof buf, TotalSecondsPlayed);
    prefs.SetString(PrefKey, ec == std::errc() ? std::string(buf, p) : "0");
}

void VloxPlayTimeTracker::Autosave() {
    auto* prefs = Store();
    if (!prefs) return;
    // The write alone survives the game being killed. Forcing it to the disk as well (so that
    // it survives a power cut) is paced by the wall clock: a run many times faster than real
    // time would otherwise wait on the disk every few milliseconds.
    WriteTotal(*prefs);
    const auto now = std::chrono::steady_clock::now();
    if (now - _lastFlush >= std::chrono::duration<float>(autosaveIntervalSeconds)) {
        _lastFlush = now;
        prefs->Flush();
    }
}

// Prefix "My Game-" with 1 gives "my_game_1_minute". An empty prefix with 5 gives
// "event_5_minutes", since the name must start with a letter. The cut to 40 characters comes last
// so that it also covers an added "event_".
std::string VloxPlayTimeTracker::MinuteEventName(const std::string& prefix, int minutes) {
    std::string name =
        prefix + std::to_string(minutes) + "_" + (minutes == 1 ? "minute" : "minutes");
    for (char& c : name) {
        const auto u = static_cast<unsigned char>(c);
        // The ASCII test comes first because isalnum depends on the locale; each byte of a
        // multi-byte character becomes one underscore.
        const bool letterOrDigit = u < 0x80 && std::isalnum(u);
        c = letterOrDigit ? static_cast<char>(std::tolower(u)) : '_';
    }
    if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0]))) name = "event_" + name;
    if (name.size() > 40) name.resize(40);
    return name;
}

void VloxPlayTimeTracker::SendFirebaseMinuteEvent(int minutes) {
    const std::string name = MinuteEventName(firebaseEventPrefix, minutes);
    // An exception is logged here so that Update still reaches its autosave step in the same
    // frame.
    try {
        if (auto* service = sdk::AnalyticsServices::Current().analytics()) service->LogEvent(name);
    } catch (const std::exception& e) {
        engine::LogError("play-time event '" + name + "' failed: " + e.what());
    }
}

void VloxPlayTimeTracker::Awake() {
    // A second tracker removes its own object and returns before it can reload the shared total
    // over the running one.
    if (_instance && _instance.get() != this) {
        world().Destroy(gameObject());
        return;
    }
    _instance = engine::RefOf(*this);
    world().DontDestroyOnLoad(gameObject());
    TotalSecondsPlayed = LoadTotal();
    // A loaded total of 150 seconds gives 2 here, so the next event is for minute 3.
    _lastReportedMinutes = GetTotalMinutes();  // earlier launches' minutes are not sent again
    _saveTimer = 0;
    _lastFlush = std::chrono::steady_clock::now();
    _isActive = true;  // the app has the focus when the tracker is created
}

void VloxPlayTimeTracker::Update() {
    if (!_isActive || _instance.get() != this) return;
    const auto& t = world().time();
    const float dt = useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime;
    if (dt > 0) TotalSecondsPlayed += dt;
    const int m = GetTotalMinutes();
    // A long step reports only the newest minute: going from 59 to 185 seconds sends one event,
    // for 3.
    if (m > _lastReportedMinutes) {
        // Marked before the listeners run, so a listener that calls ResetPlaytime keeps its zero.
        _lastReportedMinutes = m;
        OnMinutePassed.Invoke(m);
        if (sendFirebaseMinuteEvents) SendFirebaseMinuteEvent(m);
    }
    // Uses the same dt as the total, so with scaled time a frozen game neither counts nor
    // autosaves.
    _saveTimer += dt;
    if (_saveTimer >= autosaveIntervalSeconds) {
        _saveTimer = 0;
        Autosave();
    }
}

void VloxPlayTimeTracker::OnApplicationPause(bool paused) {
    if (_instance.get() != this) return;
    _isActive = !paused;
    if (paused) SaveToPrefs();
}

void VloxPlayTimeTracker::OnApplicationFocus(bool focused) {
    if (_instance.get() != this) return;
    _isActive = focused;
    if (!focused) SaveToPrefs();
}

void VloxPlayTimeTracker::OnApplicationQuit() {
    if (_instance.get() == this) SaveToPrefs();
}

void VloxPlayTimeTracker::RegisterBindings(engine::BindingBuilder<VloxPlayTimeTracker>& b) {
    b.Field("autosaveIntervalSeconds", &VloxPlayTimeTracker::autosaveIntervalSeconds);
    b.Field("useUnscaledTime", &VloxPlayTimeTracker::useUnscaledTime);
    b.Field("sendFirebaseMinuteEvents", &VloxPlayTimeTracker::sendFirebaseMinuteEvents);
    b.Field("firebaseEventPrefix", &VloxPlayTimeTracker::firebaseEventPrefix);
    b.Get("TotalSecondsPlayed", [](const VloxPlayTimeTracker&) { return TotalSecondsPlayed; });
    b.Get("totalMinutes", [](const VloxPlayTimeTracker&) { return GetTotalMinutes(); });
}

}  // namespace analytics
