/*
 * Hands out ad identifiers from the service settings after checking their form. Each role's getter
 * passes a settings path and the matching form check to Id, which returns the text or an empty
 * string. Nothing is cached, so each call reads the current settings again. The test devices are a
 * list and take their own path, in which a badly formed entry is dropped and the well-formed ones
 * stay.
 */
#include "ads/AdsIds.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/core/Log.h"
#include "sdk/ServiceSettings.h"

namespace ads {

namespace {

// The cast to unsigned char matters: the cctype functions are undefined for negative values, which
// a plain char can hold for non-ASCII bytes.
bool All(std::string_view s, size_t n, int (*is)(int)) {
    return s.size() == n && std::all_of(s.begin(), s.end(),
                                        [is](char c) { return is(static_cast<unsigned char>(c)); });
}

int IsLowerAlnum(int c) { return std::isdigit(c) || std::islower(c); }
// What the networks call every emulator in a list of test devices.
constexpr std::string_view kEmulator = "EMULATOR";

// Lower-case a to f is refused, which isxdigit would let through.
int IsUpperHex(int c) { return std::isdigit(c) || (c >= 'A' && c <= 'F'); }

// The setting at `path` when it has the form `is` checks. A wrong one is named once per run (not
// on every request) and reads as empty, which the controllers take as a unit not to request: a
// network would refuse it anyway.
std::string Id(const char* path, bool (*is)(std::string_view)) {
    const std::string id = sdk::ServiceSettings::Current().Text(path);
    if (is(id)) return id;
    static std::set<std::string> warned;
    // The set remembers path and value together, so a setting that changes to another wrong value
    // is named again. An empty value also lands here, since all the forms need a fixed length.
    if (warned.insert(std::string(path) + "=" + id).second)
        engine::LogWarning(
            "settings: '" + std::string(path) + "' = \"" + id +
            "\" is not an id of the form its network uses; its ads are not requested");
    return {};
}

}  // namespace

bool AdsIds::IsAppKey(std::string_view id) {
    return All(id, 9, [](int c) { return std::isdigit(c); });
}
bool AdsIds::IsMediationUnit(std::string_view id) { return All(id, 16, IsLowerAlnum); }
bool AdsIds::IsDirectUnit(std::string_view id) {
    constexpr std::string_view kPrefix = "ca-app-pub-";
    if (!id.starts_with(kPrefix)) return false;
    id.remove_prefix(kPrefix.size());
    auto digits = [](int c) { return std::isdigit(c); };
    // 27 is 16 digits, the slash and 10 digits. The length test comes first, so index 16 and both
    // substrings are in range when they are read.
    return id.size() == 27 && id[16] == '/' && All(id.substr(0, 16), 16, digits) &&
           All(id.substr(17), 10, digits);
}
bool AdsIds::IsTestDeviceId(std::string_view id) { return All(id, 32, IsUpperHex); }

std::string AdsIds::SDKKey() { return Id("ids.SDKKey", IsAppKey); }
std::string AdsIds::InterstitialAdUnitId() {
    return Id("ids.InterstitialAdUnitId", IsMediationUnit);
}
std::string AdsIds::RewardedAdUnitId() { return Id("ids.RewardedAdUnitId", IsMediationUnit); }
std::string AdsIds::BannerAdUnitId() { return Id("ids.BannerAdUnitId", IsMediationUnit); }
std::string AdsIds::BannerAdUnitIdAdmob() { return Id("ids.BannerAdUnitIdAdmob", IsDirectUnit); }
std::string AdsIds::BannerAdUnitIdAdmob_2nd() {
    return Id("ids.BannerAdUnitIdAdmob_2nd", IsDirectUnit);
}
std::string AdsIds::MrecAdUnitIdAdmob() { return Id("ids.MrecAdUnitIdAdmob", IsDirectUnit); }
std::string AdsIds::InterstitialAdUnitIdAdmob() {
    return Id("ids.InterstitialAdUnitIdAdmob", IsDirectUnit);
}
std::string AdsIds::InterstitialAdUnitIdAdmob_2nd() {
    return Id("ids.InterstitialAdUnitIdAdmob_2nd", IsDirectUnit);
}
std::string AdsIds::AppOpenAdTier1() { return Id("ids.AppOpenAdTier1", IsDirectUnit); }
std::string AdsIds::AppOpenAdTier2() { return Id("ids.AppOpenAdTier2", IsDirectUnit); }
std::string AdsIds::AppOpenAdTier3() { return Id("ids.AppOpenAdTier3", IsDirectUnit); }

std::vector<std::string> AdsIds::TestDeviceIds() {
    std::vector<std::string> ids;
    const nlohmann::json* list = sdk::ServiceSettings::Current().Find("ids.TestDeviceIds");
    // A missing or non-array setting gives no test devices and no warning.
    if (!list || !list->is_array()) return ids;
    for (const auto& id : *list) {
        const std::string text = id.get<std::string>();
        if (text == kEmulator || IsTestDeviceId(text))
            ids.push_back(text);
        else
            engine::LogWarning(
                "settings: test device '" + text +
                "' is neither the emulator nor 32 upper-case hexadecimal digits; it is left out");
    }
    return ids;
}

}  // namespace ads
