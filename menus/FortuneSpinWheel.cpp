/*
 * Spins the prize wheel, works out where it stopped and pays the prize. StartSpin sets a random
 * speed, Update slows the wheel each frame, and when it stops SectorAt turns the angle into a
 * sector, HandleReward pays at once and RewardMenuSequence shows the result and then calls Reset.
 * `m_RewardNumber` links these steps: it is -1 until the wheel stops, names the winner while the
 * result is showing, and goes back to -1 in Reset. The spin button stays hidden from the start of
 * the spin until that Reset.
 */
#include "menus/FortuneSpinWheel.h"

#include <chrono>
#include <cmath>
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
void ShowImage(const engine::Ref<engine::Image>& image, bool on) {
    if (auto* i = image.get()) i->gameObject().SetActive(on);
}
}  // namespace

// The picture and label lists may be shorter than the prize list; prizes beyond their end simply
// go without. A prize with a count of 0 has its label hidden instead of showing "+0".
void FortuneSpinWheel::Start() {
    m_Rotation = 0;
    m_IsSpinning = false;
    m_RewardNumber = -1;
    for (size_t i = 0; i < m_RewardData.size(); ++i) {
        const RewardData& prize = m_RewardData[i];
        if (i < m_RewardPictures.size())
            if (auto* picture = m_RewardPictures[i].get()) picture->sprite = prize.m_Icon;
        if (i >= m_RewardCounts.size()) continue;
        if (auto* count = m_RewardCounts[i].get()) {
            count->gameObject().SetActive(prize.m_Count > 0);
            if (prize.m_Count > 0) count->text = "+" + FormatNumber(prize.m_Count);
        }
    }
}

std::string FortuneSpinWheel::FormatNumber(int num) {
    auto oneDecimal = [](double v, const char* suffix) {
        char buf[32];
        // Rounded before printing so that halves go up: 1250 is 1.25, which becomes 1.3 and
        // "1.3K", where the format alone could settle on 1.2.
        std::snprintf(buf, sizeof buf, "%.1f", std::round(v * 10) / 10);
        std::string s = buf;
        // Drops an empty decimal, so 2000 reads "2K" and not "2.0K".
        if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
        return s + suffix;
    };
    if (num >= 1000000) return oneDecimal(num / 1000000.0, "M");
    if (num >= 1000) return oneDecimal(num / 1000.0, "K");
    return std::to_string(num);
}

// Brings any angle into one turn and cuts it into 60-degree sectors: 725 becomes 5 and gives
// sector 0, -30 becomes 330 and gives sector 5.
int FortuneSpinWheel::SectorAt(float rotation) {
    float angle = std::fmod(rotation, 360.0f);
    if (angle < 0) angle += 360.0f;
    const int sector = static_cast<int>(std::floor(angle / 60.0f));
    // A tiny negative angle plus 360 can round to exactly 360, which would give a sector 6 that
    // does not exist.
    return sector > 5 ? 5 : sector;
}

// A missing or unreadable saved time counts as no spin taken, so a damaged value cannot lock the
// wheel for good.
bool FortuneSpinWheel::SpinAvailable() const {
    if (!dailySpin) return true;
    auto& prefs = engine::Prefs();
    if (!prefs.HasKey(kLastSpinKey)) return true;
    engine::DeviceServices::WallTime last;
    if (!engine::ParseWallTime(prefs.GetString(kLastSpinKey, ""), last)) return true;
    // As with the daily reward, a clock set back gives no extra turn.
    return engine::DeviceServices::Current().Now() - last >= std::chrono::hours(24);
}

void FortuneSpinWheel::StartSpin() {
    if (m_IsSpinning) return;
    if (!SpinAvailable()) {
        engine::LogInfo("FortuneSpinWheel: today's spin has been taken");
        return;
    }
    if (dailySpin) {
        auto& prefs = engine::Prefs();
        // Only reports the unreadable time, which SpinAvailable has already let through; the line
        // after this block overwrites it with a good one.
        if (prefs.HasKey(kLastSpinKey)) {
            engine::DeviceServices::WallTime last;
            if (!engine::ParseWallTime(prefs.GetString(kLastSpinKey, ""), last))
                engine::LogWarning("Saved LastSpinTime is not a date and time; the spin is free");
        }
        // The turn is used up when the wheel starts, not when it stops, so leaving in the middle
        // of a spin does not give it back.
        prefs.SetString(kLastSpinKey,
                        engine::FormatWallTime(engine::DeviceServices::Current().Now()));
    }
    m_SpinSpeed = world().random().Range(4.0f, 14.0f);
    m_IsSpinning = true;
    m_RewardNumber = -1;
    ShowImage(m_SpinButton, false);
}

void FortuneSpinWheel::Update() {
    const float dt = world().time().deltaTime;
    if (m_IsSpinning) {
        engine::SetActive(m_RewardPanel, false);
        // Loses 4 a second above speed 2 and 0.3 below it, which makes the long, slow finish. From
        // a start of 10 the wheel takes 2 seconds to reach 2 and about 6.7 more to stop. At 100
        // degrees a second for each unit of speed it turns about 1200 and then 667 degrees, 1867
        // in all, and so stops near 67, in sector 1.
        m_SpinSpeed -= dt * (m_SpinSpeed > 2 ? 4.0f : 0.3f);
        m_Rotation += dt * 100 * m_SpinSpeed;
        if (auto* wheel = m_CircleBase.get())
            wheel->transform().SetLocalEulerAngles({0, 0, m_Rotation});
        if (m_SpinSpeed <= 0) {
            m_SpinSpeed = 0;
            m_IsSpinning = false;
            // Must be set before the next two calls, as both read the winner from it. The payment
            // does not wait for the panel, which opens a second later.
            m_RewardNumber = SectorAt(m_Rotation);
            ShowRewardMenu(1);
            HandleReward();
        }
    } else if (m_RewardNumber >= 0 && m_RewardNumber < static_cast<int>(m_RewardPictures.size())) {
        if (auto* picture = m_RewardPictures[static_cast<size_t>(m_RewardNumber)].get()) {
            // Swings the winner's picture between 0.9 and 1.1 of its size, about 1.6 times a
            // second, until Reset clears the number.
            const float s = 1 + 0.1f * std::sin(10 * static_cast<float>(world().time().time));
            picture->transform().localScale = glm::vec3(s);
        }
    }
}

engine::SequenceHandle FortuneSpinWheel::ShowRewardMenu(int seconds) {
    return StartSequence(RewardMenuSequence(seconds));
}

engine::Sequence FortuneSpinWheel::RewardMenuSequence(int seconds) {
    const int won = m_RewardNumber;
    // A copy, taken before the first wait, so the panel shows this prize whatever happens to the
    // list or the number meanwhile. A number outside the list counts as "nothing".
    const RewardData prize = won >= 0 && won < static_cast<int>(m_RewardData.size())
                                 ? m_RewardData[static_cast<size_t>(won)]
                                 : RewardData{"nothing", 0, {}};
    co_await engine::Wait(static_cast<float>(seconds));
    // A "nothing" prize skips the panel and its two seconds: after a spin the wheel resets in
    // about 1.1 seconds instead of 3.1.
    if (prize.m_Type != "nothing") {
        engine::SetActive(m_RewardPanel, true);
        engine::SetText(m_RewardFinalText, FormatNumber(prize.m_Count));
        if (auto* image = m_RewardFinalImage.get()) image->sprite = prize.m_Icon;
        co_await engine::Wait(2);
    }
    co_await engine::Wait(0.1f);
    Reset();
}

void FortuneSpinWheel::Reset() {
    // The picture is put back to full size first, while `m_RewardNumber` still says which one was
    // pulsing.
    if (m_RewardNumber >= 0 && m_RewardNumber < static_cast<int>(m_RewardPictures.size()))
        if (auto* picture = m_RewardPictures[static_cast<size_t>(m_RewardNumber)].get())
            picture->transform().localScale = glm::vec3(1);
    // Each spin therefore starts from angle 0, and the start speed and frame times alone decide
    // where it stops.
    m_Rotation = 0;
    if (auto* wheel = m_CircleBase.get()) wheel->transform().SetLocalEulerAngles({0, 0, 0});
    m_IsSpinning = false;
    m_RewardNumber = -1;
    ShowImage(m_SpinButton, true);
    engine::SetActive(m_RewardPanel, false);
}

void FortuneSpinWheel::HandleReward() {
    if (m_RewardNumber < 0 || m_RewardNumber >= static_cast<int>(m_RewardData.size())) return;
    const RewardData& prize = m_RewardData[static_cast<size_t>(m_RewardNumber)];
    // Stays 0 unless coins really reach the menu, so the trace can show a prize's count and what
    // was paid as different numbers.
    int paid = 0;
    if (prize.m_Type == "coin") {
        if (auto* menu = MainMenuManager::instance.get(); menu && prize.m_Count > 0) {
            menu->UpdateCoinsText(prize.m_Count);
            menu->UpdateTheSoftCurrency();
            paid = prize.m_Count;
        }
    } else if (prize.m_Type == "gem") {
        engine::LogWarning("FortuneSpinWheel: the game keeps no gems; the gem prize pays nothing");
    }
    TraceMenu(world(), "spin",
              {{"sector", m_RewardNumber},
               {"type", prize.m_Type},
               {"count", prize.m_Count},
               {"coins", paid}});
}

void FortuneSpinWheel::RegisterBindings(engine::BindingBuilder<FortuneSpinWheel>& b) {
    using F = FortuneSpinWheel;
    b.Op("StartSpin", &F::StartSpin)
        .Op("Reset", &F::Reset)
        .Op("HandleReward", &F::HandleReward)
        .Op("ShowRewardMenu", &F::ShowRewardMenu)
        .Get("m_RewardData",
             [](const F& f) {
                 // Builds the prize list as a JSON array, turning each prize into an entry with
                 // ToField.
                 nlohmann::json list = nlohmann::json::array();
                 for (const auto& r : f.m_RewardData) list.push_back(ToField(r));
                 return list;
             })
        .Field("m_CircleBase", &F::m_CircleBase)
        .Required()
        .Field("m_RewardPictures", &F::m_RewardPictures)
        .Field("m_RewardCounts", &F::m_RewardCounts)
        .Field("m_RewardPanel", &F::m_RewardPanel)
        .Required()
        .Field("m_RewardFinalText", &F::m_RewardFinalText)
        .Field("m_RewardFinalImage", &F::m_RewardFinalImage)
        .Field("m_SpinButton", &F::m_SpinButton)
        .Required()
        .Field("dailySpin", &F::dailySpin)
        .Field("m_IsSpinning", &F::m_IsSpinning)
        .Field("m_SpinSpeed", &F::m_SpinSpeed)
        .Field("m_Rotation", &F::m_Rotation)
        .Field("m_RewardNumber", &F::m_RewardNumber)
        .Get("spinAvailable", &F::SpinAvailable);
}

}  // namespace menus
