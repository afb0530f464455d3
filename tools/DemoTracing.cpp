#include "DemoFamilies.h"

namespace demo {

void writeTracingContent(const Output& out) {
    (void)out;
}

} // namespace demo
