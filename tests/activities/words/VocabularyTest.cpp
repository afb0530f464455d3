/*
 * Checks the vocabulary screen, first the reading of its word lists and then the scene. The files
 * of a notebook are written to disk, the notebooks are read, and only then is the scene opened,
 * because it looks up its card among the notebook's cards. Each static picture becomes a tile that
 * takes the word at the same place in the lists and plays the picture's sound when tapped.
 */
#include "WordsTestUtil.h"

#include "activities/words/VocabularyScript.h"
#include "activities/words/VocabularyWords.h"
#include "activities/words/WordsAudio.h"

#include "core/NotebooksController.h"

#include "engine/Text.h"

#include <gtest/gtest.h>

using namespace wt;

namespace {

std::string plistText(const std::string& rootEntries) {
    std::string head =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST "
        "1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">";
    // Fixes the head at 141 characters: a shorter one is filled with spaces, a longer one is cut.
    // The plist element therefore starts at the same offset in each file written here.
    head.resize(141, ' ');
    return head + "\n<plist version=\"1.0\"><dict>" + rootEntries + "</dict></plist>";
}

// An entry that starts with EN: becomes a dict with only an EN text, so a reader asking for ES
// finds nothing in it. The others go through es.
std::string words(const std::vector<std::string>& entries) {
    std::vector<std::string> out;
    for (auto& e : entries)
        out.push_back(e.rfind("EN:", 0) == 0 ? dict({kv("EN", s(e.substr(3)))}) : es(e));
    return arr(out);
}

// The wanted notebook appears twice, with an entry lacking an ID and another notebook in between.
// Reading it must join f1 and f2 with f3 and pass over the rest.
const std::string kVocabulary = plistText(kv(
    "Cuadernos",
    arr({dict({kv("ID", s("C00009")), kv("Fonetica", words({"f1", "EN:x", "f2"})),
               kv("Traduccion", words({"t1", "t2"}))}),
         dict({kv("Fonetica", words({"ignored"})), kv("Traduccion", words({"ignored"}))}),
         dict({kv("ID", s("C00008")), kv("Fonetica", words({"other"})), kv("Traduccion", words({"other"}))}),
         dict({kv("ID", s("C00009")), kv("Fonetica", words({"f3"})), kv("Traduccion", words({"t3"}))})})));

// The notebook C00009 with a vocabulary card of `pictures` statics (or none), and the vocabulary file.
void writeNotebook(WordsScreen& w, int pictures) {
    eng::Files::writeAtomic((w.data / "C00009" / "C00009.plist").string(),
                            plistText(kv("Miniatura", s("m.png")) + kv("Titulo", es("Mi cuaderno"))));
    eng::Files::writeAtomic((w.data / "vocabulary.plist").string(), kVocabulary);
    if (pictures == 0) return;
    fs::path dir = w.data / "C00009" / "C00009F07";
    fs::create_directories(dir);
    std::vector<std::string> statics;
    for (int k = 1; k <= pictures; ++k)
        statics.push_back(element("pic" + std::to_string(k) + ".png", 200 * float(k), 400,
                                  kv("initialZ", s("3")) + kv("touchSound", es("uno.wav"))));
    eng::Files::writeAtomic((dir / "C00009F07.plist").string(),
                            cardPlist("", {page({{"StaticElements", arr(statics)}})}));
    // The sound goes into the card's own folder under the name that the statics ask for.
    fs::copy_file(PUPITRE_SOURCE_DIR "/assets/audios/core/exito.wav", dir / "uno.wav");
    fs::path atlas = w.content / "Resources" / "C00009" / "C00009F07";
    fs::create_directories(atlas);
    WordsScreen::writeAtlas(atlas);
}

std::vector<VocabularyPrefabScript*> tiles(WordsScreen& w) {
    return w.e->findComponents<VocabularyPrefabScript>();
}

} // namespace

TEST(VocabularyWords, EntriesOfTheNotebookInOrder) {
    auto root = eng::plist::parse(kVocabulary, "vocabulary.plist");
    auto w = readVocabularyWords(root, "C00009", "ES");
    // EN:x is skipped without leaving a gap, so f2 comes right after f1 and the fonetics stay in
    // step with the translations.
    EXPECT_EQ((std::vector<std::string>{"f1", "f2", "f3"}), w.fonetics);
    EXPECT_EQ((std::vector<std::string>{"t1", "t2", "t3"}), w.translations);
    // A root without the Cuadernos key is an error, not an empty list.
    EXPECT_THROW(readVocabularyWords(eng::plist::parse(plistText(kv("Otro", s(""))), "v"), "C00009", "ES"),
                 eng::plist::Error);
    // The card is listed twice, and the index of the first one, 1, is the answer; -1 means there
    // is none.
    EXPECT_EQ(1, findVocabularyCard({"C00009F01", "C00009F07", "C00009F07"}, "C00009"));
    EXPECT_EQ(-1, findVocabularyCard({"C00009F01"}, "C00009"));
}

TEST(VocabularyScreen, TilesWithWordsThatSpeak) {
    WordsScreen w(cardPlist("", {page({})}), "", "Vocabulario", false);
    writeNotebook(w, 4);
    // Has to come after the files are written and before the scene opens, or the new card would
    // not be among those of the notebook.
    NotebooksController::readNotebooks();
    w.openScene("Vocabulario");
    auto* v = w.controller<VocabularyScript>();
    ASSERT_NE(nullptr, v);
    // The scene itself makes the vocabulary card the current one.
    EXPECT_EQ("C00009F07", GameState::Instance().currentCard->folderName);
    EXPECT_EQ("Mi cuaderno", v->txtTitulo->text());
    auto t = tiles(w);
    // Four pictures but only three words: the tiles follow the pictures, and the lists may run
    // out.
    ASSERT_EQ(4u, t.size());
    EXPECT_EQ("f1", t[0]->txtFonetica->text());
    EXPECT_EQ("t3", t[2]->txtTraduccion->text());
    // A picture without its word keeps an empty tile.
    EXPECT_EQ("", t[3]->txtFonetica->text());
    EXPECT_TRUE(w.log.contains("no hay palabra para el dibujo 4"));
    // The picture was at 200, 400 with a z of 3. Its tile takes the same x, sits 30 lower and has
    // the z with its sign turned.
    EXPECT_EQ(eng::Vec3(200, 370, -3), t[0]->prefab->position());
    EXPECT_FALSE(v->currentPage->listStaticsPrefabs.front()); // the static itself is gone

    eng::tap(*w.e, {200, 350});
    w.e->advance(0.2f);
    EXPECT_TRUE(wordsaudio::isPlaying(t[0]->audioSourceStatic));
}

TEST(VocabularyScreen, WithoutItsCardOnlyTheTitle) {
    WordsScreen w(cardPlist("", {page({})}), "", "Vocabulario", false);
    writeNotebook(w, 0);
    NotebooksController::readNotebooks();
    // Kept to show that a search that fails leaves the current card as it was.
    auto before = GameState::Instance().currentCard;
    w.openScene("Vocabulario");
    auto* v = w.controller<VocabularyScript>();
    ASSERT_NE(nullptr, v);
    EXPECT_TRUE(w.log.contains("No se ha encontrado la ficha de vocabulario"));
    EXPECT_EQ(before, GameState::Instance().currentCard);
    // The title comes from the notebook and not from the card, so it is shown even when there is
    // no page and no tile.
    EXPECT_EQ("Mi cuaderno", v->txtTitulo->text());
    EXPECT_TRUE(v->listPages.empty());
    EXPECT_TRUE(tiles(w).empty());
}
