#include "DemoFamilies.h"

namespace demo {

void writeUnitContent(const Output& out) {
    (void)out;
}

} // namespace demo
