/*
 * Runs one round change on a coroutine: it waits 2.25 s, then swaps the visible page and moves the
 * bar, or fills the bar and starts the splash. The round number is read after the wait from
 * game.index and is not advanced here.
 */
#include "games/BoardPages.h"

#include <engine/Engine.h>
#include <engine/Log.h>

namespace {
// A number outside the list gives null, which the callers skip.
eng::GameObject* page(std::vector<eng::Ref<eng::GameObject>>& paginas, const std::string& number) {
    int n = JuegoBaseScript::toInt(number);
    return n >= 0 && size_t(n) < paginas.size() ? paginas[size_t(n)].get() : nullptr;
}
} // namespace

eng::Step boardRound(JuegoBaseScript& game, std::vector<eng::Ref<eng::GameObject>>& paginas,
                     std::vector<std::string>& imagenes) {
    co_await eng::seconds(2.25f);
    int index = game.index;
    // Rounds count from 1: index 3 hides the page of imagenes[1], shows that of imagenes[2] and
    // sets progress to 2 of 5. Index 6, or a list that runs out earlier, goes to the ending.
    if (index < kBoardRounds + 1 && size_t(index) <= imagenes.size()) {
        eng::Log::info("index " + std::to_string(index));
        if (index > 1)
            if (auto* p = page(paginas, imagenes[size_t(index - 2)])) p->setActive(false);
        if (auto* p = page(paginas, imagenes[size_t(index - 1)])) p->setActive(true);
        game.setProgress(Progreso::Redondeado, index - 1, kBoardRounds);
    } else {
        game.setProgressEnd(Progreso::Exacto, kBoardRounds);
        game.startExito();
    }
}
