/*
 * Moves the user between the menu screens and keeps the choices those screens share. The level
 * screen stores the unit in GameState before it opens the games selector, which reads it back to
 * pick the worm, the level panel and the eye animation. An activeUserLesson of -1 means that no
 * worksheet is open and decides where some back buttons lead. Buttons reach the methods through
 * the handler tables, and the methods open scenes by name; game scenes are first checked to be
 * built.
 */
#include "menus/MenuScripts.h"

#include "menus/ScreenNames.h"

#include <core/GameState.h>

#include <engine/Engine.h>
#include <engine/Log.h>
#include <engine/Platform.h>
#include <engine/Sprite.h>
#include <engine/SpriteAnimation.h>
#include <engine/Text.h>

namespace {
// Unset references are skipped here and in setActive, so a scene may leave a panel out.
void toggle(const eng::Ref<eng::GameObject>& o) {
    if (o) o->setActive(!o->activeSelf());
}
void setActive(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->setActive(on);
}
// Back to the resource menu, or to the worksheet browser when one was open.
void backToHub() {
    // A lesson of 0 counts as open; -1 alone leads to the resource menu. This works because the
    // level screen and the resource menu both write -1 when they start.
    screens::open(GameState::Instance().activeUserLesson == -1 ? "SelectorFichasScene" : "VisorFichasScene");
}
} // namespace

// The range check guards the three-element sprite table: unit 2 reads index 1, sprite 29, while
// unit 0 or -1 would read outside it. A true result also tells the caller that gusano is not null,
// which the games selector relies on. It is returned even when the object has no Sprite to change.
bool showWormForLevel(eng::GameObject* gusano, int unit) {
    if (unit < 1 || unit > 3 || !gusano) return false;
    if (auto* s = gusano->getComponent<eng::Sprite>())
        s->setSprite(SelectorControllerScript::kWormSprites[unit - 1]);
    return true;
}

// ---- level screen ----

void AgeSelectorScript::start() {
    auto& gs = GameState::Instance();
    gs.activeUserUnit = -1;
    gs.activeUserLesson = -1;
}

// The unit has to be stored before the scene is opened, since the games selector and its top bar
// read it in their start methods.
void AgeSelectorScript::goLevel(int unit) {
    GameState::Instance().activeUserUnit = unit;
    screens::open("JuegosSelectorScene");
}
void AgeSelectorScript::go1() {
    goLevel(1);
}
void AgeSelectorScript::go2() {
    goLevel(2);
}
void AgeSelectorScript::go3() {
    goLevel(3);
}
void AgeSelectorScript::cerrar() {
    eng::Platform::get().quit();
}
// The two panels are toggled independently: opening one does not close the other, and a second tap
// on the same button hides it again.
void AgeSelectorScript::goInfo() {
    toggle(info);
}
void AgeSelectorScript::goSpecs() {
    toggle(specs);
}

void AgeSelectorScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    ctx.ref(d, "info", info);
    ctx.ref(d, "specs", specs);
}

// Only the methods without arguments are registered; goLevel is reached through go1, go2 and go3,
// which supply the unit. The table is a function static, built at the first call and shared by all
// instances.
const eng::HandlerTable& AgeSelectorScript::handlers() const {
    using S = AgeSelectorScript;
    static const auto t = eng::HandlerTable::extend(Behaviour::handlers())
                              .on("go1", &S::go1)
                              .on("go2", &S::go2)
                              .on("go3", &S::go3)
                              .on("cerrar", &S::cerrar)
                              .on("goInfo", &S::goInfo)
                              .on("goSpecs", &S::goSpecs);
    return t;
}

// ---- resource menu ----

void SelectorControllerScript::start() {
    auto& gs = GameState::Instance();
    // The index is cleared on entry so that a value left by a game does not reach the next screen;
    // the games selector does the same.
    gs.activeUserAuxiliarIndex = -1;
    // A hub of our own: the tracing sheets and media viewers opened from here come back here.
    gs.activeUserLesson = -1;
    // The result can be ignored, as nothing else on this screen depends on the level. With no
    // level chosen the worm keeps the sprite it has in the scene.
    showWormForLevel(gusano.get(), gs.activeUserUnit);
}

// This and the following goTo methods open their scene directly, without the isBuilt check that
// openGame makes for games.
void SelectorControllerScript::goToGenerador() {
    screens::open("CreateTextScene");
}
void SelectorControllerScript::goToBits() {
    screens::open("DiccionarioScene");
}
void SelectorControllerScript::goToTrazo() {
    screens::open("TrazoSelector");
}
void SelectorControllerScript::goToPictos() {
    screens::open("PictosScene");
}
void SelectorControllerScript::goToCuento() {
    screens::open("CuentosScene");
}
void SelectorControllerScript::goToLibro() {
    screens::open("LibroScene");
}
void SelectorControllerScript::goToAlumnos() {
    screens::open("AlumnosScene");
}
// The unit is left untouched, so the games selector shows the level this menu was opened for.
void SelectorControllerScript::goToJuegos() {
    screens::open("JuegosSelectorScene");
}
void SelectorControllerScript::goToFichas() {
    screens::open("FichasSelector");
}

void SelectorControllerScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    ctx.ref(d, "gusano", gusano);
}

const eng::HandlerTable& SelectorControllerScript::handlers() const {
    using S = SelectorControllerScript;
    static const auto t = eng::HandlerTable::extend(Behaviour::handlers())
                              .on("goToGenerador", &S::goToGenerador)
                              .on("goToBits", &S::goToBits)
                              .on("goToTrazo", &S::goToTrazo)
                              .on("goToPictos", &S::goToPictos)
                              .on("goToCuento", &S::goToCuento)
                              .on("goToLibro", &S::goToLibro)
                              .on("goToAlumnos", &S::goToAlumnos)
                              .on("goToJuegos", &S::goToJuegos)
                              .on("goToFichas", &S::goToFichas);
    return t;
}

// ---- games selector ----

void SelectorJuegosScript::start() {
    auto& gs = GameState::Instance();
    gs.activeUserAuxiliarIndex = -1;
    int unit = gs.activeUserUnit;
    // This must come before the rest: it leaves the panels as the scene has them when the unit is
    // not 1 to 3, and it ensures that gusano may be dereferenced below.
    if (!showWormForLevel(gusano.get(), unit)) return;
    setActive(nivel1, unit == 1);
    setActive(nivel2, unit == 2);
    setActive(nivel3, unit == 3);
    if (auto* anim = gusano->getComponentInChildren<eng::SpriteAnimation>(true))
        anim->play("ojos_" + std::to_string(unit));
}

// Checks first, because the menu must stay usable when a game is absent: the name is logged and
// the current screen remains. The goTo methods ignore the result, as they have nothing to undo.
bool SelectorJuegosScript::openGame(const std::string& scene) {
    if (!screens::isBuilt(scene)) {
        eng::Log::warning("Juego aún no disponible: " + scene);
        return false;
    }
    screens::open(scene);
    return true;
}

void SelectorJuegosScript::goToNumeros() {
    // Here openGame merely logs the absent scene. Leaving early keeps activeUserAuxiliarIndex at
    // the -1 that start wrote, so a tap without effect changes no shared state.
    if (!screens::isBuilt("BanyoScene")) {
        openGame("BanyoScene");
        return;
    }
    // Written before the scene opens, so that the game finds the index 1 when it starts. It is the
    // one game button here that sets it; the others go on with -1.
    GameState::Instance().activeUserAuxiliarIndex = 1;
    openGame("BanyoScene");
}
void SelectorJuegosScript::goToCantidadesScene() {
    openGame("CantidadesScene");
}
void SelectorJuegosScript::goToTelefono() {
    openGame("TelefonoScene");
}
void SelectorJuegosScript::goToEquivalencias() {
    openGame("EquivalenciaScene");
}
void SelectorJuegosScript::goToFiguras() {
    openGame("FigurasScene");
}
void SelectorJuegosScript::goToLaberinto() {
    openGame("LaberintoScene");
}
void SelectorJuegosScript::goToSeries() {
    openGame("SeriesScene");
}
void SelectorJuegosScript::goToIguales() {
    openGame("SenyalaIgualesScene");
}
void SelectorJuegosScript::goToDiferente() {
    openGame("DiferenteScene");
}
void SelectorJuegosScript::goToOrdenar() {
    openGame("OrdenarScene");
}
void SelectorJuegosScript::goToMaquina() {
    openGame("MaquinaScene");
}
void SelectorJuegosScript::goToSumas() {
    openGame("SumasScene");
}
void SelectorJuegosScript::goToTabla() {
    openGame("TablaScene");
}
// The level variants of a game are scenes of their own, not one scene with a parameter: ordering
// has "OrdenarScene", "Ordenar2Scene" and "Ordenar3Scene", each with its own button.
void SelectorJuegosScript::goToOrdenarNivel2() {
    openGame("Ordenar2Scene");
}
void SelectorJuegosScript::goToPosiciones() {
    openGame("PosicionesScene");
}
void SelectorJuegosScript::goToSeries2() {
    openGame("Series2Scene");
}
void SelectorJuegosScript::goToMonstruos() {
    openGame("MonstruosScene");
}
void SelectorJuegosScript::goToVentanas() {
    openGame("VentanasScene");
}
void SelectorJuegosScript::goToSudokus() {
    openGame("SudokusScene");
}
// The scene name does not follow the method name here, so a search for one will not find the
// other.
void SelectorJuegosScript::goToDireccion() {
    openGame("PajarosScene");
}
void SelectorJuegosScript::goToOrdenarNivel3() {
    openGame("Ordenar3Scene");
}
void SelectorJuegosScript::goToPatrones() {
    openGame("PatronesScene");
}

void SelectorJuegosScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    // Without gusano the start method stops early and none of the three panels is switched.
    ctx.ref(d, "gusano", gusano);
    ctx.ref(d, "nivel1", nivel1);
    ctx.ref(d, "nivel2", nivel2);
    ctx.ref(d, "nivel3", nivel3);
}

// A new game needs its method and an entry here under the name its button uses. openGame is not
// listed, because it takes a scene name.
const eng::HandlerTable& SelectorJuegosScript::handlers() const {
    using S = SelectorJuegosScript;
    static const auto t = eng::HandlerTable::extend(Behaviour::handlers())
                              .on("goToNumeros", &S::goToNumeros)
                              .on("goToCantidadesScene", &S::goToCantidadesScene)
                              .on("goToTelefono", &S::goToTelefono)
                              .on("goToEquivalencias", &S::goToEquivalencias)
                              .on("goToFiguras", &S::goToFiguras)
                              .on("goToLaberinto", &S::goToLaberinto)
                              .on("goToSeries", &S::goToSeries)
                              .on("goToIguales", &S::goToIguales)
                              .on("goToDiferente", &S::goToDiferente)
                              .on("goToOrdenar", &S::goToOrdenar)
                              .on("goToMaquina", &S::goToMaquina)
                              .on("goToSumas", &S::goToSumas)
                              .on("goToTabla", &S::goToTabla)
                              .on("goToOrdenarNivel2", &S::goToOrdenarNivel2)
                              .on("goToPosiciones", &S::goToPosiciones)
                              .on("goToSeries2", &S::goToSeries2)
                              .on("goToMonstruos", &S::goToMonstruos)
                              .on("goToVentanas", &S::goToVentanas)
                              .on("goToSudokus", &S::goToSudokus)
                              .on("goToDireccion", &S::goToDireccion)
                              .on("goToOrdenarNivel3", &S::goToOrdenarNivel3)
                              .on("goToPatrones", &S::goToPatrones);
    return t;
}

// ---- back buttons ----

void AtrasSelectorScript::atras() {
    screens::open("AgeSelector");
}
void AtrasSelectorScript::atrasTrimestreSelector() {
    screens::open("SelectorTrimesteScene");
}
// Goes to the resource menu whatever the lesson is; backToHub would return to the worksheet
// browser while a lesson is open.
void AtrasSelectorScript::atrasVisorFichas() {
    screens::open("SelectorFichasScene");
}
void AtrasSelectorScript::atrasEnciclopedia() {
    // Cleared before leaving, so that the next screen does not find the old video still selected.
    GameState::Instance().currentVideoSelected = "";
    backToHub();
}
// Takes the same way back as atrasEnciclopedia but leaves currentVideoSelected alone.
void AtrasSelectorScript::atrasSelectorCanciones() {
    backToHub();
}

const eng::HandlerTable& AtrasSelectorScript::handlers() const {
    using S = AtrasSelectorScript;
    static const auto t = eng::HandlerTable::extend(Behaviour::handlers())
                              .on("atras", &S::atras)
                              .on("atrasTrimestreSelector", &S::atrasTrimestreSelector)
                              .on("atrasVisorFichas", &S::atrasVisorFichas)
                              .on("atrasEnciclopedia", &S::atrasEnciclopedia)
                              .on("atrasSelectorCanciones", &S::atrasSelectorCanciones);
    return t;
}

// ---- top bar ----

void UpperBarScript::start() {
    // In any other scene the bar keeps the texts it was given there. In the games selector unit 3
    // gives "NIVEL 3".
    if (eng::engine().activeSceneName() != "JuegosSelectorScene") return;
    if (titulo) titulo->setText("NIVEL " + std::to_string(GameState::Instance().activeUserUnit));
    if (subtitulo) subtitulo->setText("JUEGOS");
}

void UpperBarScript::atrasFicha() {
    // Outside the games selector a tap on this button does nothing.
    if (eng::engine().activeSceneName() == "JuegosSelectorScene") screens::open("UnitSelector");
}

void UpperBarScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    ctx.ref(d, "titulo", titulo);
    ctx.ref(d, "subtitulo", subtitulo);
}

const eng::HandlerTable& UpperBarScript::handlers() const {
    static const auto t =
        eng::HandlerTable::extend(Behaviour::handlers()).on("atrasFicha", &UpperBarScript::atrasFicha);
    return t;
}

// ---- maze card ----

void LaberintoCardScript::start() {
    // When the maze is built this screen only passes the user on to it; otherwise it stays open
    // and atras leads back.
    if (screens::isBuilt("LaberintoScene")) screens::open("LaberintoScene");
}

void LaberintoCardScript::atras() {
    // Set before the scene is opened, so the flag is already true when the games selector starts.
    GameState::Instance().gamePaused = true;
    screens::open("JuegosSelectorScene");
}

const eng::HandlerTable& LaberintoCardScript::handlers() const {
    static const auto t =
        eng::HandlerTable::extend(Behaviour::handlers()).on("atras", &LaberintoCardScript::atras);
    return t;
}
