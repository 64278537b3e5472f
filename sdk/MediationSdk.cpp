/*
 * Writes an ad and an error as one line of labelled values for text output; an ad without revenue
 * simply leaves that part out.
 */
#include "sdk/MediationSdk.h"

#include <sstream>

namespace sdk {

std::string MediationAdInfo::ToString() const {
    std::ostringstream out;
    out << "adNetwork: " << adNetwork << ", adUnit: " << adUnit << ", adFormat: " << adFormat
        << ", instanceName: " << instanceName << ", placement: " << placement;
    if (revenue) out << ", revenue: " << *revenue;
    return out.str();
}

std::string MediationError::ToString() const {
    return "code: " + std::to_string(code) + ", message: " + message;
}

}  // namespace sdk
