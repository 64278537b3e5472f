// Version numbers for values the engine keeps worked out (world poses, UI rectangles, what a
// scene object carries): a new number for every change, unique within a thread (each world
// runs on one), so an equal number means the very same state and never a look-alike.
#pragma once

#include <cstdint>

namespace engine {

inline uint64_t NextVersion() {
    thread_local uint64_t last = 0;
    return ++last;
}

}  // namespace engine
