/*
 * Plays a scenario file against the running app, one command per line, and gives the process exit
 * code. runFile strips comments and blank lines and passes each command to runLine, which wraps
 * runCommand, the long chain of branches that does the work. There, an empty result means the line
 * passed and a text is the reason it failed, which ends the run. Commands share the engine,
 * GameState and the data folder, so each one builds on what the lines before it left behind.
 */
#include "ScenarioRunner.h"

#include "App.h"
#include "QuitSignals.h"

#include <core/GameState.h>
#include <core/NotebooksController.h>
#include <cstdlib>
#include <drawing/CanvasPainter.h>
#include <engine/Collider.h>
#include <engine/FilePicker.h>
#include <engine/Files.h>
#include <engine/Gesture.h>
#include <engine/Input.h>
#include <engine/Log.h>
#include <engine/Platform.h>
#include <engine/Render.h>
#include <engine/Setup.h>
#include <engine/Sprite.h>
#include <engine/Text.h>
#include <engine/TextField.h>
#include <engine/Texture.h>
#include <viewer/GeneralControllerScript.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>

namespace {

// Accepts a text only when the whole of it is a number: "1.5" passes, while "1.5s", "+2" and an
// empty text give nothing.
std::optional<float> number(const std::string& s) {
    float v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

std::string trim(std::string s) {
    // The carriage return is in the set so that files with Windows line ends read the same. A
    // blank text has neither position, so testing the first one is enough.
    auto b = s.find_first_not_of(" \t\r");
    auto e = s.find_last_not_of(" \t\r");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// Where a tap on the object lands: the middle of its collider, else its position.
eng::Vec2 centreOf(eng::GameObject* o) {
    if (auto* c = o->getComponent<eng::Collider>()) return c->bounds().center();
    return o->position().xy();
}

// A tap as a child's finger makes it: pressed, held a moment, released. Taps in a row then all land,
// as each screen's own press effect has ended before the next press.
constexpr float kTapHoldSeconds = 0.12f;

void tapAt(eng::Engine& e, eng::Vec2 at) {
    auto* in = e.system<eng::Input>();
    if (!in) return;
    in->scriptPress(at);
    // This frame lets the screen see the press before time moves on; the last one does the same
    // for the release.
    e.frame();
    e.advance(kTapHoldSeconds);
    in->scriptRelease(at);
    e.frame();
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
        {"currentVideoSelected", [](GameState& s) { return s.currentVideoSelected; }},
        {"currentCard",
         [](GameState& s) { return s.currentCard ? s.currentCard->folderName : std::string(); }},
    };
    auto it = fields.find(field);
    // Nothing means an unknown name, which is different from a known field with empty text, such
    // as currentCard when no card is set.
    if (it == fields.end()) return std::nullopt;
    return it->second(g);
}

// The game screens are driven by what they show: the active, touchable object whose sprite shows
// this picture or whose text reads this ("3", or "3#2" for the second such object in screen order).
eng::GameObject* objectShowing(eng::Engine& e, const std::string& what) {
    std::string name = what;
    int nth = 1;
    // The last '#' splits off the number, so "a#b#2" looks for the second "a#b". A '#' at the very
    // end stays part of the name, and a suffix that is no number or is below 1 counts as 1.
    if (auto hash = what.rfind('#'); hash != std::string::npos && hash + 1 < what.size()) {
        name = what.substr(0, hash);
        nth = std::max(1, std::atoi(what.c_str() + hash + 1));
    }
    // Pictures and texts in screen order; a text counts as what it shows (a letter on a square).
    std::vector<eng::GameObject*> shown;
    for (auto* s : e.findComponents<eng::Renderable>()) {
        if (!s->visible()) continue;
        if (auto* sp = dynamic_cast<eng::Sprite*>(s)) {
            // A sprite scaled to zero on either axis cannot be seen, so it does not count.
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
        // Matches without a touchable ancestor are passed over before the count, so "3#2" is the
        // second one that can be tapped. Two matching pictures under one collider count as two.
        if (!o) continue;
        if (--nth == 0) return o;
    }
    return nullptr;
}

// Documents and videos are not handed to a desktop viewer during a scenario: the address is logged.
class ScenarioPlatform : public eng::DesktopPlatform {
public:
    bool openDocument(const std::string& path) override {
        eng::Log::info("Documento abierto: " + path);
        // Answers true, the same as for an opened document, although nothing is opened.
        return true;
    }
    void quit() override { eng::Log::info("Salir de la app"); }
};

} // namespace

int ScenarioRunner::runFile(const std::string& path) {
    // Set before the first command, so that a document opened by the scenario does not reach the
    // desktop.
    eng::Platform::set(std::make_unique<ScenarioPlatform>());
    auto text = eng::Files::readText(path);
    if (!text) {
        std::fprintf(stderr, "scenario %s: cannot read the file\n", path.c_str());
        // 2 marks a file that cannot be read; a failed command or a signal gives 1, and a full
        // pass 0.
        return 2;
    }
    // Made absolute once, so fixtures resolve from the scenario's folder.
    dir_ = std::filesystem::absolute(path).parent_path().string();
    std::istringstream in(*text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so messages give the line number in
        // the file.
        ++number;
        // A comment starts at a '#' that begins a word; "3#2" names the second object showing "3".
        for (size_t hash = line.find('#'); hash != std::string::npos; hash = line.find('#', hash + 1))
            if (hash == 0 || line[hash - 1] == ' ' || line[hash - 1] == '\t') {
                line = line.substr(0, hash);
                break;
            }
        line = trim(line);
        if (line.empty()) continue;
        // The signal is looked at between commands, so the one that is running finishes first.
        if (quitSignalled()) {
            std::fprintf(stderr, "scenario %s: stopped by a signal at line %d\n", path.c_str(), number);
            return 1;
        }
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
    try {
        return runCommand(line);
    } catch (const std::exception& ex) {
        eng::Log::error("Scenario command \"" + line + "\": " + ex.what());
    }
    return std::nullopt;
}

std::optional<std::string> ScenarioRunner::runCommand(const std::string& line) {
    std::istringstream in(line);
    std::string cmd;
    in >> cmd;
    std::vector<std::string> args;
    for (std::string a; in >> a;)
        args.push_back(a);
    // The line is trimmed, so the command starts at 0. Unlike args, this keeps inner spaces, which
    // lets object names and texts contain them.
    std::string rest = trim(line.substr(cmd.size()));
    auto& e = app_.engine();

    auto need = [&](size_t n) -> std::optional<std::string> {
        if (args.size() != n) return cmd + " takes " + std::to_string(n) + " arguments";
        return std::nullopt;
    };
    // Reads n numbers from args[from] on and appends them to out, so after nums(1, 3, v) on an
    // empty v, v[0] holds args[1]. It does no range check: callers settle the argument count
    // first.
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
        // Whether the scene opened is read from the active scene's name afterwards.
        if (e.activeSceneName() != args[0]) return "the screen did not open";
        return std::nullopt;
    }
    if (cmd == "card") {
        if (auto err = need(3)) return err;
        // The lookup below needs the notebook list, so it is read here and the command does not
        // depend on a screen having done so.
        NotebooksController::readNotebooks();
        auto nb = NotebooksController::getNotebookByID(args[0]);
        if (!nb) return "no notebook " + args[0];
        auto cards = NotebooksController::notebooksInWorkbooks(*nb);
        for (auto& c : cards) {
            if (c->folderName != args[1]) continue;
            auto& g = GameState::Instance();
            // The card, notebook code and lesson are set before the scene opens, because its
            // objects may read them while starting up.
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
        // The fraction is dropped: 2.9 runs 2 frames.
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
        tapAt(e, {v[0], v[1]});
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
        // Uses rest, not args, so a name with spaces works unquoted.
        auto* o = e.find(rest);
        if (!o) return "no active object \"" + rest + "\"";
        tapAt(e, centreOf(o));
        return std::nullopt;
    }
    if (cmd == "drag-object") {
        if (auto err = need(4)) return err;
        std::vector<float> v;
        // Numbers start at the second argument: v holds x, y and seconds.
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
        // The count picks the form: two pictures take half a second, while a picture with x, y and
        // seconds sets its own time.
        if (args.size() != 2 && args.size() != 4)
            return "drag-sprite takes a picture and a picture or x y seconds";
        auto* o = objectShowing(e, args[0]);
        if (!o) return "no active object shows \"" + args[0] + "\"";
        eng::Vec2 to;
        float secs = 0.5f;
        if (args.size() == 2) {
            auto* t = objectShowing(e, args[1]);
            // The target is looked up before the drag begins, so a missing one fails without
            // moving anything.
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
        // For "expect-text Title Two words", rest is "Title Two words"; cutting 5 characters and
        // trimming leaves "Two words". With the object name alone, the text has to be empty.
        std::string want = args.size() > 1 ? trim(rest.substr(args[0].size())) : "";
        if (t->text() != want) return args[0] + " shows \"" + t->text() + "\"";
        return std::nullopt;
    }
    if (cmd == "expect-sprite") {
        if (auto err = need(2)) return err;
        auto* o = e.find(args[0]);
        auto* sp = o ? o->getComponent<eng::Sprite>() : nullptr;
        if (!sp) return "no active sprite \"" + args[0] + "\"";
        // By picture name, or by picture number.
        if (sp->spriteName() != args[1] && std::to_string(sp->spriteId()) != args[1])
            return args[0] + " shows \"" + sp->spriteName() + "\"";
        return std::nullopt;
    }
    if (cmd == "expect-angle") {
        if (auto err = need(2)) return err;
        std::vector<float> v;
        if (auto err = nums(1, 1, v)) return err;
        auto* o = e.find(args[0]);
        if (!o) return "no active object \"" + args[0] + "\"";
        // Floored, while the wanted value is cut towards zero: an object at 90.7 stands at 90, one
        // at -0.5 at -1.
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
    // Menus: a restart on the same data folder.
    if (cmd == "restart") {
        // The process and engine live on, so state that a fresh start would not have is cleared by
        // hand, before the first scene opens and can read it. The list and its read flag go
        // together: a flag left set would claim a list that is now empty.
        GameState::resetForTests();
        NotebooksController::notebookList.clear();
        NotebooksController::notebookListRead = false;
        e.openSceneNow(App::kFirstScene);
        return std::nullopt;
    }
    if (cmd == "expect-state") {
        if (args.size() < 1) return "expect-state takes a field and a value";
        std::string want = args.size() > 1 ? trim(rest.substr(args[0].size())) : "";
        // Values are compared as text, so flags are written true or false and numbers without
        // leading zeros.
        auto have = stateField(args[0]);
        if (!have) return "unknown field " + args[0];
        if (*have != want) return args[0] + " is \"" + *have + "\"";
        return std::nullopt;
    }

    // Painting and tracing: drags along points, the file picker's answers, typed text, set state and checks
    // of the painting and of files in the data folder.
    if (cmd == "path") {
        // Two points and the time make 5, and each further point adds 2, so a valid count is odd.
        if (args.size() < 5 || args.size() % 2 == 0) return "path takes X1 Y1 X2 Y2 ... SECONDS";
        std::vector<float> v;
        if (auto err = nums(0, args.size(), v)) return err;
        auto* in = e.system<eng::Input>();
        if (!in) return "no input";
        float seconds = v.back();
        std::vector<eng::Vec2> pts;
        // The bound leaves out the last number, which is the time: with 5 values i takes 0 and 2.
        for (size_t i = 0; i + 1 < v.size(); i += 2)
            pts.push_back({v[i], v[i + 1]});
        float total = 0;
        for (size_t i = 1; i < pts.size(); ++i)
            total += (pts[i] - pts[i - 1]).length();
        // Falls back to a sixtieth of a second when the engine has no positive frame time.
        float step = e.deltaTime() > 0 ? e.deltaTime() : 1.0f / 60;
        // Rounded up and at least one: 0.1 s at 0.04 s a frame is 2.5, so 3 moves.
        int frames = std::max(1, int(std::ceil(seconds / step)));
        in->scriptPress(pts.front());
        e.frame();
        for (int f = 1; f <= frames; ++f) {
            // Each frame covers an equal share of the whole length, so the speed is even across
            // corners. For (0,0), (100,0), (100,50) in 3 frames, want is 50, 100 and 150, which
            // gives (50,0), (100,0) and (100,50).
            float want = total * float(f) / float(frames), run = 0;
            // Stands when no segment reaches want, through rounding or because all points are the
            // same.
            eng::Vec2 at = pts.back();
            for (size_t i = 1; i < pts.size(); ++i) {
                float len = (pts[i] - pts[i - 1]).length();
                // The length test keeps a repeated point from causing a division by zero.
                if (run + len >= want && len > 0) {
                    at = pts[i - 1] + (pts[i] - pts[i - 1]) * ((want - run) / len);
                    break;
                }
                run += len;
            }
            in->scriptMove(at);
            e.frame();
        }
        in->scriptRelease(pts.back());
        e.frame();
        return std::nullopt;
    }
    // Fixtures are named from the scenario's folder unless the path is absolute.
    auto fixture = [&](const std::string& path) {
        // Arguments come from stream extraction and are never empty, so front() is valid.
        return path.front() == '/' ? path : eng::Files::join(dir_, path);
    };
    if (cmd == "content") {
        // Fixture content, read from here on.
        if (auto err = need(1)) return err;
        std::string dir = fixture(args[0]);
        // Checked first, so a wrong name leaves the current content folder in use.
        if (!std::filesystem::is_directory(dir)) return "no folder " + dir;
        eng::Files::setContentDir(dir);
        return std::nullopt;
    }
    if (cmd == "put-data") {
        // A fixture file copied into the data folder (its copy for this run).
        if (auto err = need(2)) return err;
        // Any ".." is refused, even inside a name such as "a..b".
        if (args[1].find("..") != std::string::npos || args[1].front() == '/')
            return "put-data writes only inside the data folder";
        std::string to = eng::Files::join(eng::Files::dataDir(), args[1]);
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(to).parent_path(), ec);
        // Sets ec anew, so a folder that could not be made shows up as a failed copy.
        std::filesystem::copy_file(fixture(args[0]), to, std::filesystem::copy_options::overwrite_existing,
                                   ec);
        if (ec) return "cannot copy " + args[0] + ": " + ec.message();
        return std::nullopt;
    }
    if (cmd == "pick" || cmd == "pick-cancel") {
        auto* picker = dynamic_cast<eng::ScriptedFilePicker*>(&eng::FilePickerSystem::of(e).picker());
        if (!picker) return "the file picker is not scripted";
        if (cmd == "pick-cancel") {
            // No path stands for a cancelled choice.
            picker->answer(std::nullopt);
            return std::nullopt;
        }
        if (rest.empty()) return "pick takes a path";
        // Relative paths start at the content folder here, not at the scenario's folder as for
        // fixtures.
        picker->answer(rest.front() == '/' ? rest : eng::Files::join(eng::Files::contentDir(), rest));
        return std::nullopt;
    }
    if (cmd == "type") {
        auto* field = eng::TextField::focusedField();
        if (!field) return "no text field takes typed text";
        field->typeText(rest);
        // One frame lets the screen take in the typed text before the next command checks it.
        e.frame();
        return std::nullopt;
    }
    if (cmd == "set-state") {
        if (auto err = need(2)) return err;
        std::vector<float> v;
        if (auto err = nums(1, 1, v)) return err;
        auto& g = GameState::Instance();
        // The fields set here are whole numbers, so a fraction is dropped; negative values such as
        // -1 are accepted.
        int value = int(v[0]);
        if (args[0] == "activeUserUnit")
            g.activeUserUnit = value;
        else if (args[0] == "activeUserLesson")
            g.activeUserLesson = value;
        else if (args[0] == "activeUserAuxiliarIndex")
            g.activeUserAuxiliarIndex = value;
        else
            return "set-state sets activeUserUnit, activeUserLesson or activeUserAuxiliarIndex";
        return std::nullopt;
    }
    if (cmd == "expect-painted" || cmd == "expect-unpainted") {
        if (auto err = need(2)) return err;
        std::vector<float> v;
        if (auto err = nums(0, 2, v)) return err;
        auto painters = e.findComponents<CanvasPainter>();
        if (painters.empty()) return "no painter on the screen";
        bool painted = false;
        for (auto* p : painters) {
            // Goes from a place on the screen to a canvas pixel: with the area's min at (100, 50),
            // the point (130, 70) reads pixel (30, 20).
            eng::Vec2 c = eng::Vec2{v[0], v[1]} - p->area().min;
            // One painter with alpha above 0.3 is enough, so expect-unpainted needs every painter
            // to be at or below it there.
            painted = painted || p->canvas().pixel(int(c.x), int(c.y)).a > 0.3f;
        }
        if (painted != (cmd == "expect-painted"))
            return std::string("the painting ") + (painted ? "has paint" : "has no paint") + " there";
        return std::nullopt;
    }
    if (cmd == "expect-png") {
        // A plain name keeps the check inside the data folder.
        if (rest.empty() || !eng::Files::isPlainFileName(rest)) return "expect-png takes a file name";
        auto path = eng::Files::join(eng::Files::dataDir(), rest);
        auto bytes = eng::Files::readBytes(path);
        if (!bytes) return "no file " + path;
        static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        // The size test comes first so the comparison stays within the bytes read. A matching
        // signature is not enough: the file has to decode as well.
        if (bytes->size() < 8 || !std::equal(sig, sig + 8, bytes->begin())) return path + " is no PNG";
        if (!eng::Texture::decode(*bytes)) return path + " does not decode";
        return std::nullopt;
    }
    if (cmd == "expect-counts") {
        // The card's successes and fails as its star rule reads them: summed over the pages, plus the
        // fails a controller keeps itself (the counting card).
        if (auto err = need(2)) return err;
        auto vcs = e.findComponents<ViewerController>();
        if (vcs.empty()) return "no card controller on the screen";
        int successes = 0, fails = 0;
        for (auto& p : vcs.front()->listPages)
            successes += p->successCounter, fails += p->fails;
        // Added only when the controller is of this kind; the cast gives null for others.
        if (auto* g = dynamic_cast<GeneralControllerScript*>(vcs.front())) fails += g->fails;
        std::string have = std::to_string(successes) + " " + std::to_string(fails);
        // Compared as text, so the counts are written plainly: "3 1", not "03 1".
        if (have != args[0] + " " + args[1]) return "successes and fails are " + have;
        return std::nullopt;
    }
    // A finger (not the mouse) that stays down while the other commands run: a hand resting on the screen.
    if (cmd == "hold") {
        if (auto err = need(2)) return err;
        std::vector<float> v;
        if (auto err = nums(0, 2, v)) return err;
        auto* in = e.system<eng::Input>();
        if (!in) return "no input";
        // There is one held finger at a time, under its own id, so a second hold needs a
        // release-hold first.
        if (holding_) return "a finger is held already";
        in->scriptPress({v[0], v[1]}, kHeldFinger);
        holding_ = true;
        e.frame();
        return std::nullopt;
    }
    if (cmd == "release-hold") {
        if (auto err = need(0)) return err;
        auto* in = e.system<eng::Input>();
        if (!in) return "no input";
        if (!holding_) return "no finger is held";
        in->scriptRelease(kHeldFinger);
        holding_ = false;
        e.frame();
        return std::nullopt;
    }
    // Two fingers: "gesture ax ay bx by ax' ay' bx' by' seconds" moves them from (a, b) to (a', b').
    if (cmd == "gesture") {
        if (auto err = need(9)) return err;
        std::vector<float> v;
        if (auto err = nums(0, 9, v)) return err;
        eng::twoFingerGesture(e, {v[0], v[1]}, {v[2], v[3]}, {v[4], v[5]}, {v[6], v[7]}, v[8]);
        return std::nullopt;
    }
    // "expect-pixel x y RRGGBB": the drawn colour at a design point, each channel within 8.
    if (cmd == "expect-pixel") {
        if (auto err = need(3)) return err;
        std::vector<float> v;
        if (auto err = nums(0, 2, v)) return err;
        unsigned rgb = 0;
        auto [p, ec] = std::from_chars(args[2].data(), args[2].data() + args[2].size(), rgb, 16);
        // Six hex digits without '#': runFile would cut "#FF8800" off as a comment. The length is
        // checked too, as "FF" alone would parse.
        if (ec != std::errc() || p != args[2].data() + args[2].size() || args[2].size() != 6)
            return "\"" + args[2] + "\" is not a colour RRGGBB";
        auto* r = e.system<eng::RenderSystem>();
        if (!r) return "no renderer";
        // Draws now, so the pixel shows the current state rather than an earlier frame.
        r->drawFrame(e);
        eng::Vec2 px = r->worldToScreen({v[0], v[1]});
        eng::Color c = r->readPixel(int(px.x), int(px.y));
        // Channels from 0 to 1 become rounded values from 0 to 255: 0.5 gives 127.5 + 0.5 = 128.
        int got[3] = {int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f)};
        // FF8040 splits into 255, 128 and 64; with the tolerance below, the 128 passes from 120 to
        // 136.
        int want[3] = {int(rgb >> 16 & 0xff), int(rgb >> 8 & 0xff), int(rgb & 0xff)};
        for (int i = 0; i < 3; ++i)
            if (std::abs(got[i] - want[i]) > 8) {
                char buf[16];
                std::snprintf(buf, sizeof buf, "%02X%02X%02X", got[0], got[1], got[2]);
                return "the pixel is " + std::string(buf);
            }
        return std::nullopt;
    }
    // Reached only when no branch matched, as each of them returns.
    return "unknown command \"" + cmd + "\"";
}
