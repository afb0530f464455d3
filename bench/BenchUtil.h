#pragma once
#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

namespace bench {

inline double seconds(auto&& f) {
    auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

inline double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// Median seconds of a and of b, run alternately so that both meet the same load, heap and cache state:
// at least `rounds` pairs and `minSeconds` of running.
template <class A, class B>
std::pair<double, double> interleavedMedians(A&& a, B&& b, size_t rounds = 15, double minSeconds = 1) {
    std::vector<double> ta, tb;
    auto start = std::chrono::steady_clock::now();
    while (ta.size() < rounds ||
           std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < minSeconds) {
        ta.push_back(seconds(a));
        tb.push_back(seconds(b));
    }
    return {median(ta), median(tb)};
}

} // namespace bench
