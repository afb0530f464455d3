#pragma once
#include "core/LanguageTextDict.h"

#include "engine/Math.h"
#include "engine/Plist.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct ElementCelda;

// A page element as the card's property list describes it.
struct Element {
    std::string imageName;
    std::string imageSustitucionName;
    float posInitialX = 0, posInitialY = 0;
    int posInitialZ = 0; // the content's depth, negated
    float posFinalX = 0, posFinalY = 0;
    int posFinalZ = 0;
    std::string labelAlign;
    std::string labelPosition;
    LanguageTextDict dictLabel;
    LanguageTextDict dictSound;
    LanguageTextDict autoSound;
    LanguageTextDict successSound;

    // The entry under the upper-cased code, "" when absent; a non-text entry throws eng::plist::Error.
    std::string getLabelForLanguage(std::string_view language) const;
    std::string getSoundForLanguage(std::string_view language) const;
    std::string getAutoSoundForLanguage(std::string_view language) const;
    // The entry of `dict` under the active language.
    std::string getSoundForAudioType(const LanguageTextDict& dict) const;
};

// The text entry under the upper-cased language code; "" when the dictionary is none or has no entry.
// A value that is not text throws eng::plist::Error.
std::string lookupLanguage(const LanguageTextDict& dict, std::string_view language);

struct ElementStatic : Element {
    int result = 0;
    std::string resultPosition;
    LanguageTextDict dictSolution;
    int valueTag = 0;
    std::shared_ptr<ElementCelda> celda;
    // Not upper-cased.
    std::string getLocalizedSolution() const;
};

struct ElementTouchable : Element {
    int result = 0;
    std::string resultPosition;
    std::string id;
    std::string failImageName;
    std::string successImageName;
    LanguageTextDict dictSolution;
    int valueTag = 0;
    int orderSolution = 0;
    std::shared_ptr<ElementCelda> celda;
    std::string getLocalizedSolution() const; // upper-cased
};

struct ElementDraggable : Element {
    std::vector<std::string> listContainersIds;
    std::string failImageName;
    std::string successImageName;
    int order = 0;
    std::vector<int> listOrder;
};

struct ElementContainer : Element {
    std::string id;
    int result = 0;
    int order = 0;
};

struct ElementButton : Element {
    int result = 0;
    std::string resultPosition;
    std::string id;
    std::string failImageName;
    std::string successImageName;
    std::string action;
    std::string actionValue;
    eng::Color color{0, 0, 0, 0};
    LanguageTextDict dictSolution;
    int valueTag = 0;
    std::string getLocalizedSolution() const; // upper-cased
};

struct ElementObjective : Element {
    std::vector<std::string> listTouchablesIds;
    std::string failImageName;
    std::string successImageName;
    LanguageTextDict dictSolution;
    int valueTag = 0;
    int order = 0;
    std::vector<int> listOrder;
    std::string getLocalizedSolution() const; // upper-cased
};

struct ElementPosition : Element {};

// A grid cell: a page's default cell and the copies the cell builders make of it.
struct ElementCelda : Element {
    std::string containerId;
    int result = 0;
    bool hasSolutionLetter = false;
    int row = 0, column = 0;
};

struct ElementCeldaSopa : ElementCelda {
    bool hasSolutionLetter = false;
    int row = 0, column = 0;
};
struct ElementCellCrucigrama : ElementCelda {};
struct ElementoCeldaAhorcado : ElementCelda {};
