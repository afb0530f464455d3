/*
 * Maps a card type to a screen name and opens that screen after short waits. openCard() looks the
 * type up with sceneFor() and hands the name to openAfterFrame(), or stops quietly if there is
 * none.
 */
#include "menus/CardSceneTable.h"

#include "menus/ScreenNames.h"

#include <array>
#include <utility>

namespace {
// Two types, "Arrastre" and "Puzzle", share one screen. The size has to equal the number of rows:
// a larger one would add empty pairs, and an empty type would then be found.
constexpr std::array<std::pair<std::string_view, std::string_view>, 15> kTable{{
    {"Arrastre", "Arrastre"},
    {"Translation", "SeleccionOrdenadoTexto"},
    {"Seleccion", "SeleccionObjetivos"},
    {"Memory", "Memory"},
    {"Trazo", "Trazo"},
    {"Difference", "Differences"},
    {"Pintar", "Paint"},
    {"Count", "Contar"},
    {"Ahorcado", "Ahorcado"},
    {"Crucigrama", "Crucigrama"},
    {"Laberinto", "Laberinto"},
    {"Wordsearch", "SopaLetrasScene"},
    {"Puzzle", "Arrastre"},
    {"SelectPaint", "PintarSeleccion"},
    {"Libre", "Libre"},
}};
} // namespace

std::optional<std::string> CardSceneTable::sceneFor(std::string_view cardType) {
    for (auto& [type, scene] : kTable)
        if (type == cardType) return std::string(scene);
    return std::nullopt;
}

// Takes the string by value, so the step owns its text across the waits.
eng::Step CardSceneTable::openCard(std::string cardType) {
    co_await eng::seconds(0.1f);
    auto scene = sceneFor(cardType);
    if (!scene) co_return;
    co_await openAfterFrame(*scene);
}

eng::Step CardSceneTable::openAfterFrame(std::string sceneName) {
    co_await eng::nextFrame();
    screens::open(sceneName);
}
