#pragma once
#include "engine/Plist.h"

#include <string>
#include <vector>

// The words of a notebook's vocabulary file: phonetic transcriptions and translations in the
// active language, in file order.
struct VocabularyWords {
    std::vector<std::string> fonetics;
    std::vector<std::string> translations;
};

constexpr const char* kVocabularyPlist = "vocabulary.plist";
constexpr const char* kSufijoFichaVocabulario = "F07";

// Every entry of "Cuadernos" whose "ID" is the notebook adds its words, in order; a word without the
// language is skipped. Throws eng::plist::Error on a missing "Cuadernos", "Fonetica" or "Traduccion"
// in a matching entry, and on values of the wrong kind.
VocabularyWords readVocabularyWords(const eng::plist::Dict& root, const std::string& notebookCode,
                                    const std::string& language);

// The position of the notebook's vocabulary card (folder "<code>F07") among the card folders; -1 when
// there is none.
int findVocabularyCard(const std::vector<std::string>& cardFolders, const std::string& notebookCode);
