/*
 * Lets the user pick a picture file and shows it scaled into a frame, and reads the number pairs
 * that place and size such frames. The dialog's answer reaches closeBrowser, which starts
 * drawPhoto for a chosen path. That step waits for the file, decodes it at its fitted size and
 * only then swaps the texture, so a failure on the way leaves the earlier picture in place.
 */
#include "activities/cards/InsertImageScript.h"

#include "core/ContentError.h"

#include "engine/DrawnPicture.h"
#include "engine/Engine.h"
#include "engine/FilePicker.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Url.h"

#include <algorithm>
#include <charconv>

std::optional<float> fitScale(eng::Vec2 box, int w, int h) {
    if (w <= 0 || h <= 0 || box.x <= 0 || box.y <= 0) return std::nullopt;
    // The smaller ratio wins so that neither side overflows: a 400 x 200 picture in a 100 x 100
    // box gives min(0.25, 0.5) = 0.25 and is drawn 100 x 50. A picture smaller than the box is
    // enlarged by the same rule.
    return std::min(box.x / float(w), box.y / float(h));
}

namespace {
bool readNumber(std::string_view s, float& out) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The number must use up the whole trimmed text: " 12 " gives 12, while "12px" fails because
    // parsing stops before the end.
    return ec == std::errc() && p == s.data() + s.size();
}
} // namespace

eng::Vec2 parseNumberPair(const std::string& text, const std::string& file, const std::string& key) {
    auto comma = text.find(',');
    if (comma == std::string::npos)
        throw ContentError(eng::Files::shown(file), key, "\"" + text + "\" has no comma");
    std::string_view rest = std::string_view(text).substr(comma + 1);
    if (rest.find(',') != std::string_view::npos)
        eng::Log::warning(eng::Files::shown(file) + ": " + key + ": \"" + text +
                          "\" has more than two parts; the first two are read");
    // For "1,2,3" the rest is "2,3" and is cut to "2"; without a second comma, find gives npos and
    // substr keeps it whole.
    rest = rest.substr(0, rest.find(','));
    eng::Vec2 v;
    if (!readNumber(std::string_view(text).substr(0, comma), v.x) || !readNumber(rest, v.y))
        throw ContentError(eng::Files::shown(file), key, "\"" + text + "\" is not two numbers");
    return v;
}

void InsertImageScript::openImageDialog() {
    eng::FilePickRequest r;
    r.startFolder = eng::Files::dataDir();
    r.title = kTitle;
    r.confirmLabel = kConfirm;
    r.filterName = "Imágenes";
    r.patterns = {"*.png", "*.PNG", "*.jpg", "*.JPG", "*.jpeg", "*.JPEG"};
    // The answer comes later, so the callback holds a reference instead of a bare pointer and does
    // nothing if the component has gone.
    eng::Ref<InsertImageScript> self(this);
    eng::FilePickerSystem::of(eng::engine()).picker().open(r, [self](std::optional<std::string> path) {
        if (auto* s = self.get()) s->closeBrowser(std::move(path));
    });
}

void InsertImageScript::closeBrowser(std::optional<std::string> path) {
    if (!path || path->empty()) return; // cancelled: the frame keeps what it shows
    startStep(drawPhoto(*path));
}

eng::Step InsertImageScript::drawPhoto(std::string directoryPath) {
    std::string url = "file://" + directoryPath;
    eng::Log::info("pathLocal: " + url);
    auto req = eng::fetch(url);
    while (!req->done)
        co_await eng::nextFrame();
    if (!req->error.empty()) {
        eng::Log::warning("URL ERROR*********" + req->error);
        co_return;
    }
    // A photo is decoded at the size it takes in its frame, whatever its own size.
    auto header = eng::Texture::readHeader(req->bytes());
    // An unreadable header counts as 0 x 0, for which fitScale returns nothing, so the decoding
    // below is skipped.
    int w = header ? int(header->width) : 0, h = header ? int(header->height) : 0;
    auto scale = fitScale(yourSizeInPixels, w, h);
    std::shared_ptr<eng::Texture> tex;
    float ppu = 1;
    if (scale) {
        eng::Texture::Source named(directoryPath);
        auto pic = eng::decodeForDrawing(req->bytes(), *scale);
        tex = pic.texture;
        ppu = pic.pixelsPerUnit;
    }
    auto* s = imagen.get();
    if (!tex || !scale) {
        eng::Log::warning("imagen vacia: " + directoryPath);
        co_return;
    }
    if (!s) co_return;
    spriteData = tex; // the previous picture goes with its last holder
    s->setTexture(tex, ppu, {0.5f, 0.5f});
    // The sprite's own scale returns to 1 so that the fit is applied once, through the object's
    // local scale below.
    s->scale = {1, 1};
    eng::Log::info("scaleFinal: " + std::to_string(*scale) + ", " + std::to_string(*scale) +
                   ".... yourSizeInPixels: " + std::to_string(yourSizeInPixels.x) + ", " +
                   std::to_string(yourSizeInPixels.y) + ", nativeSize: " + std::to_string(w) + ", " +
                   std::to_string(h));
    s->gameObject()->setLocalScale({*scale, *scale, 1});
    s->gameObject()->setActive(true);
    co_await eng::nextFrame();
}

void InsertImageScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    ctx.ref(d, "imagen", imagen);
    eng::get(d, "size", yourSizeInPixels);
}

void InsertImageScript::remap(const eng::CloneMap& map) {
    // Frames are made by cloning a template, so the sprite reference has to go through the clone
    // map.
    eng::remapRef(imagen, map);
}

const eng::HandlerTable& InsertImageScript::handlers() const {
    static const auto t = eng::HandlerTable::extend(Behaviour::handlers())
                              .on("openImageDialog", &InsertImageScript::openImageDialog);
    return t;
}
