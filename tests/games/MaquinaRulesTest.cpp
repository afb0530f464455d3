#include "games/MaquinaRules.h"

#include <gtest/gtest.h>

using namespace maquina;

namespace {
// One letter per pin: L lit, M missing, o off, X too many (off with sprite 16).
std::string shown(const std::vector<PinFix>& fix) {
    std::string s;
    for (auto& f : fix)
        s += f.spriteId == kSpriteTooMany ? 'X' : f.pin == Pin::Lit ? 'L' : f.pin == Pin::Missing ? 'M' : 'o';
    return s;
}
} // namespace

TEST(MaquinaRules, CorrectionShowsTheAnswerFromTheFirstPin) {
    struct Case {
        int N, n, pins;
        const char* want;
    };
    for (auto c : std::vector<Case>{{5, 2, 9, "LLMMMoooo"},
                                    {3, 0, 9, "MMMoooooo"},
                                    {2, 5, 9, "LLXXXoooo"},
                                    {0, 3, 9, "XXXoooooo"},
                                    // a row shorter than its number stops at its last pin
                                    {9, 1, 6, "LMMMMM"},
                                    {9, 7, 6, "LLLLLL"}}) {
        SCOPED_TRACE(std::to_string(c.N) + "/" + std::to_string(c.n));
        EXPECT_EQ(c.want, shown(correction(c.N, c.n, c.pins)));
    }
}

TEST(MaquinaRules, NumbersByLevelAndPinColours) {
    EXPECT_EQ(7u, numbers(2).size());
    EXPECT_EQ("6", numbers(2).back());
    for (int unit : {1, 3}) {
        EXPECT_EQ(10u, numbers(unit).size());
        EXPECT_EQ("9", numbers(unit).back());
    }
    EXPECT_EQ(eng::Color::rgba8(241, 190, 69), colorOf(Pin::Lit));
    EXPECT_EQ((eng::Color{1, 1, 1, 1}), colorOf(Pin::Off));
}
