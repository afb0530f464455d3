#pragma once
#include <engine/Behaviour.h>

#include <string>

namespace eng {
class TextMesh;
}

// The level screen: a child picks one of the three units.
class AgeSelectorScript : public eng::Behaviour {
    ENG_COMPONENT(AgeSelectorScript)
public:
    eng::Ref<eng::GameObject> info, specs;

    void start() override;
    void go1();
    void go2();
    void go3();
    void cerrar();
    void goInfo();
    void goSpecs();

    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    const eng::HandlerTable& handlers() const override;

private:
    void goLevel(int unit);
};

// The resource menu of a level.
class SelectorControllerScript : public eng::Behaviour {
    ENG_COMPONENT(SelectorControllerScript)
public:
    static constexpr int kWormSprites[3] = {5, 29, 7};
    eng::Ref<eng::GameObject> gusano;

    void start() override;
    void goToGenerador();
    void goToBits();
    void goToTrazo();
    void goToPictos();
    void goToCuento();
    void goToLibro();
    void goToAlumnos();
    void goToJuegos();
    // The worksheet thumbnails.
    void goToFichas();

    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    const eng::HandlerTable& handlers() const override;
};

// The games selector of a level. A game whose screen is not there yet is logged and the menu stays.
class SelectorJuegosScript : public eng::Behaviour {
    ENG_COMPONENT(SelectorJuegosScript)
public:
    eng::Ref<eng::GameObject> gusano, nivel1, nivel2, nivel3;

    void start() override;
    void goToNumeros();
    void goToCantidadesScene();
    void goToTelefono();
    void goToEquivalencias();
    void goToFiguras();
    void goToLaberinto();
    void goToSeries();
    void goToIguales();
    void goToDiferente();
    void goToOrdenar();
    void goToMaquina();
    void goToSumas();
    void goToTabla();
    void goToOrdenarNivel2();
    void goToPosiciones();
    void goToSeries2();
    void goToMonstruos();
    void goToVentanas();
    void goToSudokus();
    void goToDireccion();
    void goToOrdenarNivel3();
    void goToPatrones();

    // Opens a game screen when it is built; false (logged) otherwise.
    static bool openGame(const std::string& scene);

    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    const eng::HandlerTable& handlers() const override;
};

// Back buttons shared by several screens.
class AtrasSelectorScript : public eng::Behaviour {
    ENG_COMPONENT(AtrasSelectorScript)
public:
    void atras();
    void atrasTrimestreSelector();
    void atrasVisorFichas();
    void atrasEnciclopedia();
    void atrasSelectorCanciones();
    const eng::HandlerTable& handlers() const override;
};

// The top bar of the games selector.
class UpperBarScript : public eng::Behaviour {
    ENG_COMPONENT(UpperBarScript)
public:
    eng::Ref<eng::TextMesh> titulo, subtitulo;

    void start() override;
    void atrasFicha();

    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    const eng::HandlerTable& handlers() const override;
};

// The "Laberinto" card screen: the maze game when its screen is there, else a title and a way back.
class LaberintoCardScript : public eng::Behaviour {
    ENG_COMPONENT(LaberintoCardScript)
public:
    void start() override;
    void atras();
    const eng::HandlerTable& handlers() const override;
};

// Shows the level's worm sprite (5, 29, 7); other levels leave it as it is. False when nothing changed.
bool showWormForLevel(eng::GameObject* gusano, int unit);
