/*
 * Holds one set of service pointers; installing replaces the whole set, uninstalling nulls it.
 */
#include "sdk/AdServices.h"

namespace sdk {

namespace {
AdServices current;
}

const AdServices& AdServices::Current() { return current; }
void AdServices::Install(const AdServices& services) { current = services; }
void AdServices::Uninstall() { current = {}; }

}  // namespace sdk
