/*
 * Turns the remote advertising settings from JSON text into an AdsConfig and back again. FromJson
 * parses the text, then a Reader looks up the known keys, writes good values over the defaults and
 * gathers complaints into one string. ToJson writes the same keys, and both directions build the
 * menu slot keys through MenuKey, which keeps those matched. Any other key has to be added to both
 * by hand.
 */
#include "ads/AdsConfig.h"

#include <climits>
#include <cmath>

#include "engine/core/OutsideInput.h"

namespace ads {

const char* AdsConfig::SlotOrdinal(int slot) {
    static const char* const kOrdinals[] = {"1st", "2nd", "3rd", "4th", "5th", "6th"};
    // The bound 6 has to match the table's length; a slot outside 0 to 5 gives an empty string
    // instead of reading past the table.
    return slot >= 0 && slot < 6 ? kOrdinals[slot] : "";
}

namespace {

// Slots count from 0 but the keys count from 1: slot 1 with "Show" gives "MainMenu_2nd_Ad_Show".
std::string MenuKey(int slot, const char* what) {
    return std::string("MainMenu_") + AdsConfig::SlotOrdinal(slot) + "_Ad_" + what;
}

struct Reader {
    // Held by reference, so the parsed JSON has to outlive the Reader.
    const nlohmann::json& j;
    std::string problems;

    void Note(const std::string& key, const char* want) {
        problems += (problems.empty() ? "" : "; ") + ("'" + key + "' should be " + want);
    }
    // Numbers are compared as doubles, so 3.0 is taken as 3, while 2.5, 3000000000 and the string
    // "3" are noted and leave `out` as it was. The range is checked before the cast because
    // converting a double that does not fit in int is undefined.
    void Int(const std::string& key, int& out) {
        auto it = j.find(key);
        if (it == j.end()) return;
        // Whole numbers only, and within int: a remote value is whatever someone typed.
        if (it->is_number() && std::isfinite(it->get<double>()) &&
            it->get<double>() == std::floor(it->get<double>()) && it->get<double>() >= INT_MIN &&
            it->get<double>() <= INT_MAX)
            out = static_cast<int>(it->get<double>());
        else
            Note(key, "a whole number");
    }
    void Bool(const std::string& key, bool& out) {
        auto it = j.find(key);
        if (it == j.end()) return;
        if (it->is_boolean())
            out = it->get<bool>();
        else
            Note(key, "true or false");
    }
};

}  // namespace

AdsConfig AdsConfig::FromJson(const std::string& text, std::string* problem) {
    AdsConfig c;
    nlohmann::json j;
    std::string why;
    if (!engine::ParseOutsideJson(text, j, why) || !j.is_object()) {
        if (problem)
            *problem = "the advertising settings are not a JSON object" +
                       (why.empty() ? std::string() : " (" + why + ")");
        return c;
    }
    Reader r{j, {}};
    r.Int("AOA_Count_First_AppOpen", c.AOA_Count_First_AppOpen);
    r.Int("AOA_Count_Resume_AppOpen", c.AOA_Count_Resume_AppOpen);
    r.Int("AOA_Count_After_Interstitial", c.AOA_Count_After_Interstitial);
    r.Int("Ad_Timer_MAX_1st_Ad", c.Ad_Timer_MAX_1st_Ad);
    r.Int("Ad_Timer_MAX_2nd_Ad", c.Ad_Timer_MAX_2nd_Ad);
    r.Int("Ad_Timer_MAX_3rd_Ad", c.Ad_Timer_MAX_3rd_Ad);
    r.Int("Ad_Timer_MAX_4th_Ad", c.Ad_Timer_MAX_4th_Ad);
    r.Int("Ad_Timer_MAX", c.Ad_Timer_MAX);
    for (int i = 0; i < 6; ++i) {
        r.Bool(MenuKey(i, "Admob"), c.MainMenu_Ad_Admob[static_cast<size_t>(i)]);
        r.Bool(MenuKey(i, "Show"), c.MainMenu_Ad_Show[static_cast<size_t>(i)]);
    }
    r.Bool("Is_Show_App_Open_In_Main_Menu", c.Is_Show_App_Open_In_Main_Menu);
    // Replaces whatever the caller had there; an empty string means that no value was refused.
    if (problem) *problem = r.problems;
    return c;
}

nlohmann::json AdsConfig::ToJson() const {
    nlohmann::json j = {{"AOA_Count_First_AppOpen", AOA_Count_First_AppOpen},
                        {"AOA_Count_Resume_AppOpen", AOA_Count_Resume_AppOpen},
                        {"AOA_Count_After_Interstitial", AOA_Count_After_Interstitial},
                        {"Ad_Timer_MAX_1st_Ad", Ad_Timer_MAX_1st_Ad},
                        {"Ad_Timer_MAX_2nd_Ad", Ad_Timer_MAX_2nd_Ad},
                        {"Ad_Timer_MAX_3rd_Ad", Ad_Timer_MAX_3rd_Ad},
                        {"Ad_Timer_MAX_4th_Ad", Ad_Timer_MAX_4th_Ad},
                        {"Ad_Timer_MAX", Ad_Timer_MAX},
                        {"Is_Show_App_Open_In_Main_Menu", Is_Show_App_Open_In_Main_Menu}};
    for (int i = 0; i < 6; ++i) {
        j[MenuKey(i, "Admob")] = MainMenu_Ad_Admob[static_cast<size_t>(i)];
        j[MenuKey(i, "Show")] = MainMenu_Ad_Show[static_cast<size_t>(i)];
    }
    return j;
}

}  // namespace ads
