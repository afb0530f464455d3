#pragma once
#include "games/Draw.h"

#include <vector>

// Rules of the birds game. Angles are kept as exact multiples of 45 degrees in 0 to below 360.
namespace direccion {

// The angle turned by `by` degrees, normalised to 0 to below 360.
float turned(float angle, float by);
// Whether a bird at `bird` degrees faces the arrow's way at `arrow` degrees (both rounded down).
bool faces(float arrow, float bird);
// Four draws of a bird to hide among `birds`; a draw that would hide the last bird still shown
// is passed over, so a round always shows a bird. True marks a hidden bird.
std::vector<bool> hiddenBirds(int birds, const Draw& rnd);

} // namespace direccion
