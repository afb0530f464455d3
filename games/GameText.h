#pragma once
#include <string>
#include <string_view>

// Text helpers of the picture-name games.
namespace gametext {

// The whole number a text or sprite name holds; 0 (and a log line) when it holds none.
int wholeNumber(std::string_view text);

// The part of a name before its first "_" (the whole name when it has none).
std::string head(const std::string& name);

// Every occurrence of `from` in `text` replaced by `to`.
std::string replaceAll(std::string text, const std::string& from, const std::string& to);

} // namespace gametext
