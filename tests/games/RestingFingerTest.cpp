// A hand resting on the screen never blocks play: the games that poll touches played through the input,
// with a finger left down on an empty spot since before the first round.
#include "GamesTestSupport.h"

#include <games/GameSprites.h>
#include <games/OrdenarScripts.h>
#include <games/PatronesRules.h>
#include <games/PatronesScripts.h>
#include <games/SudokusScript.h>

#include <engine/Input.h>

#include <functional>

namespace {

using gamesprites::name;
constexpr int kResting = 9;
const eng::Vec2 kEmptySpot{1010, 12};

struct Drag {
    eng::Vec2 from, to;
};

void drag(eng::Engine& e, Drag d, int finger = 0) {
    auto* in = e.system<eng::Input>();
    in->scriptPress(d.from, finger);
    e.frame();
    in->scriptMove((d.from + d.to) * 0.5f, finger);
    e.frame();
    in->scriptMove(d.to, finger);
    e.frame();
    in->scriptRelease(d.to, finger);
    e.frame();
}

template <class T> std::function<JuegoBaseScript*(eng::Engine&)> finder() {
    return [](eng::Engine& e) -> JuegoBaseScript* { return gamestest::component<T>(e); };
}

// Past the first round's set-up, which starts with the screen's first frame.
void settle(eng::Engine& e, float wait) {
    e.frame();
    e.advance(wait + 0.5f);
}

struct Game {
    const char* label;
    const char* scene;
    int rounds;
    float wait;
    std::function<JuegoBaseScript*(eng::Engine&)> find;
    // Plays the round on screen with the mouse: drags, and taps as drags to the same point.
    std::function<void(eng::Engine&, JuegoBaseScript&)> play;
};

std::vector<Drag> sudokus(JuegoBaseScript& g) {
    auto& s = static_cast<SudokusScript&>(g);
    std::vector<Drag> out;
    for (auto& cell : s.ventanas)
        if (SudokusScript::blank(cell.get()))
            for (auto* piece : {s.img1.get(), s.img2.get(), s.img3.get()})
                if (name(piece) == name(cell.get()))
                    out.push_back({piece->position().xy(), cell->position().xy()});
    return out;
}

std::vector<Drag> ordenar3(JuegoBaseScript& g) {
    auto& o = static_cast<Ordenar3Script&>(g);
    std::vector<Drag> out;
    for (auto& w : o.ventanas)
        for (auto& c : o.arrastrables)
            if (c->activeSelf() && name(c.get()) == name(w.get()))
                out.push_back({c->position().xy(), w->position().xy()});
    return out;
}

template <auto Drags> void dragAll(eng::Engine& e, JuegoBaseScript& g) {
    for (Drag d : Drags(g))
        drag(e, d);
}

int boardNumber(const PatronBoard* b) {
    if (dynamic_cast<const Patron1Script*>(b)) return 1;
    if (dynamic_cast<const Patron2Script*>(b)) return 2;
    if (dynamic_cast<const Patron3Script*>(b)) return 3;
    if (dynamic_cast<const Patron4Script*>(b)) return 4;
    return 5;
}

PatronBoard* shownBoard(PatronesScript& p) {
    for (auto& page : p.paginas)
        if (page->activeSelf()) return page->getComponent<PatronBoard>();
    return nullptr;
}

// The palette colour is set as its button sets it; the board's groups are tapped.
void patrones(eng::Engine& e, JuegoBaseScript& g) {
    auto& p = static_cast<PatronesScript&>(g);
    PatronBoard* board = shownBoard(p);
    if (!board) return;
    std::array<eng::Color, 3> want = {board->color1, board->color2, board->color3};
    for (auto& j : patrones::judgedGroups(boardNumber(board))) {
        p.colorSelected = want[size_t(j.colour)];
        for (auto& a : board->groups[size_t(j.group)])
            drag(e, {a->position().xy(), a->position().xy()});
    }
}

const Game kGames[] = {
    {"sudokus", "SudokusScene", SudokusScript::kRounds, 3.25f, finder<SudokusScript>(), dragAll<sudokus>},
    {"ordenar3", "Ordenar3Scene", Ordenar3Script::kRounds, 3.25f, finder<Ordenar3Script>(),
     dragAll<ordenar3>},
    {"patrones", "PatronesScene", 5, 2.25f, finder<PatronesScript>(), patrones},
};

void PrintTo(const Game& g, std::ostream* os) {
    *os << g.label;
}

class RestingFinger : public ::testing::TestWithParam<Game> {};

TEST_P(RestingFinger, TheOtherFingerPlaysEveryRound) {
    const Game& c = GetParam();
    GameState::Instance().activeUserUnit = 1;
    auto e = gamestest::makeEngine();
    e->openSceneNow(c.scene);
    auto* g = c.find(*e);
    ASSERT_TRUE(g);
    auto* in = e->system<eng::Input>();
    settle(*e, c.wait);
    in->scriptPress(kEmptySpot, kResting);
    e->frame();
    ASSERT_FALSE(g->carrying());
    for (int r = 1; r <= c.rounds; ++r) {
        SCOPED_TRACE("round " + std::to_string(r));
        c.play(*e, *g);
        ASSERT_EQ(r + 1, g->index);
        e->advance(c.wait + 0.6f);
    }
    e->advance(1.f);
    EXPECT_TRUE(g->existo && g->existo->activeSelf());
    in->scriptRelease(kResting);
    e->frame();
}

INSTANTIATE_TEST_SUITE_P(Games, RestingFinger, ::testing::ValuesIn(kGames),
                         [](const ::testing::TestParamInfo<Game>& i) { return std::string(i.param.label); });

// A finger carrying a piece keeps it when another lands, lifts or moves; a finger that holds nothing is
// let go without its tap.
TEST(RestingFinger, APieceCarriedIsNotTakenAndATapLetGoIsNotJudged) {
    GameState::Instance().activeUserUnit = 1;
    auto e = gamestest::makeEngine();
    e->openSceneNow("SudokusScene");
    auto* s = gamestest::component<SudokusScript>(*e);
    ASSERT_TRUE(s);
    settle(*e, 3.25f);
    auto* in = e->system<eng::Input>();
    auto drops = sudokus(*s);
    ASSERT_GE(drops.size(), 2u);

    // Finger 1 carries a piece; finger 2 lands on another piece, moves and lifts over a cell.
    in->scriptPress(drops[0].from, 1);
    e->frame();
    ASSERT_TRUE(s->carrying());
    drag(*e, {drops[1].from, drops[0].to}, 2);
    EXPECT_TRUE(s->carrying());
    EXPECT_EQ(0, s->tocados);
    in->scriptMove(drops[0].to, 1);
    e->frame();
    in->scriptRelease(drops[0].to, 1);
    e->frame();
    EXPECT_FALSE(s->carrying());
    EXPECT_EQ(1, s->tocados);

    // A finger resting on a piece's cell, then another's drop: when the first lifts it drops nothing.
    in->scriptPress(drops[1].to, 1);
    e->frame();
    drag(*e, drops[1], 2);
    EXPECT_EQ(2, s->tocados);
    in->scriptRelease(drops[1].to, 1);
    e->frame();
    EXPECT_EQ(2, s->tocados);
}

TEST(RestingFinger, ALetGoTapColoursNothing) {
    GameState::Instance().activeUserUnit = 1;
    auto e = gamestest::makeEngine();
    e->openSceneNow("PatronesScene");
    auto* p = gamestest::component<PatronesScript>(*e);
    ASSERT_TRUE(p);
    settle(*e, 2.25f);
    PatronBoard* board = shownBoard(*p);
    ASSERT_TRUE(board);
    auto judged = patrones::judgedGroups(boardNumber(board));
    ASSERT_GE(judged.size(), 2u);
    auto* rest = board->groups[size_t(judged[0].group)].front().get();
    auto* tap = board->groups[size_t(judged[1].group)].front().get();
    eng::Color before = gamesprites::color(rest);
    p->colorSelected = {0.1f, 0.2f, 0.3f, 1};
    auto* in = e->system<eng::Input>();
    in->scriptPress(rest->position().xy(), 1);
    e->frame();
    drag(*e, {tap->position().xy(), tap->position().xy()}, 2);
    EXPECT_TRUE(gamesprites::color(tap) == p->colorSelected);
    in->scriptRelease(rest->position().xy(), 1);
    e->frame();
    EXPECT_TRUE(gamesprites::color(rest) == before) << "the resting finger was let go, not tapped";
}

} // namespace
