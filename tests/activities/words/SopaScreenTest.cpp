/*
 * Runs the word search scene on cards built in memory and solves it with drags across the cells.
 * The words are placed at random, so locate first finds each one in the shown grid, and the drag
 * then goes from its first cell to its last. The round holds the words and the goal, while the
 * page counts the ones found. The other tests feed sizes and counts that do not fit, and check
 * both the resulting goal and the log.
 */
#include "WordsTestUtil.h"

#include "activities/words/CeldaScript.h"
#include "activities/words/SopaScript.h"
#include "activities/words/WordsText.h"

#include "viewer/Elements.h"

#include "engine/Text.h"
#include "engine/UI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

using namespace wt;

namespace {

std::string touchable(const std::string& pic, const std::string& word, float y) {
    return element(pic, 800, y, kv("solution", es(word)));
}

// One picture for each word, 120 apart going down, and a separate number of places for solved
// pictures, so that a test can have fewer places than words. The cell at 100, 650 is the corner
// from which the grid grows.
std::string sopaPage(const std::vector<std::string>& words, int positions) {
    std::vector<std::string> t, p;
    float y = 650;
    for (size_t k = 0; k < words.size(); ++k, y -= 120)
        t.push_back(touchable("pic" + std::to_string(k + 1) + ".png", words[k], y));
    for (int k = 0; k < positions; ++k)
        p.push_back(element("pic1.png", 880, 650 - 150 * float(k)));
    return page({{"CellElements", arr({cell("cell.png", "cellon.png", 100, 650)})},
                 {"TouchableElements", arr(t)},
                 {"PositionElements", arr(p)}});
}

// The gap between cells is 4. The word count is how many of the page's words to hide, not how many
// it has.
std::string sopaCard(int columns, int rows, int words, const std::vector<std::string>& pages) {
    return cardPlist(kv("numColumnas", i(columns)) + kv("numFilas", i(rows)) + kv("increment", i(4)) +
                         kv("txtWordsToResolve", i(words)),
                     pages);
}

struct Found {
    eng::Vec2 from, to;
};

// Where a word stands in the shown grid (first and last cell), read from the cells themselves.
std::optional<Found> locate(const SopaScript& sopa, const std::string& word, int rows, int columns) {
    // Split into characters and not bytes, so that Ñ takes one cell like any other letter.
    auto letters = words::chars(word);
    int n = int(letters.size());
    // Gives an empty string outside the grid or for a cell that holds no solution letter. That
    // never equals a letter of the word, so filler letters cannot form a false match and the
    // search needs no range checks.
    auto letterAt = [&](int r, int c) {
        auto* o = sopa.cellAt(r, c);
        auto* cs = o ? o->getComponent<CeldaScript>() : nullptr;
        return cs && cs->elementCelda && cs->elementCelda->hasSolutionLetter ? cs->getCeldaLetter()
                                                                             : std::string();
    };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            for (bool vertical : {false, true}) {
                bool ok = true;
                for (int k = 0; k < n && ok; ++k)
                    ok = letterAt(vertical ? r + k : r, vertical ? c : c + k) == letters[size_t(k)];
                if (!ok) continue;
                auto* a = sopa.cellAt(r, c);
                auto* z = sopa.cellAt(vertical ? r + n - 1 : r, vertical ? c : c + n - 1);
                return Found{a->position().xy(), z->position().xy()};
            }
    return std::nullopt;
}

} // namespace

TEST(SopaScreen, GridWordsDragSelectionAndPages) {
    WordsScreen w(sopaCard(6, 6, 2, {sopaPage({"SOL", "ÑU", "MAR"}, 2), sopaPage({"SOL", "PAN"}, 2)}),
                  "Wordsearch", "SopaLetrasScene");
    auto* sopa = w.controller<SopaScript>();
    ASSERT_NE(nullptr, sopa);
    w.closeInfoBox();
    Page* page = sopa->currentPage.get();
    ASSERT_NE(nullptr, page) << testing::PrintToString(w.log.lines());
    // Six columns by six rows.
    ASSERT_EQ(36u, page->listCellsPrefabs.size());
    // Cells by grid key: (row, column) -> place from the default cell, size 60 and gap 4.
    auto* c23 = sopa->cellAt(2, 3);
    ASSERT_NE(nullptr, c23);
    auto* cs = c23->getComponent<CeldaScript>();
    EXPECT_EQ(2, cs->elementCelda->row);
    EXPECT_EQ(3, cs->elementCelda->column);
    EXPECT_FLOAT_EQ(100 + 3 * 64, c23->position().x);
    EXPECT_FLOAT_EQ(650 - 2 * 64, c23->position().y);

    ASSERT_EQ(2, sopa->round().goal());
    EXPECT_EQ(2, page->successGoals);
    // The last picture is always among the words.
    auto& hidden = sopa->round().words();
    // Two of the three words are hidden, so one is left out, but it can never be MAR, the last in
    // the list.
    EXPECT_NE(hidden.end(), std::find(hidden.begin(), hidden.end(), "MAR"));

    const std::string first = sopa->round().words()[0], second = sopa->round().words()[1];
    auto f = locate(*sopa, first, 6, 6);
    ASSERT_TRUE(f);
    // Backwards reads another word: wrong.
    if (words::length(first) > 1) {
        // Runs from the last cell to the first. The same cells are covered, yet it does not count.
        eng::drag(*w.e, f->to, f->from, 0.3f);
        EXPECT_EQ(0, page->successCounter);
    }
    eng::drag(*w.e, f->from, f->to, 0.3f);
    EXPECT_EQ(1, page->successCounter);
    EXPECT_FALSE(sopa->isSelecting());
    // Found before: nothing more.
    eng::drag(*w.e, f->from, f->to, 0.3f);
    // The count stays at 1. If a repeat counted, the page could end with a word still hidden.
    EXPECT_EQ(1, page->successCounter);

    // A press whose release never comes is dropped, and the next press works.
    auto* any = sopa->cellAt(5, 5);
    w.input().scriptPress(any->position().xy());
    w.e->frame();
    EXPECT_TRUE(sopa->isSelecting());
    // Switching the item off while it is held means the cell gets no release. The next frame has
    // to drop both the selection and the mark on the cell.
    any->getComponent<eng::UIItem>()->enabled = false;
    w.e->frame();
    EXPECT_FALSE(sopa->isSelecting());
    EXPECT_FALSE(any->getComponent<CeldaScript>()->selected);
    // The finger is lifted while the item is still off, so the input is free again but the cell
    // does not hear of it. Only then is the item switched back on.
    w.input().scriptRelease(any->position().xy());
    w.e->frame();
    any->getComponent<eng::UIItem>()->enabled = true;

    auto g = locate(*sopa, second, 6, 6);
    ASSERT_TRUE(g);
    eng::drag(*w.e, g->from, g->to, 0.3f);
    EXPECT_EQ(2, page->successCounter);
    // The page changes a moment after its last word, not in the same frame.
    w.e->advance(1.6f);
    ASSERT_NE(page, sopa->currentPage.get());
    // The next page starts with nothing found: SOL counts again there.
    EXPECT_TRUE(sopa->listWordsFound.empty());
    Page* p2 = sopa->currentPage.get();
    // The grid is new, so the words are located again. Both of this page's words are used, which
    // makes SOL appear a second time.
    for (auto& word : sopa->round().words()) {
        auto h = locate(*sopa, word, 6, 6);
        ASSERT_TRUE(h) << word;
        eng::drag(*w.e, h->from, h->to, 0.3f);
    }
    EXPECT_EQ(2, p2->successCounter);
    w.e->advance(0.1f);
    EXPECT_TRUE(GameState::Instance().gameOver);
    w.e->advance(1.6f);
    EXPECT_TRUE(sopa->successSplashShowing);
    EXPECT_TRUE(sopa->exitoSplashPrefab);
    // The backwards drag on the first page did not cost a star.
    EXPECT_EQ(3, sopa->stars);
}

TEST(SopaScreen, CountsThatWouldBreakTheGrid) {
    struct Case {
        const char* name;
        int columns, rows, words;
        std::vector<std::string> list;
        int positions;
        int goal;
        const char* logLine;
    };
    // In each case the goal is what can really be placed. No columns place nothing, a word count
    // of 0 means all three, two places cut three words to two, and the eight letters of MARIPOSA
    // do not fit in a 3 by 3 grid, which leaves SOL.
    const std::array<Case, 4> cases{{
        {"no columns", 0, 5, 2, {"SOL", "MAR"}, 2, 0, "sin filas o columnas"},
        {"numWords 0", 6, 6, 0, {"SOL", "MAR", "PAN"}, 3, 3, "se usan todos"},
        {"fewer places than words", 6, 6, 3, {"SOL", "MAR", "PAN"}, 2, 2, "posiciones"},
        {"a word longer than the grid", 3, 3, 2, {"MARIPOSA", "SOL"}, 2, 1, "NO SE HA PODIDO INTRODUCIR"},
    }};
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        WordsScreen w(sopaCard(c.columns, c.rows, c.words, {sopaPage(c.list, c.positions)}), "Wordsearch",
                      "SopaLetrasScene");
        auto* sopa = w.controller<SopaScript>();
        ASSERT_NE(nullptr, sopa);
        ASSERT_NE(nullptr, sopa->currentPage);
        EXPECT_EQ(c.goal, sopa->currentPage->successGoals);
        // The page and the round must agree on the goal, since a page that expects a word the grid
        // lacks could not be finished.
        EXPECT_EQ(c.goal, sopa->round().goal());
        EXPECT_TRUE(w.log.contains(c.logLine));
    }
}

TEST(SopaScreen, GridSizesOutOfRangeAreFormatErrorsOfTheirKey) {
    struct Case {
        const char* key;
        const char* value;
    };
    // The values are text because the last digits matter: 4294967302 is 2 to the power 32 plus 6,
    // which an int cannot hold.
    const std::array<Case, 5> cases{{
        {"numFilas", "51"},
        {"numFilas", "46341"},
        {"numColumnas", "4294967302"}, // would wrap to 6
        {"numColumnas", "-1"},
        {"txtWordsToResolve", "100000"},
    }};
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.value);
        std::string keys = kv("numColumnas", i(6)) + kv("numFilas", i(6)) + kv("txtWordsToResolve", i(2));
        std::string bad = kv(c.key, std::string("<integer>") + c.value + "</integer>");
        // The key now stands twice in the card, with the bad value first, and it is the bad one
        // that the log has to name.
        WordsScreen w(cardPlist(bad + keys, {sopaPage({"SOL", "MAR"}, 2)}), "Wordsearch", "SopaLetrasScene");
        auto* sopa = w.controller<SopaScript>();
        ASSERT_NE(nullptr, sopa);
        // A bad size stops the card before any page is made, instead of being cut to a size that
        // fits.
        EXPECT_EQ(nullptr, sopa->currentPage);
        EXPECT_TRUE(
            w.log.contains("No se ha podido cargar la ficha " + (w.cardDir / "C00009F01.plist").string()));
        EXPECT_TRUE(w.log.contains(std::string(": ") + c.key + ": " + c.value + " is outside"));
    }
}

TEST(SopaScreen, WithoutItsPicturesTheGridKeepsTheCellTemplateSize) {
    WordsScreen w(sopaCard(4, 4, 1, {sopaPage({"SOL"}, 1)}), "Wordsearch", "SopaLetrasScene", false);
    // The atlas is removed before the scene is opened, so the card loads without its pictures.
    fs::remove(w.content / "Resources" / WordsScreen::kNotebook / WordsScreen::kCard / "atlas.png");
    w.openScene("SopaLetrasScene");
    auto* sopa = w.controller<SopaScript>();
    ASSERT_NE(nullptr, sopa);
    ASSERT_NE(nullptr, sopa->cellAt(1, 1));
    eng::Vec3 a = sopa->cellAt(0, 0)->position(), b = sopa->cellAt(1, 1)->position();
    EXPECT_GT(b.x - a.x, 30); // cells side by side, not on one point
    EXPECT_GT(a.y - b.y, 30);
    // Sixteen cells use the missing picture, but it is reported only once, with its card and page.
    EXPECT_EQ(1, w.log.count("FALTA IMAGEN -> : \"cell.png\" (" + (w.cardDir / "C00009F01.plist").string() +
                             ", pagina 1)"));
}
