/*
 * Builds text from the direct ad network's enums, responses and errors, only reading its input and
 * keeping no state.
 */
#include "sdk/DirectAdsSdk.h"

namespace sdk {

const char* PrecisionName(AdValuePrecision p) {
    switch (p) {
        case AdValuePrecision::Estimated:
            return "Estimated";
        case AdValuePrecision::PublisherProvided:
            return "PublisherProvided";
        case AdValuePrecision::Precise:
            return "Precise";
        case AdValuePrecision::Unknown:
            break;
    }
    return "Unknown";
}

const char* AdapterStateName(AdapterState s) {
    return s == AdapterState::Ready ? "Ready" : "NotReady";
}

// An empty field keeps its label with nothing after it, so the layout stays the same.
std::string ResponseInfo::ToString() const {
    return "{ResponseId: " + responseId +
           ", MediationAdapterClassName: " + mediationAdapterClassName +
           ", AdSourceName: " + loadedAdapterResponseInfo.adSourceName +
           ", AdSourceInstanceName: " + loadedAdapterResponseInfo.adSourceInstanceName + "}";
}

// The optional response info is left out of this text.
std::string AdError::ToString() const {
    return "Code: " + std::to_string(code) + ", Domain: " + domain + ", Message: " + message;
}

}  // namespace sdk
