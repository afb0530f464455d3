#pragma once
#include <engine/Behaviour.h>

#include <array>
#include <string>

namespace eng {
class TextMesh;
class AudioSource;
} // namespace eng

// The flip book: five strips, each turned up or down through its own pictures.
class LibroMovilScript : public eng::Behaviour {
    ENG_COMPONENT(LibroMovilScript)
public:
    std::array<eng::Ref<eng::GameObject>, 5> img; // img1 .. img5
    int sizeArray = 9;
    std::array<int, 5> siceIndex{}; // siceIndex1 .. siceIndex5

    // "0k_jj": strip k (1 to 5), picture j + 1 in two digits.
    static std::string spriteName(int strip, int index);

    void start() override;
    void up(int strip);
    void down(int strip);
    void up1() { up(1); }
    void up2() { up(2); }
    void up3() { up(3); }
    void up4() { up(4); }
    void up5() { up(5); }
    void down1() { down(1); }
    void down2() { down(2); }
    void down3() { down(3); }
    void down4() { down(4); }
    void down5() { down(5); }

    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    const eng::HandlerTable& handlers() const override;

private:
    void show(int strip);
};

// A splash announcing a newly unlocked prize; no screen opens it.
class NewPrizeSplashScript : public eng::Behaviour {
    ENG_COMPONENT(NewPrizeSplashScript)
public:
    static constexpr const char* msgDescriptionEs = "Nueva prenda de ropa desbloqueada.";
    static constexpr const char* msgDescription2Es = "¡Corre a probártela!";
    static constexpr const char* msgTitleEs = "¡Nuevo premio!";

    eng::Ref<eng::AudioSource> audioSourceShow, audioSourceHide;
    eng::Ref<eng::TextMesh> txtTitle, txtDescription, txtDescription2;

    void start() override;
    void onClick();
    void playShowSound();
    void playHideSound();
    eng::Step closeScreen();

    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
    const eng::HandlerTable& handlers() const override;
};

// One prize item: a lock, the prize and a sound; it has no behaviour of its own.
class PrizeItemScript : public eng::Behaviour {
    ENG_COMPONENT(PrizeItemScript)
public:
    eng::Ref<eng::GameObject> goCandado, goPrize;
    eng::Ref<eng::AudioSource> audioSourceShow;

    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
};
