// The words the game and the outside analytics services share: event parameters (text or a
// number), consent, fetch results and remote values that read as a number, text or a switch.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace sdk {

// One event parameter; the services keep text and numbers apart.
using ParameterValue = std::variant<std::string, double>;
using EventParameters = std::vector<std::pair<std::string, ParameterValue>>;

// What the player allowed; everything is granted until the game says otherwise.
struct ConsentSettings {
    bool adUserData = true;
    bool analyticsStorage = true;
    bool adPersonalization = true;
    bool adStorage = true;
};

enum class DependencyStatus { Available, Unavailable };

enum class FetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { None, Throttled, Error };

// The outcome of the last remote-configuration fetch. Times are seconds on the game's clock.
struct FetchInfo {
    FetchStatus status = FetchStatus::Pending;
    FetchFailureReason reason = FetchFailureReason::None;
    double throttledEndTime = 0;  // when `reason` is Throttled: no fetch before this
    double fetchTime = 0;         // when the last successful fetch arrived
    std::string error;            // what went wrong, for the log
};

// Where an effective remote value came from.
enum class ValueSource { Remote, File, Default };
const char* ValueSourceName(ValueSource source);

// One remote value as the service hands it out: text that reads as a number, text or a switch.
// A reading the text does not have throws std::invalid_argument naming the text.
class ConfigValue {
  public:
    ConfigValue() = default;
    ConfigValue(std::string text, ValueSource source) : text_(std::move(text)), source_(source) {}

    double DoubleValue() const;
    const std::string& StringValue() const { return text_; }
    bool BooleanValue() const;
    ValueSource source() const { return source_; }

  private:
    std::string text_;
    ValueSource source_ = ValueSource::Default;
};

// Every active value, in the order of the keys.
using ConfigValues = std::vector<std::pair<std::string, ConfigValue>>;

// An advertising-revenue record for the attribution service.
struct AdRevenueRecord {
    std::string monetizationNetwork;
    std::string mediationNetwork;
    std::string currency;
    double revenue = 0;
    std::map<std::string, std::string> extra;  // "ad_unit", "ad_type"
};

}  // namespace sdk
