// Every packaged screen opens with all its references and sounds found.
#include <app/App.h>
#include <engine/Audio.h>
#include <engine/Engine.h>
#include <engine/Files.h>
#include <engine/Log.h>

#include <gtest/gtest.h>

#include <filesystem>

TEST(Screens, EveryScreenFindsWhatItsDataNames) {
    eng::Log::setEcho(false);
    Options options;
    options.headless = true;
    options.script = "unused"; // a fresh copy of the demo data
    App app(options);
    int screens = 0;
    for (const auto& entry : std::filesystem::directory_iterator(PUPITRE_SOURCE_DIR "/assets/scenes")) {
        if (entry.path().extension() != ".json") continue;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        eng::LogCapture log;
        app.engine().openSceneNow(name);
        app.engine().runFrames(2);
        EXPECT_EQ(0, log.count("Reference not found in screen data"));
        ++screens;
    }
    EXPECT_GT(screens, 5);
    // The card buttons' click.
    EXPECT_NE(nullptr, eng::Resources::audio("audios/Click2"));
}
