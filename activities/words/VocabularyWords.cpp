/*
 * Reduces a parsed plist to one notebook's words in one language, and finds that notebook's
 * vocabulary card by its folder name.
 */
#include "activities/words/VocabularyWords.h"

namespace {

void appendWords(const eng::plist::Dict& entry, const char* key, const std::string& language,
                 std::vector<std::string>& out) {
    // A missing key throws, but a word lacking the language is just dropped, which moves the later
    // words of this list up one index.
    for (auto& word : entry.at(key).asArray()) {
        auto& dict = word.asDict();
        if (auto* v = dict.find(language)) out.push_back(v->asString());
    }
}

} // namespace

VocabularyWords readVocabularyWords(const eng::plist::Dict& root, const std::string& notebookCode,
                                    const std::string& language) {
    VocabularyWords w;
    for (auto& e : root.at("Cuadernos").asArray()) {
        auto& entry = e.asDict();
        auto* id = entry.find("ID");
        if (!id || id->asString() != notebookCode) continue;
        appendWords(entry, "Fonetica", language, w.fonetics);
        appendWords(entry, "Traduccion", language, w.translations);
    }
    return w;
}

int findVocabularyCard(const std::vector<std::string>& cardFolders, const std::string& notebookCode) {
    std::string id = notebookCode + kSufijoFichaVocabulario;
    // The match is exact and case-sensitive; with duplicate folders the first one wins.
    for (size_t i = 0; i < cardFolders.size(); ++i)
        if (cardFolders[i] == id) return int(i);
    return -1;
}
