/*
 * Starts a real child process and checks that its arguments arrive as given, with no shell
 * interpreting them, and that a program that does not exist is reported as a failure.
 */
#include "engine/Platform.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

TEST(Platform, SpawnPassesArgumentsWithoutAShell) {
    auto dir = std::filesystem::temp_directory_path() / "pupitre-spawn-test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Through a shell this name would run a second command.
    auto file = dir / "a b; touch injected";
    ASSERT_TRUE(eng::DesktopPlatform::spawnDetached({"touch", file.string()}));
    // Spawning does not wait for the child, so poll up to 500 times at 10 ms, about 5 seconds.
    for (int i = 0; i < 500 && !std::filesystem::exists(file); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10)); // a real child process, not game time
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(dir / "injected"));
    EXPECT_FALSE(std::filesystem::exists("injected"));
    EXPECT_FALSE(eng::DesktopPlatform::spawnDetached({"pupitre-no-such-program"}));
    std::filesystem::remove_all(dir);
}
