// The advertising settings that arrive from remote configuration as one JSON text: app-open slot
// counts, the play-time intervals between timed interstitials and the six menu ad slots. The
// field names are the JSON keys; a key the text lacks leaves 0 or false.
#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <string>

namespace ads {

struct AdsConfig {
    int AOA_Count_First_AppOpen = 0;
    int AOA_Count_Resume_AppOpen = 0;
    int AOA_Count_After_Interstitial = 0;
    int Ad_Timer_MAX_1st_Ad = 0;
    int Ad_Timer_MAX_2nd_Ad = 0;
    int Ad_Timer_MAX_3rd_Ad = 0;
    int Ad_Timer_MAX_4th_Ad = 0;
    int Ad_Timer_MAX = 0;
    // Slot n (0 to 5) of the menu uses the second network / is shown.
    std::array<bool, 6> MainMenu_Ad_Admob{};
    std::array<bool, 6> MainMenu_Ad_Show{};
    bool Is_Show_App_Open_In_Main_Menu = false;

    // The ordinal a menu slot's keys carry: "1st" to "6th".
    static const char* SlotOrdinal(int slot);

    // Reads the remote text. A value of the wrong type, or text that is not a JSON object, is
    // named in `problem` and that value (or the whole record) stays 0 or false.
    static AdsConfig FromJson(const std::string& text, std::string* problem = nullptr);
    nlohmann::json ToJson() const;
};

}  // namespace ads
