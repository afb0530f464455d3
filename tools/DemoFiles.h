#pragma once
#include "DemoImage.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace demo {

namespace fs = std::filesystem;

// The property-list values the tool writes (the reading side is the engine's).
enum class Kind { String, Integer, Real, Bool, Array, Dict };
class Value;
using Array = std::vector<Value>;

// A dictionary in insertion order, as it is written.
class Dict {
public:
    using Entry = std::pair<std::string, Value>;
    void add(std::string key, Value value);
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }

private:
    std::vector<Entry> items_;
};

class Value {
public:
    Value(std::string v) : data_(std::move(v)) {}
    Value(const char* v) : data_(std::string(v)) {}
    Value(std::int64_t v) : data_(v) {}
    Value(int v) : data_(std::int64_t(v)) {}
    Value(double v) : data_(v) {}
    Value(bool v) : data_(v) {}
    Value(Array v) : data_(std::move(v)) {}
    Value(Dict v) : data_(std::move(v)) {}
    Kind kind() const { return Kind(data_.index()); }
    const std::string& asString() const { return std::get<std::string>(data_); }
    std::int64_t asInt() const { return std::get<std::int64_t>(data_); }
    double asReal() const { return std::get<double>(data_); }
    bool asBool() const { return std::get<bool>(data_); }
    const Array& asArray() const { return std::get<Array>(data_); }
    const Dict& asDict() const { return std::get<Dict>(data_); }

private:
    std::variant<std::string, std::int64_t, double, bool, Array, Dict> data_;
};

inline void Dict::add(std::string key, Value value) {
    items_.emplace_back(std::move(key), std::move(value));
}

// Stops the tool: bad output must never pass as good content.
[[noreturn]] void fail(const std::string& message);
void info(const std::string& message);

// The text of a content property list: the 141-character header the reader skips, then the root dict.
std::string plistText(const Dict& root);
// Writes the property list, reads it back and checks that it reads as what was meant.
void writePlist(const fs::path& path, const Dict& root);

// Pictures of one atlas, by name.
class AtlasBuilder {
public:
    void add(const std::string& name, Image image);
    bool has(const std::string& name) const { return pictures_.count(name) != 0; }
    const Image& picture(const std::string& name) const;
    // Packs the pictures into one image and writes folder/atlas.png and folder/atlas.bytes (the data
    // text), then reads the data text back and checks every picture in it. `unfiltered`: see
    // Image::saveUnfilteredPNG.
    void write(const fs::path& folder, const std::string& baseName = "atlas", bool unfiltered = false) const;

private:
    std::map<std::string, Image> pictures_;
};

// Spanish narration: espeak-ng to WAV, lame to MP3. When a tool is missing a short silent file stands
// in, so the build never fails for want of speech.
class Voice {
public:
    explicit Voice(fs::path workDir);
    // Writes the phrase spoken as MP3 to target (cached by phrase).
    void say(const std::string& phrase, const fs::path& target);
    int standIns() const { return standIns_; }
    int spoken() const { return spoken_; }

private:
    bool synthesize(const std::string& phrase, const fs::path& mp3);
    fs::path work_;
    bool haveEspeak_ = false, haveLame_ = false;
    std::map<std::string, fs::path> cache_;
    int standIns_ = 0, spoken_ = 0;
};

// A silent MP3 of about half a second (MPEG-1 layer III frames with empty side information).
std::vector<std::uint8_t> silentMp3();

// Runs a program with an argument vector (no shell); true when it exits with 0.
bool run(const std::vector<std::string>& argv);
bool onPath(const std::string& program);

void writeBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes);
void writeText(const fs::path& path, const std::string& text);

} // namespace demo
