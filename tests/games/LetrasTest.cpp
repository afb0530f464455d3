/*
 * Checks the letter games: switching the case of a letter, drawing letters in the bingo, and
 * finding the copies of a vowel among sixteen squares. The bingo tests share a fixture that opens
 * the scene and runs a draw by starting its step and advancing engine time; they then read the
 * list of letters left and the text shown. The search tests look the squares up in the running
 * scene, tap them through checkLetra and compare the script's counter with the copies they found.
 * The tests move time on themselves, so each advance has to cover the game's own delay before
 * anything is read.
 */
#include "GamesTestSupport.h"

#include <games/BingoControllerScript.h>
#include <games/BuscaLetrasScript.h>
#include <games/TocaLetrasScript.h>

#include <engine/Audio.h>
#include <engine/Sprite.h>
#include <engine/Text.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

namespace {

// A digit, a pair of letters and an empty string come back unchanged. The ñ and é cases show that
// a letter outside ASCII switches as one letter.
TEST(Letras, CaseToggle) {
    struct Case {
        const char* text;
        const char* switched;
    };
    for (auto [text, switched] : std::array<Case, 8>{{{"a", "A"},
                                                      {"A", "a"},
                                                      {"ñ", "Ñ"},
                                                      {"Ñ", "ñ"},
                                                      {"é", "É"},
                                                      {"3", "3"},
                                                      {"ab", "ab"},
                                                      {"", ""}}}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(switched, TocaLetrasScript::toggled(text));
    }
}

struct Bingo {
    std::unique_ptr<eng::Engine> e;
    BingoControllerScript* b = nullptr;
    // The content folder can be replaced, so a test can run the same scene without recordings.
    explicit Bingo(const std::string& content = gamestest::kContent) {
        e = gamestest::makeEngine(content);
        e->openSceneNow("BingoScene");
        b = gamestest::component<BingoControllerScript>(*e);
        e->frame();
    }
    // Runs one draw to its end. The 2.5 s matter: bloqueada is cleared by then, and a draw started
    // sooner would be ignored.
    std::string draw() {
        b->startStep(b->muestraLetra());
        e->advance(2.5f);
        return b->letraMay->text();
    }
};

TEST(Letras, BingoDrawsEveryLetterOnceLastOneLastThenRefills) {
    Bingo g;
    ASSERT_EQ(27u, g.b->letras.size());
    EXPECT_EQ(BingoControllerScript::kAbcOn, g.b->abc->spriteId());
    std::vector<std::string> drawn;
    for (int i = 0; i < 27; ++i)
        drawn.push_back(g.draw());
    EXPECT_TRUE(g.b->letras.empty());
    EXPECT_EQ("Z", drawn.back());
    // The order of the draws is not fixed, so both lists are sorted before they are compared;
    // equality then rules out a repeated or skipped letter. The check on Z has to come first, as
    // sorting loses the draw order.
    auto all = BingoControllerScript::alphabet();
    std::sort(drawn.begin(), drawn.end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, drawn);
    EXPECT_EQ("ñ", utf8Lower("Ñ"));
    // The next draw refills the list first.
    g.draw();
    EXPECT_EQ(26u, g.b->letras.size());

    // Replaces the list with the five vowels and clears the letter shown.
    g.b->soloAei();
    EXPECT_EQ(5u, g.b->letras.size());
    EXPECT_EQ("", g.b->letraMay->text());
    std::vector<std::string> vowels;
    for (int i = 0; i < 5; ++i)
        vowels.push_back(g.draw());
    EXPECT_EQ("U", vowels.back());
    g.draw();
    // Five refilled less one drawn is 4; a refill with the whole alphabet would leave 26.
    EXPECT_EQ(4u, g.b->letras.size()); // refilled with the vowels
}

TEST(Letras, BingoIgnoresAPressDuringADrawAndPlaysTheRecording) {
    Bingo g;
    g.b->startStep(g.b->muestraLetra());
    EXPECT_TRUE(g.b->bloqueada);
    // Started while bloqueada is set, so it must take no letter: the count ends at 26, not 25.
    g.b->startStep(g.b->muestraLetra());
    g.e->advance(2.2f);
    EXPECT_TRUE(g.b->letra->clip);
    EXPECT_TRUE(g.b->letra->isPlaying());
    g.e->advance(0.3f);
    EXPECT_FALSE(g.b->bloqueada);
    EXPECT_EQ(26u, g.b->letras.size());
}

// The content folder is an empty directory. The draw must still show its letter, take it from the
// list and unlock, instead of waiting for a sound.
TEST(Letras, BingoWithoutRecordingsStillFinishesItsDraw) {
    auto empty = std::filesystem::path(::testing::TempDir()) / "sin-audios";
    std::filesystem::create_directories(empty);
    Bingo g(empty.string());
    std::string shown = g.draw();
    EXPECT_FALSE(shown.empty());
    EXPECT_FALSE(g.b->bloqueada);
    EXPECT_FALSE(g.b->letra->isPlaying());
    EXPECT_EQ(26u, g.b->letras.size());
}

TEST(Letras, SearchScreensUseEachVowelOnceWithTwoOrThreeCopies) {
    auto e = gamestest::makeEngine();
    e->openSceneNow("BuscaLetrasScene");
    auto* s = gamestest::component<BuscaLetrasScript>(*e);
    std::set<std::string> targets;
    for (int screen = 0; screen < 5; ++screen) {
        e->advance(1.6f);
        SCOPED_TRACE(screen);
        std::string target = s->objetivo->text();
        targets.insert(target);
        std::vector<LetraBusquedaControScript*> squares;
        for (auto* q : e->findComponents<LetraBusquedaControScript>())
            if (q->gameObject()->name() == BuscaLetrasScript::kCopyName) squares.push_back(q);
        ASSERT_EQ(16u, squares.size());
        std::vector<LetraBusquedaControScript*> copies;
        for (auto* q : squares)
            if (q->letra->text() == target) copies.push_back(q);
        EXPECT_TRUE(copies.size() == 2 || copies.size() == 3);
        EXPECT_EQ(int(copies.size()), s->numeroObjetivos);
        // The star moves 64.6 a screen from -155: screen 0 gives -155, screen 2 gives -25.8 and
        // screen 4 gives 103.4.
        EXPECT_EQ(float(screen) * 64.6f - 155.f, s->estrella->localPosition().x);
        // A found square counts once: tapped again it leaves the screen open.
        for (int i = 0; i < 3; ++i)
            copies.front()->checkLetra();
        // With three copies, the three taps on the first one leave 2, not 0.
        EXPECT_EQ(int(copies.size()) - 1, s->numeroObjetivos);
        EXPECT_EQ(241.f / 255.f, copies.front()->gameObject()->getComponent<eng::Sprite>()->color.r);
        for (auto* q : copies)
            q->checkLetra();
        EXPECT_EQ(0, s->numeroObjetivos);
        // Taps while the next screen comes count nothing.
        copies.back()->checkLetra();
        EXPECT_EQ(0, s->numeroObjetivos);
    }
    EXPECT_EQ(5u, targets.size());
    e->advance(1.6f);
    EXPECT_EQ("", s->objetivo->text());
    // The end position is 155 itself; one more step of 64.6 from 103.4 would give 168.
    EXPECT_EQ(155.f, s->estrella->localPosition().x);
    EXPECT_TRUE(e->find("Exito"));
}

TEST(Letras, SearchWithNoTargetLeftEnds) {
    auto e = gamestest::makeEngine();
    e->openSceneNow("BuscaLetrasScene");
    auto* s = gamestest::component<BuscaLetrasScript>(*e);
    e->frame();
    // With the targets emptied before the first screen is laid out, the game must go straight to
    // its end and make no squares.
    s->objetivos.clear();
    e->advance(1.6f);
    EXPECT_TRUE(e->find("Exito"));
    EXPECT_EQ(nullptr, e->find(BuscaLetrasScript::kCopyName));
    // The letters of a screen: the copies, then others, mixed.
    auto letters = BuscaLetrasScript::squareLetters("A", 3, {"A", "E"}, 16);
    EXPECT_EQ(16u, letters.size());
    // A is also in the list of letters to fill with, so this fails if a filler repeats the target.
    EXPECT_EQ(3, std::count(letters.begin(), letters.end(), "A"));
}

} // namespace
