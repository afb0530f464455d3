#include "DemoFamilies.h"

namespace demo {

void writeGameContent(const Output& out) {
    (void)out;
}

} // namespace demo
