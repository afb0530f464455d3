#pragma once
#include "engine/Math.h"

#include <optional>
#include <string>
#include <vector>

// Rules of the pin machine: pin colours, the numbers drawn and the correction of a wrong row.
namespace maquina {

enum class Pin { Off, Lit, Flash, Missing };

eng::Color colorOf(Pin p);
// Sprite ids of the pin collection: a pin too many during a correction, and the plain pin.
constexpr int kSpriteTooMany = 16;
constexpr int kSpritePlain = 4;

// The numbers a round may show: "0" to "6" at level 2, "0" to "9" otherwise.
std::vector<std::string> numbers(int unit);

struct PinFix {
    Pin pin = Pin::Off;
    int spriteId = -1; // -1 leaves the sprite as it is
};

// What each pin of a wrong row shows while the answer is shown: the row's number N from its first
// pin on, then the pins the child should also have lit (fewer lit, n < N) or the pins too many
// (n > N). Never addresses a pin past the row's `pins`.
std::vector<PinFix> correction(int N, int n, int pins);

} // namespace maquina
