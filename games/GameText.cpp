#include "games/GameText.h"

namespace gametext {

std::string head(const std::string& name) {
    return name.substr(0, name.find('_'));
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    if (from.empty()) return text;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

} // namespace gametext
