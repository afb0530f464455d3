// The story viewer, pictograms, picture dictionary, flip book and the new-prize splash.
#include "MenusTestSupport.h"

#include <menus/FlipBookAndPrize.h>
#include <menus/PictureViewers.h>
#include <menus/UnitContent.h>
#include <menus/VisorCuentosControllerScript.h>

#include <core/UtilitiesViewers.h>

#include <engine/Audio.h>
#include <engine/Sprite.h>
#include <engine/Text.h>

#include <cstring>

using namespace menustest;

namespace {

// A short WAV (the loader reads it whatever the file is called).
void writeSound(const std::string& path, float seconds = 1) {
    // The number of samples. At two bytes each behind a header of 44 bytes, one second makes 44 +
    // 44100 = 44144 bytes.
    int n = int(22050 * seconds);
    std::vector<uint8_t> b(44 + size_t(n) * 2, 0);
    // Copies the number in the machine's own byte order, which is the one WAV uses on a
    // little-endian machine.
    auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&b[at], &v, 4); };
    auto put16 = [&](size_t at, uint16_t v) { std::memcpy(&b[at], &v, 2); };
    std::memcpy(&b[0], "RIFF", 4);
    // The RIFF size leaves out the first 8 bytes, which are the tag and the size field itself.
    put32(4, uint32_t(b.size() - 8));
    std::memcpy(&b[8], "WAVEfmt ", 8);
    // A format block of 16 bytes: plain PCM, one channel, 22050 samples a second, hence 44100
    // bytes a second, 2 bytes a sample and 16 bits.
    put32(16, 16);
    put16(20, 1);
    put16(22, 1);
    put32(24, 22050);
    put32(28, 44100);
    put16(32, 2);
    put16(34, 16);
    std::memcpy(&b[36], "data", 4);
    put32(40, uint32_t(n * 2));
    // A saw-tooth that climbs from -7500 to 49 x 300 - 7500 = 7200 and starts again after 50
    // samples, so the recording is not silent.
    for (int i = 0; i < n; ++i)
        put16(44 + size_t(i) * 2, uint16_t(int16_t((i % 50) * 300 - 7500)));
    fs::create_directories(fs::path(path).parent_path());
    // A failed ASSERT_TRUE ends this helper and not the test that called it; that test goes on
    // without the sound.
    ASSERT_TRUE(eng::Files::writeAtomic(path, std::string(b.begin(), b.end())));
}

// Must live as long as the engine that reads from it. The tests declare it before the engine, so
// it is destroyed after it.
struct Content {
    TempDir dir;
    std::string content = dir / "content", data = dir / "data";
};

// The named object must exist and carry an AudioSource, as neither lookup is checked.
bool playing(eng::Engine& e, const std::string& source) {
    return e.find(source)->getComponent<eng::AudioSource>()->isPlaying();
}

} // namespace

// Pages 1 and 9 are 50 wide and the others 100, so the frame must change between 524 for a narrow
// page and 1034 for a wide one. The index stops at both ends, where the button that would lead
// further is no longer found.
TEST(Story, PagesFramesAndTheVideo) {
    Content c;
    for (int p = 1; p <= 9; ++p)
        writePicture(c.content + "/unidad2/cuento/" + std::to_string(p) + ".jpg", p == 1 || p == 9 ? 50 : 100,
                     40);
    auto e = makeEngine(c.content, c.data);
    GameState::Instance().activeUserUnit = 2;
    e->openSceneNow("CuentosScene");
    e->runFrames(2);
    auto* s = e->find("Cuento")->getComponent<VisorCuentosControllerScript>();
    auto frame = [&] { return e->find("Marco")->localScale(); };
    EXPECT_NE(e->find("Anterior"), nullptr); // as the screen data places it
    EXPECT_NE(e->find("Imprimir"), nullptr);
    EXPECT_FLOAT_EQ(frame().x, 524);
    send(*e, "Cuento", "atras"); // on page 1: only the buttons change
    EXPECT_EQ(s->indexEnciclopedia, 1);
    EXPECT_EQ(e->find("Anterior"), nullptr);
    EXPECT_NE(e->find("Siguiente"), nullptr);
    send(*e, "Cuento", "adelante");
    e->runFrames(2);
    EXPECT_FLOAT_EQ(frame().x, 1034);
    EXPECT_FLOAT_EQ(frame().y, 494);
    EXPECT_EQ(s->spriteData->width(), 100);
    // From page 2, ten steps would lead to 12; the index must stop at 9.
    for (int i = 0; i < 10; ++i)
        send(*e, "Cuento", "adelante");
    e->runFrames(2);
    EXPECT_EQ(s->indexEnciclopedia, 9);
    EXPECT_FLOAT_EQ(frame().x, 524);
    EXPECT_EQ(e->find("Siguiente"), nullptr);

    eng::LogCapture log;
    send(*e, "Cuento", "goToVideo");
    EXPECT_EQ(GameState::Instance().currentVideoSelected, "Cuento_2.mp4");
    // The video is handed to the platform and is not a scene of its own, which is why CuentosScene
    // must still be active below. Its name is made from the unit number, 2.
    ASSERT_EQ(RecordingPlatform::opened.size(), 1u);
    EXPECT_EQ(RecordingPlatform::opened[0], "file://" + unit::contentRoot() + "/videos/Cuento_2.mp4");
    // The logged line has one slash more than the address that was opened; the two are checked
    // separately.
    EXPECT_TRUE(log.contains("nombreVideo: file:///" + unit::contentRoot() + "/videos/Cuento_2.mp4"));
    EXPECT_EQ(e->activeSceneName(), "CuentosScene");
}

// Page 2 does not exist. The failure is logged, and the picture and the frame stay those of page
// 1, so the viewer does not go blank.
TEST(Story, MissingPageKeepsThePreviousOne) {
    Content c;
    writePicture(c.content + "/unidad1/cuento/1.jpg", 50, 40);
    auto e = makeEngine(c.content, c.data);
    e->openSceneNow("CuentosScene");
    e->runFrames(2);
    eng::LogCapture log;
    send(*e, "Cuento", "adelante");
    e->runFrames(2);
    auto* s = e->find("Cuento")->getComponent<VisorCuentosControllerScript>();
    EXPECT_TRUE(log.contains("URL ERROR*********"));
    EXPECT_EQ(s->spriteData->width(), 50);
    EXPECT_FLOAT_EQ(e->find("Marco")->localScale().x, 524);
}

namespace {
// Thirteen pictograms; recordings named with and without ".ogg"; number 4's recording is missing and
// number 5's is no sound.
Content pictos() {
    Content c;
    std::string p = c.content + "/unidad1/picto/";
    std::string body = num("NumHistorias", 13);
    for (int i = 1; i <= 13; ++i) {
        std::string nn = unit::twoDigits(i);
        writePicture(p + "picto_" + nn + ".png", 100, 100);
        body += str("picto_" + nn, "palabra " + std::to_string(i));
        // Odd numbers name their recording without ".ogg" and even ones with it, while the file on
        // disk has it in both cases. The viewer has to find either.
        body += str("audio_" + nn, i % 2 ? "audio_" + nn : "audio_" + nn + ".ogg");
        if (i != 4 && i != 5) writeSound(p + "audio_" + nn + ".ogg");
    }
    writeFile(p + "audio_05.ogg", "no es un sonido");
    writeFile(p + "infoFicha.plist", plist(body));
    return c;
}
} // namespace

// Six tiles a row, 123 apart both ways: tile 6 stands at 170 + 5 x 123 = 785, and tile 13 begins
// the third row at 529 - 2 x 123 = 283.
TEST(Pictograms, GridOfSixAndTheEnlargedViewWithItsRecording) {
    Content c = pictos();
    auto e = makeEngine(c.content, c.data);
    e->openSceneNow("PictosScene");
    e->advance(0.5f);
    struct Case {
        int n;
        float x, y;
    };
    for (auto k : {Case{1, 170, 529}, Case{6, 785, 529}, Case{7, 170, 406}, Case{13, 170, 283}}) {
        SCOPED_TRACE(k.n);
        auto* t = e->find("Picto" + unit::twoDigits(k.n));
        ASSERT_NE(t, nullptr);
        EXPECT_FLOAT_EQ(t->localPosition().x, k.x);
        EXPECT_FLOAT_EQ(t->localPosition().y, k.y);
    }
    EXPECT_EQ(e->find("Picto14"), nullptr);

    eng::LogCapture log;
    send(*e, "Picto03", "openImage");
    EXPECT_EQ(e->find("Mostrar/Texto")->getComponent<eng::TextMesh>()->text(), "palabra 3");
    e->advance(0.3f);
    EXPECT_FALSE(playing(*e, "Sonido")); // the recording waits half a second
    // 0.7 s in all since the tap, past the half second the recording waits.
    e->advance(0.4f);
    EXPECT_TRUE(playing(*e, "Sonido"));
    EXPECT_TRUE(log.contains("audioName: audio_03"));
    EXPECT_TRUE(log.contains("/picto/audio_03.ogg"));
    // Closing stops the recording at once, unlike in the dictionary, where the word plays to its
    // end.
    send(*e, "Pictos", "closeImage");
    EXPECT_FALSE(playing(*e, "Sonido"));
    EXPECT_EQ(e->find("Mostrar"), nullptr);

    send(*e, "Picto02", "openImage");
    e->advance(0.7f);
    EXPECT_TRUE(log.contains("audioName: audio_02.ogg"));
    // The name already ends in ".ogg", so the ending must not be added a second time.
    EXPECT_FALSE(log.contains("audio_02.ogg.ogg"));

    // Missing and undecodable recordings: logged, nothing plays, nothing waits.
    for (const char* n : {"Picto04", "Picto05"}) {
        send(*e, "Pictos", "closeImage");
        send(*e, n, "openImage");
        e->advance(0.7f);
        EXPECT_FALSE(playing(*e, "Sonido")) << n;
        EXPECT_EQ(e->runningStepCount(), 0) << n;
    }
    // One line for the missing recording and one for the file that is no sound; both failures must
    // log the same message, once each.
    EXPECT_EQ(log.count("Grabación no disponible"), 2);
}

// The sound is switched off after the tap but before the recording starts, so the setting has to
// be looked at when the wait ends and not when it begins. The picture must appear regardless.
TEST(Pictograms, SoundSwitchedOffShowsThePictureOnly) {
    Content c = pictos();
    auto e = makeEngine(c.content, c.data);
    e->openSceneNow("PictosScene");
    e->advance(0.5f);
    send(*e, "Picto01", "openImage");
    send(*e, "Pictos", "toogleSound"); // during the half-second wait
    EXPECT_EQ(e->find("SonidoBoton")->getComponent<eng::Sprite>()->spriteId(),
              PictogramasScript::kSoundOffSprite);
    e->advance(0.7f);
    EXPECT_NE(e->find("Mostrar/Imagen"), nullptr);
    EXPECT_FALSE(playing(*e, "Sonido"));
    send(*e, "Pictos", "toogleSound");
    EXPECT_EQ(e->find("SonidoBoton")->getComponent<eng::Sprite>()->spriteId(),
              PictogramasScript::kSoundOnSprite);
}

// The content folder is empty, so there is no list to read. The screen must still open and run on,
// with the failure logged.
TEST(Pictograms, MissingListMakesNoTile) {
    Content c;
    auto e = makeEngine(c.content, c.data);
    eng::LogCapture log;
    e->openSceneNow("PictosScene");
    e->advance(0.3f);
    EXPECT_EQ(e->find("Picto01"), nullptr);
    EXPECT_TRUE(log.contains("tura: "));
}

namespace {
Content dictionary() {
    Content c;
    std::string words, audios;
    for (auto& l : DiccionarioVisualScript::alphabet()) {
        // Three kinds of letter: p fills more than one row of pictures, q has a count of 0, and
        // the rest have two. Counts are stored under the capital letter, words and recordings
        // under the picture's name.
        int n = l == "p" ? 7 : l == "q" ? 0 : 2;
        words += num(DiccionarioVisualScript::upper(l), n);
        for (int i = 1; i <= n; ++i) {
            std::string name = DiccionarioVisualScript::pictureName(l, i);
            words += str(name, "palabra " + name);
            audios += str(name, name);
        }
    }
    writeFile(c.content + "/diccionario.plist", plist(words));
    writeFile(c.content + "/diccionariAudio.plist", plist(audios));
    // Just this one picture has a recording on disk, although the list names one for each picture.
    writeSound(c.content + "/diccionarioAudio/n2_01.ogg");
    return c;
}
} // namespace

TEST(Dictionary, LettersPicturesAndTheRecording) {
    Content c = dictionary();
    auto e = makeEngine(c.content, c.data);
    e->openSceneNow("DiccionarioScene");
    e->runFrames(2);
    auto pos = [&](const std::string& n) { return e->find(n)->localPosition(); };
    EXPECT_FLOAT_EQ(pos("Letra_a").x, 92);
    // Letters stand four to a row, 74 apart, with rows 61 apart. z is the 27th, which gives row 6
    // and column 2 counted from 0: 92 + 2 x 74 = 240 and 432 - 6 x 61 = 66.
    EXPECT_FLOAT_EQ(pos("Letra_z").x, 240);
    EXPECT_FLOAT_EQ(pos("Letra_z").y, 66);
    EXPECT_FLOAT_EQ(pos("Letra_n2").x, 240); // the 15th tile
    EXPECT_FLOAT_EQ(pos("Letra_n2").y, 432 - 3 * 61);
    EXPECT_EQ(e->find("Letra_n2")->getComponent<eng::Sprite>()->spriteName(), "N2");
    // Gathers the letters whose background can be found. Comparing the whole list proves that
    // choosing a letter also clears the one before.
    auto highlighted = [&] {
        std::vector<std::string> on;
        for (auto& l : DiccionarioVisualScript::alphabet())
            if (e->find("Letra_" + l + "/Fondo")) on.push_back(l);
        return on;
    };
    // The screen opens with the letter a already chosen, and so with its two pictures.
    EXPECT_EQ(highlighted(), std::vector<std::string>{"a"});
    EXPECT_EQ(e->findComponents<ImageLetraScript>().size(), 2u);

    send(*e, "Letra_p", "selected");
    EXPECT_EQ(highlighted(), std::vector<std::string>{"p"});
    auto pics = e->findComponents<ImageLetraScript>();
    ASSERT_EQ(pics.size(), 7u); // the letter a's pictures are gone
    // Index 3 is the fourth picture, so the number in the name counts from 1.
    EXPECT_EQ(pics[3]->imageName, "p_04");
    EXPECT_FLOAT_EQ(pics[3]->gameObject()->localPosition().x, 490);
    EXPECT_FLOAT_EQ(pics[3]->gameObject()->localPosition().y, 282);
    EXPECT_EQ(pics[3]->gameObject()->name(), "imagenesLetra(Clone)");

    send(*e, "Letra_q", "selected"); // a count of 0: the large letter and no pictures
    EXPECT_TRUE(e->findComponents<ImageLetraScript>().empty());
    EXPECT_EQ(e->find("LetraGrande")->getComponent<eng::Sprite>()->spriteName(), "Q_big");

    send(*e, "Letra_n2", "selected");
    EXPECT_EQ(e->find("LetraGrande")->getComponent<eng::Sprite>()->spriteName(), "N2_big");
    // Fetched again after the change of letter, as the earlier pointers belong to pictures that
    // have since been removed.
    pics = e->findComponents<ImageLetraScript>();
    ASSERT_EQ(pics.size(), 2u);
    EXPECT_EQ(pics[0]->imageName, "n2_01");
    eng::LogCapture log;
    pics[0]->openImage();
    e->runFrames(2);
    EXPECT_EQ(e->find("Mostrar/Texto")->getComponent<eng::TextMesh>()->text(), "palabra n2_01");
    EXPECT_EQ(e->find("Mostrar/Imagen")->getComponent<eng::Sprite>()->spriteName(), "n2_01");
    EXPECT_TRUE(log.contains("n2_01.ogg"));
    EXPECT_TRUE(playing(*e, "Audio"));
    send(*e, "Diccionario", "closeImage"); // the word goes on
    EXPECT_EQ(e->find("Mostrar"), nullptr);
    EXPECT_TRUE(playing(*e, "Audio"));
}

// A strip turns through ten pictures and wraps at both ends: down from the first gives 10, up from
// the tenth gives 01. Strips 3 and 4 are not touched and must stay on their first picture.
TEST(FlipBook, StripsWrapOnTheirOwn) {
    Content c;
    auto e = makeEngine(c.content, c.data);
    e->openSceneNow("LibroScene");
    e->runFrames(1);
    auto name = [&](int k) {
        return e->find("Tira" + std::to_string(k))->getComponent<eng::Sprite>()->spriteName();
    };
    send(*e, "Libro", "up2");
    EXPECT_EQ(name(2), "02_02");
    send(*e, "Libro", "down1");
    EXPECT_EQ(name(1), "01_10");
    // Nine steps lead from 01 to 10 without wrapping; the tenth step, below, is the one that
    // wraps.
    for (int i = 0; i < 9; ++i)
        send(*e, "Libro", "up5");
    EXPECT_EQ(name(5), "05_10");
    send(*e, "Libro", "up5");
    EXPECT_EQ(name(5), "05_01");
    EXPECT_EQ(name(3), "03_01");
    EXPECT_EQ(name(4), "04_01");
    // The strip counts from 1 but the picture from 0, so 3 and 9 give "03_10".
    EXPECT_EQ(LibroMovilScript::spriteName(3, 9), "03_10");
}

// With "VAL" the title keeps the text set on the screen; with "ES" it is replaced. The splash is
// built by hand, with the two children and the label it works on, so no prize has to be won.
TEST(PrizeSplash, TextsByDefaultLanguageAndTheClosingStep) {
    Content c;
    for (auto [lang, title] : {std::pair{"VAL", "de la pantalla"}, std::pair{"ES", "¡Nuevo premio!"}}) {
        SCOPED_TRACE(lang);
        auto e = makeEngine(c.content, c.data);
        e->openSceneNow("Empty_scene");
        // Set before the splash is added and run, since the title is decided by the time its first
        // frame is over.
        UtilitiesViewers::defaultLanguage = lang;
        auto* root = e->createObject("Premio");
        for (const char* child : {"sprCaja", "backgroundLayer"})
            e->createObject(child, root);
        auto* t = e->createObject("Titulo", root)->addComponent<eng::TextMesh>();
        t->setText("de la pantalla");
        auto* splash = root->addComponent<NewPrizeSplashScript>();
        splash->txtTitle = t;
        e->runFrames(1);
        EXPECT_EQ(t->text(), title);
        // The box shrinks to nothing at once, but the splash itself goes later: it is still there
        // after 0.2 s and gone after 0.3 s.
        splash->onClick();
        EXPECT_FLOAT_EQ(root->findChild("sprCaja")->localScale().x, 0);
        e->advance(0.2f);
        EXPECT_NE(e->find("Premio"), nullptr);
        e->advance(0.1f);
        EXPECT_EQ(e->find("Premio"), nullptr);
    }
    // The language is static and outlasts this test, so it is put back to "VAL" for those that
    // follow.
    UtilitiesViewers::defaultLanguage = "VAL";
}
