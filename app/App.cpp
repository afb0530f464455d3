/*
 * Starts the engine with its folders and components, runs it in one of three ways and cleans up.
 * The constructor settles the folders before it creates the engine, since the engine options are
 * filled from them. run hands over to a scenario, a fixed number of frames or the window loop, and
 * both loops stop on an engine quit request or a quit signal. The destructor takes down the engine
 * and then the temporary data copy.
 */
#include "App.h"

#include "QuitSignals.h"
#include "ScenarioRunner.h"

#include <activities/cards/Register.h>
#include <activities/words/Register.h>
#include <core/Register.h>
#include <drawing/Register.h>
#include <engine/Files.h>
#include <engine/Log.h>
#include <engine/Setup.h>
#include <games/Register.h>
#include <menus/Register.h>
#include <viewer/Register.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

namespace fs = std::filesystem;

#ifndef PUPITRE_ASSETS_DIR
#define PUPITRE_ASSETS_DIR "assets"
#endif
#ifndef PUPITRE_DEMO_DIR
#define PUPITRE_DEMO_DIR "demo"
#endif

std::string defaultAssetsDir() {
    if (const char* env = std::getenv("PUPITRE_ASSETS")) return env;
    return PUPITRE_ASSETS_DIR;
}
std::string defaultContentDir() {
    if (const char* env = std::getenv("PUPITRE_CONTENT")) return env;
    return std::string(PUPITRE_DEMO_DIR) + "/content";
}
std::string defaultDemoDataDir() {
    return std::string(PUPITRE_DEMO_DIR) + "/data";
}

namespace {

// A fresh copy of the demo data folder, so a scenario always starts from the first run.
std::string copyDemoData() {
    // mkdtemp writes the unique name over the six X's, so it needs this modifiable string.
    std::string tmpl = (fs::temp_directory_path() / "pupitre-data-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) return {};
    std::error_code ec;
    // The target exists already, so the folder's contents land directly in it.
    fs::copy(defaultDemoDataDir(), tmpl, fs::copy_options::recursive, ec);
    if (ec)
        eng::Log::warning("Demo data not copied (" + ec.message() + "); starting from an empty data folder");
    return tmpl;
}

} // namespace

App::App(Options options) : options_(std::move(options)) {
    eng::Files::setAssetsDir(options_.assets.empty() ? defaultAssetsDir() : options_.assets);
    eng::Files::setContentDir(options_.content.empty() ? defaultContentDir() : options_.content);
    // An explicit data folder wins, even for a scenario. Only the temporary copy is noted in
    // tempDataDir_, so the destructor does not delete a folder the user named.
    if (!options_.data.empty()) {
        dataDir_ = options_.data;
    } else if (!options_.script.empty()) {
        tempDataDir_ = copyDemoData();
        dataDir_ = tempDataDir_;
    } else {
        dataDir_ = eng::Files::dataDir();
    }
    eng::Files::createDirectories(dataDir_);
    eng::Files::setDataDir(dataDir_);
    eng::Files::removeStaleTemporaries(dataDir_);

    // Comes before the engine is created, so that the no-handlers hint is in place when SDL
    // starts.
    installQuitSignals();
    eng::EngineOptions eo;
    eo.headless = options_.headless;
    // Headless runs keep the fixed seed so scenarios replay; a child gets new shuffles every start.
    if (!options_.headless) eo.seed = std::random_device{}();
    eo.assetsDir = eng::Files::assetsDir();
    eo.contentDir = eng::Files::contentDir();
    eo.dataDir = dataDir_;
    engine_ = eng::createEngine(eo);
    registerCoreComponents(*engine_);
    registerViewerComponents(*engine_);
    registerWordsComponents(*engine_);
    registerCardsComponents(*engine_);
    registerMenusComponents(*engine_);
    registerDrawingComponents(*engine_);
    registerGamesComponents(*engine_);
}

App::~App() {
    // The engine goes first, so nothing it still writes or holds open meets a deleted folder.
    engine_.reset();
    if (!tempDataDir_.empty()) {
        std::error_code ec;
        fs::remove_all(tempDataDir_, ec);
    }
}

int App::run() {
    if (!options_.script.empty()) {
        ScenarioRunner runner(*this);
        return runner.runFile(options_.script);
    }
    engine_->openSceneNow(options_.scene.empty() ? kFirstScene : options_.scene);
    // Tests whether a number was given, not its value: --frames 0 runs no frame and goes on to the
    // screenshot.
    if (options_.frames) return runFrames(*options_.frames);
    if (options_.headless) return runFrames(60);
    return runWindow();
}

int App::runFrames(int frames) {
    for (int i = 0; i < frames && !engine_->quitRequested() && !quitSignalled(); ++i)
        engine_->frame();
    if (!options_.screenshot.empty() && !eng::screenshot(*engine_, options_.screenshot)) {
        std::fprintf(stderr, "could not write %s\n", options_.screenshot.c_str());
        return 1;
    }
    return 0;
}

int App::runWindow() {
    // About 60 frames a second even where the renderer has no vertical sync.
    constexpr uint32_t kFrameMs = 16;
    while (!engine_->quitRequested() && !quitSignalled()) {
        uint32_t begin = SDL_GetTicks();
        engine_->frame();
        uint32_t spent = SDL_GetTicks() - begin;
        // A frame that took 5 ms waits 11 more. Above 16 the unsigned subtraction would wrap
        // around to a huge delay, hence the test.
        if (spent < kFrameMs) SDL_Delay(kFrameMs - spent);
    }
    if (!options_.screenshot.empty()) eng::screenshot(*engine_, options_.screenshot);
    return 0;
}
