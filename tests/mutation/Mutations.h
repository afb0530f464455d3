/*
 * Makes damaged copies of property list text for tests that feed broken content to its readers.
 * mutateText is the entry point: it takes the text by value, finds places to damage with textNodes
 * or dictBlocks where the kind needs them, chooses among them with pick and returns the altered
 * copy. A Span is an offset and a length in one state of the string, so spans must be found again
 * after an edit that changes the length. The random choices come from the caller's generator,
 * which moves on with each of them.
 */
#pragma once
// Damage done to content files by the damaged-content tests: a property list's text and its values.
#include <cstddef>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace mutation {

// ---- Mutations of a property list's text ----

using Rng = std::mt19937;

// An index from 0 to n - 1. Zero is handled apart because n - 1 would wrap around to the largest
// size_t.
inline std::size_t pick(Rng& rng, std::size_t n) {
    return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
}

struct Span {
    std::size_t at, size;
};

// The text between '>' and '<': values, not markup.
inline std::vector<Span> textNodes(const std::string& s, const std::function<bool(std::string_view)>& keep) {
    std::vector<Span> out;
    // In "<real>12</real>" the '>' at 5 and the '<' at 8 give the span {6, 2}. Whitespace between
    // two tags is text as well, so it reaches keep.
    for (std::size_t i = s.find('>'); i != std::string::npos; i = s.find('>', i + 1)) {
        std::size_t end = s.find('<', i + 1);
        if (end == std::string::npos) break;
        std::string_view v(s.data() + i + 1, end - i - 1);
        if (!v.empty() && keep(v)) out.push_back({i + 1, v.size()});
    }
    return out;
}

// Whole "<dict>…</dict>" items of arrays: the elements and their parts.
inline std::vector<Span> dictBlocks(const std::string& s) {
    auto isItem = [&](std::size_t at) {
        // Looks at the last character before the tag that is not whitespace. If the six characters
        // ending there are "</key>", the dictionary is the value of a key and not an array item.
        std::size_t before = s.find_last_not_of(" \t\r\n", at == 0 ? 0 : at - 1);
        return before != std::string::npos && s.compare(before >= 5 ? before - 5 : 0, 6, "</key>") != 0;
    };
    std::vector<Span> out;
    std::vector<std::size_t> open;
    for (std::size_t i = s.find('<'); i != std::string::npos; i = s.find('<', i + 1)) {
        if (s.compare(i, 6, "<dict>") == 0) {
            open.push_back(i);
        } else if (s.compare(i, 7, "</dict>") == 0 && !open.empty()) {
            std::size_t from = open.back();
            open.pop_back();
            // The block at the top of the stack is the one being closed, so inner blocks are
            // listed before the ones around them, and their spans can overlap. With nothing left
            // open this was the outermost dictionary, which is left out.
            if (!open.empty() && isItem(from)) out.push_back({from, i + 7 - from});
        }
    }
    return out;
}

inline bool numeric(std::string_view v) {
    // Needs at least one digit, so "-" or "e" alone is not a number, while "3,5" and "1e5" are.
    // "nan" and "inf" fail the test.
    return v.find_first_of("0123456789") != std::string_view::npos &&
           v.find_first_not_of("0123456789.,-+ eE") == std::string_view::npos;
}

inline bool fileName(std::string_view v) {
    // The name must be longer than its extension, so ".png" alone does not count. The comparison
    // is case-sensitive.
    for (std::string_view ext : {".png", ".mp3", ".ogg", ".jpg"})
        if (v.size() > ext.size() && v.substr(v.size() - ext.size()) == ext) return true;
    return false;
}

// The first two are the limits of a 32-bit int, the next two lie above them, and -1e39 is beyond
// the range of a float.
inline const char* const kExtremeNumbers[] = {
    "-2147483648", "2147483647", "4294967302", "99999999999999999999",
    "nan",         "inf",        "-inf",       "1e23",
    "-1e39",       "46341",      "-1",         "0",
    "500000"};
inline const char* const kOddNames[] = {"%2e%2e%2f%2e%2e%2f%2e%2e%2fetc%2fpasswd",
                                        "../../../etc/passwd",
                                        "a/b.png",
                                        "file:///dev/zero",
                                        "/dev/zero",
                                        "",
                                        "%00.png",
                                        "..",
                                        "C:\\x.png",
                                        "missing.png",
                                        "espacio en blanco.mp3"};

inline std::string mutateText(std::string s, int kind, Rng& rng) {
    switch (kind) {
    case 0: { // a few bytes anywhere
        for (int k = 0; k < 4; ++k)
            s[pick(rng, s.size())] = char(pick(rng, 256));
        return s;
    }
    case 1: // cut short
        // The length kept is below the full size, so a text that is not empty loses at least its
        // last byte.
        return s.substr(0, pick(rng, s.size()));
    case 2: { // values scrambled, markup kept
        auto nodes = textNodes(s, [](std::string_view) { return true; });
        for (int k = 0; k < 6 && !nodes.empty(); ++k) {
            // Each write swaps one byte for another, so the spans stay valid through all six
            // rounds without a new scan. None of the ten characters is '<' or '>', which keeps the
            // markup whole.
            Span n = nodes[pick(rng, nodes.size())];
            s[n.at + pick(rng, n.size)] = "aZ09 .,-%\xC3"[pick(rng, 10)];
        }
        return s;
    }
    case 3: { // elements removed
        for (int k = 0; k < 3; ++k) {
            // Scanned again in each round, because an erase moves the later offsets and takes
            // nested blocks with it.
            auto blocks = dictBlocks(s);
            if (blocks.empty()) break;
            Span b = blocks[pick(rng, blocks.size())];
            s.erase(b.at, b.size);
        }
        return s;
    }
    case 4: { // an element duplicated, a few times or far too many
        auto blocks = dictBlocks(s);
        if (blocks.empty()) return s;
        Span b = blocks[pick(rng, blocks.size())];
        std::string block = s.substr(b.at, b.size);
        // One time in three gives 40 copies, otherwise 1 to 3. They are added to the original, so
        // 41 or 2 to 4 equal elements stand in a row.
        int copies = pick(rng, 3) == 0 ? 40 : int(1 + pick(rng, 3));
        std::string more;
        for (int k = 0; k < copies; ++k)
            more += block;
        s.insert(b.at + b.size, more);
        return s;
    }
    case 5: { // numbers at the edges of their ranges and beyond
        auto nodes = textNodes(s, numeric);
        for (int k = 0; k < 4 && !nodes.empty(); ++k) {
            std::size_t i = pick(rng, nodes.size());
            Span n = nodes[i];
            std::string v = kExtremeNumbers[pick(rng, std::size(kExtremeNumbers))];
            s.replace(n.at, n.size, v);
            // The new value may differ in length, so the old spans no longer fit. A node that
            // became "nan" is not numeric and drops out, while one that became "0" can be chosen
            // again.
            nodes = textNodes(s, numeric);
        }
        return s;
    }
    default: { // odd file names
        auto nodes = textNodes(s, fileName);
        for (int k = 0; k < 4 && !nodes.empty(); ++k) {
            Span n = nodes[pick(rng, nodes.size())];
            s.replace(n.at, n.size, kOddNames[pick(rng, std::size(kOddNames))]);
            nodes = textNodes(s, fileName);
        }
        return s;
    }
    }
}

} // namespace mutation
