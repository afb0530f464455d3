/*
 * Turns property lists, picture atlases and speech into files and checks the first two by reading
 * them back. A Dict becomes text, goes to disk, is parsed from there by the engine and compared
 * value by value. An atlas first collects named pictures; writing it places them on shelves, draws
 * the sheet and re-reads the data text against the placements. Speech runs external programs and
 * keeps one MP3 per phrase, copied to each target. Bad output found on the way goes to fail, which
 * ends the process.
 */
#include "DemoFiles.h"

#include "engine/Plist.h"

#ifdef PUPITRE_DEMO_ENGINE_ATLAS
#include "engine/Atlas.h"
#endif

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>

namespace demo {
namespace {

constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
constexpr const char* kDoctype = "<!DOCTYPE plist SYSTEM \"plist.dtd\">";
constexpr int kAtlasGap = 2;

// Three characters are enough because the result goes between tags and not into an attribute,
// where quotes would matter too. Bytes of multi-byte UTF-8 characters pass unchanged.
std::string escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

void writeValue(std::ostringstream& out, const Value& v, int depth);

void writeDict(std::ostringstream& out, const Dict& d, int depth) {
    std::string pad(depth * 2, ' ');
    if (d.empty()) {
        out << pad << "<dict/>\n";
        return;
    }
    out << pad << "<dict>\n";
    for (const auto& [key, value] : d) {
        out << pad << "  <key>" << escape(key) << "</key>\n";
        writeValue(out, value, depth + 1);
    }
    out << pad << "</dict>\n";
}

// Seventeen significant digits bring any finite double back unchanged, which the exact comparison
// in sameValue needs. 0.1 is written as 0.10000000000000001 and 3.0 as plain 3, so the real tag
// alone keeps the type.
std::string realText(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

void writeValue(std::ostringstream& out, const Value& v, int depth) {
    std::string pad(depth * 2, ' ');
    switch (v.kind()) {
    case Kind::String:
        out << pad << "<string>" << escape(v.asString()) << "</string>\n";
        break;
    case Kind::Integer:
        out << pad << "<integer>" << v.asInt() << "</integer>\n";
        break;
    case Kind::Real:
        out << pad << "<real>" << realText(v.asReal()) << "</real>\n";
        break;
    case Kind::Bool:
        out << pad << (v.asBool() ? "<true/>" : "<false/>") << "\n";
        break;
    case Kind::Array:
        if (v.asArray().empty()) {
            out << pad << "<array/>\n";
            break;
        }
        out << pad << "<array>\n";
        for (const auto& item : v.asArray())
            writeValue(out, item, depth + 1);
        out << pad << "</array>\n";
        break;
    case Kind::Dict:
        writeDict(out, v.asDict(), depth);
        break;
    }
}

// Whether the engine's reading of the file is what was written; names the first difference.
bool sameValue(const Value& a, const eng::plist::Value& b, std::string& where);

// Compares by position, so a changed key order counts as a difference. On a mismatch where grows
// into the path of the first difference, such as root.pages[2].title; on a match it stays as it
// came.
bool sameDict(const Dict& a, const eng::plist::Dict& b, std::string& where) {
    if (a.size() != b.size()) {
        where +=
            " (dictionary of " + std::to_string(a.size()) + " keys read as " + std::to_string(b.size()) + ")";
        return false;
    }
    std::size_t i = 0;
    for (const auto& [key, value] : a) {
        if (key != b.keyAt(i)) {
            where += "." + key + " (read as key " + b.keyAt(i) + ")";
            return false;
        }
        // The longer path is built in a copy and handed back on failure alone, so entries that
        // matched leave no trace in the message.
        std::string sub = where + "." + key;
        if (!sameValue(value, b.valueAt(i), sub)) {
            where = sub;
            return false;
        }
        ++i;
    }
    return true;
}

bool sameValue(const Value& a, const eng::plist::Value& b, std::string& where) {
    using K = eng::plist::Kind;
    // Indexed by the number of demo::Kind, so the entries must follow that enum's order; the
    // engine's enum may have its own.
    static const K kinds[] = {K::String, K::Integer, K::Real, K::Bool, K::Array, K::Dict};
    if (kinds[int(a.kind())] != b.kind()) {
        where += std::string(" (read as ") + eng::plist::kindName(b.kind()) + ")";
        return false;
    }
    bool same = true;
    switch (a.kind()) {
    case Kind::Dict:
        return sameDict(a.asDict(), b.asDict(), where);
    case Kind::Array:
        if (a.asArray().size() != b.asArray().size()) {
            where += " (array length differs)";
            return false;
        }
        for (std::size_t i = 0; i < a.asArray().size(); ++i) {
            std::string sub = where + "[" + std::to_string(i) + "]";
            if (!sameValue(a.asArray()[i], b.asArray()[i], sub)) {
                where = sub;
                return false;
            }
        }
        return true;
    case Kind::String:
        same = a.asString() == b.asString();
        break;
    case Kind::Integer:
        same = a.asInt() == b.asInt();
        break;
    case Kind::Real:
        same = a.asReal() == b.asReal();
        break;
    case Kind::Bool:
        same = a.asBool() == b.asBool();
        break;
    }
    if (!same) where += " (value read as \"" + b.text() + "\")";
    return same;
}

// 0.5 s of silence as 16-bit mono PCM at 22050 Hz.
std::vector<std::uint8_t> silentWav() {
    const std::uint32_t rate = 22050, samples = rate / 2, dataBytes = samples * 2;
    std::vector<std::uint8_t> out;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(std::uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(std::uint8_t(v));
        out.push_back(std::uint8_t(v >> 8));
    };
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    // The comma operator keeps the fields in file order. The RIFF size leaves out the first 8
    // bytes: 36 + 22050 = 22086 for a file of 22094 bytes. After the rate come bytes per second
    // (44100), bytes per sample (2) and bits per sample (16).
    tag("RIFF"), u32(36 + dataBytes), tag("WAVE"), tag("fmt "), u32(16), u16(1), u16(1), u32(rate),
        u32(rate * 2), u16(2), u16(16), tag("data"), u32(dataBytes);
    out.resize(out.size() + dataBytes, 0);
    return out;
}

struct ReadBlock {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const ReadBlock&) const = default;
};

// Reads the data text back line by line as the atlas format says (command letter, one separator, value)
// and compares every block with what was packed; the engine's own reader checks it too when present.
template <class Expected>
void checkAtlasText(const std::string& text, const std::string& source, int width, int height,
                    std::size_t count, Expected expected) {
    std::istringstream in(text);
    std::string line;
    int w = -1, h = -1;
    // True until the first tilde. Up to there w and h describe the sheet; after it n and s
    // describe a picture, and a line of the wrong part is an error.
    bool header = true;
    std::vector<ReadBlock> blocks;
    ReadBlock cur;
    auto ints = [&](const std::string& v, int* out, int n) {
        std::istringstream nums(v);
        for (int i = 0; i < n; ++i)
            if (!(nums >> out[i])) fail(source + ": bad numbers in \"" + v + "\"");
    };
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        std::string value = line.size() > 2 ? line.substr(2) : "";
        char cmd = line[0];
        if (cmd == '~') {
            // The first tilde ends the header and stores nothing; each later one closes a picture.
            // Three pictures need four tildes, and without the last one the count below would
            // fail.
            if (!header) blocks.push_back(cur);
            header = false;
            cur = {};
        } else if (header && cmd == 'w') {
            ints(value, &w, 1);
        } else if (header && cmd == 'h') {
            ints(value, &h, 1);
        } else if (!header && cmd == 'n') {
            cur.name = value;
        } else if (!header && cmd == 's') {
            int v[4];
            ints(value, v, 4);
            cur.x = v[0], cur.y = v[1], cur.w = v[2], cur.h = v[3];
        } else {
            fail(source + ": unexpected line \"" + line + "\"");
        }
    }
    // Must come before the loop, which indexes blocks up to count. Both sizes start at -1, so a
    // missing header line fails here too.
    if (w != width || h != height || blocks.size() != count)
        fail(source + ": header or block count reads back wrong");
    for (std::size_t i = 0; i < count; ++i)
        if (!(blocks[i] == expected(i))) fail(source + ": picture " + expected(i).name + " reads back wrong");
#ifdef PUPITRE_DEMO_ENGINE_ATLAS
    // The engine parses the same string and is compared by index, so it has to keep the file
    // order. Pictures are placed upright, hence rotated must be false.
    try {
        auto back = eng::AtlasData::parse(text, source);
        if (back.width != width || back.height != height || back.entries.size() != count)
            fail(source + ": the engine reads another size or count");
        for (std::size_t i = 0; i < count; ++i) {
            ReadBlock e = expected(i);
            const auto& got = back.entries[i];
            if (got.name != e.name || got.source != eng::PixelRect{e.x, e.y, e.w, e.h} || got.rotated)
                fail(source + ": the engine reads picture " + e.name + " differently");
        }
    } catch (const eng::AtlasError& e) {
        fail(std::string("the engine does not read the atlas data text: ") + e.what());
    }
#endif
}

} // namespace

// Runs a program with an argument vector (no shell); true when it exits with 0.
bool run(const std::vector<std::string>& argv) {
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, 1);
            dup2(null, 2);
        }
        std::vector<char*> args;
        for (const auto& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        // Reached when execvp fails. _exit skips the exit handlers and the stdio buffers copied by
        // fork, which exit would write a second time. The code 127 makes run return false.
        _exit(127);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && access((fs::path(dir) / program).c_str(), X_OK) == 0) return true;
    return false;
}

// std::exit does not unwind the stack, so the callers' local objects are not destroyed and files
// already written stay on disk. Callers rely on it not returning.
[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "pupitre-demo: ERROR: %s\n", message.c_str());
    std::exit(1);
}

void info(const std::string& message) {
    std::printf("pupitre-demo: %s\n", message.c_str());
}

void writeBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!f) fail("cannot write " + path.string());
}

void writeText(const fs::path& path, const std::string& text) {
    writeBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// The declaration, a line break and the doctype take 38 + 1 + 35 = 74 characters, and spaces fill
// the rest, 67 of them for a length of 141. The length test comes before the subtraction, which is
// unsigned and would wrap.
std::string plistText(const Dict& root) {
    std::string header = std::string(kDeclaration) + "\n" + kDoctype;
    if (header.size() > eng::plist::kHeaderLength) fail("property-list header longer than the skipped room");
    header.append(eng::plist::kHeaderLength - header.size(), ' ');
    std::ostringstream out;
    out << header << "\n<plist version=\"1.0\">\n";
    writeDict(out, root, 0);
    out << "</plist>\n";
    return out.str();
}

// Parses the file from disk rather than the string in memory, so the write itself is tested as
// well. A difference ends the tool but leaves the file in place.
void writePlist(const fs::path& path, const Dict& root) {
    std::string text = plistText(root);
    writeText(path, text);
    eng::plist::Dict back;
    try {
        back = eng::plist::parseFile(path.string());
    } catch (const std::exception& e) {
        fail("written property list does not read back: " + std::string(e.what()));
    }
    std::string where = path.string() + ": root";
    if (!sameDict(root, back, where)) fail("property list reads back differently at " + where);
}

void AtlasBuilder::add(const std::string& name, Image image) {
    if (name.empty() || image.empty()) fail("atlas picture without a name or pixels: " + name);
    if (pictures_.count(name)) fail("atlas picture named twice: " + name);
    pictures_.emplace(name, std::move(image));
}

// The reference stays valid while the builder lives, since map entries do not move when more
// pictures are added.
const Image& AtlasBuilder::picture(const std::string& name) const {
    auto it = pictures_.find(name);
    if (it == pictures_.end()) fail("no atlas picture " + name);
    return it->second;
}

// Measures, sorts, chooses a width, places, then draws and lists. items keeps the map's name order
// for the data text, while order is a second view of it, sorted by height for placing.
void AtlasBuilder::write(const fs::path& folder, const std::string& baseName, bool unfiltered) const {
    struct Placed {
        const std::string* name;
        const Image* image;
        int x = 0, y = 0;
    };
    std::vector<Placed> items;
    long area = 0;
    int widest = 0;
    for (const auto& [name, image] : pictures_) {
        items.push_back({&name, &image});
        area += long(image.width() + kAtlasGap) * (image.height() + kAtlasGap);
        widest = std::max(widest, image.width() + kAtlasGap);
    }
    // Tallest first on shelves; the file order stays by name so that ids do not move between runs.
    std::vector<Placed*> order;
    // These pointers lead into items, so items must not grow from here on.
    for (auto& p : items)
        order.push_back(&p);
    // A stable sort leaves equal heights in name order, which gives the same layout on each run.
    std::stable_sort(order.begin(), order.end(), [](const Placed* a, const Placed* b) {
        return a->image->height() > b->image->height();
    });
    // Doubles until the widest picture fits and a square of that width would hold the total area:
    // 100000 pixels pass over 256 (65536) and settle on 512. The height may still exceed the
    // width, as shelves leave unused room.
    int width = 256;
    while (width < widest || long(width) * width < area)
        width *= 2;
    int x = 0, y = 0, shelf = 0;
    for (Placed* p : order) {
        int w = p->image->width() + kAtlasGap, h = p->image->height() + kAtlasGap;
        // Starts a new shelf below the tallest picture of this one. Width is at least widest, so a
        // picture fits on an empty shelf.
        if (x + w > width) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        p->x = x, p->y = y;
        x += w;
        shelf = std::max(shelf, h);
    }
    // Rounds up to a multiple of 4: 101 becomes 104 and 100 stays 100.
    int height = (y + shelf + 3) / 4 * 4;

    Image sheet(width, height);
    std::ostringstream data;
    data << "w " << width << "\nh " << height << "\n~\n";
    for (const Placed& p : items) {
        sheet.draw(*p.image, float(p.x), float(p.y), float(p.image->width()), float(p.image->height()));
        data << "n " << *p.name << "\ns " << p.x << " " << p.y << " " << p.image->width() << " "
             << p.image->height() << "\n~\n";
    }
    fs::create_directories(folder);
    fs::path png = folder / (baseName + ".png"), bytes = folder / (baseName + ".bytes");
    if (!(unfiltered ? sheet.saveUnfilteredPNG(png.string()) : sheet.savePNG(png.string())))
        fail("cannot write " + png.string());
    writeText(bytes, data.str());

    checkAtlasText(data.str(), bytes.string(), width, height, items.size(), [&](std::size_t i) {
        const Placed& p = items[i];
        return ReadBlock{*p.name, p.x, p.y, p.image->width(), p.image->height()};
    });
}

Voice::Voice(fs::path workDir) : work_(std::move(workDir)) {
    fs::create_directories(work_);
    haveEspeak_ = onPath("espeak-ng");
    haveLame_ = onPath("lame");
    if (!haveEspeak_)
        info("espeak-ng not found: narration is written as silent stand-ins");
    else if (!haveLame_)
        info("lame not found: narration is written as silent stand-ins");
}

// Goes through a WAV beside the target, deleted after encoding. The phrase travels as one argument
// without a shell, so spaces and quotes need no escaping. Success also needs a non-empty MP3.
bool Voice::synthesize(const std::string& phrase, const fs::path& mp3) {
    if (!haveEspeak_ || !haveLame_) return false;
    fs::path wav = mp3;
    wav.replace_extension(".wav");
    if (!run({"espeak-ng", "-v", "es", "-s", "130", "-p", "60", "-w", wav.string(), phrase})) return false;
    bool ok =
        run({"lame", "--quiet", "-m", "m", "--resample", "22.05", "-b", "32", wav.string(), mp3.string()});
    fs::remove(wav);
    return ok && fs::exists(mp3) && fs::file_size(mp3) > 0;
}

// The first request for a phrase makes its MP3 in the work folder; later ones only copy it. Silent
// files are cached too, so a failed phrase is neither retried nor counted twice.
void Voice::say(const std::string& phrase, const fs::path& target) {
    auto it = cache_.find(phrase);
    if (it == cache_.end()) {
        // The cache only grows, so its size is a fresh number each time: voz0.mp3, voz1.mp3. Two
        // Voice objects need separate work folders to keep their files apart.
        fs::path mp3 = work_ / ("voz" + std::to_string(cache_.size()) + ".mp3");
        if (synthesize(phrase, mp3)) {
            ++spoken_;
        } else {
            ++standIns_;
            info("silent stand-in for \"" + phrase + "\"");
            // lame can encode silence even when espeak-ng is what failed; the built-in frames
            // serve when lame fails or is absent.
            if (haveLame_) {
                fs::path wav = work_ / "silencio.wav";
                writeBytes(wav, silentWav());
                if (!run({"lame", "--quiet", "-m", "m", "-b", "32", wav.string(), mp3.string()}))
                    writeBytes(mp3, silentMp3());
            } else {
                writeBytes(mp3, silentMp3());
            }
        }
        it = cache_.emplace(phrase, mp3).first;
    }
    fs::create_directories(target.parent_path());
    fs::copy_file(it->second, target, fs::copy_options::overwrite_existing);
}

std::vector<std::uint8_t> silentMp3() {
    // 32 kbit/s, 44.1 kHz, mono: 104-byte frames, about 38 a second.
    std::vector<std::uint8_t> out;
    // A frame is 144 * 32000 / 44100 = 104.49 bytes, cut to 104: 4 of header and 100 zeros. Twenty
    // frames of 1152 samples last 20 * 1152 / 44100 = 0.52 s.
    for (int i = 0; i < 20; ++i) {
        std::uint8_t header[4] = {0xFF, 0xFB, 0x10, 0xC0};
        out.insert(out.end(), header, header + 4);
        out.resize(out.size() + 100, 0);
    }
    return out;
}

} // namespace demo
