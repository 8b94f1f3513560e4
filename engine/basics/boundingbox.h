// The smallest axis-parallel box around the points seen so far.
#pragma once

#include <algorithm>

namespace curlicue {

template <typename T>
struct BoundingBox {
    T minX{}, minY{}, maxX{}, maxY{};
    bool empty = true;

    void add(T x, T y)
    {
        if (empty) {
            minX = maxX = x;
            minY = maxY = y;
            empty = false;
            return;
        }
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    // Grows to hold another box too.
    void add(const BoundingBox &other)
    {
        if (!other.empty) {
            add(other.minX, other.minY);
            add(other.maxX, other.maxY);
        }
    }
};

} // namespace curlicue
