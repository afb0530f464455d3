#pragma once
#include <map>
#include <optional>
#include <string>

// The stored settings of the app. Nothing reads them across runs and the app writes no file but the
// database and the painting image, so they are kept in memory; save() is the point where a
// platform store would write them.
class StoredSettings {
public:
    void set(const std::string& key, std::string value) { values_[key] = std::move(value); }
    void setInt(const std::string& key, int value) { values_[key] = std::to_string(value); }
    std::optional<std::string> get(const std::string& key) const;
    bool has(const std::string& key) const { return values_.count(key) != 0; }
    void save() { ++saves_; }
    int saveCount() const { return saves_; }
    void clear() { values_.clear(); }

private:
    std::map<std::string, std::string> values_;
    int saves_ = 0;
};

StoredSettings& storedSettings();
