/*
 * Adds the prefix to each message and passes it to the engine log, picking the info, error or
 * warning channel from a numeric type.
 */
#include "TavrinDebug.h"

#include <engine/Log.h>

void TavrinDebug::Log(const std::string& message) {
    eng::Log::info(kPrefix + message);
}

void TavrinDebug::Log(int type, const std::string& message) {
    switch (type) {
    case LOG:
        eng::Log::info(kPrefix + message);
        break;
    case LOGERROR:
        eng::Log::error(kPrefix + message);
        break;
    case LOGWARNING:
        eng::Log::warning(kPrefix + message);
        break;
    default:
        break;
    }
}
