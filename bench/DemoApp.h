#pragma once
// The app, headless, on the demo content and a copy of the demo data that goes with it.
#include "app/App.h"
#include "app/ScenarioRunner.h"

#include "engine/Log.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include <unistd.h>

namespace bench {

struct DemoApp {
    std::filesystem::path data;
    std::unique_ptr<App> app;
    std::unique_ptr<ScenarioRunner> runner;

    // `name` tells the data copies of the benchmarks apart.
    explicit DemoApp(const std::string& name) {
        namespace fs = std::filesystem;
        const fs::path demo = PUPITRE_BINARY_DIR "/demo";
        eng::Log::setEcho(false);
        data = fs::temp_directory_path() / ("pupitre-" + name + "-bench-" + std::to_string(::getpid()));
        fs::remove_all(data);
        fs::copy(demo / "data", data, fs::copy_options::recursive);
        Options o;
        o.headless = true;
        o.content = (demo / "content").string();
        o.data = data.string();
        o.assets = PUPITRE_SOURCE_DIR "/assets";
        app = std::make_unique<App>(o);
        runner = std::make_unique<ScenarioRunner>(*app);
    }
    DemoApp(const DemoApp&) = delete;
    DemoApp& operator=(const DemoApp&) = delete;
    ~DemoApp() {
        runner.reset();
        app.reset();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }

    // A scenario line; a failing one ends the benchmark.
    void run(const std::string& line) {
        if (auto err = runner->runLine(line)) throw std::runtime_error(line + ": " + *err);
    }
};

} // namespace bench
