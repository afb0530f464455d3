/*
 * Turns the command-line words into an Options value in one pass, stopping at the first bad
 * argument with a message in error. A repeated option keeps its last value.
 */
#include "Options.h"

#include <charconv>

const char* usage() {
    return "usage: pupitre [--headless] [--content DIR] [--data DIR] [--assets DIR] [--scene NAME]\n"
           "               [--frames N] [--screenshot FILE] [--script FILE]\n";
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            // Moves the loop's own index on, so the value is not read as an option. It is taken as
            // it is: after --scene, even --headless is a name.
            out = args[++i];
            return true;
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--content") {
            if (!value(o.content)) return std::nullopt;
        } else if (a == "--data") {
            if (!value(o.data)) return std::nullopt;
        } else if (a == "--assets") {
            if (!value(o.assets)) return std::nullopt;
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--script") {
            if (!value(o.script)) return std::nullopt;
            // A scenario runs without a window whether or not --headless is given.
            o.headless = true;
        } else if (a == "--frames") {
            std::string n;
            if (!value(n)) return std::nullopt;
            int v = 0;
            auto [p, ec] = std::from_chars(n.data(), n.data() + n.size(), v);
            // Parsing stops at the first non-digit, so the end check refuses "12x"; "-3" parses
            // but is refused as negative, and 0 is allowed.
            if (ec != std::errc() || p != n.data() + n.size() || v < 0) {
                error = "--frames needs a whole number, not \"" + n + "\"";
                return std::nullopt;
            }
            o.frames = v;
        } else {
            error = "unknown argument \"" + a + "\"";
            return std::nullopt;
        }
    }
    return o;
}
