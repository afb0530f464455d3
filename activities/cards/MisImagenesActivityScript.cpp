/*
 * Builds a worksheet from a plist and a background picture in the folder of the active unit and
 * lesson. The start method parses the plist into hsPlist and starts showImage, which waits for the
 * background and then calls makeFrames and makeTextFields. Both read hsPlist and clone a template
 * for each entry, so the plist has to be parsed before they run. The remaining handlers show or
 * hide the instruction box, show the success object and return to the viewer scene.
 */
#include "activities/cards/MisImagenesActivityScript.h"

#include "activities/cards/InsertImageScript.h"

#include "core/GameState.h"
#include "core/InfoBoxScript.h"

#include "engine/Collider.h"
#include "engine/DrawnPicture.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/TextField.h"
#include "engine/Url.h"

#include <cstdio>

std::string MIsImagenesActivityScript::folder() const {
    auto& gs = GameState::Instance();
    char buf[64];
    // The numbers are padded with zeros to five and two digits: unit 3, lesson 7 gives
    // "Resources/FichasEspeciales/C00003F07". The folders on disk must be named in this form.
    std::snprintf(buf, sizeof buf, "Resources/FichasEspeciales/C%05dF%02d", gs.activeUserUnit,
                  gs.activeUserLesson);
    return eng::Files::join(eng::Files::contentDir(), buf);
}

void MIsImagenesActivityScript::start() {
    std::string path = eng::Files::join(folder(), "infoFicha.plist");
    try {
        hsPlist = std::make_shared<const eng::plist::Dict>(eng::plist::parseFile(path));
    } catch (const eng::plist::Error& e) {
        eng::Log::warning("MisImagenes: " + eng::Files::shown(path) + ": " + e.what());
        // Without a readable plist the sheet stays as it is: no instruction box, background,
        // frames or fields.
        return;
    }
    showInfoBox();
    startStep(showImage());
}

eng::Step MIsImagenesActivityScript::showImage() {
    auto req = eng::fetch("file://" + eng::Files::join(folder(), "fondo.png"));
    while (!req->done)
        co_await eng::nextFrame();
    eng::DrawnPicture pic;
    if (req->error.empty()) {
        eng::Texture::Source named(eng::Files::shown(req->url));
        // The decoder is given the horizontal world scale of the background object, or 1 when
        // there is no sprite. A failed fetch skips this and leaves pic empty.
        pic = eng::decodeForDrawing(req->bytes(), fondo ? fondo->gameObject()->lossyScale().x : 1);
    }
    if (!req->error.empty()) {
        eng::Log::warning("URL ERROR*********" + req->error);
    } else if (auto tex = pic.texture; !tex || tex->width() == 0 || tex->height() == 0) {
        eng::Log::warning("imagen vacia: " + eng::Files::shown(req->url));
    } else {
        spriteData = tex; // the earlier background, if any, is let go here
        if (auto* f = fondo.get()) f->setTexture(tex, pic.pixelsPerUnit, {0.5f, 0.5f});
    }
    // Reached after a failed background as well, so the frames and fields are laid out even when
    // the picture is missing.
    makeFrames();
    makeTextFields();
}

namespace {

// The entries of a root dictionary key, in file order; none when the key is absent or empty.
const eng::plist::Dict* entries(const eng::plist::Dict& root, const char* key) {
    // The pointer returned leads into root, so it is valid only while that dictionary lives;
    // hsPlist holds it for both callers.
    const auto* v = root.find(key);
    if (!v) return nullptr;
    if (!v->isDict()) {
        eng::Log::warning("MisImagenes: " + eng::Files::shown(root.source()) + ": " + key +
                          ": not a dictionary");
        return nullptr;
    }
    if (v->asDict().empty()) return nullptr;
    // Too many entries only bring a warning here; the cut itself is made by the counting loops of
    // the callers.
    if (v->asDict().size() > MIsImagenesActivityScript::kMaxEntries)
        eng::Log::warning("MisImagenes: " + eng::Files::shown(root.source()) + ": " + key + ": " +
                          std::to_string(v->asDict().size()) + " entries; only the first " +
                          std::to_string(MIsImagenesActivityScript::kMaxEntries) + " are read");
    return &v->asDict();
}

eng::Vec2 pairOf(const eng::plist::Dict& entry, const char* key) {
    const auto& v = entry.at(key);
    // The value's source and key go along so that a pair that cannot be read is reported by where
    // it stands.
    return parseNumberPair(v.asString(), v.source(), v.key());
}

} // namespace

void MIsImagenesActivityScript::makeFrames() {
    const auto* list = hsPlist ? entries(*hsPlist, "prefabsImagen") : nullptr;
    auto* tmpl = anyadirPrefab.get();
    if (!list) return;
    // Checked after the list, so a missing template is an error only when the plist has frames to
    // place.
    if (!tmpl) {
        eng::Log::error("MisImagenes: falta la plantilla de marco");
        return;
    }
    // The try surrounds the whole loop, so a plist error ends the layout: frames already made
    // stay, and the entries after the bad one are not read.
    try {
        std::size_t made = 0;
        for (const auto& [key, v] : *list) {
            // The count is compared before it grows: the 100th entry sees 99 and is made, the
            // 101st sees 100 and ends the loop.
            if (made++ == kMaxEntries) break;
            const auto& entry = v.asDict();
            auto pos = pairOf(entry, "posicion");
            auto size = pairOf(entry, "tamnyo");
            auto* o = eng::engine().clone(*tmpl, tmpl->parent());
            o->setPosition({pos.x, pos.y, 0});
            // This box is what drawPhoto later fits the chosen picture into; a size with a zero or
            // negative side would let no picture show.
            if (auto* ins = o->getComponent<InsertImageScript>()) ins->yourSizeInPixels = size;
            // Activated last, with its position and box size already set.
            o->setActive(true);
        }
    } catch (const eng::plist::Error& e) {
        eng::Log::error(std::string("MisImagenes: ") + e.what());
    }
}

void MIsImagenesActivityScript::makeTextFields() {
    const auto* list = hsPlist ? entries(*hsPlist, "prefabsTexto") : nullptr;
    auto* tmpl = textoPrefab.get();
    if (!list) return;
    if (!tmpl) {
        eng::Log::error("MisImagenes: falta la plantilla de texto");
        return;
    }
    try {
        // Entries are limited and errors handled as in makeFrames, but with a count of its own, so
        // a sheet can have 100 frames and 100 fields.
        std::size_t made = 0;
        for (const auto& [key, v] : *list) {
            if (made++ == kMaxEntries) break;
            const auto& entry = v.asDict();
            auto pos = pairOf(entry, "posicion");
            auto size = pairOf(entry, "tamnyo");
            auto* o = eng::engine().clone(*tmpl, tmpl->parent());
            o->setPosition({pos.x, pos.y, 0});
            if (auto* field = o->getComponent<eng::TextField>())
                for (auto* s : {field->unselected.get(), field->selected.get()})
                    if (s) s->dimensions = size;
            o->setActive(true);
            // The collider takes the size of the text, so the area that answers a tap matches what
            // is seen.
            if (auto* box = o->getComponent<eng::BoxCollider>()) box->size = size;
        }
    } catch (const eng::plist::Error& e) {
        eng::Log::error(std::string("MisImagenes: ") + e.what());
    }
}

// Both ways out, this one and goToMainView, load the same scene.
void MIsImagenesActivityScript::atrasFicha() {
    eng::loadScene("VisorFichasScene");
}
void MIsImagenesActivityScript::goToMainView() {
    eng::loadScene("VisorFichasScene");
}

void MIsImagenesActivityScript::showInfoBox() {
    auto* o = info.get();
    if (!o) return;
    // The object is activated before its box is asked to show itself.
    o->setActive(true);
    if (auto* box = o->getComponent<InfoBoxScript>()) box->showInfoBox();
}

void MIsImagenesActivityScript::hideInfoBox() {
    if (auto* o = info.get())
        if (auto* box = o->getComponent<InfoBoxScript>()) box->startStep(box->hide());
}

void MIsImagenesActivityScript::showExitoSplash() {
    if (auto* e = exito.get()) e->setActive(true);
}

void MIsImagenesActivityScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    ctx.ref(d, "fondo", fondo);
    ctx.ref(d, "info", info);
    ctx.ref(d, "anyadirPrefab", anyadirPrefab);
    ctx.ref(d, "textoPrefab", textoPrefab);
    ctx.ref(d, "exito", exito);
}

void MIsImagenesActivityScript::remap(const eng::CloneMap& map) {
    // These four share one reference type and fit in a loop; fondo refers to a sprite and needs
    // its own call.
    for (auto* r : {&info, &anyadirPrefab, &textoPrefab, &exito})
        eng::remapRef(*r, map);
    eng::remapRef(fondo, map);
}

const eng::HandlerTable& MIsImagenesActivityScript::handlers() const {
    using M = MIsImagenesActivityScript;
    static const auto t = eng::HandlerTable::extend(Behaviour::handlers())
                              .on("atrasFicha", &M::atrasFicha)
                              .on("goToMainView", &M::goToMainView)
                              .on("showInfoBox", &M::showInfoBox)
                              .on("hideInfoBox", &M::hideInfoBox)
                              .on("showExitoSplash", &M::showExitoSplash);
    return t;
}
