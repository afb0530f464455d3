#pragma once
#include <string>
#include <vector>

// The position words of the positions game, and the paging of its answer pictures.
namespace posiciones {

// "debajo", "delante", "dentro", "detras", "encima", "fuera".
const std::vector<std::string>& words();
// The answer pictures in paging order: word + "_img".
std::vector<std::string> answers();
// The page after a step of +1 or -1, wrapping round the six answers.
int paged(int page, int step);

} // namespace posiciones
