// Damaged copies of the unit content (worksheet index, pictograms, dictionary, tracing sheets, my-images
// sheet and their pictures), each opened on its screen and played. No crash, no hang (the test's time
// limit), a bounded peak of memory, and a fault that is logged names the file it is in.
#include "Mutations.h"

#include <app/App.h>
#include <core/GameState.h>

#include <engine/Files.h>
#include <engine/Log.h>
#include <engine/Platform.h>
#include <engine/Setup.h>

#include <gtest/gtest.h>
#include <jpeglib.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace mutation;

namespace {

// Damages one content file at a time and checks that the app survives and reports it usefully.
// Each target is first run on an undamaged copy, whose warnings and errors form a baseline. Then
// every damaged copy is run the same way, and if it logs anything beyond the baseline, at least
// one of the new lines must contain the path of the damaged file. Plists go through the shared
// text damage, pictures through the kinds defined here. At the end the peak memory of the process
// is held under a limit, except under AddressSanitizer.
const fs::path kDemo = PUPITRE_BUILD_DIR "/demo";
// These counts are the ranges of the kind number: 0 to 6 for mutateText, 0 to 3 for mutatePicture.
// A new picture kind needs both a case there and a higher count here.
constexpr int kPlistMutants = 7, kPictureMutants = 4;
constexpr float kPlaySeconds = 2;

// The name goes into the temporary folder and the test name, so it must be unique and free of
// slashes and spaces. The file path is also the text searched for in the log. Unit, lesson and
// sheet are copied to the game state before the scene opens.
struct Target {
    const char* name;
    const char* file; // under the content folder
    const char* scene;
    int unit = 1, lesson = -1, sheet = -1;
    friend std::ostream& operator<<(std::ostream& o, const Target& t) { return o << t.name; }
};

// One file may stand in several rows, since two screens can read it in different ways. Rows that
// stop at the scene keep unit 1, lesson -1 and sheet -1.
const Target kTargets[] = {
    {"WorksheetIndex", "unidad1/fichas/infoFicha.plist", "VisorFichasScene", 1, 1},
    {"WorksheetThumbnails", "unidad1/fichas/infoFicha.plist", "FichasSelector"},
    {"Pictograms", "unidad1/picto/infoFicha.plist", "PictosScene"},
    {"Dictionary", "diccionario.plist", "DiccionarioScene"},
    {"DictionaryRecordings", "diccionariAudio.plist", "DiccionarioScene"},
    {"TracingSheets", "unidad1/trazos/infoFicha.plist", "TrazoViewer", 1, -1, 1},
    {"InteractiveTracing", "Resources/FichasEspeciales/C00001F05/infoFicha.plist", "TrazoInteractivoViewer",
     1, 5},
    {"MyImages", "Resources/FichasEspeciales/C00001F11/infoFicha.plist", "MisImagenesActivityViewer", 1, 11},
    {"PagePicture", "unidad1/fichas/01.jpg", "VisorFichasScene", 1, 1},
    {"ThumbnailPicture", "unidad1/fichas/01_min.jpg", "FichasSelector"},
    {"PictogramPicture", "unidad1/picto/picto_01.png", "PictosScene"},
    {"TracingPicture", "unidad1/trazos/trazo_1.png", "TrazoViewer", 1, -1, 1},
    {"TracingOutline", "unidad1/trazos/trazo_1_tapa.png", "TrazoViewer", 1, -1, 1},
    {"MyImagesBackground", "Resources/FichasEspeciales/C00001F11/fondo.png", "MisImagenesActivityViewer", 1,
     11},
};

// Documents are logged, never opened, and the app is not quit from under the test.
class QuietPlatform : public eng::DesktopPlatform {
public:
    bool openDocument(const std::string& path) override {
        // Logged as information, which run() leaves out, so an opened document isn't taken for a
        // fault.
        eng::Log::info("Documento abierto: " + path);
        return true;
    }
    void quit() override {}
};

bool isPlist(const Target& t) {
    return fs::path(t.file).extension() == ".plist";
}

// A valid JPEG of w x h, written row by row so that the test itself never holds the whole picture.
std::vector<std::uint8_t> bigJpeg(int w, int h) {
    jpeg_compress_struct c{};
    jpeg_error_mgr err{};
    // The error handler must be in place before the compressor is created, because creation itself
    // may report through it.
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* buf = nullptr;
    unsigned long size = 0;
    // With a null buffer and size 0, libjpeg allocates the output and enlarges it as needed. The
    // buffer belongs to the caller, hence the free after the copy below.
    jpeg_mem_dest(&c, &buf, &size);
    c.image_width = JDIMENSION(w);
    c.image_height = JDIMENSION(h);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set first; the quality comes
    // after, or the defaults would replace it.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 40, TRUE);
    jpeg_start_compress(&c, TRUE);
    // For 8192 x 8192 one row takes 24576 bytes, where the whole picture would take 192 MiB and
    // spoil the memory measurement. The same row is written for every line.
    std::vector<unsigned char> row(std::size_t(w) * 3);
    for (int x = 0; x < w; ++x) {
        // At a width of 8192 this climbs from 0 to 255 exactly once; wider pictures would wrap
        // round.
        row[std::size_t(x) * 3] = std::uint8_t(x / 32);
        row[std::size_t(x) * 3 + 1] = 180;
        row[std::size_t(x) * 3 + 2] = 90;
    }
    while (c.next_scanline < c.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    std::vector<std::uint8_t> out(buf, buf + size);
    std::free(buf);
    jpeg_destroy_compress(&c);
    return out;
}

std::vector<std::uint8_t> mutatePicture(std::vector<std::uint8_t> b, int kind, Rng& rng) {
    switch (kind) {
    case 0: // cut short
        b.resize(pick(rng, b.size()));
        return b;
    case 1: // bytes past the header
        // Pictures of 64 bytes or less are left as they are. In larger ones the first 32 bytes are
        // never touched.
        for (int k = 0; k < 16 && b.size() > 64; ++k)
            b[32 + pick(rng, b.size() - 32)] = std::uint8_t(pick(rng, 256));
        return b;
    case 2: // a header that claims a huge picture
        // 0x89 is the first byte of a PNG, whose width and height become 16777215 each. Otherwise
        // the baseline JPEG frame marker FF C0 is sought: height and width lie 5 to 8 bytes after
        // its start and become 65535 each. The bound i + 9 keeps those writes inside the data, and
        // a file without the marker stays unchanged.
        if (b.size() > 24 && b[0] == 0x89)
            for (int i = 16; i < 24; ++i)
                b[std::size_t(i)] = i % 4 == 0 ? 0x00 : 0xFF;
        else
            for (std::size_t i = 2; i + 9 < b.size(); ++i)
                if (b[i] == 0xFF && b[i + 1] == 0xC0) {
                    b[i + 5] = b[i + 6] = b[i + 7] = b[i + 8] = 0xFF;
                    break;
                }
        return b;
    default: // a whole picture, as large as any is shown
        // Replaces the input altogether, so a .png target then holds JPEG data under its old name.
        return bigJpeg(8192, 8192);
    }
}

struct Folders {
    fs::path root;
    Folders(const Target& t, int mutant, Rng& rng) {
        root = fs::temp_directory_path() / ("pupitre-unit-mutant-" + std::to_string(::getpid()) + "-" +
                                            t.name + "-" + std::to_string(mutant));
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(kDemo / "content", root / "content", fs::copy_options::recursive);
        fs::copy(kDemo / "data", root / "data", fs::copy_options::recursive);
        // Mutant -1 is the baseline run, which needs the same folder layout with nothing changed.
        if (mutant < 0) return; // the undamaged copy
        std::string file = (root / "content" / t.file).string();
        if (isPlist(t)) {
            auto text = eng::Files::readText(file).value_or("");
            eng::Files::writeAtomic(file, mutateText(text, mutant, rng));
        } else {
            auto bytes = eng::Files::readBytes(file).value_or(std::vector<std::uint8_t>{});
            eng::Files::writeAtomic(file, mutatePicture(bytes, mutant, rng));
        }
    }
    ~Folders() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

void play(eng::Engine& e, Rng& rng) {
    std::uniform_real_distribution<float> x(0, 1024), y(0, 768);
    for (float t = 0; t < kPlaySeconds; t += 0.25f) {
        if (pick(rng, 3) == 0)
            eng::drag(e, {x(rng), y(rng)}, {x(rng), y(rng)}, 0.15f);
        else
            eng::tap(e, {x(rng), y(rng)});
        e.advance(0.1f);
    }
}

// The warnings and errors of one run of the target's screen.
std::vector<std::string> run(const Target& t, const Folders& folders, Rng& rng) {
    std::vector<std::string> lines;
    // The sink is added before the app starts and removed after it is destroyed, so messages from
    // start-up and shutdown are caught too. It writes into a local vector and must be gone before
    // this function returns.
    int sink = eng::Log::addSink([&](eng::LogLevel level, const std::string& line) {
        if (level != eng::LogLevel::Info) lines.push_back(line);
    });
    {
        Options options;
        options.headless = true;
        options.content = (folders.root / "content").string();
        options.data = (folders.root / "data").string();
        App app(options);
        auto& e = app.engine();
        e.openSceneNow("LoadingScene");
        e.runFrames(3);
        auto& gs = GameState::Instance();
        gs.activeUserUnit = t.unit;
        gs.activeUserLesson = t.lesson;
        gs.activeUserAuxiliarIndex = t.sheet;
        e.openSceneNow(t.scene);
        e.runFrames(5);
        play(e, rng);
    }
    eng::Log::removeSink(sink);
    return lines;
}

// Linux gives ru_maxrss in KiB, so 524288 becomes 512. It is the highest value since the process
// began and never falls: targets run earlier in the same process count as well.
long peakMiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

class MutatedUnitContent : public ::testing::TestWithParam<Target> {};

TEST_P(MutatedUnitContent, OpensAndPlaysAndNamesTheDamagedFile) {
    const Target& t = GetParam();
    eng::Log::setEcho(false);
    eng::Platform::set(std::make_unique<QuietPlatform>());
    // One generator serves the baseline and all copies in turn. An extra draw anywhere, in play()
    // for instance, changes the damage of every later copy, so repeating a failure means running
    // the target from its start.
    Rng rng(std::uint32_t(std::hash<std::string>()(t.name)));
    // What the undamaged content logs is no fault of the damage.
    std::set<std::string> baseline;
    {
        Folders clean(t, -1, rng);
        for (auto& l : run(t, clean, rng))
            baseline.insert(l);
    }
    int mutants = isPlist(t) ? kPlistMutants : kPictureMutants, faulty = 0;
    for (int mutant = 0; mutant < mutants; ++mutant) {
        SCOPED_TRACE("mutant " + std::to_string(mutant));
        Folders folders(t, mutant, rng);
        auto lines = run(t, folders, rng);
        // Lines are compared whole: a message that differs from the baseline by one digit counts
        // as new.
        std::erase_if(lines, [&](const std::string& l) { return baseline.count(l) > 0; });
        // Damage that logs nothing new is accepted; surviving it is enough.
        if (lines.empty()) continue;
        ++faulty;
        bool named = std::any_of(lines.begin(), lines.end(),
                                 [&](const std::string& l) { return l.find(t.file) != std::string::npos; });
        EXPECT_TRUE(named) << t.file << " is not named in:\n" << testing::PrintToString(lines);
    }
    std::printf("%s: %d of %d damaged copies logged a fault; peak %ld MiB\n", t.name, faulty, mutants,
                peakMiB());
#if !defined(__SANITIZE_ADDRESS__) && !defined(__has_feature)
    // AddressSanitizer adds much memory of its own, so the limit would say little about the app
    // there. Compilers without __has_feature are handled by this branch, the others by the one
    // below.
    EXPECT_LT(peakMiB(), 512);
#elif defined(__has_feature)
#if !__has_feature(address_sanitizer)
    EXPECT_LT(peakMiB(), 512);
#endif
#endif
}

// ValuesIn goes through the whole table, so a new row there is a new test without further changes.
INSTANTIATE_TEST_SUITE_P(UnitContent, MutatedUnitContent, ::testing::ValuesIn(kTargets),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
