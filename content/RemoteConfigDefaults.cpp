#include "content/RemoteConfigDefaults.h"

#include <nlohmann/json.hpp>

namespace content {

std::vector<analytics::FirebaseRemoteData> RemoteConfigDefaults() {
    using analytics::FirebaseRemoteData;
    // Timed interstitials after 60, 90, 120, 120 and then every 150 s of play; the first two
    // menu slots show an advertisement, the first from the second network.
    const nlohmann::json adsSettings = {
        {"AOA_Count_First_AppOpen", 1},
        {"AOA_Count_Resume_AppOpen", 1},
        {"AOA_Count_After_Interstitial", 1},
        {"Ad_Timer_MAX_1st_Ad", 60},
        {"Ad_Timer_MAX_2nd_Ad", 90},
        {"Ad_Timer_MAX_3rd_Ad", 120},
        {"Ad_Timer_MAX_4th_Ad", 120},
        {"Ad_Timer_MAX", 150},
        {"MainMenu_1st_Ad_Show", true},
        {"MainMenu_2nd_Ad_Show", true},
        {"MainMenu_3rd_Ad_Show", false},
        {"MainMenu_4th_Ad_Show", false},
        {"MainMenu_5th_Ad_Show", false},
        {"MainMenu_6th_Ad_Show", false},
        {"MainMenu_1st_Ad_Admob", true},
        {"MainMenu_2nd_Ad_Admob", false},
        {"MainMenu_3rd_Ad_Admob", false},
        {"MainMenu_4th_Ad_Admob", false},
        {"MainMenu_5th_Ad_Admob", false},
        {"MainMenu_6th_Ad_Admob", false},
        {"Is_Show_App_Open_In_Main_Menu", false},
    };
    // Low-end devices wait longer between timed interstitials; only logged for now.
    nlohmann::json lowEnd = adsSettings;
    lowEnd["Ad_Timer_MAX_1st_Ad"] = 90;
    lowEnd["Ad_Timer_MAX"] = 180;

    std::vector<FirebaseRemoteData> list(2);
    list[0].name = "Android_Ads_Settings";
    list[0].type = FirebaseRemoteData::DataType::JSON;
    list[0].DefaultValue_Json = adsSettings.dump();
    list[1].name = "Low_End_Devices_Settings";
    list[1].type = FirebaseRemoteData::DataType::JSON;
    list[1].DefaultValue_Json = lowEnd.dump();
    return list;
}

}  // namespace content
