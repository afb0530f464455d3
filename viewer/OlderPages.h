/*
 * Holds plain page records, with object lists, display flags and goal counters, and a small point
 * type for strokes. The records have no methods, so whoever fills them must keep lists and
 * counters in agreement.
 */
#pragma once
#include "viewer/Page.h"

#include "engine/Math.h"

#include <string>

// Page records kept beside Page; nothing builds them.
class PageGeneralItem {
public:
    ObjectList listContainers, listDraggables, listStatics, listCells, listTouchables, listPositions,
        listButtons, listObjectives, listMatrixCells;
    // Page numbers start at 1, not 0.
    int numPage = 1;
    bool showing = false;
    bool showed = false;
    eng::Ref<eng::GameObject> pageContainer;
    int successGoals = 0;
    int successCounter = 0;
    int fails = 0;
};

// Has the same flags and counters as PageGeneralItem but fewer object lists.
class PageSeleccionArrastreItem {
public:
    ObjectList listContainers, listDraggables, listStatics, listCells, listTouchables;
    int numPage = 1;
    bool showing = false;
    bool showed = false;
    eng::Ref<eng::GameObject> container;
    int successGoals = 0;
    int successCounter = 0;
    int fails = 0;
};

// One point of a traced stroke.
struct Point {
    // Ties the point to its stroke; a default point has 0.
    int StrokeID = 0;
    eng::Vec2 Position;
    Point() = default;
    Point(int id, eng::Vec2 p) : StrokeID(id), Position(p) {}
    Point(int id, float x, float y) : StrokeID(id), Position{x, y} {}
    // "3; (12, 7.5)"
    std::string toString() const;
};
