/*
 * Splits UTF-8 text into characters and maps Latin letters to their capitals or to their base
 * letters. chars does the splitting that length, upper and removeDiacritics build on, and decode
 * turns each piece into a code point or -1. Bytes that do not decode pass through unchanged, so no
 * input is refused because of them.
 */
#include "activities/words/WordsText.h"

#include <cstdint>

namespace words {
namespace {

// Base letter of U+00C0 to U+017F, "." where the character has none.
constexpr std::string_view kBase = "AAAAAA.CEEEEIIII.NOOOOO..UUUUY.."
                                   "aaaaaa.ceeeeiiii.nooooo..uuuuy.y"
                                   "AaAaAaCcCcCcCcDd..EeEeEeEeEeGgGg"
                                   "GgGgHh..IiIiIiIiI...JjKk.LlLlLl."
                                   "...NnNnNn...OoOoOo..RrRrRrSsSsSs"
                                   "SsTtTt..UuUuUuUuUuUuWwYyYZzZzZz.";

// U+0100 to U+017F: '1' where the character is a small letter whose capital is the code point before it.
constexpr std::string_view kSmallBeforeCapital =
    "0101010101010101010101010101010101010101010101010001010100101010"
    "1010101010010101010101010101010101010101010101010101010100101010";

int sequenceLength(unsigned char b) {
    if (b < 0x80) return 1;
    if ((b & 0xE0) == 0xC0) return 2;
    if ((b & 0xF0) == 0xE0) return 3;
    if ((b & 0xF8) == 0xF0) return 4;
    // A stray continuation byte or an invalid lead byte counts as one; decode then rejects it.
    return 1;
}

// Decodes one well-formed character; -1 when the bytes are not one.
int32_t decode(std::string_view c) {
    auto b = [&](size_t i) { return static_cast<unsigned char>(c[i]); };
    if (c.size() == 1) return b(0) < 0x80 ? b(0) : -1;
    for (size_t i = 1; i < c.size(); ++i)
        if ((b(i) & 0xC0) != 0x80) return -1;
    // "Ñ" is C3 91: 3 << 6 is 192, plus 0x11 is 209, which is U+00D1.
    if (c.size() == 2) return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    if (c.size() == 3) return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
}

void encode(int32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

int32_t upperOf(int32_t cp) {
    if (cp >= 'a' && cp <= 'z') return cp - 32;
    // U+00F7 is the division sign and has no capital, though it sits among the small letters.
    if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) return cp - 0x20;
    if (cp == 0xFF) return 0x178;
    if (cp == 0x131) return 'I';
    if (cp == 0x17F) return 'S';
    if (cp >= 0x100 && cp < 0x180 && kSmallBeforeCapital[cp - 0x100] == '1') return cp - 1;
    return cp;
}

bool isCombiningMark(int32_t cp) {
    return cp >= 0x300 && cp <= 0x36F;
}

} // namespace

std::vector<std::string> chars(std::string_view text) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < text.size()) {
        size_t n = sequenceLength(static_cast<unsigned char>(text[i]));
        // A character cut off at the end or with a bad continuation byte shrinks to its first
        // byte, and reading resumes at the next one. Every step moves on by at least one byte, so
        // the loop ends.
        if (i + n > text.size() || decode(text.substr(i, n)) < 0) n = 1;
        out.emplace_back(text.substr(i, n));
        i += n;
    }
    return out;
}

int length(std::string_view text) {
    return int(chars(text).size());
}

std::string upper(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (auto& c : chars(text)) {
        int32_t cp = decode(c);
        // Only code points below U+0180 go through upperOf; the rest, malformed bytes included,
        // are copied.
        if (cp < 0 || cp >= 0x180) {
            out += c;
            continue;
        }
        encode(upperOf(cp), out);
    }
    return out;
}

std::string removeDiacritics(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (auto& c : chars(text)) {
        int32_t cp = decode(c);
        // Handles accents written apart: "N" followed by U+0303 becomes "N". chars counts such a
        // mark as a character of its own.
        if (isCombiningMark(cp)) continue;
        if (cp >= 0xC0 && cp < 0x180 && kBase[cp - 0xC0] != '.') {
            out += kBase[cp - 0xC0];
            continue;
        }
        out += c;
    }
    return out;
}

} // namespace words
