#pragma once
#include "JuegoBaseScript.h"

#include <array>
#include <string>
#include <vector>

// Shape copy: a model row of four shapes and four buttons below; each tap shows the next shape of
// the round on the button, and the round is won when the buttons copy the model. Four rounds.
class FigurasScript : public JuegoBaseScript {
    ENG_COMPONENT(FigurasScript)
public:
    static constexpr float kWait = 1.25f;

    eng::Ref<eng::GameObject> botones1, botones2, botones3, botones4;
    eng::Ref<eng::GameObject> patrin1, patrin2, patrin3, patrin4;
    eng::Ref<eng::AudioSource> acierto;
    float page = 1;
    float numpages = 4;
    std::array<std::string, 6> fifuras{"circulo1",  "circulo2",   "cuadrado1",
                                       "cuadrado2", "triangulo1", "triangulo2"};
    std::vector<std::string> figurasUsadas;

    // What a button shows after a tap: the entry after its own, the first after the last or none.
    static std::string nextShape(const std::vector<std::string>& cycle, const std::string& current);

    void start() override;
    eng::Step showNewObjetivo();
    void tocado1() { tocar(botones1.get()); }
    void tocado2() { tocar(botones2.get()); }
    void tocado3() { tocar(botones3.get()); }
    void tocado4() { tocar(botones4.get()); }
    void chechSolution();
    eng::Step callSplash();

    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
    const eng::HandlerTable& handlers() const override;

private:
    void tocar(eng::GameObject* boton);
};
