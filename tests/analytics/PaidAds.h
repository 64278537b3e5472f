// Paid-event records as the ad networks hand them to the analytics code, for the tests.
#pragma once

#include <optional>
#include <string>

#include "sdk/DirectAdsSdk.h"
#include "sdk/MediationSdk.h"

inline sdk::ImpressionData Impression(std::string network, std::string format,
                                      std::string instance, std::optional<double> revenue) {
    sdk::ImpressionData d;
    d.adNetwork = std::move(network);
    d.adFormat = std::move(format);
    d.instanceName = std::move(instance);
    d.revenue = revenue;
    return d;
}

inline sdk::ResponseInfo Response(std::string adapter, std::string sourceInstance) {
    sdk::ResponseInfo r;
    r.mediationAdapterClassName = std::move(adapter);
    r.loadedAdapterResponseInfo.adSourceInstanceName = std::move(sourceInstance);
    return r;
}
