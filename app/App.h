#pragma once
#include "Options.h"

#include <engine/Engine.h>

#include <memory>
#include <string>

// The executable's frame: folders, backend, the system's screens, and the first screen.
class App {
public:
    static constexpr const char* kFirstScene = "LoadingScene";

    explicit App(Options options);
    ~App();
    // Runs the app (or the scenario) and returns the process exit code.
    int run();
    eng::Engine& engine() { return *engine_; }
    const std::string& dataDir() const { return dataDir_; }

private:
    int runWindow();
    int runFrames(int frames);

    Options options_;
    std::string dataDir_;
    std::string tempDataDir_; // scenario runs work on a copy, removed at the end
    std::unique_ptr<eng::Engine> engine_;
};

// Default folders baked in at build time (the source tree's assets and the built demo content).
std::string defaultAssetsDir();
std::string defaultContentDir();
std::string defaultDemoDataDir();
