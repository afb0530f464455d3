/*
 * Tests the telephone scene by pressing its keys through the script and reading the display, the
 * contact numbers and the voice source. The Phone helper sets the unit, builds the engine on a
 * chosen content folder and opens the scene, in that order.
 */
#include "GamesTestSupport.h"

#include <games/telefonoScript.h>

#include <engine/Audio.h>
#include <engine/Text.h>

#include <filesystem>

namespace {

struct Phone {
    std::unique_ptr<eng::Engine> e;
    telefonoScript* t = nullptr;
    explicit Phone(int unit, const std::string& content = gamestest::kContent) {
        GameState::Instance().activeUserUnit = unit;
        e = gamestest::makeEngine(content);
        e->openSceneNow("TelefonoScene");
        t = gamestest::component<telefonoScript>(*e);
        e->frame();
    }
    std::string shown() const { return t->dial->text(); }
    // Goes through pulsar key by key, so the six-digit limit applies; setting the display text
    // directly would get round it.
    void dial(const std::string& digits) {
        for (char c : digits)
            t->pulsar(c);
    }
};

TEST(Telefono, KeypadHoldsSixDigitsAndDeletes) {
    Phone p(3);
    p.t->borrar();
    EXPECT_EQ("", p.shown());
    p.dial("1234567");
    EXPECT_EQ("123456", p.shown());
    p.t->borrar();
    EXPECT_EQ("12345", p.shown());
    // Partial and empty numbers are no contact: the wrong sound, an empty display.
    for (const char* number : {"12345", ""}) {
        SCOPED_TRACE(number);
        // Written anew on each pass because llamar() empties the display.
        p.t->dial->setText(number);
        p.t->llamar();
        EXPECT_EQ("", p.shown());
        EXPECT_TRUE(p.t->fallo->isPlaying());
        p.e->advance(1);
    }
}

TEST(Telefono, BookNumbersUseTheLevelsDigits) {
    Phone p(1);
    ASSERT_EQ(5u, p.t->telefonos.size());
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(6u, p.t->telefonos[i].size());
        // Finding no character outside 1, 2 and 3 proves the number uses only the digits of unit
        // 1.
        EXPECT_EQ(std::string::npos, p.t->telefonos[i].find_first_not_of("123"));
        EXPECT_EQ(p.t->telefonos[i], p.t->diales[i]->text());
    }
    EXPECT_EQ("Nuvi.mp3", telefonoScript::recordingFile("Nuvi.ogg"));
}

TEST(Telefono, ACallPlaysTheLastMatchingContactsRecording) {
    Phone p(2);
    // The same number stands at 0 and 2, so contacto() must answer 2, the later one.
    p.t->telefonos = {"111111", "222222", "111111", "333333", "444444"};
    EXPECT_EQ(2, p.t->contacto("111111"));
    p.dial("111111");
    p.t->llamar();
    auto* voz = p.t->audioInstruccionesFicha.get();
    ASSERT_TRUE(voz->clip);
    EXPECT_TRUE(voz->isPlaying());
    EXPECT_EQ("", p.shown());
}

TEST(Telefono, AMissingRecordingPlaysNothingAndStillEmptiesTheDisplay) {
    auto empty = std::filesystem::path(::testing::TempDir()) / "sin-grabaciones";
    std::filesystem::create_directories(empty);
    Phone p(2, empty.string());
    // Dials a real contact, so the silence comes from the absent recording and not from a wrong
    // number.
    p.dial(p.t->telefonos[0]);
    p.t->llamar();
    p.e->frame();
    EXPECT_FALSE(p.t->audioInstruccionesFicha->isPlaying());
    EXPECT_FALSE(p.t->audioInstruccionesFicha->clip);
    EXPECT_EQ("", p.shown());
}

} // namespace
