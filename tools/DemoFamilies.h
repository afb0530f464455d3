#pragma once
#include "DemoCards.h"

// The content families beside the notebooks and cards, each written by its own file.
namespace demo {

// The unit folders: worksheet indexes, pages, resources, stories, pictograms, dictionary, flip book.
void writeUnitContent(const Output& out);

// Tracing sheets and the special worksheets.
void writeTracingContent(const Output& out);

// What the mini-games read from the content folder (contact and letter recordings).
void writeGameContent(const Output& out);

} // namespace demo
