/*
 * Runs the argument parser on good and bad command lines and checks that the options and the error
 * text agree.
 */
#include <app/Options.h>

#include <gtest/gtest.h>

#include <array>

TEST(Options, ParsesTheRunnerFlagsAndRefusesBadOnes) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
    };
    // --frames is refused without a value, with a word and with a negative number.
    for (auto& [args, ok] : std::array<Case, 7>{{
             {{"--headless", "--scene", "UnitSelector", "--frames", "30", "--screenshot", "a.png"}, true},
             {{"--content", "c", "--data", "d"}, true},
             {{"--frames"}, false},
             {{"--frames", "ten"}, false},
             {{"--frames", "-1"}, false},
             {{"--what"}, false},
             {{"--script", "s.txt"}, true},
         }}) {
        SCOPED_TRACE(::testing::PrintToString(args));
        std::string error;
        auto o = parseOptions(args, error);
        EXPECT_EQ(ok, o.has_value());
        // Exactly one outcome holds: options with an empty error, or no options and a text saying
        // why.
        EXPECT_EQ(ok, error.empty());
    }
    std::string error;
    auto o = parseOptions({"--script", "s.txt"}, error);
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->headless); // scenarios always run headless
    o = parseOptions({"--headless", "--frames", "30"}, error);
    // Both the options and frames may be unset, so they are checked before being dereferenced.
    ASSERT_TRUE(o && o->frames);
    EXPECT_EQ(*o->frames, 30);
}
