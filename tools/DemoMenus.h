#pragma once
#include "DemoFiles.h"

#include <string>
#include <vector>

// What the menus' pictures and the unit content share: the picture dictionary's words (the atlas
// pictures and the content lists must agree) and the small file writers of the unit content.
namespace demo {

struct DictWord {
    std::string word, emoji;
};
struct DictLetter {
    std::string entry; // "a" ... "n2" ... "z"
    std::string shown; // "A" ... "Ñ" ... "Z"
    std::vector<DictWord> words;
};
const std::vector<DictLetter>& dictionaryLetters();

// The menus' sprite atlases, written as assets: folder/<name>.png and <name>.txt.
void writeMenusArt(const fs::path& atlasFolder);

// JPEG through SDL_image; fails the tool when it cannot be written.
void saveJpeg(const Image& image, const fs::path& path, int quality = 85);
// Spanish speech as OGG (espeak-ng and oggenc); false when a tool is missing.
bool sayOgg(const std::string& phrase, const fs::path& target);

// Runs a program with an argument vector (no shell, output dropped); true when it exits with 0.
bool runQuiet(const std::vector<std::string>& argv);

} // namespace demo
