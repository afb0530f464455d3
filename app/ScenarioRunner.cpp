#include "ScenarioRunner.h"

#include "App.h"

#include <core/GameState.h>
#include <core/NotebooksController.h>
#include <engine/Collider.h>
#include <engine/Files.h>
#include <engine/Setup.h>
#include <engine/Sprite.h>
#include <engine/Text.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <sstream>

namespace {

std::optional<float> number(const std::string& s) {
    float v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

std::string trim(std::string s) {
    auto b = s.find_first_not_of(" \t\r");
    auto e = s.find_last_not_of(" \t\r");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// Where a tap on the object lands: the middle of its collider, else its position.
eng::Vec2 centreOf(eng::GameObject* o) {
    if (auto* c = o->getComponent<eng::Collider>()) return c->bounds().center();
    return o->position().xy();
}

// GameState fields a scenario can check, as text.
std::optional<std::string> stateField(const std::string& field) {
    auto& g = GameState::Instance();
    auto b = [](bool v) { return std::string(v ? "true" : "false"); };
    static const std::map<std::string, std::function<std::string(GameState&)>> fields = {
        {"gamePaused", [&](GameState& s) { return b(s.gamePaused); }},
        {"gameOver", [&](GameState& s) { return b(s.gameOver); }},
        {"activeUserUnit", [](GameState& s) { return std::to_string(s.activeUserUnit); }},
        {"activeUserLesson", [](GameState& s) { return std::to_string(s.activeUserLesson); }},
        {"activeUserAge", [](GameState& s) { return std::to_string(s.activeUserAge); }},
        {"activeUserTrimestre", [](GameState& s) { return std::to_string(s.activeUserTrimestre); }},
        {"activeUserAuxiliarIndex", [](GameState& s) { return std::to_string(s.activeUserAuxiliarIndex); }},
        {"activeUserLanguaje", [](GameState& s) { return s.activeUserLanguaje; }},
        {"language", [](GameState& s) { return s.language; }},
        {"currentNotebookCode", [](GameState& s) { return s.currentNotebookCode; }},
        {"currentCard",
         [](GameState& s) { return s.currentCard ? s.currentCard->folderName : std::string(); }},
    };
    auto it = fields.find(field);
    if (it == fields.end()) return std::nullopt;
    return it->second(g);
}

// The game screens are driven by what they show: the active, touchable object whose sprite shows
// this picture or whose text reads this ("3", or "3#2" for the second such object in screen order).
eng::GameObject* objectShowing(eng::Engine& e, const std::string& spec) {
    std::string name = spec;
    int nth = 1;
    if (auto hash = spec.rfind('#'); hash != std::string::npos && hash + 1 < spec.size()) {
        name = spec.substr(0, hash);
        nth = std::max(1, std::atoi(spec.c_str() + hash + 1));
    }
    // Pictures and texts in screen order; a text counts as what it shows (a letter on a square).
    std::vector<eng::GameObject*> shown;
    for (auto* s : e.findComponents<eng::Renderable>()) {
        if (!s->visible()) continue;
        if (auto* sp = dynamic_cast<eng::Sprite*>(s)) {
            if (sp->scale.x == 0 || sp->scale.y == 0 || sp->spriteName() != name) continue;
        } else if (auto* t = dynamic_cast<eng::TextMesh*>(s)) {
            if (t->text() != name) continue;
        } else {
            continue;
        }
        shown.push_back(s->gameObject());
    }
    for (auto* o : shown) {
        // A picture on a touchable object, or on a child of one (a digit on a bubble).
        while (o && !o->getComponent<eng::Collider>())
            o = o->parent();
        if (!o) continue;
        if (--nth == 0) return o;
    }
    return nullptr;
}

} // namespace

int ScenarioRunner::runFile(const std::string& path) {
    auto text = eng::Files::readText(path);
    if (!text) {
        std::fprintf(stderr, "scenario %s: cannot read the file\n", path.c_str());
        return 2;
    }
    std::istringstream in(*text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // A comment starts at a '#' that begins a word; "3#2" names the second object showing "3".
        for (size_t hash = line.find('#'); hash != std::string::npos; hash = line.find('#', hash + 1))
            if (hash == 0 || line[hash - 1] == ' ' || line[hash - 1] == '\t') {
                line = line.substr(0, hash);
                break;
            }
        line = trim(line);
        if (line.empty()) continue;
        if (auto failure = runLine(line)) {
            std::fprintf(stderr, "%s:%d: %s\n  failed: %s\n", path.c_str(), number, line.c_str(),
                         failure->c_str());
            return 1;
        }
    }
    std::printf("scenario %s: passed\n", path.c_str());
    return 0;
}

std::optional<std::string> ScenarioRunner::runLine(const std::string& line) {
    std::istringstream in(line);
    std::string cmd;
    in >> cmd;
    std::vector<std::string> args;
    for (std::string a; in >> a;)
        args.push_back(a);
    std::string rest = trim(line.substr(cmd.size()));
    auto& e = app_.engine();

    auto need = [&](size_t n) -> std::optional<std::string> {
        if (args.size() != n) return cmd + " takes " + std::to_string(n) + " arguments";
        return std::nullopt;
    };
    auto nums = [&](size_t from, size_t n, std::vector<float>& out) -> std::optional<std::string> {
        for (size_t i = from; i < from + n; ++i) {
            auto v = number(args[i]);
            if (!v) return "\"" + args[i] + "\" is not a number";
            out.push_back(*v);
        }
        return std::nullopt;
    };

    if (cmd == "open") {
        if (auto err = need(1)) return err;
        e.openSceneNow(args[0]);
        if (e.activeSceneName() != args[0]) return "the screen did not open";
        return std::nullopt;
    }
    if (cmd == "card") {
        if (auto err = need(3)) return err;
        NotebooksController::readNotebooks();
        auto nb = NotebooksController::getNotebookByID(args[0]);
        if (!nb) return "no notebook " + args[0];
        auto cards = NotebooksController::notebooksInWorkbooks(*nb);
        for (auto& c : cards) {
            if (c->folderName != args[1]) continue;
            auto& g = GameState::Instance();
            g.currentCard = c;
            g.currentNotebookCode = args[0];
            g.activeUserLesson = -1;
            e.openSceneNow(args[2]);
            if (e.activeSceneName() != args[2]) return "the screen did not open";
            return std::nullopt;
        }
        return "no card " + args[1] + " in notebook " + args[0];
    }
    if (cmd == "frames") {
        if (auto err = need(1)) return err;
        std::vector<float> v;
        if (auto err = nums(0, 1, v)) return err;
        e.runFrames(int(v[0]));
        return std::nullopt;
    }
    if (cmd == "wait") {
        if (auto err = need(1)) return err;
        std::vector<float> v;
        if (auto err = nums(0, 1, v)) return err;
        e.advance(v[0]);
        return std::nullopt;
    }
    if (cmd == "tap") {
        if (auto err = need(2)) return err;
        std::vector<float> v;
        if (auto err = nums(0, 2, v)) return err;
        eng::tap(e, {v[0], v[1]});
        return std::nullopt;
    }
    if (cmd == "drag") {
        if (auto err = need(5)) return err;
        std::vector<float> v;
        if (auto err = nums(0, 5, v)) return err;
        eng::drag(e, {v[0], v[1]}, {v[2], v[3]}, v[4]);
        return std::nullopt;
    }
    if (cmd == "tap-object") {
        auto* o = e.find(rest);
        if (!o) return "no active object \"" + rest + "\"";
        eng::tap(e, centreOf(o));
        return std::nullopt;
    }
    if (cmd == "drag-object") {
        if (auto err = need(4)) return err;
        std::vector<float> v;
        if (auto err = nums(1, 3, v)) return err;
        auto* o = e.find(args[0]);
        if (!o) return "no active object \"" + args[0] + "\"";
        eng::drag(e, centreOf(o), {v[0], v[1]}, v[2]);
        return std::nullopt;
    }
    if (cmd == "tap-sprite") {
        if (auto err = need(1)) return err;
        auto* o = objectShowing(e, args[0]);
        if (!o) return "no active object shows \"" + args[0] + "\"";
        eng::tap(e, centreOf(o));
        return std::nullopt;
    }
    if (cmd == "drag-sprite") {
        if (args.size() != 2 && args.size() != 4)
            return "drag-sprite takes a picture and a picture or x y seconds";
        auto* o = objectShowing(e, args[0]);
        if (!o) return "no active object shows \"" + args[0] + "\"";
        eng::Vec2 to;
        float secs = 0.5f;
        if (args.size() == 2) {
            auto* t = objectShowing(e, args[1]);
            if (!t) return "no active object shows \"" + args[1] + "\"";
            to = centreOf(t);
        } else {
            std::vector<float> v;
            if (auto err = nums(1, 3, v)) return err;
            to = {v[0], v[1]};
            secs = v[2];
        }
        eng::drag(e, centreOf(o), to, secs);
        return std::nullopt;
    }
    if (cmd == "set-unit") {
        if (auto err = need(1)) return err;
        std::vector<float> v;
        if (auto err = nums(0, 1, v)) return err;
        GameState::Instance().activeUserUnit = int(v[0]);
        return std::nullopt;
    }
    if (cmd == "expect-text") {
        if (args.size() < 1) return "expect-text takes an object and a text";
        auto* o = e.find(args[0]);
        auto* t = o ? o->getComponent<eng::TextMesh>() : nullptr;
        if (!t) return "no active text \"" + args[0] + "\"";
        std::string want = args.size() > 1 ? trim(rest.substr(args[0].size())) : "";
        if (t->text() != want) return args[0] + " shows \"" + t->text() + "\"";
        return std::nullopt;
    }
    if (cmd == "expect-sprite") {
        if (auto err = need(2)) return err;
        auto* o = e.find(args[0]);
        auto* sp = o ? o->getComponent<eng::Sprite>() : nullptr;
        if (!sp) return "no active sprite \"" + args[0] + "\"";
        if (sp->spriteName() != args[1]) return args[0] + " shows \"" + sp->spriteName() + "\"";
        return std::nullopt;
    }
    if (cmd == "expect-angle") {
        if (auto err = need(2)) return err;
        std::vector<float> v;
        if (auto err = nums(1, 1, v)) return err;
        auto* o = e.find(args[0]);
        if (!o) return "no active object \"" + args[0] + "\"";
        int have = int(std::floor(o->localRotation().z));
        if (have != int(v[0])) return args[0] + " stands at " + std::to_string(have) + " degrees";
        return std::nullopt;
    }
    if (cmd == "key") {
        if (auto err = need(1)) return err;
        eng::pressKey(e, args[0]);
        return std::nullopt;
    }
    if (cmd == "screenshot") {
        if (auto err = need(1)) return err;
        if (!eng::screenshot(e, args[0])) return "could not write " + args[0];
        return std::nullopt;
    }
    if (cmd == "expect-scene") {
        if (auto err = need(1)) return err;
        if (e.activeSceneName() != args[0]) return "the screen is \"" + e.activeSceneName() + "\"";
        return std::nullopt;
    }
    if (cmd == "expect-active") {
        if (!e.find(rest)) return "\"" + rest + "\" is not active";
        return std::nullopt;
    }
    if (cmd == "expect-inactive") {
        if (e.find(rest)) return "\"" + rest + "\" is active";
        return std::nullopt;
    }
    if (cmd == "expect-log") {
        if (!log_.contains(rest)) return "no log line contains \"" + rest + "\"";
        return std::nullopt;
    }
    if (cmd == "expect-state") {
        if (args.size() < 1) return "expect-state takes a field and a value";
        std::string want = args.size() > 1 ? trim(rest.substr(args[0].size())) : "";
        auto have = stateField(args[0]);
        if (!have) return "unknown field " + args[0];
        if (*have != want) return args[0] + " is \"" + *have + "\"";
        return std::nullopt;
    }
    return "unknown command \"" + cmd + "\"";
}
