#pragma once
#include "viewer/Elements.h"
#include "viewer/Matrix.h"

#include "engine/Plist.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The records of one page dictionary of "Pages", read and checked before any object is made.
struct PageContent {
    std::vector<ElementContainer> containers;
    std::vector<ElementDraggable> draggables;
    std::vector<ElementStatic> statics;
    std::vector<ElementTouchable> touchables;
    bool touchablesKey = false; // the page has "TouchableElements"
    std::vector<ElementPosition> positions;
    std::vector<ElementButton> buttons;
    std::vector<ElementObjective> objectives;
    std::optional<ElementCelda> cell; // first entry of "CellElements"
    std::shared_ptr<MatrixScript> matrix;
};

// Every page of a card in file order, and the card-wide "General" page.
struct CardPages {
    std::vector<PageContent> pages;
    PageContent general; // empty when no page is built
};

// Reads the "Pages" dictionary whole. Bad content throws eng::plist::Error naming file, key and problem.
CardPages readCardPages(const eng::plist::Dict& pages);
// One page dictionary; `withMatrix` reads its "matrix" (the "General" page's is not read).
PageContent readPageContent(const eng::plist::Dict& page, bool withMatrix);

// The element readers, one table of keys each.
ElementStatic readStatic(const eng::plist::Dict& d);
ElementTouchable readTouchable(const eng::plist::Dict& d);
ElementDraggable readDraggable(const eng::plist::Dict& d);
ElementContainer readContainer(const eng::plist::Dict& d);
ElementPosition readPosition(const eng::plist::Dict& d);
ElementButton readButton(const eng::plist::Dict& d);
ElementObjective readObjective(const eng::plist::Dict& d);
ElementCelda readCelda(const eng::plist::Dict& d);

// Value rules of the format. A value out of its range is a format error of its key.
inline constexpr double kMaxPlace = 100000; // units from the origin, either way
inline constexpr int kMaxDepth = 100000;
// More elements of one kind on a page are left out (logged).
inline constexpr std::size_t kMaxElementsOfAKind = 500;
float readPlace(
    const eng::plist::Value& v);           // integer, real or text with "," or "."; finite, within kMaxPlace
int readWhole(const eng::plist::Value& v); // text form read as a whole number
int readDepth(const eng::plist::Value& v); // a whole number within kMaxDepth
// The counting card's statics of the root "StaticElements" (image, place, depth, label, result).
ElementStatic readCountStatic(const eng::plist::Dict& d);
