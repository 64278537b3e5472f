// The part of the window's picture that changed since it was last drawn, as one box of pixels
// (x to the right and y up from the foot, as OpenGL counts them): while the guard stands and
// looks, only what moved (a client stepping up, a counter ticking) is drawn again.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <glm/glm.hpp>
#include <span>
#include <string_view>
#include <unordered_map>

namespace frontend {

struct ChangedArea {
    glm::vec2 lo{1e30f}, hi{-1e30f};

    static ChangedArea Whole(int width, int height) {
        return {{0, 0}, {static_cast<float>(width), static_cast<float>(height)}};
    }
    bool empty() const { return lo.x > hi.x || lo.y > hi.y; }
    void Add(glm::vec2 p) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    void Add(const ChangedArea& o) {
        if (o.empty()) return;
        Add(o.lo);
        Add(o.hi);
    }
    // The box in whole pixels of a picture `width` x `height`, a pixel wider on every side for
    // the edges that are smoothed into their neighbours: x, y, width and height.
    std::array<int, 4> Pixels(int width, int height) const {
        if (empty()) return {0, 0, 0, 0};
        const int x0 = std::clamp(static_cast<int>(std::floor(lo.x)) - 1, 0, width);
        const int y0 = std::clamp(static_cast<int>(std::floor(lo.y)) - 1, 0, height);
        const int x1 = std::clamp(static_cast<int>(std::ceil(hi.x)) + 1, 0, width);
        const int y1 = std::clamp(static_cast<int>(std::ceil(hi.y)) + 1, 0, height);
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

// Calls `changed` for every element of `now` with no equal (byte for byte) in `before`, and for
// every one of `before` with none in `now`: what moved, came or went between two pictures,
// whatever order each lists them in.
template <class T, class Changed>
void EachUnmatched(std::span<const T> now, std::span<const T> before, Changed&& changed) {
    const auto hash = [](const T& x) {
        return std::hash<std::string_view>{}(
            std::string_view(reinterpret_cast<const char*>(&x), sizeof(T)));
    };
    std::unordered_multimap<size_t, size_t> left;
    left.reserve(before.size());
    for (size_t j = 0; j < before.size(); ++j) left.emplace(hash(before[j]), j);
    for (const T& x : now) {
        auto [it, end] = left.equal_range(hash(x));
        while (it != end && std::memcmp(&x, &before[it->second], sizeof(T)) != 0) ++it;
        if (it == end)
            changed(x);
        else
            left.erase(it);
    }
    for (const auto& [key, j] : left) changed(before[j]);
}

}  // namespace frontend
