/*
 * Gives the precision of a paid event as fixed text; a number outside the enum also ends as
 * "Unknown", so the result is never null.
 */
#include "sdk/PaidAdRecords.h"

namespace sdk {

const char* PrecisionName(AdValue::PrecisionType p) {
    switch (p) {
        case AdValue::PrecisionType::Estimated:
            return "Estimated";
        case AdValue::PrecisionType::PublisherProvided:
            return "PublisherProvided";
        case AdValue::PrecisionType::Precise:
            return "Precise";
        case AdValue::PrecisionType::Unknown:
            break;
    }
    return "Unknown";
}

}  // namespace sdk
