/*
 * Finds a notebook's title by upper-cased language code, without a fallback language.
 */
#include "Notebook.h"

std::string Notebook::getTitleForLanguage(std::string_view language) const {
    if (!title) return "";
    const eng::plist::Value* v = title->find(upperAscii(language));
    return v ? v->asString() : "";
}
