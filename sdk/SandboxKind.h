// How one kind of ad behaves on a sandbox network, as the settings below "sandbox.<network>.
// <kind>" say: the chance a load fills, how long it takes, the chance a show fails, how long a
// full-screen ad runs, what an impression earns and, for rewarded ads, whether the viewer is
// granted the reward and in which order the network reports it. Read afresh for every load
// and show, so a script's `sandbox` command takes effect at once.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

namespace sdk {

class ServiceSettings;

struct SandboxKind {
    double fill = 1;
    std::pair<double, double> loadSeconds{0.5, 2};
    double showFail = 0;
    double adSeconds = 5;
    double earn = 1;
    double closedBeforeReward = 0;
    std::pair<double, double> ecpm{1, 1};  // USD per thousand impressions
    double expireSeconds = 14400;

    // A value out of range (a chance outside 0-1, a negative time, a [min, max] pair the
    // wrong way round) is named in a warning and its built-in default stands.
    static SandboxKind Read(const ServiceSettings& settings, const std::string& network,
                            const std::string& kind);
};

// Reads "sandbox.<path>" as a chance (0-1), a non-negative number or a [min, max] pair of
// them, warning and falling back to the built-in default when the value is out of range.
double SandboxChance(const ServiceSettings& settings, const std::string& path);
double SandboxSeconds(const ServiceSettings& settings, const std::string& path);
std::pair<double, double> SandboxRange(const ServiceSettings& settings, const std::string& path);
// Why `value` may not stand at "sandbox.<path>" (a chance outside 0-1, a negative time, a
// [min, max] pair the wrong way round, a region the consent service does not know), or empty.
// The type itself is the settings' own check; the settings refuse such a value as they read it.
std::string SandboxValueProblem(const std::string& path, const nlohmann::json& value);
// Changes "sandbox.<key>" of `settings` from text, as the script command `sandbox KEY VALUE`
// does. Returns why the key or the value was refused (nothing changes then), or empty.
std::string SetSandboxSetting(ServiceSettings& settings, const std::string& key,
                              const std::string& text);
bool SandboxFlag(const ServiceSettings& settings, const std::string& path);
std::string SandboxText(const ServiceSettings& settings, const std::string& path);

}  // namespace sdk
