#pragma once
// Shared between the two helper classes; not part of the public interface.
#include <engine/Plist.h>

#include <ctime>
#include <string>

namespace detail {
std::string lookUpLocalizedMessage(const eng::plist::Dict& root, const std::string& key, bool quoted);
bool isSummerAt(std::time_t now);
bool isChristmasAt(std::time_t now);
} // namespace detail
