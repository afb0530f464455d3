// Every game played as a child plays it: a tap before the first round, every right answer given three
// times quickly, and the won round's answer given again all through the wait before the next round.
// Each round shown moves the progress one step, and the game ends after exactly its rounds.
#include "GamesTestSupport.h"

#include <games/BuscaLetrasScript.h>
#include <games/DireccionRules.h>
#include <games/DireccionalidadScript.h>
#include <games/EquivalenciasScript.h>
#include <games/FigurasScript.h>
#include <games/GameSprites.h>
#include <games/GameText.h>
#include <games/IgualesScripts.h>
#include <games/MaquinaRules.h>
#include <games/MaquinaScript.h>
#include <games/MonstruosScript.h>
#include <games/OrdenarScripts.h>
#include <games/PatronesRules.h>
#include <games/PatronesScripts.h>
#include <games/PosicionesScript.h>
#include <games/SudokusScript.h>
#include <games/SumasScript.h>
#include <games/VentanasScript.h>

#include <engine/Sprite.h>
#include <engine/Text.h>

#include <functional>

namespace {

using gamesprites::name;
using Act = std::function<void()>;

// One row of the table that drives the test. answer is called while a round is on screen and
// returns an input that can be repeated after that round is won. Some of these inputs keep the
// objects chosen when they were built, others read the screen again on each run; both kinds must
// win nothing more during the wait.
struct Game {
    const char* label;
    const char* scene;
    int rounds;
    float wait; // of the round step
    std::function<JuegoBaseScript*(eng::Engine&)> find;
    // Rounds won so far. The games count differently, so each row converts its own counters to a
    // number that starts at 0 and ends at rounds.
    std::function<int(JuegoBaseScript&)> won;
    // The right answer to the round on screen, as inputs that can be given again.
    std::function<Act(eng::Engine&, JuegoBaseScript&)> answer;
};

// Hides the component type behind one function type, so that a single table can hold all the
// games.
template <class T> std::function<JuegoBaseScript*(eng::Engine&)> finder() {
    return [](eng::Engine& e) -> JuegoBaseScript* { return gamestest::component<T>(e); };
}
// The cast is unchecked: g must really be a T. Each table row therefore pairs a finder with
// functions written for the same class or a base of it.
template <class T> T& as(JuegoBaseScript& g) {
    return static_cast<T&>(g);
}
// For games whose index is already 1 while nothing has been won.
int indexFrom1(JuegoBaseScript& g) {
    return g.index - 1;
}

// A drag of the copy from a picture onto a point: the pick (taken as given when the strip does not
// show the picture), a move and the release.
void dropCopy(JuegoBaseScript& g, eng::GameObject* picture, eng::Vec3 at) {
    // The last argument is the phase of the touch: 0 lands, 1 moves, 3 lifts.
    g.HandleTouch(0, picture->position(), 0);
    if (!g.dragShown()) g.dragBegin(picture);
    g.HandleTouch(0, at, 1);
    g.HandleTouch(0, at, 3);
}

Act sumas(eng::Engine&, JuegoBaseScript& g) {
    auto& s = as<SumasScript>(g);
    int target = s.modelo ? JuegoBaseScript::toInt(s.modelo->text()) : 0;
    eng::GameObject *a = s.sitios[0].get(), *b = s.sitios[1].get();
    // Tries each pair of places, a place with itself included, and keeps the last whose numbers
    // add up to the target. If none does, the first two places stay, so there is still something
    // to tap.
    for (auto& x : s.sitios)
        for (auto& y : s.sitios)
            if (JuegoBaseScript::toInt(name(x.get())) + JuegoBaseScript::toInt(name(y.get())) == target) {
                a = x.get();
                b = y.get();
            }
    return [&s = s, a, b] {
        s.tocado(a);
        s.tocado(b);
    };
}

Act sudokus(eng::Engine&, JuegoBaseScript& g) {
    auto& s = as<SudokusScript>(g);
    std::vector<std::pair<eng::GameObject*, eng::GameObject*>> drops; // piece, blank cell
    for (auto& cell : s.ventanas)
        if (SudokusScript::blank(cell.get()))
            for (auto* piece : {s.img1.get(), s.img2.get(), s.img3.get()})
                if (name(piece) == name(cell.get())) drops.push_back({piece, cell.get()});
    // The pairs were chosen while the cells were blank, so a repeat drops the same pieces on the
    // same cells even after they are filled.
    return [&s = s, drops] {
        for (auto [piece, cell] : drops) {
            s.HandleTouch(0, piece->position(), 0);
            s.HandleTouch(0, cell->position(), 1);
            s.HandleTouch(0, cell->position(), 3);
        }
    };
}

Act equivalencias(eng::Engine&, JuegoBaseScript& g) {
    auto& s = as<EquivalenciasScript>(g);
    return [&s = s] {
        // The page also tells which picture is the model: on page 2 it is img2, and img1 and img3
        // are pressed until their values match it. The clamp keeps the index valid when page lies
        // outside 1 to 3.
        int page = std::clamp(s.page, 1, 3);
        eng::Sprite* imgs[3] = {s.img1.get(), s.img2.get(), s.img3.get()};
        auto press = [&s](int k) {
            if (k == 0) s.masImg1();
            if (k == 1) s.masImg2();
            if (k == 2) s.masImg3();
        };
        int model = EquivalenciasScript::valueOf(imgs[page - 1]);
        // Skips the model and stops after four presses, so a value that never matches cannot hang
        // the test.
        for (int k = 0; k < 3; ++k)
            for (int n = 0; k != page - 1 && n < 4 && EquivalenciasScript::valueOf(imgs[k]) != model; ++n)
                press(k);
        // Three more presses bring a picture round to the same value.
        for (int n = 0; n < 3; ++n)
            press(page == 1 ? 1 : 0);
    };
}

Act figuras(eng::Engine&, JuegoBaseScript& g) {
    auto& f = as<FigurasScript>(g);
    return [&f = f] {
        eng::GameObject* models[] = {f.patrin1.get(), f.patrin2.get(), f.patrin3.get(), f.patrin4.get()};
        eng::GameObject* buttons[] = {f.botones1.get(), f.botones2.get(), f.botones3.get(), f.botones4.get()};
        auto press = [&f](int i) {
            if (i == 0) f.tocado1();
            if (i == 1) f.tocado2();
            if (i == 2) f.tocado3();
            if (i == 3) f.tocado4();
        };
        // Each button is pressed until its shape has the model's name, seven times at most.
        for (int i = 0; i < 4; ++i)
            for (int n = 0; n < 7 && name(buttons[i]) != name(models[i]); ++n)
                press(i);
        // A whole turn of the shapes brings a button back to the model's.
        for (size_t n = 0; n < std::max<size_t>(f.figurasUsadas.size(), 1); ++n)
            press(0);
    };
}

Act buscaLetras(eng::Engine& e, JuegoBaseScript& g) {
    auto& s = as<BuscaLetrasScript>(g);
    std::vector<eng::Ref<LetraBusquedaControScript>> right;
    for (auto* q : e.findComponents<LetraBusquedaControScript>())
        if (q->gameObject()->name() == BuscaLetrasScript::kCopyName && s.objetivo &&
            q->letra->text() == s.objetivo->text())
            right.push_back(q);
    // The squares are kept as Ref and tested before each tap, because the input is repeated while
    // the game moves on to its next screen.
    return [right] {
        for (auto& q : right)
            if (q) q->checkLetra();
    };
}

Act maquina(eng::Engine&, JuegoBaseScript& g) {
    auto& m = as<MaquinaScript>(g);
    eng::Ref<eng::TextMesh> numbers[3] = {m.patron1, m.patron2, m.patron3};
    std::vector<eng::Ref<eng::GameObject>>* rows[3] = {&m.sitios1, &m.sitios2, &m.sitios3};
    for (int r = 0; r < 3; ++r) {
        int n = JuegoBaseScript::toInt(numbers[r]->text());
        for (int k = 0; k < int(rows[r]->size()); ++k) {
            auto* pin = (*rows[r])[size_t(k)].get();
            // Any colour but that of an unlit pin counts as lit. Only pins in the wrong state are
            // tapped: for the number 2, pins 0 and 1 are tapped if off and the others if lit.
            bool lit = !(gamesprites::color(pin) == maquina::colorOf(maquina::Pin::Off));
            if (lit != (k < n)) m.tocadoPincho(pin);
        }
    }
    // The pins were set once, when the answer was built; a repeat only starts the check again.
    return [&m = m] { m.startStep(m.check()); };
}

Act monstruos(eng::Engine&, JuegoBaseScript& g) {
    auto& m = as<MonstruosScript>(g);
    return [&m = m] {
        // The map is read on each run, so a repeat touches the cells of whatever solution is
        // current.
        for (int k = 0; k < 9; ++k)
            if (m.mapaSolucion[size_t(k)] == "true") m.startStep(m.touch(k));
    };
}

// Serves both games built on PicturePlacesGame. The places are chosen here, so a repeat taps the
// same ones even if the marks have changed since.
Act picturePlaces(eng::Engine&, JuegoBaseScript& g) {
    auto& s = as<PicturePlacesGame>(g);
    std::vector<eng::Ref<eng::GameObject>> right;
    for (auto& p : s.sitios)
        if (auto* h = p->getComponent<HelpElementoBase>(); h && h->isCorrect) right.push_back(p);
    // Before any round no place is marked: the child taps the first one.
    if (right.empty()) right.push_back(s.sitios[0]);
    return [&s = s, right] {
        for (auto& p : right)
            s.checkTouch(p.get());
    };
}

Act ventanas(eng::Engine&, JuegoBaseScript& g) {
    auto& v = as<VentanasScript>(g);
    // solucion counts from 1 and the list from 0: solution 4 is entry 3. The clamp turns an unset
    // 0 into the first blind.
    auto* blind = v.persioanas[size_t(std::clamp(v.solucion, 1, 6) - 1)].get();
    return [&v = v, blind] { v.checkVentana(blind); };
}

Act pajaros(eng::Engine&, JuegoBaseScript& g) {
    auto& d = as<DireccionalidadScript>(g);
    return [&d = d] {
        eng::GameObject* first = nullptr;
        for (size_t k = 0; k < d.ventanas.size(); ++k) {
            auto* bird = d.ventanas[k].get();
            if (!bird->activeSelf()) continue;
            if (!first) first = bird;
            // Eight taps are a whole turn, so eight tries reach each direction a bird can face.
            // birdAngle takes the index in ventanas, hidden birds included.
            for (int n = 0; n < 8 && !direccion::faces(d.arrowAngle(), d.birdAngle(k)); ++n)
                d.pajaroTocado(bird);
        }
        // Eight more taps bring a bird round to where it was.
        for (int n = 0; first && n < 8; ++n)
            d.pajaroTocado(first);
    };
}

Act posiciones(eng::Engine&, JuegoBaseScript& g) {
    auto& p = as<PosicionesScript>(g);
    // Only the first picture is paged, at most six times, until the heads of the two names agree;
    // corregir then asks for the judgement, which changing the picture does not replace.
    return [&p = p] {
        for (int n = 0; n < 6 && gametext::head(name(p.img1.get())) != gametext::head(name(p.img2.get()));
             ++n)
            p.masImg1();
        p.corregir();
    };
}

Act ordenar(eng::Engine&, JuegoBaseScript& g) {
    auto& o = as<OrdenarScript>(g);
    // Null in the game with one solution, which then gets a single drop.
    auto* two = dynamic_cast<Ordenar2Script*>(&o);
    auto pictureOf = [&o](const std::string& n) -> eng::GameObject* {
        for (auto& a : o.animalicos)
            if (name(a.get()) == n) return a.get();
        // With no picture of that name the first one is used, so the drag has something to pick
        // up.
        return o.animalicos[0].get();
    };
    auto* first = pictureOf(o.solucion);
    auto* second = two ? pictureOf(two->solucion2) : nullptr;
    return [&o = o, two, first, second] {
        dropCopy(o, first, o.imgSol->position());
        if (two) dropCopy(o, second, two->imgSol2->position());
    };
}

Act ordenar3(eng::Engine&, JuegoBaseScript& g) {
    auto& o = as<Ordenar3Script>(g);
    std::vector<std::pair<eng::GameObject*, eng::GameObject*>> drops; // card, window
    for (auto& w : o.ventanas)
        for (auto& c : o.arrastrables)
            if (name(c.get()) == name(w.get())) drops.push_back({c.get(), w.get()});
    return [&o = o, drops] {
        for (auto [card, window] : drops) {
            // A card that is no longer active is passed over, so a repeat drags only the cards
            // still on screen.
            if (!card->activeSelf()) continue;
            o.HandleTouch(0, card->position(), 0);
            o.HandleTouch(0, window->position(), 1);
            o.HandleTouch(0, window->position(), 3);
        }
    };
}

// A type other than the first four counts as board 5. So does a null pointer, which fails each
// cast, so the caller has to test for null itself.
int boardNumber(const PatronBoard* b) {
    if (dynamic_cast<const Patron1Script*>(b)) return 1;
    if (dynamic_cast<const Patron2Script*>(b)) return 2;
    if (dynamic_cast<const Patron3Script*>(b)) return 3;
    if (dynamic_cast<const Patron4Script*>(b)) return 4;
    return 5;
}

Act patrones(eng::Engine&, JuegoBaseScript& g) {
    auto& p = as<PatronesScript>(g);
    // Stays null when no page is active, and the input then does nothing.
    PatronBoard* board = nullptr;
    for (auto& page : p.paginas)
        if (page->activeSelf()) board = page->getComponent<PatronBoard>();
    return [&p = p, board] {
        if (!board) return;
        std::array<eng::Color, 3> want = {board->color1, board->color2, board->color3};
        // Must keep the order of patrones::palette(): the same k finds the wanted colour there and
        // picks the method to call here.
        std::array<void (PatronesScript::*)(), 4> pick = {&PatronesScript::verde, &PatronesScript::amarillo,
                                                          &PatronesScript::azul, &PatronesScript::rojo};
        for (auto& j : patrones::judgedGroups(boardNumber(board))) {
            for (size_t k = 0; k < 4; ++k)
                if (patrones::palette()[k].color == want[size_t(j.colour)]) (p.*pick[k])();
            // The release alone, phase 3, is enough to colour an area; no landing or move is sent.
            for (auto& a : board->groups[size_t(j.group)])
                board->HandleTouch(0, a->position(), 3);
        }
    };
}

const Game kGames[] = {
    {"sumas", "SumasScene", 6, 2.25f, finder<SumasScript>(), [](JuegoBaseScript& g) { return g.index; },
     sumas},
    {"sudokus", "SudokusScene", 6, 3.25f, finder<SudokusScript>(), indexFrom1, sudokus},
    {"equivalencias", "EquivalenciaScene", 3, 2.25f, finder<EquivalenciasScript>(),
     [](JuegoBaseScript& g) { return as<EquivalenciasScript>(g).page - 1; }, equivalencias},
    {"figuras", "FigurasScene", 4, 1.25f, finder<FigurasScript>(),
     [](JuegoBaseScript& g) { return int(as<FigurasScript>(g).page) - 1; }, figuras},
    {"buscaletras", "BuscaLetrasScene", 5, 1.5f, finder<BuscaLetrasScript>(),
     [](JuegoBaseScript& g) {
         auto& s = as<BuscaLetrasScript>(g);
         // A screen with targets left is shown but not yet won. On the first screen pantallas is
         // 4: 5 - 4 - 1 = 0 while squares are missing, and 5 - 4 - 0 = 1 once the last is found.
         return 5 - s.pantallas - (s.numeroObjetivos > 0 ? 1 : 0);
     },
     buscaLetras},
    {"maquina", "MaquinaScene", 6, 2.25f, finder<MaquinaScript>(), indexFrom1, maquina},
    {"monstruos", "MonstruosScene", 6, 3.25f, finder<MonstruosScript>(), indexFrom1, monstruos},
    {"iguales", "SenyalaIgualesScene", 6, 2.25f, finder<RecursosIgualesScript>(), indexFrom1, picturePlaces},
    {"diferente", "DiferenteScene", 6, 2.25f, finder<DiferenteScript>(), indexFrom1, picturePlaces},
    {"ventanas", "VentanasScene", 6, 3.25f, finder<VentanasScript>(), indexFrom1, ventanas},
    {"pajaros", "PajarosScene", 6, 3.25f, finder<DireccionalidadScript>(), indexFrom1, pajaros},
    {"posiciones", "PosicionesScene", 6, 2.25f, finder<PosicionesScript>(), indexFrom1, posiciones},
    {"ordenar", "OrdenarScene", 6, 2.25f, finder<OrdenarScript>(), indexFrom1, ordenar},
    {"ordenar2", "Ordenar2Scene", 6, 2.25f, finder<Ordenar2Script>(), indexFrom1, ordenar},
    {"ordenar3", "Ordenar3Scene", 6, 3.25f, finder<Ordenar3Script>(), indexFrom1, ordenar3},
    {"patrones", "PatronesScene", 5, 2.25f, finder<PatronesScript>(), indexFrom1, patrones},
};

// GoogleTest finds this by its name and the namespace of Game, and prints the label instead of the
// raw bytes of the struct.
void PrintTo(const Game& g, std::ostream* os) {
    *os << g.label;
}

class Rounds : public ::testing::TestWithParam<Game> {};

TEST_P(Rounds, EachRoundIsWonOnceAndTheGameEndsAfterItsRounds) {
    const Game& c = GetParam();
    // GameState is shared by the whole process, so the unit is set before the scene opens and does
    // not depend on an earlier test.
    GameState::Instance().activeUserUnit = 1;
    auto e = gamestest::makeEngine();
    e->openSceneNow(c.scene);
    JuegoBaseScript* g = c.find(*e);
    ASSERT_TRUE(g);
    auto splash = [&] { return g->existo && g->existo->activeSelf(); };
    // The progress shown is the right edge of the bar's clip rectangle, from 0 to 1.
    auto bar = [&] { return g->barrita->clipRect.max.x; };

    // Before the first round is set up: whatever the screen shows wins nothing.
    e->frame();
    // Built before any round exists, so the answer functions must cope with missing solutions;
    // that is what their clamps and fallbacks are for.
    Act early = c.answer(*e, *g);
    for (int k = 0; k < 3; ++k) {
        early();
        e->advance(0.3f);
    }
    EXPECT_EQ(0, c.won(*g));
    // Added to the 0.9 s spent on the early taps, this goes past the round step's wait, so round 1
    // is on screen when the loop starts.
    e->advance(c.wait);

    for (int r = 1; r <= c.rounds; ++r) {
        SCOPED_TRACE("round " + std::to_string(r));
        ASSERT_FALSE(splash());
        // The bar counts the rounds before this one: round 3 of 6 shows 2/6.
        EXPECT_FLOAT_EQ(float(r - 1) / float(c.rounds), bar());
        // Built anew for each round, once its pictures are up; an input from the round before
        // would aim at the old solution.
        Act act = c.answer(*e, *g);
        for (int k = 0; k < 3; ++k) {
            act();
            e->frame();
        }
        // The answer is given again while it is judged, then all through the wait.
        for (float t = 0; c.won(*g) < r && t < 12.f; t += 0.25f) {
            // Games that judge at once skip this loop. For the others it ends when the win is
            // counted, and the limit of 12 s turns a game that never judges into a failed
            // assertion.
            e->advance(0.25f);
            act();
        }
        ASSERT_EQ(r, c.won(*g));
        for (float t = 0; t < c.wait - 0.6f; t += 0.25f) {
            // Repeats stop before the next round appears, or they could answer it. With a wait of
            // 2.25 s there are seven, ending at 1.75 s; the 0.6 s after the loop then reach 2.35
            // s, just past the wait.
            act();
            e->advance(0.25f);
        }
        EXPECT_EQ(r, c.won(*g)) << "a round won during the wait";
        e->advance(0.6f);
    }
    e->advance(1.f);
    EXPECT_TRUE(splash());
    EXPECT_FLOAT_EQ(1.f, bar());
    EXPECT_EQ(c.rounds, c.won(*g));
}

// The label becomes part of the test's name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Games, Rounds, ::testing::ValuesIn(kGames),
                         [](const ::testing::TestParamInfo<Game>& i) { return std::string(i.param.label); });

} // namespace
