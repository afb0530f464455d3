#pragma once
#include "games/Draw.h"

#include <string>

// The operation of a windows round: an addition or a subtraction whose result is the round's.
namespace ventanas {

struct Operation {
    std::string op; // "+" or "-"
    int num1 = 0, num2 = 0;
};

// Draws the operation for a result 1 to 6; the tried subtrahends go to the debug log.
Operation operation(int solucion, const Draw& rnd);

} // namespace ventanas
