#pragma once
#include <engine/Log.h>

#include <optional>
#include <string>
#include <vector>

class App;

// Plays a scenario file headless: one command a line, '#' starts a comment.
// Stops at the first expectation that fails and reports its line.
class ScenarioRunner {
public:
    explicit ScenarioRunner(App& app) : app_(app) {}
    // The scripted finger of "hold"; the mouse is finger 0 and a gesture's fingers are low numbers.
    static constexpr int kHeldFinger = 9;
    int runFile(const std::string& path);
    // Runs one line; on failure returns the reason. An error the command meets (bad content) is
    // logged and the scenario goes on, as the app would.
    std::optional<std::string> runLine(const std::string& line);

private:
    std::optional<std::string> runCommand(const std::string& line);
    App& app_;
    std::string dir_; // the scenario file's folder: fixtures are named from here
    eng::LogCapture log_;
    bool holding_ = false; // a "hold" finger is down
};
