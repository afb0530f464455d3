/*
 * Parses the command line and runs the app: bad options print usage to stderr and return 2, help
 * returns 0.
 */
#include "App.h"

#include <cstdio>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = parseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "pupitre: %s\n%s", error.c_str(), usage());
        return 2;
    }
    if (options->help) {
        std::fputs(usage(), stdout);
        return 0;
    }
    App app(*options);
    return app.run();
}
