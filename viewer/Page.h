#pragma once
#include "viewer/Elements.h"

#include "engine/Object.h"

#include <memory>
#include <vector>

class MatrixScript;

using ObjectList = std::vector<eng::Ref<eng::GameObject>>;

// One page of a card: its element objects by kind and its counters.
struct Page {
    ObjectList listCellsPrefabs;
    ObjectList listStaticsPrefabs;
    ObjectList listContainersPrefabs;
    ObjectList listDraggablesPrefabs;
    ObjectList listButtonsPrefabs;
    ObjectList listTouchablesPrefabs;
    ObjectList listPositionsPrefabs;
    ObjectList listObjectivesPrefabs;
    ObjectList listMatrixCellPrefabs;
    std::shared_ptr<MatrixScript> matrix;
    std::shared_ptr<ElementCelda> elementCellDefault;
    int numPage = 1;
    bool showing = false;
    bool showed = false;
    eng::Ref<eng::GameObject> pageContainer;
    int successGoals = 0;
    int successCounter = 0;
    int fails = 0;

    // Statics, containers, draggables, buttons, touchables, positions, objectives.
    ObjectList AllElements() const;
};
