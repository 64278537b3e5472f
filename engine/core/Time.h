// The engine clock: scaled game time (time scale 0 pauses it), real time, the fixed step
// and the frame counter. The headless runner and the window both advance it one frame at a time.
#pragma once

#include <cstdint>

namespace engine {

struct Time {
    double time = 0;              // scaled seconds since start
    double unscaledTime = 0;      // real seconds since start
    double fixedTime = 0;         // scaled time of the last fixed step
    float deltaTime = 0;          // scaled length of this frame (the fixed step inside fixed steps)
    float unscaledDeltaTime = 0;  // real length of this frame
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;  // a long stall is not replayed as many fixed steps
    uint64_t frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace engine
