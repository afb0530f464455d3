/*
 * Works out what the pin rows show; the functions keep no state, so the same arguments give the
 * same answer.
 */
#include "games/MaquinaRules.h"

#include <algorithm>

namespace maquina {

eng::Color colorOf(Pin p) {
    switch (p) {
    case Pin::Off:
        return {1, 1, 1, 1};
    case Pin::Lit:
        return eng::Color::rgba8(241, 190, 69);
    case Pin::Flash:
        return eng::Color::rgba8(0, 148, 117);
    case Pin::Missing:
        return eng::Color::rgba8(244, 89, 48);
    }
    return {1, 1, 1, 1};
}

std::vector<std::string> numbers(int unit) {
    int top = unit == 2 ? 6 : 9;
    std::vector<std::string> out;
    for (int k = 0; k <= top; ++k)
        out.push_back(std::to_string(k));
    return out;
}

// For 9 pins, N = 5 and n = 3 give three Lit and two Missing; N = 2 and n = 4 give two Lit and two
// with the extra sprite. Other pins stay Off.
std::vector<PinFix> correction(int N, int n, int pins) {
    std::vector<PinFix> out(size_t(std::max(pins, 0)));
    if (n < N) {
        for (int p = 0; p < N && p < pins; ++p)
            out[size_t(p)].pin = p < n ? Pin::Lit : Pin::Missing;
    } else {
        for (int p = 0; p < pins; ++p) {
            if (p < N)
                out[size_t(p)].pin = Pin::Lit;
            else if (p < n)
                out[size_t(p)].spriteId = kSpriteTooMany;
        }
    }
    return out;
}

} // namespace maquina
