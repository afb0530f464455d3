/*
 * Checks the picture frame of InsertImageScript from the pure sizing and parsing functions up to
 * whole picks, and then the file dialog arguments and the text field it sits beside. FrameRig
 * supplies an engine, a temporary folder and a scripted picker, so a test can answer the dialog
 * itself. A pick runs from openImageDialog through the picker's answer to a few engine frames,
 * after which the texture, scale and log are read.
 */
#include "activities/cards/InsertImageScript.h"
#include "activities/cards/MisImagenesActivityScript.h"

#include "core/GameState.h"

#include "engine/Engine.h"
#include "engine/FilePicker.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/TextField.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <clocale>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

TEST(MisImagenes, PicturesFitTheirFrameKeepingTheirShape) {
    struct Case {
        eng::Vec2 box;
        int w, h;
        std::optional<float> scale;
    };
    // The scale is the smaller of the two side ratios: 1000 x 500 in 200 x 200 gives min(0.2, 0.4)
    // = 0.2. Small pictures are enlarged, as 30 x 10 in 300 x 100 gives 10. A zero side in the
    // picture or the box gives no scale.
    for (auto c :
         {Case{{200, 200}, 1000, 500, 0.2f}, Case{{200, 200}, 100, 400, 0.5f}, Case{{300, 100}, 30, 10, 10.f},
          Case{{200, 200}, 0, 10, std::nullopt}, Case{{0, 200}, 10, 10, std::nullopt}}) {
        auto s = fitScale(c.box, c.w, c.h);
        ASSERT_EQ(s.has_value(), c.scale.has_value()) << c.w << "x" << c.h;
        if (s) {
            EXPECT_FLOAT_EQ(*s, *c.scale);
        }
    }
}

TEST(MisImagenes, SizesAreReadWithADotWhateverTheLocale) {
    // Spanish number format uses a decimal comma, so a locale-bound parser would stop at the dot
    // in 120.5. The setting is process-wide, hence the return to "C" at the end.
    std::setlocale(LC_NUMERIC, "es_ES.UTF-8");
    EXPECT_EQ(parseNumberPair("120.5,80", "f", "k"), (eng::Vec2{120.5f, 80}));
    EXPECT_EQ(parseNumberPair(" 10 , -4 ", "f", "k"), (eng::Vec2{10, -4}));
    for (const char* bad : {"120", "a,2", "1,", ""})
        EXPECT_THROW(parseNumberPair(bad, "f", "k"), eng::plist::Error) << bad;
    std::setlocale(LC_NUMERIC, "C");
}

// A frame in a bare engine with the scripted picker, and pictures in a temporary folder.
struct FrameRig {
    eng::Engine e;
    // The process id keeps test processes that run at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("misimagenes-" + std::to_string(::getpid()));
    // Not owned: the picker belongs to the FilePickerSystem inside the engine, so this pointer is
    // valid only while e lives.
    eng::ScriptedFilePicker* picker;
    InsertImageScript* frame;
    FrameRig() {
        eng::Log::setEcho(false);
        fs::create_directories(dir);
        eng::Files::setDataDir(dir.string());
        auto p = std::make_unique<eng::ScriptedFilePicker>();
        // The raw pointer has to be taken before the move below, which leaves p empty.
        picker = p.get();
        e.addSystem(std::make_unique<eng::FilePickerSystem>(std::move(p)));
        auto* o = e.createObject("Frame");
        frame = o->addComponent<InsertImageScript>();
        auto* img = e.createObject("Imagen", o);
        // The picture object starts hidden, so finding it active later proves that a pick turned
        // it on.
        img->setActive(false);
        frame->imagen = img->addComponent<eng::Sprite>();
        frame->yourSizeInPixels = {200, 200};
    }
    ~FrameRig() {
        // The error_code overload reports a failed removal without throwing, which would end the
        // program if it escaped a destructor.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string picture(const std::string& name, int w, int h) {
        eng::Texture t(w, h);
        t.fill({1, 0, 0, 1});
        auto path = (dir / name).string();
        t.savePNG(path);
        return path;
    }
    // No path stands for a cancelled dialog. The dialog is opened first so that the picker has a
    // request to answer, and the frames afterwards let the result take effect.
    void pick(std::optional<std::string> path) {
        frame->openImageDialog();
        picker->answer(std::move(path));
        e.runFrames(3);
    }
    eng::GameObject* imagen() { return frame->imagen->gameObject(); }
};

TEST(MisImagenes, APickedPictureShowsFittedAndANewPickReplacesIt) {
    FrameRig r;
    auto pp = r.picture("wide.png", 1000, 500);
    r.pick(pp);
    ASSERT_EQ(r.picker->requests().size(), 1u);
    EXPECT_EQ(r.picker->requests()[0].title, "Seleccione una foto");
    EXPECT_EQ(r.picker->requests()[0].confirmLabel, "Seleccionar");
    EXPECT_EQ(r.picker->requests()[0].startFolder, r.dir.string());
    EXPECT_TRUE(r.imagen()->activeSelf());
    EXPECT_FLOAT_EQ(r.imagen()->localScale().x, 0.2f);
    // A weak pointer watches the texture without keeping it alive; a shared one would make the
    // expiry check below fail.
    std::weak_ptr<eng::Texture> first = r.frame->spriteData;

    r.pick(r.picture("tall.png", 100, 400));
    // The scale still refers to the file's own size, min(200/100, 200/400) = 0.5, although the
    // texture is already decoded at half size. The bounds check shows that the reduction is not
    // applied twice.
    EXPECT_FLOAT_EQ(r.imagen()->localScale().x, 0.5f);
    EXPECT_EQ(r.frame->spriteData->height(), 200); // decoded at the 50 x 200 it is drawn, not its own 400
    EXPECT_NEAR(r.frame->imagen->bounds().size().y, 200, 1); // and drawn at its size in the frame
    EXPECT_TRUE(first.expired()); // the first picture is not kept
}

TEST(MisImagenes, CancelAndBadPicturesLeaveTheFrameAsItWas) {
    FrameRig r;
    r.pick(r.picture("wide.png", 1000, 500));
    // Later checks compare texture identity, so even reloading the same picture would count as a
    // change.
    auto shown = r.frame->spriteData;
    eng::LogCapture log;
    r.pick(std::nullopt);
    EXPECT_EQ(r.frame->spriteData, shown);
    EXPECT_TRUE(log.lines().empty() || !log.contains("URL ERROR"));

    // Three unusable files follow: one that is no image, one that does not exist and one of zero
    // bytes. The first two log different messages.
    std::string broken = (r.dir / "broken.png").string();
    eng::Files::writeAtomic(broken, std::string("not a picture"));
    r.pick(broken);
    EXPECT_TRUE(log.contains("imagen vacia"));
    r.pick((r.dir / "missing.png").string());
    EXPECT_TRUE(log.contains("URL ERROR"));
    std::string empty = (r.dir / "empty.png").string();
    eng::Files::writeAtomic(empty, std::string());
    r.pick(empty);
    EXPECT_EQ(r.frame->spriteData, shown);
    EXPECT_FLOAT_EQ(r.imagen()->localScale().x, 0.2f);
}

TEST(MisImagenes, ZenityGetsAnArgumentVector) {
    eng::FilePickRequest r{
        "/home/niño/datos", "Seleccione una foto", "Seleccionar", "Imágenes", {"*.png", "*.jpg"}};
    // Each option is one whole string, so spaces and accents need no shell quoting. The slash
    // added to the folder makes zenity open it as a directory.
    EXPECT_EQ(eng::ZenityFilePicker::arguments(r),
              (std::vector<std::string>{"zenity", "--file-selection", "--title=Seleccione una foto",
                                        "--ok-label=Seleccionar", "--filename=/home/niño/datos/",
                                        "--file-filter=Imágenes | *.png *.jpg"}));
}

TEST(MisImagenes, TextFieldsTakeTypedText) {
    eng::Engine e;
    auto* a = e.createObject("A")->addComponent<eng::TextField>();
    auto* b = e.createObject("B")->addComponent<eng::TextField>();
    a->maxLength = 5;
    a->focus();
    // The control character is dropped and does not use up length, so "Hola" and the space fill
    // the limit of 5 and the rest is cut.
    a->typeText("Hola\x01 niño");
    EXPECT_EQ(a->text, "Hola ");
    a->backspace();
    b->focus();
    EXPECT_FALSE(a->focused());
    EXPECT_EQ(eng::TextField::focusedField(), b);
    b->typeText("ñ");
    // The letter ñ takes two bytes in UTF-8, and a single backspace must remove both.
    b->backspace();
    EXPECT_EQ(b->text, "");
    EXPECT_EQ(a->text, "Hola");
}

} // namespace
