/*
 * Parses and edits picture names and other short texts, keeping nothing between calls.
 */
#include "games/GameText.h"

#include "engine/Log.h"

#include <charconv>

namespace gametext {

int wholeNumber(std::string_view text) {
    int v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The number must fill the text: "07" gives 7, but "7a" stops early and gives 0.
    if (ec != std::errc() || p != text.data() + text.size() || text.empty()) {
        eng::Log::warning("No es un numero: \"" + std::string(text) + "\"");
        return 0;
    }
    return v;
}

std::string head(const std::string& name) {
    return name.substr(0, name.find('_'));
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    if (from.empty()) return text;
    // Searching on after the inserted text keeps a `to` that contains `from` from looping forever.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

} // namespace gametext
