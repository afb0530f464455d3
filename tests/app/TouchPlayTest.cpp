// A child's play on every screen of the registry: taps, double taps, swipes from pictures and a
// second finger resting, seeded; the app must not crash or hang, and the way back must still leave.
#include <app/App.h>
#include <app/ScenarioRunner.h>
#include <core/NotebooksController.h>
#include <menus/CardSceneTable.h>
#include <menus/ScreenNames.h>

#include <engine/Collider.h>
#include <engine/Engine.h>
#include <engine/Input.h>
#include <engine/Log.h>
#include <engine/UI.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <set>

namespace {

// Screens with no way back: the start and the level screens (whose way out quits the app).
const std::set<std::string> kNoWayBack = {"LoadingScene", "UnitSelector", "AgeSelector", "MainMenu_scene",
                                          "Empty_scene"};
const std::set<std::string> kBackHandlers = {"goBack",
                                             "atras",
                                             "atrasFicha",
                                             "atrasVisorFichas",
                                             "atrasSelectorCanciones",
                                             "atrasTrimestreSelector",
                                             "atrasEnciclopedia",
                                             "atrasSelectorCuentos",
                                             "goAtras",
                                             "clickBackButton",
                                             "goToJuegos"};
constexpr float kPlaySeconds = 3;

std::vector<std::string> screenNames() {
    std::vector<std::string> out;
    for (auto& s : screens::all())
        if (s.name != "LoadingScene") out.emplace_back(s.name);
    return out;
}

struct Play {
    explicit Play(const std::string& screen) : name(screen), rng(uint32_t(std::hash<std::string>{}(screen))) {
        eng::Log::setEcho(false);
        Options options;
        options.headless = true;
        options.script = "unused"; // a fresh copy of the demo data
        app = std::make_unique<App>(options);
        runner = std::make_unique<ScenarioRunner>(*app);
        runner->runLine("open LoadingScene");
        runner->runLine("frames 3");
        runner->runLine("set-unit 1");
        in = app->engine().system<eng::Input>();
    }

    eng::Engine& e() { return app->engine(); }

    // A card screen opens on a demo card of its type when there is one; else as it stands.
    void open() {
        if (card.empty()) {
            for (auto& nb : NotebooksController::readNotebooks())
                for (auto& c : NotebooksController::notebooksInWorkbooks(*nb))
                    if (card.empty() && CardSceneTable::sceneFor(c->type) == name)
                        card = "card " + nb->notebookID + " " + c->folderName + " " + name;
            if (card.empty()) card = "open " + name;
        }
        runner->runLine(card);
        // The level screens quit from their corner button: not a way a test can follow.
        if (auto* quit = e().find("Cerrar"); quit && kNoWayBack.count(name)) quit->setActive(false);
        e().advance(0.3f);
    }

    float uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    eng::Vec2 anywhere() {
        eng::Vec2 d = e().designSize();
        return {uniform(0, d.x), uniform(0, d.y)};
    }
    // Where a picture lies: the centre of a random active collider, else anywhere.
    eng::Vec2 onSomething() {
        const auto& cs = e().activeColliders();
        if (cs.empty()) return anywhere();
        eng::Rect b = cs[size_t(pick(int(cs.size())))]->bounds();
        eng::Vec2 c = (b.min + b.max) * 0.5f;
        eng::Vec2 d = e().designSize();
        return {std::clamp(c.x, 0.f, d.x), std::clamp(c.y, 0.f, d.y)};
    }
    void frames(int n) {
        for (int i = 0; i < n && !e().quitRequested(); ++i)
            e().frame();
    }
    void tap(eng::Vec2 at, int hold) {
        in->scriptPress(at);
        frames(hold);
        in->scriptRelease(at);
        frames(1);
    }
    void swipe(eng::Vec2 from, eng::Vec2 to, int steps) {
        in->scriptPress(from);
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            in->scriptMove(from + (to - from) * (float(i) / float(steps)));
            frames(1);
        }
        in->scriptRelease(to);
        frames(1);
    }
    void twoFingers() {
        eng::Vec2 a = onSomething(), b = anywhere(), a2 = anywhere();
        in->scriptPress(a, 0);
        in->scriptPress(b, 1);
        frames(2);
        for (int i = 1; i <= 6; ++i) {
            in->scriptMove(a + (a2 - a) * (float(i) / 6), 0);
            frames(1);
        }
        // One finger lifts first, the other rests a little longer.
        in->scriptRelease(0);
        frames(pick(5) + 1);
        in->scriptRelease(1);
        frames(1);
    }

    // A child's moment: a tap, a double tap, a swipe (fast, slow, backwards, halfway), two fingers or
    // a tap while the screen is still animating.
    void oneAction() {
        switch (pick(6)) {
        case 0:
            tap(pick(2) ? onSomething() : anywhere(), pick(8) + 1);
            break;
        case 1: {
            eng::Vec2 p = onSomething();
            tap(p, 2);
            frames(pick(6));
            tap(p, 2);
            break;
        }
        case 2: {
            eng::Vec2 from = onSomething(), to = anywhere();
            swipe(from, to, pick(20) + 2);
            break;
        }
        case 3: {
            eng::Vec2 from = onSomething(), to = anywhere();
            swipe(from, to, 8);
            swipe(to, from + (to - from) * 0.5f, 8);
            break;
        }
        case 4:
            twoFingers();
            break;
        default:
            frames(pick(30));
            break;
        }
    }

    // A back item of the screen: an active button bound to a way back.
    eng::GameObject* backButton() {
        for (auto* item : e().findComponents<eng::UIItem>())
            if (item->isActive() &&
                (kBackHandlers.count(item->onRelease) || kBackHandlers.count(item->onClick)) &&
                item->gameObject()->getComponent<eng::Collider>())
                return item->gameObject();
        return nullptr;
    }

    std::string name, card;
    std::mt19937 rng;
    std::unique_ptr<App> app;
    std::unique_ptr<ScenarioRunner> runner;
    eng::Input* in = nullptr;
};

class TouchPlay : public ::testing::TestWithParam<std::string> {};

TEST_P(TouchPlay, ChildsPlayNeitherCrashesNorHangsAndTheWayBackLeaves) {
    Play p(GetParam());
    p.open();
    if (p.e().activeSceneName() != p.name)
        GTEST_SKIP() << p.name << " has no screen of its own; it opens " << p.e().activeSceneName();
    auto wall = std::chrono::steady_clock::now();
    float until = p.e().time() + kPlaySeconds;
    int left = 0;
    while (p.e().time() < until) {
        ASSERT_FALSE(p.e().quitRequested());
        p.oneAction();
        if (p.e().activeSceneName() != p.name) {
            // The child found a way out: back in, and on with the play.
            ++left;
            p.open();
        }
        // A hang shows as frames that take no game time or never end.
        ASSERT_LT(std::chrono::steady_clock::now() - wall, std::chrono::seconds(90));
    }
    RecordProperty("left", left);
    if (kNoWayBack.count(p.name)) return;
    // The back button leaves; a first tap may only close a box over it.
    p.e().advance(1.0f);
    for (int attempt = 0; attempt < 3 && p.e().activeSceneName() == p.name; ++attempt) {
        eng::GameObject* back = p.backButton();
        ASSERT_NE(back, nullptr) << "no way back on " << p.name;
        eng::Rect b = back->getComponent<eng::Collider>()->bounds();
        p.tap((b.min + b.max) * 0.5f, 3);
        p.e().advance(1.5f);
    }
    EXPECT_NE(p.e().activeSceneName(), p.name);
}

INSTANTIATE_TEST_SUITE_P(Screens, TouchPlay, ::testing::ValuesIn(screenNames()),
                         [](const auto& info) { return info.param; });

} // namespace
