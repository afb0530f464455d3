#pragma once
#include <optional>
#include <string>
#include <vector>

// Command line of the app.
struct Options {
    bool headless = false;
    std::string content; // read-only content folder
    std::string data;    // writable data folder
    std::string assets;  // packaged assets
    std::string scene;   // first screen instead of the normal start
    std::optional<int> frames;
    std::string screenshot;
    std::string script;
    bool help = false;
};

// Parses argv; on a bad argument returns nothing and fills `error`.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);
const char* usage();
