#include "engine/core/RunState.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
// Built on first use: folders register while the program's statics are being initialised.
std::vector<RunStateReset>& Resets() {
    static std::vector<RunStateReset> resets;
    return resets;
}
}  // namespace

bool AddRunStateReset(RunStateReset reset) {
    auto& resets = Resets();
    if (std::find(resets.begin(), resets.end(), reset) == resets.end()) resets.push_back(reset);
    return true;
}

void ResetRunState() {
    for (RunStateReset reset : Resets()) reset();
}

}  // namespace engine
