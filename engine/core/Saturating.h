// Whole-number sums that stop at the ends of their type instead of overflowing. Numbers read
// back from disk are whatever a damaged or edited file holds, so adding to them must neither
// wrap round nor, for signed numbers, be undefined.
#pragma once

#include <concepts>
#include <limits>

namespace engine {

template <std::integral T>
constexpr T SaturatingAdd(T a, T b) noexcept {
    T sum{};
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > T{} ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

template <std::integral T>
constexpr T SaturatingSub(T a, T b) noexcept {
    T difference{};
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b > T{} ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

}  // namespace engine
