#pragma once
#include "JuegoBaseScript.h"

#include <string>
#include <vector>

namespace eng {
class TextMesh;
}

// Lower-cases ASCII and the Latin-1 capitals (Ñ, Á ...); other bytes pass unchanged.
std::string utf8Lower(const std::string& text);
// Whether the single character is a lower-case letter (ASCII or Latin-1: ñ, á ...).
bool isLowerLetter(const std::string& character);

// Letter case: tapping a letter tile switches its letter between upper and lower case.
class TocaLetrasScript : public JuegoBaseScript {
    ENG_COMPONENT(TocaLetrasScript)
public:
    // The switched text, or the text unchanged when it is not exactly one character.
    static std::string toggled(const std::string& text);

    void start() override { showInfo(); }
    void letraTocada(eng::GameObject* item);
    const eng::HandlerTable& handlers() const override;
};
