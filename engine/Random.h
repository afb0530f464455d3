#pragma once
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace eng {

// Seedable random source. Integer ranges exclude their upper bound; an empty range yields its lower bound.
class Random {
public:
    explicit Random(uint64_t seed = 5489u) : gen_(seed) {}
    void seed(uint64_t s) { gen_.seed(s); }
    int range(int lo, int hiExclusive) {
        if (hiExclusive <= lo) return lo;
        return std::uniform_int_distribution<int>(lo, hiExclusive - 1)(gen_);
    }
    float range(float lo, float hi) {
        if (hi <= lo) return lo;
        return std::uniform_real_distribution<float>(lo, hi)(gen_);
    }
    float value() { return range(0.f, 1.f); }
    // Each position, from the first on, swaps with a position drawn from itself to the end.
    template <class T> void shuffle(std::vector<T>& v) {
        for (int i = 0; i < int(v.size()); ++i)
            std::swap(v[i], v[range(i, int(v.size()))]);
    }

private:
    std::mt19937_64 gen_;
};

} // namespace eng
