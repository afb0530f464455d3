/*
 * Writes a stroke point as text, stroke number before the coordinates.
 */
#include "viewer/OlderPages.h"

#include <sstream>

std::string Point::toString() const {
    std::ostringstream s;
    s << StrokeID << "; (" << Position.x << ", " << Position.y << ")";
    return s.str();
}
