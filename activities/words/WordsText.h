#pragma once
#include <string>
#include <string_view>
#include <vector>

// Letters of the word activities are counted, compared and upper-cased as characters, not bytes:
// "ÑU" is two cells. Covers ASCII, Latin-1 and Latin Extended-A, which is what the cards' words use.
namespace words {

// The characters of a UTF-8 text, one string each. A malformed byte is kept as a character of its own.
std::vector<std::string> chars(std::string_view text);
// Number of characters.
int length(std::string_view text);
// Upper case of the letters of Latin-1 and Latin Extended-A (ß and others without a one-letter capital stay).
std::string upper(std::string_view text);
// The text with its accents, tildes and other marks dropped: "Á" -> "A", "Ñ" -> "N", "ü" -> "u".
// Letters that are not a base letter with marks ("Ø", "Æ", "ß") stay as they are.
std::string removeDiacritics(std::string_view text);

} // namespace words
