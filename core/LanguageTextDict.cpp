/*
 * Looks up texts by language code, upper-casing the code first, so "es" finds "ES".
 */
#include "LanguageTextDict.h"

std::string upperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return out;
}

std::string languageText(const LanguageTextDict& dict, std::string_view language) {
    if (!dict) return "";
    const eng::plist::Value* v = dict->find(upperAscii(language));
    return v ? v->text() : "";
}

LanguageTextDict makeLanguageTextDict(const eng::plist::Value& value) {
    // Builds a separate dictionary, so the result can outlive the parsed value.
    return std::make_shared<const eng::plist::Dict>(value.asDict());
}
