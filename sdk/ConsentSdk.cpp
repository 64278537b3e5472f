/*
 * Turns a consent status into text; a value outside the enum leaves the switch and reads as
 * Unknown too.
 */
#include "sdk/ConsentSdk.h"

namespace sdk {

const char* ConsentStatusName(ConsentStatus s) {
    switch (s) {
        case ConsentStatus::NotRequired:
            return "NotRequired";
        case ConsentStatus::Required:
            return "Required";
        case ConsentStatus::Obtained:
            return "Obtained";
        case ConsentStatus::Unknown:
            break;
    }
    return "Unknown";
}

}  // namespace sdk
