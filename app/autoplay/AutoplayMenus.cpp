/*
 * Drives the whole autoplay run as one chain of coroutines that finds buttons by object name and
 * presses them. Play waits for the menu scene, runs InTheMenu, waits for the level, runs
 * InTheLevel and then goes home; a run that starts inside the level skips both menu parts. Most
 * presses that fail are logged and passed over, so a stuck run shows up as a scene wait that times
 * out. The guard created in the level does the judging, and its counts are copied here because
 * they must outlast its scene.
 */
#include "app/autoplay/AutoplayMenus.h"

#include <ostream>

#include "app/autoplay/AutoplayGuard.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "gameplay/Data.h"
#include "gameplay/StaticVariables.h"
#include "menus/DailyRewardManager.h"
#include "menus/FortuneSpinWheel.h"
#include "menus/MainMenuManager.h"

namespace app {

namespace {
using gameplay::StaticVariables;

// The name the bot gives itself.
constexpr const char* kBotName = "Autoplay Guard";

// The five set-up pages after the character page: a tile to pick and the next button.
constexpr const char* kSetupPages[][2] = {{"AirportTile_0", "OnAirportNextButton"},
                                          {"AircraftTile_0", "OnAircraftNextButton"},
                                          {"DifficultyTile_0", "OnDifficultyNextButton"},
                                          {"MissionTile_0", "OnMissionNextButton"},
                                          {"WeatherTile_0", "OnWeatherNextButton"}};
}  // namespace

void AutoplayMenus::Start() { StartSequence(Play()); }

// Takes the line by value because it adds a key before writing. The step is counted even when no
// output stream is set.
void AutoplayMenus::Step(nlohmann::json line) {
    ++menuSteps;
    // `coins` is the autoplay lines' old name of the balance.
    if (line.contains("coins")) line["balance"] = line["coins"];
    if (out) *out << engine::JsonLine(line) << '\n';
}

// The preset reason covers both a missing object and one without a Button. Callers use the result
// to report a step only when its press took effect.
bool AutoplayMenus::Press(const std::string& button) {
    engine::GameObject* g = world().Find(button);
    engine::Button* b = g ? g->GetComponent<engine::Button>() : nullptr;
    std::string whyNot = "not on screen";
    if (b && b->Press(&whyNot)) return true;
    engine::LogInfo("autoplay: " + button + " did not press: " + whyNot);
    return false;
}

// The deadline uses unscaled time, so it still arrives if the game's time scale is zero. The scene
// name is a copy because the coroutine keeps using it across suspensions, and `reached` must point
// to something that outlives the wait.
engine::Sequence AutoplayMenus::WaitForScene(std::string scene, float seconds, bool* reached) {
    const double until = world().time().unscaledTime + seconds;
    while (world().activeSceneName() != scene || world().sceneLoadPending()) {
        if (world().time().unscaledTime >= until) {
            *reached = false;
            co_return;
        }
        co_await engine::NextFrame();
    }
    co_await engine::NextFrame();  // the scene's first frame has run its starts
    *reached = true;
}

// An early exit leaves `finished` false, so done() becomes true only for a run that got through
// its last step with enough clients judged.
engine::Sequence AutoplayMenus::Play() {
    // Read before the first wait, since the active scene changes along the way.
    const bool startedInLevel = world().activeSceneName() == StaticVariables::GamePlayScene;
    if (!startedInLevel) {
        bool reached = false;
        // The splash (and whatever comes before it) hands over to the menu by itself.
        co_await WaitForScene(StaticVariables::MainMenuScene, 120, &reached);
        if (!reached) {
            engine::LogError("autoplay: the main menu never came up");
            co_return;
        }
        Step({{"menu", "main_menu"}, {"coins", gameplay::Data::SoftCurrency()}});
        co_await InTheMenu();
        co_await WaitForScene(StaticVariables::GamePlayScene, 60, &reached);
        if (!reached) {
            engine::LogError("autoplay: the level never came up from the menu");
            co_return;
        }
        Step({{"menu", "level"}, {"scene", world().activeSceneName()}});
    }
    co_await InTheLevel();
    if (startedInLevel) {
        // The guard can still be alive here, so it is asked directly; if it is gone, the copied
        // counts decide.
        finished = guard_ ? guard_->done() : judged >= clientsToJudge;
        co_return;
    }
    // Home to the menu through the loading screen.
    Press("PauseBtn");
    co_await engine::NextFrame();
    Press("HomeBtn");
    bool home = false;
    co_await WaitForScene(StaticVariables::MainMenuScene, 60, &home);
    if (!home) {
        engine::LogError("autoplay: the menu never came back after the level");
        co_return;
    }
    Step({{"menu", "home"}, {"coins", gameplay::Data::SoftCurrency()}});
    finished = judged >= clientsToJudge;
}

// Each optional stop is skipped when it doesn't apply. If the play button won't press, this
// returns early and Play's wait for the level runs out.
engine::Sequence AutoplayMenus::InTheMenu() {
    // The daily reward, when a day is due.
    if (auto* calendar = world().FindObjectOfType<menus::DailyRewardManager>();
        calendar && !calendar->hasClaimedToday) {
        Press("OpenDailyRewardPanel");
        co_await engine::Wait(0.5f);
        // Read before the claim, which may move the calendar on; a currentDay of 0 is reported as
        // day 1.
        const int day = calendar->currentDay + 1;
        if (Press("ClaimReward"))
            Step(
                {{"menu", "daily_claim"}, {"day", day}, {"coins", gameplay::Data::SoftCurrency()}});
        co_await engine::Wait(1.5f);
        Press("CloseDailyRewardPanel");
    }
    // The day's free spin: tap, and watch the wheel until it has paid and reset.
    if (auto* wheel = world().FindObjectOfType<menus::FortuneSpinWheel>();
        wheel && wheel->SpinAvailable()) {
        // The wheel may be destroyed during the waits, so both conditions also end when the
        // reference empties.
        auto ref = engine::RefOf(*wheel);
        Press("OpenSpinWheelPanel");
        co_await engine::Wait(0.5f);
        if (Press("StartSpin")) {
            co_await engine::WaitUntil([&ref] { return !ref || ref->m_RewardNumber >= 0; });
            // The sector must be read between the two waits: a result of 3 is back below zero once
            // the second one ends.
            const int sector = ref ? ref->m_RewardNumber : -1;
            co_await engine::WaitUntil([&ref] { return !ref || ref->m_RewardNumber < 0; });
            Step({{"menu", "spin"}, {"sector", sector}, {"coins", gameplay::Data::SoftCurrency()}});
        }
        Press("CloseSpinWheelPanel");
    }
    // A name, the first time.
    if (engine::Prefs().GetString(menus::MainMenuManager::PlayerNameKey, "").empty())
        if (auto* field = world().Find("PlayerNameField"))
            if (auto* input = field->GetComponent<engine::InputField>();
                input && input->SetTextAndEndEdit(kBotName))
                Step({{"menu", "name"}, {"name", kBotName}});

    // Into the character page: buy the cheapest character it can afford, then play with the one
    // selected.
    if (!Press("OnMainMenuPlayButton")) co_return;
    co_await engine::Wait(0.5f);
    auto* menu = menus::MainMenuManager::instance.get();
    int cheapest = -1;
    for (int i = 0; menu && i < static_cast<int>(menu->characterPrices.size()); ++i) {
        const int price = menu->characterPrices[static_cast<size_t>(i)];
        if (menus::MainMenuManager::Unlocked(i) || price > gameplay::Data::SoftCurrency()) continue;
        // Equal prices keep the lower index. With 500 coins and locked characters priced 400, 300,
        // 300 and 900, index 0 is taken first, index 1 replaces it, index 2 only ties and index 3
        // costs too much, so 1 is bought.
        if (cheapest < 0 || price < menu->characterPrices[static_cast<size_t>(cheapest)])
            cheapest = i;
    }
    if (cheapest >= 0 && Press("CharacterTile_" + std::to_string(cheapest))) {
        co_await engine::Wait(0.3f);
        if (Press("OnCharacterSelectionBuyButton"))
            Step({{"menu", "purchase"},
                  {"character", cheapest},
                  {"coins", gameplay::Data::SoftCurrency()}});
    }
    // Read after the buying step, so the tile pressed matches the selection as it stands now.
    const int selected = gameplay::Data::SelectedCharacter();
    Press("CharacterTile_" + std::to_string(selected));
    co_await engine::Wait(0.3f);
    Step({{"menu", "select_character"}, {"character", selected}});
    Press("OnCharacterSelectionPlayButton");
    for (const auto& page : kSetupPages) {
        co_await engine::Wait(0.5f);
        Press(page[0]);
        co_await engine::Wait(0.3f);
        if (Press(page[1])) Step({{"menu", "setup"}, {"next", page[1]}});
    }
}

engine::Sequence AutoplayMenus::InTheLevel() {
    auto& guard = world().CreateObject("AutoplayGuard").AddComponent<AutoplayGuard>();
    guard.out = out;
    guard.clientsToJudge = clientsToJudge;
    guard_ = engine::RefOf(guard);
    auto ref = guard_;
    // Also ends if the guard is destroyed with its scene before it has finished.
    co_await engine::WaitUntil([&ref] { return !ref || ref->done(); });
    CountSoFar();
}

// Overwrites rather than adds, so repeated calls don't count a client twice. Once the guard is
// gone, the last copied figures stay.
void AutoplayMenus::CountSoFar() {
    if (auto* g = guard_.get()) {
        judged = g->judged;
        right = g->right;
        wrong = g->wrong;
        directJudgements = g->directJudgements;
    }
}

void AutoplayMenus::RegisterBindings(engine::BindingBuilder<AutoplayMenus>& b) {
    b.Get("menuSteps", [](const AutoplayMenus& a) { return a.menuSteps; })
        .Get("judged", [](const AutoplayMenus& a) { return a.judged; })
        .Get("finished", [](const AutoplayMenus& a) { return a.finished; });
}

}  // namespace app
