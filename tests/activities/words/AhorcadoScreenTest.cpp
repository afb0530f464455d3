#include "WordsTestUtil.h"

#include "activities/words/AhorcadoScript.h"
#include "activities/words/CeldaScript.h"

#include <gtest/gtest.h>

using namespace wt;

namespace {

std::string hangmanCard(int words, const std::vector<std::string>& solutions) {
    std::vector<std::string> o;
    int k = 0;
    for (auto& sol : solutions)
        o.push_back(element("pic" + std::to_string(++k) + ".png", 512, 550, kv("solution", es(sol))));
    return cardPlist(
        kv("txtWordsToResolve", i(words)),
        {page({{"CellElements", arr({cell("cell.png", "", 0, 300)})}, {"ObjectiveElements", arr(o)}})});
}

struct Hangman {
    WordsScreen w;
    AhorcadoScript* h;
    Hangman(int words, std::vector<std::string> solutions)
        : w(hangmanCard(words, solutions), "Ahorcado", "Ahorcado"), h(w.controller<AhorcadoScript>()) {}
    void press(const std::string& letter) {
        auto* key = w.e->find("Teclado/Tecla" + letter);
        ASSERT_NE(nullptr, key) << letter;
        eng::tap(*w.e, key->position().xy());
    }
    std::string row() const {
        std::string out;
        for (auto& c : h->contenedoresPalabras) {
            auto t = c->getComponent<CeldaScript>()->getCeldaLetter();
            out += t.empty() ? "_" : t;
        }
        return out;
    }
    float partScale(int k) const { return w.e->find("ahorcado" + std::to_string(k))->localScale().x; }
};

} // namespace

TEST(AhorcadoScreen, WordsAccentsAndTheEnd) {
    Hangman g(2, {"ÑU", "PAPÁ", "SOL"});
    ASSERT_NE(nullptr, g.h);
    // Before the first word a key does nothing at all.
    g.h->letterPressed(g.w.e->find("Teclado/TeclaA"));
    EXPECT_EQ(0, g.h->fallos);
    g.w.closeInfoBox();
    g.w.e->advance(0.5f);
    ASSERT_EQ(2u, g.h->contenedoresPalabras.size());
    EXPECT_EQ("__", g.row());
    g.press("N");
    EXPECT_EQ("Ñ_", g.row());
    g.press("U");
    // Solved: the next word is pending and keys are refused meanwhile.
    g.press("X");
    EXPECT_EQ(0, g.h->fallos);
    EXPECT_EQ(0.f, g.partScale(1));
    g.w.e->advance(1.3f);
    EXPECT_EQ("____", g.row());
    EXPECT_EQ(1, g.h->currentPage->successGoals); // one word solved
    g.press("A");
    EXPECT_EQ("_A_Á", g.row());
    for (const char* k : {"B", "C", "D", "E", "F"})
        g.press(k);
    EXPECT_EQ(1.f, g.partScale(5));
    EXPECT_EQ(0.f, g.partScale(6));
    g.press("P");
    EXPECT_EQ("PAPÁ", g.row());
    EXPECT_TRUE(g.h->successSplashShowing);
    EXPECT_EQ(2, g.h->stars);
    g.w.e->advance(1.6f);
    EXPECT_TRUE(g.h->exitoSplashPrefab);
    EXPECT_EQ(2, g.h->game().index()); // exactly two words were built
}

TEST(AhorcadoScreen, SevenMissesAndClampedWordCount) {
    Hangman g(5, {"SOL", "MAR"});
    ASSERT_NE(nullptr, g.h);
    EXPECT_TRUE(g.w.log.contains("se juegan 2"));
    g.h->modeApp = AhorcadoScript::kModeReverse;
    g.w.closeInfoBox();
    g.w.e->advance(0.5f);
    // Reverse mode: the first word records where the parts stand.
    EXPECT_EQ(8u, g.h->positions.size());
    for (const char* k : {"B", "C", "D", "E", "F", "G", "H"})
        g.press(k);
    EXPECT_EQ(7, g.h->fallos);
    EXPECT_EQ(0, g.h->stars);
    EXPECT_TRUE(g.h->successSplashShowing);
    g.press("I");
    EXPECT_EQ(7, g.h->fallos);
}

TEST(AhorcadoScreen, NoWordToPlayIsAWarningNamingTheCard) {
    for (auto& [words, solutions] :
         std::vector<std::pair<int, std::vector<std::string>>>{{0, {"SOL"}}, {2, {}}, {2, {"", ""}}}) {
        SCOPED_TRACE(words);
        Hangman g(words, solutions);
        EXPECT_EQ(1, g.w.log.count("Ahorcado: no hay palabras que jugar (" +
                                   (g.w.cardDir / "C00009F01.plist").string() + ", pagina 1)"));
    }
}
