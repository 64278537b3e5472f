// What the sound tests measure of a sound: its loudest sample and its loudness over a stretch.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "frontend/ClipSynth.h"

inline float Peak(const frontend::Samples& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::abs(v));
    return p;
}

inline double Rms(const frontend::Samples& s, size_t from = 0,
                  size_t to = std::numeric_limits<size_t>::max()) {
    to = std::min(to, s.size());
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
}
