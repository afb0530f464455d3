/*
 * Builds a sum or a difference for a given result by drawing one number and deriving the other.
 */
#include "games/VentanasRules.h"

#include "engine/Log.h"

namespace ventanas {

Operation operation(int solucion, const Draw& rnd) {
    Operation o;
    if (rnd(0, 2) == 0) {
        o.op = "-";
        int d = 0;
        // Redraws until num1 is at most 9: for 6, a draw of 4 makes 10 and is repeated, while 3
        // gives 9 - 3. The result must stay below 9, or no draw would end the loop.
        do {
            d = rnd(1, 10);
            eng::Log::info("aux: " + std::to_string(d));
        } while (solucion + d > 9);
        eng::Log::info("Al final aux: " + std::to_string(d));
        o.num1 = solucion + d;
        o.num2 = d;
    } else {
        o.op = "+";
        // A result of 1 can't be split into two parts from 1 up, so it becomes 1 + 0.
        o.num1 = solucion > 1 ? rnd(1, solucion) : 1;
        o.num2 = solucion - o.num1;
    }
    return o;
}

} // namespace ventanas
