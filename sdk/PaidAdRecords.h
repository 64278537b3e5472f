// What the ad networks report about the revenue of one impression, as the analytics code reads
// it: the mediation network's impression record and the second network's paid event (the ad's
// value and its response information).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace sdk {

// The mediation network's impression record; revenue in US dollars.
struct ImpressionData {
    std::string adNetwork;
    std::string adFormat;
    std::string instanceName;
    std::optional<double> revenue;
};

// The second network's value of one paid event, in millionths of the currency unit.
struct AdValue {
    enum class PrecisionType { Unknown = 0, Estimated = 1, PublisherProvided = 2, Precise = 3 };
    int64_t Value = 0;
    std::string CurrencyCode;
    PrecisionType Precision = PrecisionType::Unknown;
};
const char* PrecisionName(AdValue::PrecisionType p);

// Which adapter served a second-network ad.
struct ResponseInfo {
    std::string MediationAdapterClassName;
    std::string LoadedAdapterAdSourceInstanceName;
};

}  // namespace sdk
