// The steady drawn frame of every screen a child reaches, each card type, game and painting screen with
// its instruction box shown and then closed, against one full-screen alpha-blended picture drawn by the
// same renderer in the same run (target: at most 2).
#include "BenchUtil.h"
#include "DemoApp.h"

#include "drawing/DrawLine.h"

#include "engine/Line.h"
#include "engine/Render.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// One screen to measure: the script lines that lead to it after a restart, and whether a second
// run with the box closed makes sense for it.
struct ScreenCase {
    std::string name;
    std::vector<std::string> lines; // from the start screen to the screen
    bool box = true;                // opens with the instruction box
};

// Gathers the cases from three tables: single screens with their own scripts, cards, and games.
// The name becomes part of the benchmark's name, so it has to be unique.
std::vector<ScreenCase> screenCases() {
    const std::vector<std::string> start{"open LoadingScene", "frames 3", "set-unit 1"};
    // Appends to a copy of the common start, so each case holds its full script and can run alone
    // or in any order.
    auto with = [&](std::vector<std::string> more) {
        auto l = start;
        l.insert(l.end(), more.begin(), more.end());
        return l;
    };
    // Entries that leave out the last field keep box = true; here those are TrazoInteractivoViewer
    // and MisImagenesActivityViewer.
    std::vector<ScreenCase> cases{
        {"UnitSelector", with({}), false},
        {"AgeSelector", with({"open AgeSelector"}), false},
        {"JuegosSelectorScene", with({"open JuegosSelectorScene"}), false},
        {"SelectorFichasScene", with({"open SelectorFichasScene"}), false},
        {"FichasSelector", with({"open FichasSelector"}), false},
        {"VisorFichasScene", with({"open FichasSelector", "frames 3", "tap-object Ficha1"}), false},
        {"SelectorTrimesteScene", with({"open SelectorTrimesteScene"}), false},
        {"SelectorCuadernosScene",
         with({"open SelectorTrimesteScene", "wait 0.5", "tap-object NotebookTile1"}), false},
        {"CreateTextScene", with({"open CreateTextScene"}), false},
        {"AlumnosScene", with({"open AlumnosScene"}), false},
        {"DiccionarioScene", with({"open DiccionarioScene"}), false},
        {"TrazoSelector", with({"open TrazoSelector"}), false},
        {"PictosScene", with({"open PictosScene"}), false},
        {"CuentosScene", with({"open CuentosScene"}), false},
        {"LibroScene", with({"open LibroScene"}), false},
        {"TrazoViewer",
         with({"set-state activeUserLesson -1", "set-state activeUserAuxiliarIndex 1", "open TrazoViewer"}),
         false},
        {"TrazoInteractivoViewer", with({"set-state activeUserLesson 7", "open TrazoInteractivoViewer"})},
        {"MisImagenesActivityViewer",
         with({"set-state activeUserLesson 11", "open MisImagenesActivityViewer"})},
        {"ColorearDibujoScene", with({"open ColorearDibujoScene"}), false},
        {"DibujoLibreScene", with({"open DibujoLibreScene"}), false},
        {"PruebasPinturaScene", with({"open PruebasPinturaScene"}), false},
        {"PegatinasFondosScene", with({"open PegatinasFondosScene"}), false},
    };
    // The three columns are the arguments of the card command. The last two also form the case
    // name, as in C00001F01-Arrastre; the middle one is needed there because Arrastre occurs three
    // times.
    const char* cards[][3] = {
        {"C00001", "C00001F01", "Arrastre"},
        {"C00001", "C00001F02", "SeleccionObjetivos"},
        {"C00001", "C00001F03", "Crucigrama"},
        {"C00001", "C00001F04", "SopaLetrasScene"},
        {"C00001", "C00001F05", "Ahorcado"},
        {"C00001", "C00001F06", "Memory"},
        {"C00001", "C00001F07", "Vocabulario"},
        {"C00001", "C00001F08", "MemoryObjective"},
        {"C00002", "C00002F01", "SeleccionOrdenadoTexto"},
        {"C00002", "C00002F02", "Differences"},
        {"C00002", "C00002F03", "Arrastre"},
        {"C00002", "C00002F04", "Contar"},
        {"C00002", "C00002F05", "Paint"},
        {"C00002", "C00002F06", "PintarSeleccion"},
        {"C00002", "C00002F07", "Libre"},
        {"C00002", "C00002F09", "Arrastre"},
        {"C00003", "C00003F02", "Trazo"},
    };
    // The vocabulary card opens without the box.
    for (auto& c : cards)
        cases.push_back({std::string(c[1]) + "-" + c[2],
                         with({std::string("card ") + c[0] + " " + c[1] + " " + c[2]}),
                         std::string(c[2]) != "Vocabulario"});
    // The scene's name serves as both case name and open argument, and box keeps its default of
    // true.
    for (const char* g :
         {"BanyoScene",     "CantidadesScene", "TelefonoScene",       "EquivalenciaScene", "FigurasScene",
          "LaberintoScene", "SeriesScene",     "SenyalaIgualesScene", "DiferenteScene",    "OrdenarScene",
          "MaquinaScene",   "SumasScene",      "TablaScene",          "Ordenar2Scene",     "PosicionesScene",
          "Series2Scene",   "MonstruosScene",  "VentanasScene",       "SudokusScene",      "PajarosScene",
          "Ordenar3Scene",  "PatronesScene",   "BingoScene",          "BuscaLetrasScene",  "TocaLetrasScene"})
        cases.push_back({g, with({std::string("open ") + g})});
    return cases;
}

struct Screens : bench::DemoApp {
    SDL_Texture* picture = nullptr;
    // The renderer the picture was made on. SDL draws a texture only with the renderer that
    // created it, so drawPicture compares this with the current one.
    SDL_Renderer* pictureRenderer = nullptr;
    Screens() : DemoApp("screens") {}
    ~Screens() {
        if (picture) SDL_DestroyTexture(picture);
    }
    // Looked up afresh at each call, so no reference is held across a restart. The engine must
    // have a RenderSystem, as the result is dereferenced at once.
    eng::RenderSystem& render() { return *app->engine().system<eng::RenderSystem>(); }
    // One picture over the whole output with every pixel half see-through, on the renderer now in use.
    void drawPicture() {
        SDL_Renderer* r = render().sdlRenderer();
        int w = render().outputWidth(), h = render().outputHeight();
        // The texture is kept between calls, so a repeated call costs only the copy and the flush;
        // the first call on a renderer also pays for filling the pixels.
        if (!picture || r != pictureRenderer) {
            if (picture) SDL_DestroyTexture(picture);
            picture = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
            std::vector<uint32_t> px(size_t(w) * size_t(h));
            // The low 24 bits vary the colour from pixel to pixel and the top byte is fixed at
            // 0x80. Pixel 1 becomes 0x803779B1, which on a little-endian machine is red B1, green
            // 79, blue 37, alpha 80. No pixel is wholly opaque or wholly clear.
            for (size_t i = 0; i < px.size(); ++i)
                px[i] = (uint32_t(i * 2654435761u) & 0x00ffffffu) | 0x80000000u;
            // The pitch is in bytes: four per pixel, with no padding between rows.
            SDL_UpdateTexture(picture, nullptr, px.data(), w * 4);
            SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
            pictureRenderer = r;
        }
        // Null rectangles take the whole texture and stretch it over the whole target.
        SDL_RenderCopy(r, picture, nullptr, nullptr);
        // SDL may only queue the copy. The flush makes it carry out the queued work here, so that
        // it falls inside the timed call.
        SDL_RenderFlush(r);
    }
};

// One app serves all the benchmarks and is created by the first that runs, not at registration.
// Whatever state a benchmark leaves behind is still there for the next, which is why each starts
// with a restart.
Screens& screens() {
    static Screens s;
    return s;
}

// The whole redraw (drawFrame), never the part of a frame that changed that render() draws.
void measure(benchmark::State& state, Screens& s) {
    double frame = 0, picture = 0;
    for (auto _ : state) {
        // Both sides are timed in the same call on the same renderer, so the ratio depends less on
        // the machine's speed than either time does.
        auto [f, p] = bench::interleavedMedians([&] { s.render().drawFrame(s.app->engine()); },
                                                [&] { s.drawPicture(); }, 15, 0.2);
        frame = f;
        picture = p;
    }
    state.counters["frame_ms"] = frame * 1e3;
    state.counters["picture_ms"] = picture * 1e3;
    // A frame of 6 ms against a picture of 4 ms gives 1.5, within the target of 2.
    state.counters["ratio"] = frame / picture;
}

// An InfoBox that exists but is inactive counts as not shown, as does a missing one.
bool infoBoxShown(Screens& s) {
    auto* box = s.app->engine().find("InfoBox");
    return box && box->activeInHierarchy();
}

// Replays the case's script from a restart, lets the screen settle and measures it. With closeBox
// it first taps the box away.
void BM_ScreenFrame(benchmark::State& state, const ScreenCase& c, bool closeBox) {
    Screens& s = screens();
    s.run("restart");
    for (auto& l : c.lines)
        s.run(l);
    s.run("wait 2.5");
    if (closeBox) {
        // Without this check, a case wrongly marked as having a box would report a second figure
        // for the same unboxed screen. The return leaves before measure, so no timing loop starts
        // after the error.
        if (!infoBoxShown(s)) {
            state.SkipWithError("no instruction box");
            return;
        }
        s.run("tap 512 384");
        s.run("wait 2");
    }
    // The label names the scene actually reached, so a script that ended elsewhere shows in the
    // results. In a box_closed run, "box shown" would mean that the tap did not close it.
    state.SetLabel(s.app->engine().activeSceneName() + (infoBoxShown(s) ? ", box shown" : ""));
    measure(state, s);
}

// The variable exists for its initialiser, which registers the cases before main runs the
// benchmarks. The list is only known at run time, so the BENCHMARK macro would not do.
const bool registered = [] {
    static const std::vector<ScreenCase> cases = screenCases();
    for (auto& c : cases) {
        // One iteration is enough, as measure repeats the drawing itself; more calls would replay
        // the whole script each time.
        benchmark::RegisterBenchmark(("BM_ScreenFrame/" + c.name).c_str(), BM_ScreenFrame, c, false)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
        // C00001F01-Arrastre is thus registered twice, C00001F07-Vocabulario once.
        if (c.box)
            benchmark::RegisterBenchmark(("BM_ScreenFrame/" + c.name + "/box_closed").c_str(), BM_ScreenFrame,
                                         c, true)
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace

namespace {

// The line drawing with its finished strokes of 20 points each, all over the drawing area: the frame with
// 1,000 of them against the frame with 10 (target: at most 1.2), and the frame with 10 against the
// full-screen picture.
double strokesFrame(Screens& s, int strokes, double* picture) {
    // The restart drops the strokes of an earlier call, so the count is exact.
    s.run("restart");
    s.run("open DibujoLibreScene");
    s.run("frames 2");
    auto& e = s.app->engine();
    auto* drawing = e.find("DibujoLibre")->getComponent<DrawLine>();
    // A fixed seed gives the same scribbles at each call: the 10 strokes of the short run are also
    // the first 10 of the long one.
    uint32_t seed = 7;
    auto next = [&](float lo, float hi) {
        // Unsigned overflow wraps, as the generator needs. The top 24 bits fit a float exactly, so
        // the fraction stays below 1: the first draw gives about 0.239, and a fraction of 0.5 in
        // next(-15, 15) gives 0.
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * float(seed >> 8) / float(1u << 24);
    };
    for (int i = 0; i < strokes; ++i) {
        auto* o = e.createObject("Line");
        drawing->pen = i % 2 ? 22.f : 12.f;
        drawing->createNewLine(o);
        // Used unchecked, so the object must carry a LineRenderer once createNewLine returns.
        auto* line = o->getComponent<eng::LineRenderer>();
        // Each stroke gets a depth of its own, from -4 for the first to -13.99 for the thousandth.
        float depth = -4 - 0.01f * float(i);
        // A child's scribble: 20 points wandering from a place in the area.
        eng::Vec3 at{next(DrawLine::kLeft + 60, DrawLine::kRight - 60),
                     next(DrawLine::kBottom + 60, DrawLine::kTop - 60), depth};
        for (int k = 0; k < 20; ++k) {
            // The walk starts at least 60 from each edge and moves up to 15 per step and axis, so
            // from the fifth step it could leave the area without the clamp.
            at.x = std::clamp(at.x + next(-15, 15), DrawLine::kLeft, DrawLine::kRight);
            at.y = std::clamp(at.y + next(-15, 15), DrawLine::kBottom, DrawLine::kTop);
            line->points.push_back(at);
        }
        o->setLocalPosition({0, 0, depth});
        drawing->lineList.push_back(o);
    }
    s.run("frames 3");
    // The whole redraw, as in measure().
    auto [frame, pic] =
        bench::interleavedMedians([&] { s.render().drawFrame(e); }, [&] { s.drawPicture(); }, 15, 0.3);
    // The picture is timed in either case; a caller that passes null just does not receive the
    // figure.
    if (picture) *picture = pic;
    return frame;
}

void BM_LineDrawingStrokes(benchmark::State& state) {
    Screens& s = screens();
    double ten = 0, thousand = 0, picture = 0;
    for (auto _ : state) {
        // The picture's time comes from this call, so both sides of ratio_10_vs_picture were
        // measured together.
        ten = strokesFrame(s, 10, &picture);
        thousand = strokesFrame(s, 1000, nullptr);
    }
    state.counters["ms_10"] = ten * 1e3;
    state.counters["ms_1000"] = thousand * 1e3;
    // A hundred times the strokes: 12 ms against 10 ms would give 1.2, just on the target.
    state.counters["ratio_1000_vs_10"] = thousand / ten;
    state.counters["ratio_10_vs_picture"] = ten / picture;
}
BENCHMARK(BM_LineDrawingStrokes)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
