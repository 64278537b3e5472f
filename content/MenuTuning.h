// The menus' numbers in one place: what the characters cost, what each day of the reward
// calendar and each sector of the prize wheel pays, where the rate and more-games buttons lead
// and the movies the game ships. Every amount is in coins, the game's one currency.
#pragma once

#include <array>
#include <string_view>

namespace content::menu_tuning {

// Character 1 is everyone's from the start; the others cost more the further down the row.
inline constexpr std::array<int, 6> kCharacterPrices{0, 300, 800, 1500, 3000, 6000};

// The seven days of the reward calendar, day 1 first: the week builds up to its last day.
inline constexpr std::array<int, 7> kDayCoins{50, 75, 100, 150, 200, 300, 500};

// The prize wheel's six sectors, sector 0 first: mostly small coin prizes, one big one and
// one empty sector.
struct WheelPrize {
    std::string_view type;  // "coin" or "nothing"
    int count;
};
inline constexpr std::array<WheelPrize, 6> kWheelPrizes{{
    {"coin", 50},
    {"coin", 100},
    {"nothing", 0},
    {"coin", 250},
    {"coin", 25},
    {"coin", 500},
}};

// What the free-coins video pays, and what a new player starts with.
inline constexpr int kFreeCoinsVideo = 100000;
inline constexpr int kFirstLaunchCoins = 100;

inline constexpr std::string_view kRateUsLink =
    "https://play.google.com/store/apps/details?id=com.checkpointstudio.guard";
inline constexpr std::string_view kMoreAppsLink =
    "https://play.google.com/store/apps/developer?id=Checkpoint+Studio";

// The studio's intro movie and its length in seconds.
inline constexpr std::string_view kIntroMovie = "studio_intro";
inline constexpr float kIntroMovieSeconds = 3.0f;

}  // namespace content::menu_tuning
