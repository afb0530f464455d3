#pragma once
#include <functional>
#include <utility>
#include <vector>

// A random whole number in [lo, hiExclusive); the games pass their frame's seeded source.
using Draw = std::function<int(int lo, int hiExclusive)>;

// Swaps each item i with an item j drawn from i <= j < n.
template <class T> void shuffleWith(std::vector<T>& v, const Draw& draw) {
    for (int i = 0; i < int(v.size()); ++i)
        std::swap(v[size_t(i)], v[size_t(draw(i, int(v.size())))]);
}
