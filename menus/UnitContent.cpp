/*
 * Turns a unit number and a page number into the paths and URLs of the unit's content, loads the
 * pictures behind them and checks values read from content lists. The unit addresses grow from
 * contentRoot through unitFolder, and the builders add the file name and the prefix their reader
 * wants. The picture loaders and readWorksheetIndex turn a failed read into a warning and an empty
 * result, while readCount throws and leaves the catching to its caller. Nothing is kept between
 * calls.
 */
#include "menus/UnitContent.h"

#include <core/ContentError.h>

#include <engine/Files.h>
#include <engine/Log.h>
#include <engine/Texture.h>
#include <engine/Url.h>

#include <charconv>
#include <cstdio>
#include <filesystem>

namespace unit {

std::string twoDigits(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

std::string fourDigits(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d", n);
    return buf;
}

// Absolute, so that every address form ("file:", "file://", "file:///") names the same file.
std::string contentRoot() {
    // The overload with an error code reports failure in ec instead of throwing; the content
    // folder is then used as configured. generic_string gives forward slashes on every platform,
    // which the "/" joins in unitFolder rely on.
    std::error_code ec;
    auto abs = std::filesystem::absolute(eng::Files::contentDir(), ec);
    return ec ? eng::Files::contentDir() : abs.lexically_normal().generic_string();
}

// The result ends in "/", so callers append a bare file name: unit 3 with "fichas" gives the root
// plus "/unidad3/fichas/".
std::string unitFolder(int unit, std::string_view folder) {
    return contentRoot() + "/unidad" + std::to_string(unit) + "/" + std::string(folder) + "/";
}

std::string indexPath(int unit) {
    return unitFolder(unit, "fichas") + "infoFicha.plist";
}
std::string frontUrl(int unit, int page) {
    return "file:" + unitFolder(unit, "fichas") + twoDigits(page) + ".jpg";
}
std::string backPath(int unit, int page) {
    return unitFolder(unit, "fichas") + twoDigits(page) + "_2.jpg";
}
std::string backUrl(int unit, int page) {
    return "file:" + backPath(unit, page);
}
std::string infoUrl(int unit, int page) {
    return "file://" + unitFolder(unit, "fichas") + twoDigits(page) + "_info.jpg";
}
std::string thumbnailUrl(int unit, int page) {
    return "file://" + unitFolder(unit, "fichas") + twoDigits(page) + "_min.jpg";
}
std::string fichasFileUrl(int unit, std::string_view name) {
    return "file:///" + unitFolder(unit, "fichas") + std::string(name);
}

// One pass over the input, so the "%" of an inserted "%20" is not encoded again: "a b%.pdf"
// becomes "a%20b%25.pdf". A second call would encode it once more, so apply it once, to a raw
// address.
std::string blanksEncoded(std::string_view url) {
    std::string out;
    for (char c : url)
        out += c == ' ' ? std::string("%20") : c == '%' ? std::string("%25") : std::string(1, c);
    return out;
}

std::optional<std::string> viewerAddress(const std::string& url) {
    auto path = eng::urlToPath(url);
    if (!path) return std::nullopt;
    // The loader keeps "//" before an absolute path; the viewer gets one "/".
    std::string p = *path;
    // Stops at one character, so a path of slashes alone ends as "/".
    while (p.size() > 1 && p[0] == '/' && p[1] == '/')
        p.erase(0, 1);
    static const char* hex = "0123456789ABCDEF";
    std::string out = "file://";
    // The byte must be unsigned: a negative char shifted right would index outside the hex table.
    // A two-byte UTF-8 "ñ" (C3 B1) comes out as "%C3%B1".
    for (unsigned char c : p) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

bool isBareName(std::string_view name) {
    if (!eng::Files::isPlainFileName(name)) return false;
    if (name.size() >= 2 && name[1] == ':') return false; // drive letter
    // Unsigned again, so that UTF-8 bytes from 0x80 up are not taken for control characters and
    // refused.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\') return false;
    // Refuses two dots anywhere, so "a..b.jpg" fails as well as "..".
    return name.find("..") == std::string_view::npos;
}

std::shared_ptr<eng::Texture> loadPicture(const std::string& url) {
    auto request = eng::fetch(url);
    if (!request->error.empty()) {
        eng::Log::warning("URL ERROR*********" + request->error);
        return nullptr;
    }
    auto tex = request->texture();
    if (!tex) eng::Log::warning("imagen vacia: " + eng::Files::shown(url));
    return tex;
}

eng::DrawnPicture loadPictureForDrawing(const std::string& url, float scale, eng::Vec2 box) {
    auto request = eng::fetch(url);
    if (!request->error.empty()) {
        eng::Log::warning("URL ERROR*********" + request->error);
        return {};
    }
    eng::Texture::Source named(eng::Files::shown(url));
    auto pic = eng::decodeForDrawing(request->bytes(), scale, box);
    if (!pic.texture) eng::Log::warning("imagen vacia: " + eng::Files::shown(url));
    return pic;
}

int readCount(const eng::plist::Value& v, int max) {
    if (!v.isInt()) throw ContentError(eng::Files::shown(v.source()), v.key(), "not an integer");
    auto n = v.asInt();
    // The range is checked on the value as read, before it is narrowed to int.
    if (n < 0 || n > max)
        throw ContentError(eng::Files::shown(v.source()), v.key(),
                           std::to_string(n) + " is outside 0 to " + std::to_string(max));
    return int(n);
}

WorksheetIndex readWorksheetIndex(int unitNumber) {
    WorksheetIndex index;
    std::string path = indexPath(unitNumber);
    try {
        index.plist = eng::plist::parseFile(path);
    } catch (const std::exception& ex) {
        eng::Log::warning("No se puede leer " + eng::Files::shown(path) + ": " + ex.what());
        return index;
    }
    // From here on the parsed index is returned even when the count is bad, so plist can be set
    // while pages is 0.
    const auto* n = index.plist->find("NumeroFichas");
    if (!n) {
        eng::Log::warning(eng::Files::shown(path) + ": NumeroFichas: missing");
        return index;
    }
    try {
        index.pages = readCount(*n, kMaxPages);
    } catch (const ContentError& ex) {
        eng::Log::warning(ex.what());
    }
    return index;
}

std::optional<int> parseInt(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    int v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops at the first character it cannot use, so the whole text must have been
    // consumed: " 12 " gives 12, "12a" and "+5" give nullopt, as does a number too large for int.
    if (text.empty() || ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
    return v;
}

} // namespace unit
