// The one random source of a run. Seeded once, so a seed replays a whole game exactly.
// Integer ranges are half-open [min, max); float ranges include both ends.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint64_t seed() const { return seed_; }

    // [min, max); returns min when the range is empty.
    int Range(int min, int max);
    // [min, max] inclusive, uniform; the ends may come in either order.
    float Range(float min, float max);
    // [0, 1] inclusive.
    float Value();

    uint64_t NextBits();

private:
    uint64_t seed_ = 0;
    uint64_t s_[4] = {};
};

}  // namespace engine
