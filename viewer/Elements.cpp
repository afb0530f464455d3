/*
 * Looks up the per-language texts and sounds of page elements. Labels and sounds go through
 * lookupLanguage, with the code given by the caller, except in getSoundForAudioType, which uses
 * the active language. Solutions always use the active language and go through languageText
 * instead.
 */
#include "viewer/Elements.h"

#include "core/GameState.h"

#include "engine/Text.h"

std::string lookupLanguage(const LanguageTextDict& dict, std::string_view language) {
    if (!dict) return "";
    const eng::plist::Value* v = dict->find(upperAscii(language));
    return v ? v->asString() : std::string();
}

std::string Element::getLabelForLanguage(std::string_view language) const {
    return lookupLanguage(dictLabel, language);
}
std::string Element::getSoundForLanguage(std::string_view language) const {
    return lookupLanguage(dictSound, language);
}
std::string Element::getAutoSoundForLanguage(std::string_view language) const {
    return lookupLanguage(autoSound, language);
}
// Reads only the dictionary passed in, not the element's own fields, so it also serves
// successSound, which has no getter of its own.
std::string Element::getSoundForAudioType(const LanguageTextDict& dict) const {
    return lookupLanguage(dict, GameState::Instance().activeUserLanguaje);
}

static std::string solutionText(const LanguageTextDict& dict) {
    return languageText(dict, GameState::Instance().activeUserLanguaje);
}

std::string ElementStatic::getLocalizedSolution() const {
    return solutionText(dictSolution);
}
// Upper-cased as UTF-8, unlike the static element's solution, which keeps its case.
std::string ElementTouchable::getLocalizedSolution() const {
    return eng::utf8Upper(solutionText(dictSolution));
}
std::string ElementButton::getLocalizedSolution() const {
    return eng::utf8Upper(solutionText(dictSolution));
}
std::string ElementObjective::getLocalizedSolution() const {
    return eng::utf8Upper(solutionText(dictSolution));
}
