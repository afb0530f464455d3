/*
 * Raises each quit signal inside the test's own process and checks that the frame loop ends early
 * with exit code 0.
 */
#include <app/App.h>
#include <app/QuitSignals.h>
#include <engine/Log.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

TEST(QuitSignals, TermAndIntEndTheFrameLoopAtTheNextFrame) {
    eng::Log::setEcho(false);
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        Options options;
        options.headless = true;
        std::string dir = (std::filesystem::temp_directory_path() / "pupitre-quit-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so it needs the string's own writable buffer.
        ASSERT_TRUE(mkdtemp(dir.data()));
        options.data = dir;
        // Far above the limit checked below, so only the signal can explain an early end.
        options.frames = 1000000;
        App app(options);
        // The flag outlasts the App, so it is cleared before each signal and again afterwards. The
        // handler must be in place by now, or the signal would end the test process.
        clearQuitSignal();
        std::raise(sig); // as if sent while the first screen loads
        EXPECT_TRUE(quitSignalled());
        EXPECT_EQ(0, app.run());
        EXPECT_LT(app.engine().frameCount(), 3);
        clearQuitSignal();
        std::filesystem::remove_all(dir);
    }
}
