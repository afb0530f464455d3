/*
 * Keeps a fixed table of screen names with their families and checks names against it before a
 * screen is loaded. Opening goes through the table search first and reaches the engine only for a
 * listed name. Whether a screen can really be made is a separate question, answered from the
 * engine's builders and the disk without looking at the table.
 */
#include "menus/ScreenNames.h"

#include <engine/Engine.h>
#include <engine/Files.h>
#include <engine/Log.h>

#include <algorithm>
#include <array>

namespace screens {
namespace {

using F = Family;
// The array's size is deduced, so a new screen takes one more row. The names are views of string
// literals, which live as long as the program.
constexpr std::array kScreens = std::to_array<Screen>({
    {"LoadingScene", F::Start},
    {"UnitSelector", F::Menu},
    {"AgeSelector", F::Menu},
    {"Empty_scene", F::Menu},
    {"MainMenu_scene", F::Menu},
    {"JuegosSelectorScene", F::Menu},
    {"SelectorFichasScene", F::Menu},
    {"FichasSelector", F::Menu},
    {"SelectorTrimesteScene", F::Menu},
    {"SelectorCuadernosScene", F::Menu},
    {"CreateTextScene", F::Menu},
    {"AlumnosScene", F::Menu},
    {"VisorFichasScene", F::Menu},
    {"CuentosScene", F::Media},
    {"PictosScene", F::Media},
    {"DiccionarioScene", F::Media},
    {"LibroScene", F::Media},
    {"Arrastre", F::Card},
    {"SeleccionOrdenadoTexto", F::Card},
    {"SeleccionObjetivos", F::Card},
    {"Memory", F::Card},
    {"MemoryObjective", F::Card},
    {"Trazo", F::Card},
    {"Differences", F::Card},
    {"Paint", F::Card},
    {"Contar", F::Card},
    {"Ahorcado", F::Card},
    {"Crucigrama", F::Card},
    {"Laberinto", F::Card},
    {"SopaLetrasScene", F::Card},
    {"PintarSeleccion", F::Card},
    {"Libre", F::Card},
    {"Vocabulario", F::Card},
    {"MisImagenesActivityViewer", F::Card},
    {"TrazoViewer", F::Tracing},
    {"TrazoInteractivoViewer", F::Tracing},
    {"TrazoSelector", F::Tracing},
    {"BanyoScene", F::Game},
    {"CantidadesScene", F::Game},
    {"TelefonoScene", F::Game},
    {"EquivalenciaScene", F::Game},
    {"FigurasScene", F::Game},
    {"LaberintoScene", F::Game},
    {"SeriesScene", F::Game},
    {"SenyalaIgualesScene", F::Game},
    {"DiferenteScene", F::Game},
    {"OrdenarScene", F::Game},
    {"MaquinaScene", F::Game},
    {"SumasScene", F::Game},
    {"TablaScene", F::Game},
    {"Ordenar2Scene", F::Game},
    {"PosicionesScene", F::Game},
    {"Series2Scene", F::Game},
    {"MonstruosScene", F::Game},
    {"VentanasScene", F::Game},
    {"SudokusScene", F::Game},
    {"PajarosScene", F::Game},
    {"Ordenar3Scene", F::Game},
    {"PatronesScene", F::Game},
});

} // namespace

// The span points at the static table, so callers may keep it.
std::span<const Screen> all() {
    return kScreens;
}

// Compares whole names, case included: "Memory" does not match "MemoryObjective".
bool isRegistered(std::string_view name) {
    return std::any_of(kScreens.begin(), kScreens.end(), [&](const Screen& s) { return s.name == name; });
}

bool isBuilt(const std::string& name) {
    // Works without a running engine too: then only the data file counts.
    if (auto* e = eng::Engine::currentOrNull(); e && e->hasSceneBuilder(name)) return true;
    // For "PictosScene" this looks for scenes/PictosScene.json in the assets folder.
    return eng::Files::exists(
        eng::Files::join(eng::Files::join(eng::Files::assetsDir(), "scenes"), name + ".json"));
}

void open(const std::string& name) {
    // Stops a mistyped name before the engine is touched, so the current screen stays.
    if (!isRegistered(name)) {
        eng::Log::error("Pantalla sin registrar: " + name);
        return;
    }
    eng::engine().loadScene(name);
}

} // namespace screens
