/*
 * Checks the square generator on its own, then plays the sudoku scene through its script. The
 * Board helper opens the scene, waits for the first round and turns a drag into the three touch
 * phases the script expects. The results are read from the blank cells, the two sounds and the
 * count of filled blanks.
 */
#include "GamesTestSupport.h"

#include <games/SudokusScript.h>

#include <engine/Audio.h>
#include <engine/Sprite.h>

#include <set>

namespace {

// With the first row fixed as a, b, c, only two 3 x 3 Latin squares exist, so two differing
// layouts cover them both.
TEST(Sudokus, BothLayoutsAreLatinSquares) {
    for (int layout : {1, 2}) {
        SCOPED_TRACE(layout);
        auto sq = SudokusScript::square("a", "b", "c", layout);
        EXPECT_EQ("a", sq[0]);
        EXPECT_EQ("b", sq[1]);
        EXPECT_EQ("c", sq[2]);
        for (int k = 0; k < 3; ++k) {
            std::set<std::string> row, col;
            for (int j = 0; j < 3; ++j) {
                row.insert(sq[size_t(k * 3 + j)]);
                col.insert(sq[size_t(j * 3 + k)]);
            }
            EXPECT_EQ(3u, row.size());
            EXPECT_EQ(3u, col.size());
        }
    }
    EXPECT_NE(SudokusScript::square("a", "b", "c", 1), SudokusScript::square("a", "b", "c", 2));
}

// The engine owns the script, so s is valid only as long as e lives. The constructor returns once
// the first round has its blanks.
struct Board {
    std::unique_ptr<eng::Engine> e = gamestest::makeEngine();
    SudokusScript* s = nullptr;
    Board() {
        e->openSceneNow("SudokusScene");
        s = gamestest::component<SudokusScript>(*e);
        e->advance(3.3f);
    }
    int blanks() const {
        int n = 0;
        for (auto& v : s->ventanas)
            n += SudokusScript::blank(v.get());
        return n;
    }
    eng::GameObject* firstBlank() const {
        for (auto& v : s->ventanas)
            if (SudokusScript::blank(v.get())) return v.get();
        return nullptr;
    }
    // Gives null when no piece shows the shape, and drop() uses the piece unchecked, so callers
    // must ask for a shape that is on offer.
    eng::GameObject* pieceShowing(const std::string& shape) const {
        for (auto* p : {s->img1.get(), s->img2.get(), s->img3.get()})
            if (JuegoBaseScript::spriteNameOf(p) == shape) return p;
        return nullptr;
    }
    // A whole drag from a piece to a point, as the poll hands it over.
    void drop(eng::GameObject* piece, eng::Vec3 at) {
        s->HandleTouch(0, piece->position(), 0);
        s->HandleTouch(0, at, 1);
        s->HandleTouch(0, at, 3);
    }
};

TEST(Sudokus, RoundsHaveThreeThenFiveBlanks) {
    Board b;
    EXPECT_EQ(3, b.blanks());
    EXPECT_EQ(3, b.s->objetivos);
    b.s->index = 4;
    b.s->startStep(b.s->showNewTarget());
    b.e->advance(3.3f);
    EXPECT_EQ(5, b.blanks());
    EXPECT_EQ(5, b.s->objetivos);
    // The bar shows finished rounds out of six: at round 4 three are done, so it is half full.
    EXPECT_EQ(3.f / 6.f, b.s->barrita->clipRect.max.x);
}

TEST(Sudokus, DropsFillOnlyTheirOwnBlankOnce) {
    Board b;
    auto* cell = b.firstBlank();
    ASSERT_TRUE(cell);
    // A blank cell already carries the sprite of its answer, so its name tells which piece fits.
    std::string shape = JuegoBaseScript::spriteNameOf(cell);
    std::string other = shape == "rombo" ? "ovalo" : "rombo";
    auto* mal = b.s->mal.get();
    auto* bien = b.s->bien.get();

    b.drop(b.pieceShowing(other), cell->position());
    EXPECT_TRUE(SudokusScript::blank(cell));
    EXPECT_TRUE(mal->isPlaying());
    // Lets the sound end, so that the next isPlaying() check can only be met by the next drop.
    b.e->advance(1);

    b.drop(b.pieceShowing(shape), {680, 380, 0}); // between the board and the pieces
    EXPECT_TRUE(mal->isPlaying());
    EXPECT_EQ(0, b.s->tocados);
    b.e->advance(1);

    b.drop(b.pieceShowing(shape), cell->position());
    EXPECT_FALSE(SudokusScript::blank(cell));
    EXPECT_TRUE(bien->isPlaying());
    EXPECT_EQ(1, b.s->tocados);
    b.e->advance(1);

    b.drop(b.pieceShowing(shape), cell->position());
    EXPECT_TRUE(mal->isPlaying());
    EXPECT_EQ(1, b.s->tocados);
    EXPECT_FALSE(b.s->objTocado->activeSelf());

    // A touch that began on no piece shows no copy and plays nothing when it ends.
    b.e->advance(1);
    b.s->HandleTouch(0, {700, 100, 0}, 0);
    b.s->HandleTouch(0, cell->position(), 3);
    EXPECT_FALSE(mal->isPlaying());
    EXPECT_FALSE(bien->isPlaying());
}

} // namespace
