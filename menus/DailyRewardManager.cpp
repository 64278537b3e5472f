/*
 * Runs the reward calendar from three saved values: the day, whether it is claimed, and when.
 * Start reads and checks them, then opens the next day if it is due and draws the tiles. From then
 * on Update refreshes the countdown and watches for the 24 hours to pass, while ClaimReward closes
 * the current day and pays it. The day index moves on only in CheckForNextDay, after a claim, so
 * an unclaimed day waits however long the player stays away.
 */
#include "menus/DailyRewardManager.h"

#include <chrono>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/NullSafe.h"
#include "engine/core/World.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/WallClockText.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/MainMenuManager.h"
#include "menus/SceneNames.h"

namespace menus {

namespace {
constexpr auto kDay = std::chrono::hours(24);

engine::DeviceServices::WallTime Now() { return engine::DeviceServices::Current().Now(); }
}  // namespace

void DailyRewardManager::Start() {
    auto& prefs = engine::Prefs();
    currentDay = prefs.GetInt("CurrentDay", 0);
    // The index picks tiles and coins, so a saved value outside 0 to 6 is replaced at once and the
    // repaired value is written back.
    if (currentDay < 0 || currentDay >= kDays) {
        engine::LogWarning("Saved CurrentDay is " + std::to_string(currentDay) +
                           ", not a day of the week's calendar; the calendar starts at day 1");
        currentDay = 0;
        prefs.SetInt("CurrentDay", 0);
    }
    hasClaimedToday = prefs.GetInt("HasClaimedToday", 0) == 1;
    // Stands as the claim time when none is saved, so a claimed flag without a time counts its 24
    // hours from now.
    lastClaimTime = Now();
    if (prefs.HasKey("LastClaimTime")) {
        const std::string text = prefs.GetString("LastClaimTime", "");
        if (!engine::ParseWallTime(text, lastClaimTime)) {
            // Puts a usable time back whatever the failed parse left behind. The claimed flag is
            // cleared with it, since without a claim time there is nothing to count the 24 hours
            // from.
            lastClaimTime = Now();
            engine::LogWarning("Saved LastClaimTime '" + text.substr(0, 40) +
                               "' is not a date and time; the day is read as not claimed yet");
            hasClaimedToday = false;
            prefs.SetInt("HasClaimedToday", 0);
        }
    }
    loaded_ = true;
    // Comes before SetupRewards so that the tiles are drawn once, for the day that is open now.
    CheckForNextDay();
    SetupRewards();
}

// Exactly 24 hours is enough. Without a claim the answer is no, which also stops a second check
// from moving the calendar on twice.
bool DailyRewardManager::NextDayDue() const {
    // A clock set back before the claim never opens a day early: the time since the claim is
    // then negative.
    return hasClaimedToday && Now() - lastClaimTime >= kDay;
}

void DailyRewardManager::CheckForNextDay() {
    if (!NextDayDue()) return;
    auto& prefs = engine::Prefs();
    hasClaimedToday = false;
    prefs.SetInt("HasClaimedToday", 0);
    // One step however many days have passed: day index 2 becomes 3 even after a week away, and 6
    // wraps to 0.
    currentDay = currentDay >= kDays - 1 ? 0 : currentDay + 1;
    prefs.SetInt("CurrentDay", currentDay);
}

// Called each frame by Update; the test up front keeps the tiles from being redrawn until a day
// really opens.
void DailyRewardManager::CheckForNextDayRealtime() {
    if (!NextDayDue()) return;
    CheckForNextDay();
    SetupRewards();
}

// Draws every tile from `currentDay` and `hasClaimedToday`. With `currentDay` 2, tiles 0 and 1 are
// highlighted and marked claimed, and 2 to 6 are drawn plain; then tile 2 is drawn again,
// highlighted, with its mark only if it is claimed. Missing tiles, sprites or marks are passed
// over.
void DailyRewardManager::SetupRewards() {
    auto tile = [&](int i) -> engine::GameObject* {
        return i < static_cast<int>(DailyRewardBtns.size())
                   ? DailyRewardBtns[static_cast<size_t>(i)].get()
                   : nullptr;
    };
    auto look = [&](int i, const std::vector<engine::Sprite>& sprites, bool claimed) {
        engine::GameObject* g = tile(i);
        if (!g) return;
        if (auto* image = g->GetComponent<engine::Image>();
            image && i < static_cast<int>(sprites.size()))
            image->sprite = sprites[static_cast<size_t>(i)];
        if (g->childCount() > 4) g->GetChild(4).SetActive(claimed);
    };
    for (int i = 0; i < static_cast<int>(DailyRewardBtns.size()); ++i) {
        if (i < currentDay)
            look(i, RewardBtnsHighlighted, true);
        else
            look(i, RewardBtnsUnHighlighted, false);
    }
    look(currentDay, RewardBtnsHighlighted, hasClaimedToday);
    engine::SetActive(ClaimBtn, !hasClaimedToday);
}

void DailyRewardManager::ClaimReward() {
    // The button hides once the day is claimed; a second press that still arrives (a script,
    // a double tap in one frame) must not pay the day twice.
    if (hasClaimedToday) {
        engine::LogInfo("Day " + std::to_string(currentDay + 1) + " has been claimed already");
        return;
    }
    engine::LogInfo("Day " + std::to_string(currentDay + 1) + " reward has been claimed");
    engine::LogInfo("Reward Day " + std::to_string(currentDay + 1) + " Given");
    auto& prefs = engine::Prefs();
    // The flag and the time are set and stored before any coins are paid, so a repeated call
    // during the payout already meets the check above.
    hasClaimedToday = true;
    prefs.SetInt("HasClaimedToday", 1);
    lastClaimTime = Now();
    prefs.SetString("LastClaimTime", engine::FormatWallTime(lastClaimTime));
    // Only the mark needs changing here, as SetupRewards has already highlighted the current tile.
    if (currentDay < static_cast<int>(DailyRewardBtns.size()))
        if (auto* g = DailyRewardBtns[static_cast<size_t>(currentDay)].get();
            g && g->childCount() > 4)
            g->GetChild(4).SetActive(true);
    engine::SetActive(ClaimBtn, false);
    // A day past the end of `dayCoins` pays 0 but still counts as claimed.
    const int coins = currentDay < static_cast<int>(dayCoins.size())
                          ? dayCoins[static_cast<size_t>(currentDay)]
                          : 0;
    // Only a message: `currentDay` stays at 6 until the next day is due, and CheckForNextDay then
    // wraps it to 0.
    if (currentDay == kDays - 1) engine::LogInfo("All 7 days completed — rewards reset to Day 1.");
    if (auto* menu = MainMenuManager::instance.get()) {
        if (coins > 0) {
            menu->UpdateCoinsText(coins);
            menu->UpdateTheSoftCurrency();
        }
        engine::SetActive(ClaimBtn, false);
        Invoke("OffRewardPanelWithDelay", 1);
    }
    TraceMenu(world(), "daily_claim", {{"day", currentDay + 1}, {"coins", coins}});
}

void DailyRewardManager::OffRewardPanelWithDelay() {}

// For example, 3725 seconds give "01:02:05", and 90000, which is 25 hours, give "01:00:00".
std::string DailyRewardManager::CountdownText(long long remaining) {
    if (remaining <= 0) return "00:00:00";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", (remaining / 3600) % 24,
                  (remaining / 60) % 60, remaining % 60);
    return buf;
}

void DailyRewardManager::UpdateTimerUI() {
    if (!hasClaimedToday) {
        engine::SetText(TimerText, "Reward Ready!");
        return;
    }
    // One hour after the claim this is 23 hours. It goes above 24 hours if the clock is set back,
    // and the hours shown then wrap.
    const auto remaining = kDay - (Now() - lastClaimTime);
    engine::SetText(
        TimerText,
        CountdownText(std::chrono::duration_cast<std::chrono::seconds>(remaining).count()));
}

void DailyRewardManager::Update() {
    if (!loaded_) return;
    // Drawn before the check, so in the frame that opens a day the text still reads "00:00:00";
    // "Reward Ready!" follows in the next frame.
    UpdateTimerUI();
    CheckForNextDayRealtime();
}

void DailyRewardManager::RegisterBindings(engine::BindingBuilder<DailyRewardManager>& b) {
    using D = DailyRewardManager;
    b.Op("ClaimReward", &D::ClaimReward)
        .Op("CheckForNextDay", &D::CheckForNextDay)
        .Op("CheckForNextDayRealtime", &D::CheckForNextDayRealtime)
        .Op("SetupRewards", &D::SetupRewards)
        .Op("UpdateTimerUI", &D::UpdateTimerUI)
        .Op("OffRewardPanelWithDelay", &D::OffRewardPanelWithDelay)
        .Field("DailyRewardBtns", &D::DailyRewardBtns)
        .Required()
        .Field("ClaimBtn", &D::ClaimBtn)
        .Required()
        .Field("TimerText", &D::TimerText)
        .Required()
        .Field("RewardBtnsUnHighlighted", &D::RewardBtnsUnHighlighted)
        .Field("RewardBtnsHighlighted", &D::RewardBtnsHighlighted)
        .Field("dayCoins", &D::dayCoins)
        .Field("currentDay", &D::currentDay)
        .Field("hasClaimedToday", &D::hasClaimedToday)
        .Get("lastClaimTime", [](const D& d) { return engine::FormatWallTime(d.lastClaimTime); });
}

}  // namespace menus
