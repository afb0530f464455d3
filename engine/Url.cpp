/*
 * Turns a URL into a local path, reads the file behind it in one go and hands the result back as a
 * finished request. load calls urlToPath, then stores either the bytes or an error message. The
 * request's getters convert those bytes only when first asked and keep the result. They fill these
 * caches from const methods without a lock, so use a request from one thread at a time.
 */
#include "Url.h"

#include "Audio.h"
#include "Files.h"
#include "Texture.h"

namespace eng {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::string percentDecode(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Both digits must exist: "%4" at the end of the text is copied as it stands. For "%41"
        // the digits 4 and 1 give 4 * 16 + 1 = 65, "A". Output is not scanned again, so "%2541"
        // becomes "%41" and no further.
        if (s[i] == '%' && i + 2 < s.size() && hexDigit(s[i + 1]) >= 0 && hexDigit(s[i + 2]) >= 0) {
            out += char(hexDigit(s[i + 1]) * 16 + hexDigit(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

namespace {

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// A scheme prefix: a letter, then letters, digits, "+", "-" or ".", then ":".
bool hasScheme(std::string_view s) {
    auto colon = s.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    for (std::size_t i = 0; i < colon; ++i) {
        char c = s[i];
        bool alpha = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        // A "/" before the colon ends the test, so "a/b:c" counts as a bare path, while "C:x"
        // counts as having a scheme.
        if (!alpha && (i == 0 || !((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'))) return false;
    }
    return true;
}

} // namespace

std::optional<std::string> urlToPath(const std::string& url, std::string* error) {
    auto fail = [&](std::string what) -> std::optional<std::string> {
        if (error) *error = std::move(what);
        return std::nullopt;
    };
    std::string_view u = url;
    std::string path;
    // The two supported prefixes must be tested before hasScheme, which would match them too and
    // refuse them.
    if (startsWith(u, "jar:file:")) {
        static constexpr std::string_view marker = "!/assets/";
        auto at = u.find(marker);
        if (at == std::string_view::npos) return fail("Unsupported package URL " + url);
        if (Files::assetsDir().empty()) return fail("No assets folder for " + url);
        // Decoding comes after the marker is found, so an escaped "!" in the name cannot be taken
        // for the marker.
        path = Files::join(Files::assetsDir(), percentDecode(u.substr(at + marker.size())));
    } else if (startsWith(u, "file:")) {
        u.remove_prefix(5);
        // "file://" + an absolute path gives "file:///…"; whatever follows "//" is the path.
        if (startsWith(u, "//")) u.remove_prefix(2);
        path = percentDecode(u);
    } else if (hasScheme(u)) {
        return fail("Unsupported URL " + url);
    } else {
        path = percentDecode(u);
    }
    if (path.empty()) return fail("Empty path in URL \"" + url + "\"");
    // Checked after decoding because "%00" turns into a NUL only there.
    if (path.find('\0') != std::string::npos) return fail("Bad path in URL " + url);
    return path;
}

std::shared_ptr<UrlRequest> fetch(const std::string& url) {
    return load(url);
}

std::shared_ptr<UrlRequest> load(const std::string& url) {
    auto req = std::make_shared<UrlRequest>();
    req->url = url;
    std::string error;
    if (auto path = urlToPath(url, &error)) {
        if (Files::isDirectory(*path)) {
            req->error = "Is a folder: " + Files::shown(*path);
        } else if (auto bytes = Files::readBytes(*path)) {
            req->bytes_ = std::move(*bytes);
        } else {
            // exists only picks the wording here; the read has failed already.
            req->error = (Files::exists(*path) ? "Couldn't read " : "File not found: ") + Files::shown(*path);
        }
    } else {
        req->error = std::move(error);
    }
    req->done = true;
    return req;
}

const std::string& UrlRequest::text() const {
    // Only load writes bytes_, before it hands the request out, so the cached copy cannot go
    // stale.
    if (!text_) text_.emplace(bytes_.begin(), bytes_.end());
    return *text_;
}

// textureTried_ is set even when nothing came out, so bytes that are no picture are decoded once,
// not on every call. audioClip does the same with clipTried_.
std::shared_ptr<Texture> UrlRequest::texture() const {
    if (!textureTried_ && error.empty() && !bytes_.empty()) {
        Texture::Source named(Files::shown(url));
        texture_ = Texture::decode(bytes_);
    }
    textureTried_ = true;
    return texture_;
}

std::shared_ptr<AudioClip> UrlRequest::audioClip() const {
    if (!clipTried_ && error.empty() && !bytes_.empty()) clip_ = AudioClip::fromBytes(bytes_, url);
    clipTried_ = true;
    return clip_;
}

} // namespace eng
