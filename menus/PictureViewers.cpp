/*
 * Shows two picture viewers, a grid of pictograms for the current unit and a dictionary of
 * pictures by letter, both with a caption and a spoken recording. Each reads property lists at
 * start, clones a template tile per entry and gives the clone its parent and its name. A tapped
 * tile hands that name back to the parent's showImage, which opens the enlarged view, looks up the
 * caption and the recording, and leaves the sound to playRecording. Lists, entries and recordings
 * that cannot be read are logged and leave a blank text, an empty grid or silence.
 */
#include "menus/PictureViewers.h"

#include "menus/UnitContent.h"

#include <core/GameState.h>

#include <engine/Audio.h>
#include <engine/Engine.h>
#include <engine/Files.h>
#include <engine/Log.h>
#include <engine/Sprite.h>
#include <engine/Text.h>
#include <engine/Url.h>

namespace {
void setActive(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

// Looks up one text and never fails: an absent list, an absent key, or an array or dictionary in
// its place is logged and gives an empty string. The `list` argument serves the log alone, for the
// case where no file was read and so no source path is known.
std::string textEntry(const std::optional<eng::plist::Dict>& d, const std::string& key, const char* list) {
    const eng::plist::Value* v = d ? d->find(key) : nullptr;
    if (!v || v->isArray() || v->isDict()) {
        eng::Log::warning(std::string("Falta ") + key + " en " + (d ? eng::Files::shown(d->source()) : list));
        return "";
    }
    return v->text();
}

// Turns a parse error into an empty optional, so that one bad file leaves its viewer without
// entries instead of ending the program. The helpers above and below accept that empty value.
std::optional<eng::plist::Dict> readList(const std::string& path) {
    try {
        return eng::plist::parseFile(path);
    } catch (const std::exception& ex) {
        eng::Log::warning("No se puede leer " + eng::Files::shown(path) + ": " + ex.what());
        return std::nullopt;
    }
}

// A count of the list under `key`; 0, logged with the file and the key, when it is missing or out of range.
int listCount(const std::optional<eng::plist::Dict>& d, const std::string& key, int max) {
    const auto* n = d ? d->find(key) : nullptr;
    if (!n) {
        // An unread list is not logged again, because readList has already reported it.
        if (d) eng::Log::warning(eng::Files::shown(d->source()) + ": " + key + ": missing");
        return 0;
    }
    try {
        // An unusable count throws and ends as 0, so it is not cut down to max: the grid then
        // stays empty.
        return unit::readCount(*n, max);
    } catch (const std::exception& ex) {
        eng::Log::warning(ex.what());
        return 0;
    }
}

// A plain sprite of the whole picture: pivot at its lower left, one pixel a unit, reduced to fit `box`.
void showPlainSprite(const std::string& url, eng::Sprite* target, eng::Vec2 box) {
    if (!target) return;
    auto pic = unit::loadPictureForDrawing(url, target->gameObject()->lossyScale().x, box);
    // When no texture could be loaded the sprite keeps its former picture.
    if (pic.texture) target->setTexture(pic.texture, pic.pixelsPerUnit, {0, 0});
}
} // namespace

// Waits for the download, then plays it. The url is taken by value because the step outlives the
// call that started it. The source is tested after the wait, just before its use.
eng::Step playRecording(std::string url, eng::Ref<eng::AudioSource> source) {
    auto request = eng::fetch(url);
    // The condition holds a raw pointer, which stays valid because `request` lives in this
    // suspended step until the wait is over. A request that is already done skips the wait.
    if (!request->done) co_await eng::until([r = request.get()] { return r->done; });
    eng::Log::info(url);
    // The clip is asked for only when there was no error; a missing clip and one that is not fully
    // loaded end in the same warning.
    auto clip = request->error.empty() ? request->audioClip() : nullptr;
    if (!clip || clip->loadState() != eng::AudioLoadState::Loaded) {
        eng::Log::warning("Grabación no disponible: " + url +
                          (request->error.empty() ? "" : " (" + request->error + ")"));
        co_return;
    }
    if (!source) co_return;
    source->clip = clip;
    source->play();
}

// ---- pictograms ----

std::string PictogramasScript::folder() {
    return unit::unitFolder(GameState::Instance().activeUserUnit, "picto");
}

// Derives the list key of a recording from the picture's name: "picto_07" becomes "audio_07". The
// 5 is the length of "picto"; a name without it is returned unchanged.
std::string PictogramasScript::audioKey(const std::string& imageName) {
    std::string k = imageName;
    if (auto at = k.find("picto"); at != std::string::npos) k.replace(at, 5, "audio");
    return k;
}

std::string PictogramasScript::entry(const std::string& key) const {
    return textEntry(hsPlist, key, "la lista de pictogramas");
}

void PictogramasScript::start() {
    soundActive = true;
    std::string path = folder() + "infoFicha.plist";
    eng::Log::info("tura: " + path);
    hsPlist = readList(path);
    // Without a list no step is started and the grid stays empty.
    if (hsPlist) startStep(paint());
}

// Lays the tiles out row by row from the origin. After tile kPerRow, x returns to 0 and y drops by
// kStep, so tile kPerRow + 1 sits right below the first. The tiles are made one at a time, each
// awaited before the next.
eng::Step PictogramasScript::paint() {
    int count = listCount(hsPlist, "NumHistorias", kMaxPictograms);
    float x = 0, y = 0;
    for (int i = 1; i <= count; ++i) {
        // Tested on each turn, since the step may be suspended between tiles and the template
        // could be gone by then.
        if (!prefabPicto) co_return;
        eng::GameObject* tile = eng::engine().clone(*prefabPicto.get(), prefabPicto->parent());
        tile->setName("Picto" + unit::twoDigits(i));
        tile->setLocalPosition({kOriginX + x, kOriginY + y, 0});
        tile->setActive(true);
        if (auto* p = tile->getComponent<PictoImageScript>()) {
            // The parent and the name must be set before showImage, which builds the file path
            // from imageName.
            p->parent = this;
            p->imageName = "picto_" + unit::twoDigits(i);
            co_await p->showImage();
        }
        x += kStep;
        if (i % kPerRow == 0) {
            x = 0;
            y -= kStep;
        }
        prefabLetrPicto.emplace_back(tile);
    }
}

eng::Step PictogramasScript::showImage(std::string imageName) {
    setActive(mostrarLetra, true);
    eng::GameObject* picture = mostrarLetraImagen ? mostrarLetraImagen->gameObject() : nullptr;
    // The old picture is hidden while the new caption and image are set, so the two are not seen
    // together.
    if (picture) picture->setActive(false);
    if (mostrarLetraTexto) mostrarLetraTexto->setText(entry(imageName));
    showPlainSprite("file:///" + folder() + imageName + ".png", mostrarLetraImagen.get(), kEnlargedBox);
    if (mostrarLetraImagen) mostrarLetraImagen->gameObject()->setActive(true);
    co_await eng::seconds(0.5f);
    // Tested after the half second, so muting during the wait still silences this picture.
    if (!soundActive) co_return;
    std::string audioName = entry(audioKey(imageName));
    eng::Log::info("audioName: " + audioName);
    if (audioName.empty()) co_return;
    // The list may give a name with or without its extension: "uno" becomes "uno.ogg", while
    // "uno.ogg" stays as it is.
    if (audioName.find(".ogg") == std::string::npos) audioName += ".ogg";
    // The name goes straight into a path below the unit's folder, so anything but a bare file name
    // is refused and logged.
    if (!unit::isBareName(audioName)) {
        eng::Log::error("Grabación no válida: \"" + audioName + "\"");
        co_return;
    }
    co_await playRecording(unit::blanksEncoded("file:///" + folder() + audioName), sonido);
}

void PictogramasScript::toogleSound() {
    // The sprite is chosen from the state before the flip: while sound is on, a tap shows the off
    // sprite and then clears the flag. The flag is read by showImage and does not stop a recording
    // that is already playing.
    if (soundButton) soundButton->setSprite(soundActive ? kSoundOffSprite : kSoundOnSprite);
    soundActive = !soundActive;
}

void PictogramasScript::closeImage() {
    setActive(mostrarLetra, false);
    if (sonido) sonido->stop();
}

void PictogramasScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    ctx.ref(d, "prefabPicto", prefabPicto);
    ctx.ref(d, "sonido", sonido);
    ctx.ref(d, "mostrarLetraImagen", mostrarLetraImagen);
    ctx.ref(d, "mostrarLetraTexto", mostrarLetraTexto);
    ctx.ref(d, "mostrarLetra", mostrarLetra);
    ctx.ref(d, "soundButton", soundButton);
}

const eng::HandlerTable& PictogramasScript::handlers() const {
    static const auto t = eng::HandlerTable::extend(Behaviour::handlers())
                              .on("toogleSound", &PictogramasScript::toogleSound)
                              .on("closeImage", &PictogramasScript::closeImage);
    return t;
}

void PictoImageScript::openImage() {
    // A tile that was given no parent ignores the tap.
    if (parent) startStep(parent->showImage(imageName));
}

// Does not wait for anything itself; it is a step so that paint can await it. The box is one grid
// step each way, which keeps a picture within its own cell.
eng::Step PictoImageScript::showImage() {
    showPlainSprite("file://" + PictogramasScript::folder() + imageName + ".png", imagen.get(),
                    {PictogramasScript::kStep, PictogramasScript::kStep});
    co_return;
}

void PictoImageScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    ctx.ref(d, "imagen", imagen);
}

void PictoImageScript::remap(const eng::CloneMap& map) {
    eng::remapRef(imagen, map);
}

const eng::HandlerTable& PictoImageScript::handlers() const {
    static const auto t =
        eng::HandlerTable::extend(Behaviour::handlers()).on("openImage", &PictoImageScript::openImage);
    return t;
}

// ---- picture dictionary ----

const std::vector<std::string>& DiccionarioVisualScript::alphabet() {
    // There are 27 entries, with "n2" between n and o, so rows of four make six full rows and one
    // of three. The entries are lower case because they begin the picture names.
    static const std::vector<std::string> a = {"a", "b", "c", "d", "e", "f",  "g", "h", "i",
                                               "j", "k", "l", "m", "n", "n2", "o", "p", "q",
                                               "r", "s", "t", "u", "v", "w",  "x", "y", "z"};
    return a;
}

// Changes ASCII letters alone, whatever the locale: "a" gives "A", and "n2" gives "N2" with its
// digit kept. The result is the key of a letter's picture count and the name of its sprite.
std::string DiccionarioVisualScript::upper(const std::string& entry) {
    std::string u = entry;
    for (char& c : u)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return u;
}

// Picture 3 of "n2" is "n2_03". The same string names the sprite and is the key of the caption and
// of the recording.
std::string DiccionarioVisualScript::pictureName(const std::string& entry, int n) {
    return entry + "_" + unit::twoDigits(n);
}

// Builds the letter column even when a list could not be read; the counts are then 0 and no
// pictures appear. The first letter is highlighted and its pictures are opened, so the two agree
// from the start.
void DiccionarioVisualScript::start() {
    hsPlist = readList(unit::contentRoot() + "/diccionario.plist");
    hsPlist2 = readList(unit::contentRoot() + "/diccionariAudio.plist");
    setActive(mostrarLetra, false);
    prefabLetraList.clear();
    float x = 0, y = 0;
    const auto& letters = alphabet();
    for (size_t i = 0; i < letters.size(); ++i) {
        if (!prefabLetra) return;
        eng::GameObject* tile = eng::engine().clone(*prefabLetra.get(), prefabLetra->parent());
        tile->setName("Letra_" + letters[i]);
        tile->setLocalPosition({kLetterX + x, kLetterY + y, 0});
        tile->setActive(true);
        auto* l = tile->getComponent<letraPrefab>();
        if (l) {
            l->parent = this;
            l->letra = letters[i];
            // Needs `letra`, so it follows the assignment.
            l->updateLetra();
            if (l->fondoletra) l->fondoletra->setActive(i == 0);
        }
        if (i == 0) goLetra("a");
        prefabLetraList.emplace_back(tile);
        // The index is zero-based, hence the + 1: after i = 3, the fourth letter, x returns to 0
        // and "e" begins the second row.
        if ((i + 1) % 4 == 0) {
            x = 0;
            y -= kLetterStepY;
        } else {
            x += kLetterStepX;
        }
    }
}

// Replaces the pictures on show with those of one letter. The count is stored under the upper-case
// key, while the picture names keep the lower-case letter: "A" gives the count, "a_01" the first
// picture.
void DiccionarioVisualScript::goLetra(const std::string& letra) {
    auto& e = eng::engine();
    // The old pictures are found by name, so the removal must take effect at once: if it were put
    // off, find would return the same object again and the loop would not end.
    while (auto* old = e.find("imagenesLetra(Clone)"))
        e.destroyImmediate(old);
    std::string up = upper(letra);
    if (letraGrande)
        if (auto* s = letraGrande->getComponent<eng::Sprite>()) s->setSprite(up + "_big");
    int count = listCount(hsPlist, up, kMaxPictures);
    float x = 0, y = 0;
    for (int i = 1; i <= count; ++i) {
        if (!prefabImagen) return;
        eng::GameObject* pic = e.clone(*prefabImagen.get(), prefabImagen->parent());
        // Must be exactly the name the loop above searches for, or these pictures would stay when
        // the letter changes.
        pic->setName("imagenesLetra(Clone)");
        pic->setLocalPosition({kPictureX + x, kPictureY + y, 0});
        std::string name = pictureName(letra, i);
        if (auto* s = pic->getComponent<ImageLetraScript>()) {
            s->parent = this;
            s->imageName = name;
        }
        pic->setActive(true);
        if (auto* s = pic->getComponent<eng::Sprite>()) s->setSprite(name);
        // Three pictures fill a row; the fourth starts the next one at x = 0, one kPictureStepY
        // lower.
        if (i % 3 == 0) {
            x = 0;
            y -= kPictureStepY;
        } else {
            x += kPictureStepX;
        }
    }
}

void DiccionarioVisualScript::desselectAll() {
    for (auto& t : prefabLetraList)
        if (t)
            if (auto* l = t->getComponent<letraPrefab>(); l && l->fondoletra) l->fondoletra->setActive(false);
}

eng::Step DiccionarioVisualScript::showImage(std::string imageName) {
    setActive(mostrarLetra, true);
    if (mostrarLetraImagen) mostrarLetraImagen->setSprite(imageName);
    if (mostrarLetraTexto) mostrarLetraTexto->setText(textEntry(hsPlist, imageName, "diccionario.plist"));
    std::string rec = textEntry(hsPlist2, imageName, "diccionariAudio.plist");
    // An empty name, whether missing or left blank in the list, means silence; the picture and its
    // caption are already on show by then.
    if (rec.empty()) co_return;
    eng::Log::info(rec + ".ogg");
    if (!unit::isBareName(rec + ".ogg")) {
        eng::Log::error("Grabación no válida: \"" + rec + "\"");
        co_return;
    }
    co_await playRecording(
        unit::blanksEncoded("file://" + unit::contentRoot() + "/diccionarioAudio/" + rec + ".ogg"),
        letraAudio);
}

void DiccionarioVisualScript::closeImage() {
    setActive(mostrarLetra, false);
}

void DiccionarioVisualScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    ctx.ref(d, "prefabLetra", prefabLetra);
    ctx.ref(d, "letraGrande", letraGrande);
    ctx.ref(d, "prefabImagen", prefabImagen);
    ctx.ref(d, "mostrarLetra", mostrarLetra);
    ctx.ref(d, "letraAudio", letraAudio);
    ctx.ref(d, "mostrarLetraImagen", mostrarLetraImagen);
    ctx.ref(d, "mostrarLetraTexto", mostrarLetraTexto);
}

// The table needs just the close button, as letters and pictures answer their taps through their
// own scripts.
const eng::HandlerTable& DiccionarioVisualScript::handlers() const {
    static const auto t = eng::HandlerTable::extend(Behaviour::handlers())
                              .on("closeImage", &DiccionarioVisualScript::closeImage);
    return t;
}

// The order matters: desselectAll switches off the background of every letter, this one included,
// so its own is switched on afterwards.
void letraPrefab::selected() {
    if (!parent) return;
    parent->desselectAll();
    if (fondoletra) fondoletra->setActive(true);
    parent->goLetra(letra);
}

void letraPrefab::updateLetra() {
    if (auto* s = gameObject()->getComponent<eng::Sprite>())
        s->setSprite(DiccionarioVisualScript::upper(letra));
}

void letraPrefab::load(const eng::Json& d, eng::LoadContext& ctx) {
    ctx.ref(d, "fondoletra", fondoletra);
}

// Each cloned letter needs its own background; with the template's reference the highlight could
// not be switched letter by letter.
void letraPrefab::remap(const eng::CloneMap& map) {
    eng::remapRef(fondoletra, map);
}

const eng::HandlerTable& letraPrefab::handlers() const {
    static const auto t =
        eng::HandlerTable::extend(Behaviour::handlers()).on("selected", &letraPrefab::selected);
    return t;
}

void ImageLetraScript::openImage() {
    // The step is started on the dictionary and not on the tile, because goLetra destroys the
    // tiles when the letter changes, while the enlarged view and its recording belong to the
    // dictionary.
    if (parent) parent->startStep(parent->showImage(imageName));
}

const eng::HandlerTable& ImageLetraScript::handlers() const {
    static const auto t =
        eng::HandlerTable::extend(Behaviour::handlers()).on("openImage", &ImageLetraScript::openImage);
    return t;
}
