/*
 * Runs the two tracing screens, one for a unit's sheets and one for special worksheets. On start,
 * each reads its property list, builds the strokes through the shared base and begins the image
 * loads; a hand demonstration plays as a timed step beside the tracing. After that, update polls
 * touches while strokes remain and turns to the success display once the list is empty. failed_
 * tells a sheet that never had strokes from one that has been completed.
 */
#include "drawing/TrazosViewerScript.h"

#include "drawing/TracingSheet.h"

#include "core/GameState.h"
#include "core/InfoBoxScript.h"

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "engine/Url.h"

namespace {

eng::TweenDef linear(float seconds) {
    eng::TweenDef d;
    d.time = seconds;
    d.ease = eng::Ease::Linear;
    return d;
}

// Reads a property list from the content folder; nullptr (logged) when it is missing or bad.
std::shared_ptr<const eng::plist::Dict> readContentPlist(const std::string& relative) {
    try {
        return std::make_shared<const eng::plist::Dict>(
            eng::plist::parseFile(eng::Files::join(eng::Files::contentDir(), relative)));
    } catch (const eng::plist::Error& e) {
        eng::Log::error(std::string("Trazos: no se puede leer ") + relative + ": " + e.what());
        return nullptr;
    }
}

// No value means there is no sheet or its animation could not be read; the demonstrations then end
// early instead of moving the hand.
std::optional<std::vector<eng::Vec3>> sheetHandPath(const eng::plist::Dict* sheet) {
    if (!sheet) return std::nullopt;
    try {
        return tracing::handPath(*sheet);
    } catch (const eng::plist::Error& e) {
        eng::Log::error(std::string("Trazos: animacion erronea: ") + e.what());
        return std::nullopt;
    }
}

} // namespace

// The tracing sheet screen

std::string TrazosViewerScript::sheetFile(const std::string& suffix) const {
    // Unit 2 with sheet 3 and suffix ".png" gives "unidad2/trazos/trazo_3.png".
    auto& gs = GameState::Instance();
    return tracing::unitTracingFolder(gs.activeUserUnit) + "/trazo_" +
           std::to_string(gs.activeUserAuxiliarIndex) + suffix;
}

void TrazosViewerScript::start() {
    openingCommands();
    auto& gs = GameState::Instance();
    // The list is kept in a member because trazo points inside it and is read again by the
    // demonstration after start has returned.
    hsPlist = readContentPlist(tracing::unitTracingFolder(gs.activeUserUnit) + "/infoFicha.plist");
    if (hsPlist) {
        try {
            trazo = &hsPlist->at("ficha_" + std::to_string(gs.activeUserAuxiliarIndex)).asDict();
        } catch (const eng::plist::Error& e) {
            eng::Log::error(std::string("Trazos: ") + e.what());
        }
    }
    // An empty stroke list would look like a finished sheet to update, so the failure has to be
    // recorded here.
    if (!trazo || !makeStrokes(*trazo)) {
        failed_ = true;
    } else {
        // The demonstration also starts the outline load, so a sheet that failed gets its picture
        // but no outline.
        startStep(handDemo());
    }
    startStep(loadPicture(tracing::contentUrl(sheetFile(".png")), "dibujo"));
    pulseMarker();
}

// Waits and movements run side by side: the 1.5 s move to the start fits in a 2 s wait and the 4 s
// path in a 4.5 s wait, so the hand disappears after about 8 s. The hand is fetched again after
// each wait, since it may have gone in the meantime.
eng::Step TrazosViewerScript::handDemo() {
    if (auto* m = mano.get()) m->setActive(true);
    auto path = sheetHandPath(trazo);
    if (!path) co_return; // no outline either: the sheet cannot be traced
    co_await eng::seconds(1.5f);
    if (auto* m = mano.get()) eng::moveTo(m, {path->front().x, path->front().y, 1}, linear(1.5f));
    startStep(loadOutline(tracing::contentUrl(sheetFile("_tapa.png"))));
    co_await eng::seconds(2.0f);
    if (auto* m = mano.get()) eng::moveAlong(m, *path, linear(4.0f));
    co_await eng::seconds(4.5f);
    if (auto* m = mano.get()) m->setActive(false);
}

void TrazosViewerScript::update() {
    if (!listaTrazos.empty()) {
        pollTouches();
        return;
    }
    // Reached with no strokes left; the activeSelf test keeps success from being switched on again
    // each frame.
    if (!failed_)
        if (auto* e = exito.get(); e && !e->activeSelf()) e->setActive(true);
}

void TrazosViewerScript::atrasFicha() {
    // Lesson -1 leads back to the sheet selector, any other value to the worksheet viewer.
    eng::loadScene(GameState::Instance().activeUserLesson == -1 ? "TrazoSelector" : "VisorFichasScene");
}

const eng::HandlerTable& TrazosViewerScript::handlers() const {
    // The table is built on the first call and shared by all instances; it extends the base
    // handlers, so those stay reachable by name.
    static const auto t =
        eng::HandlerTable::extend(Behaviour::handlers()).on("atrasFicha", &TrazosViewerScript::atrasFicha);
    return t;
}

// The interactive tracing screen

std::string TrazosInteractivaViewerScript::folderFile(const std::string& name) const {
    auto& gs = GameState::Instance();
    return tracing::specialWorksheetFolder(gs.activeUserUnit, gs.activeUserLesson) + "/" + name;
}

void TrazosInteractivaViewerScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    loadViewer(d, ctx);
    ctx.ref(d, "titulo", titulo);
    ctx.ref(d, "info", info);
}

void TrazosInteractivaViewerScript::remap(const eng::CloneMap& map) {
    remapViewer(map);
    eng::remapRef(titulo, map);
    eng::remapRef(info, map);
}

void TrazosInteractivaViewerScript::start() {
    openingCommands();
    hsPlist = readContentPlist(folderFile("infoFicha.plist"));
    if (hsPlist) {
        try {
            trazo = &hsPlist->at("trazo").asDict();
            // Noted at the start, so that the closing sequence knows whether a picture comes
            // before the success object.
            accionAntesExito = trazo->contains("exito");
        } catch (const eng::plist::Error& e) {
            eng::Log::error(std::string("Trazos: ") + e.what());
        }
    }
    if (!trazo || !makeStrokes(*trazo)) failed_ = true;
    if (auto* t = titulo.get())
        if (auto* text = t->getComponent<eng::TextMesh>()) text->setText("Observa la mano y sigue el trazo");
    // The "_tapa" file is the picture here and "trazo.png" the outline, whereas on the unit sheets
    // the "_tapa" file is the outline.
    startStep(loadPicture(tracing::contentUrl(folderFile("trazo_tapa.png")), "dibujo"));
    startStep(loadOutline(tracing::contentUrl(folderFile("trazo.png"))));
    pulseMarker();
    showInfoBox();
}

void TrazosInteractivaViewerScript::showInfoBox() {
    auto* o = info.get();
    if (!o) return;
    o->setActive(true);
    if (auto* box = o->getComponent<InfoBoxScript>()) box->showInfoBox();
}

// The hiding runs as a step of the box itself, while the demonstration runs on this screen and
// begins without waiting for the box to finish.
void TrazosInteractivaViewerScript::hideInfoBox() {
    if (auto* o = info.get())
        if (auto* box = o->getComponent<InfoBoxScript>()) box->startStep(box->hide());
    startStep(handDemo());
}

// Unlike the unit sheet's demonstration, this one does not load the outline, which start has
// already requested.
eng::Step TrazosInteractivaViewerScript::handDemo() {
    co_await eng::seconds(0.18f);
    if (auto* m = mano.get()) m->setActive(true);
    auto path = sheetHandPath(trazo);
    if (!path) co_return;
    co_await eng::seconds(1.5f);
    if (auto* m = mano.get()) eng::moveTo(m, {path->front().x, path->front().y, 1}, linear(1.5f));
    co_await eng::seconds(2.0f);
    if (auto* m = mano.get()) eng::moveAlong(m, *path, linear(4.0f));
    co_await eng::seconds(4.5f);
    if (auto* m = mano.get()) m->setActive(false);
}

void TrazosInteractivaViewerScript::update() {
    if (!listaTrazos.empty()) {
        pollTouches();
        return;
    }
    if (failed_ || acabado) return;
    // Set before the sequence begins: update runs again during its waits and would otherwise start
    // another one each frame.
    acabado = true;
    startStep(successSequence());
}

// Shows the optional picture, waits 0.8 s, then switches on the success object. An unreadable
// "exito" entry ends the sequence early, while a rejected image name or a failed load only leaves
// out the picture.
eng::Step TrazosInteractivaViewerScript::successSequence() {
    co_await eng::seconds(0.25f);
    if (accionAntesExito && trazo) {
        std::string img;
        eng::Vec2 pos;
        // Both values are read before anything is created, so a missing "pos" leaves no half-made
        // object.
        try {
            const auto& ex = trazo->at("exito").asDict();
            img = ex.at("img").asString();
            pos = tracing::parsePoint(ex.at("pos"));
        } catch (const eng::plist::Error& e) {
            eng::Log::error(std::string("Trazos: exito erroneo: ") + e.what());
            co_return;
        }
        // The name comes from the sheet and is joined to its folder, so only a plain file name is
        // accepted, not a path.
        if (!eng::Files::isPlainFileName(img)) {
            eng::Log::error("Trazos: nombre de imagen no valido: " + img);
        } else {
            auto req = eng::fetch(tracing::contentUrl(folderFile(img)));
            // Yields once per frame until the request is done, so the screen keeps running during
            // the load.
            while (!req->done)
                co_await eng::nextFrame();
            // A request can end without an error and still give no texture; both cases go to the
            // log branch.
            if (auto tex = req->error.empty() ? req->texture() : nullptr) {
                auto* o = eng::engine().createObject("MySpriteExito");
                o->setPosition({pos.x, pos.y, 0});
                o->addComponent<eng::Sprite>()->setTexture(tex, 1, {0, 0});
                o->getComponent<eng::Sprite>()->sortingOrder = 1;
            } else {
                eng::Log::error("URL ERROR********* " + req->error + " (exito)");
            }
        }
        co_await eng::seconds(0.8f);
    }
    if (auto* e = exito.get()) e->setActive(true);
}

void TrazosInteractivaViewerScript::goToMainView() {
    eng::loadScene("VisorFichasScene");
}

const eng::HandlerTable& TrazosInteractivaViewerScript::handlers() const {
    using T = TrazosInteractivaViewerScript;
    static const auto t = eng::HandlerTable::extend(Behaviour::handlers())
                              .on("hideInfoBox", &T::hideInfoBox)
                              .on("showInfoBox", &T::showInfoBox)
                              .on("goToMainView", &T::goToMainView)
                              .on("atrasFicha", &T::atrasFicha);
    return t;
}
