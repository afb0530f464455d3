#pragma once
#include "games/JuegoBaseScript.h"

// The round step of the games played on five board pages: hide the board just won, show the next,
// move the bar; after the fifth the splash. `imagenes` holds the page numbers in playing order.
eng::Step boardRound(JuegoBaseScript& game, std::vector<eng::Ref<eng::GameObject>>& paginas,
                     std::vector<std::string>& imagenes);

constexpr int kBoardRounds = 5;
