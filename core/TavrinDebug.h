#pragma once
#include <string>

// The card viewer's debug log: every line carries the prefix "Tavrin->  ".
class TavrinDebug {
public:
    enum kLogTypeLog : int { LOG = 0, LOGERROR = 1, LOGWARNING = 2 };
    static constexpr const char* kPrefix = "Tavrin->  ";

    static void Log(const std::string& message);
    // Ordinary line, error or warning by type; nothing for any other value.
    static void Log(int type, const std::string& message);
};
