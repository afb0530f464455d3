#pragma once
#include "DemoFiles.h"

namespace demo {

struct Output {
    fs::path content; // read-only content folder: Resources/<notebook>/<card>/...
    fs::path data;    // data folder: the notebook tree and vocabulary.plist
    fs::path work;    // scratch files (speech cache)
};

// Writes every notebook, card, atlas, narration and sound of the demo; fails loudly on bad output.
void writeDemo(const Output& out);

// An empty packaged database with the tables the app expects ("tempDatabase.db").
void writeDatabase(const fs::path& file);

} // namespace demo
