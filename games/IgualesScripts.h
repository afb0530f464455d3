#pragma once
#include "games/IgualesRules.h"
#include "games/JuegoBaseScript.h"

// Data on each picture place of the equal-pictures and odd-picture games.
class HelpElementoBase : public eng::Component {
public:
    eng::Ref<eng::GameObject> check; // the mark shown on a picture found
    bool isCorrect = false;          // a picture to tap in this round
    bool encontrado = false;         // tapped already in this round
    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
};
class HelpElementoRecursosIgualesScript : public HelpElementoBase {
    ENG_COMPONENT(HelpElementoRecursosIgualesScript)
};
class ferenteScriptHelpElementDi : public HelpElementoBase {
    ENG_COMPONENT(ferenteScriptHelpElementDi)
};

// The shared play of both games: a round shows one picture per place; the places to tap carry
// isCorrect; a right tap shows its mark.
class PicturePlacesGame : public JuegoBaseScript {
public:
    static constexpr int kRounds = 6;
    static constexpr float kWait = 2.25f;

    std::vector<eng::Ref<eng::GameObject>> sitios;
    eng::Ref<eng::AudioSource> soundAcierto, soundFallo;
    int tocados = 0;
    int aTocar = 1;
    std::vector<std::string> imagenes;

    void start() override;
    eng::Step showNewTarget();
    void checkTouch(eng::GameObject* item);
    eng::Step callSplash() { return callSplashBarFirst(); }

    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
    const eng::HandlerTable& handlers() const override;

protected:
    PicturePlacesGame() = default;
    PicturePlacesGame(const PicturePlacesGame&) = default;
    virtual std::vector<std::string> sets() const = 0;
    virtual iguales::Round round(const std::string& set, int places) = 0;
    // Shows the round's picture to find where the game has a model.
    virtual void showTarget(const std::string& target) {}
    virtual bool won() const = 0;
};

// Tap every picture equal to the model.
class RecursosIgualesScript : public PicturePlacesGame {
    ENG_COMPONENT(RecursosIgualesScript)
public:
    eng::Ref<eng::GameObject> patron1;
    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;

protected:
    std::vector<std::string> sets() const override;
    iguales::Round round(const std::string& set, int places) override;
    void showTarget(const std::string& target) override;
    bool won() const override { return tocados > aTocar; }
};

// Tap the one picture that differs from the others.
class DiferenteScript : public PicturePlacesGame {
    ENG_COMPONENT(DiferenteScript)
protected:
    std::vector<std::string> sets() const override { return iguales::oddSets(); }
    iguales::Round round(const std::string& set, int places) override;
    bool won() const override { return tocados >= aTocar; }
};
