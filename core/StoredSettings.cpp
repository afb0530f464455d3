/*
 * Looks up stored values by key and holds the single shared instance, created on first use.
 */
#include "StoredSettings.h"

std::optional<std::string> StoredSettings::get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

StoredSettings& storedSettings() {
    static StoredSettings s;
    return s;
}
