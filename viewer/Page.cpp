/*
 * Joins a page's element lists into one, kind by kind; cells and matrix cells are left out.
 */
#include "viewer/Page.h"

ObjectList Page::AllElements() const {
    ObjectList out;
    for (const ObjectList* l :
         {&listStaticsPrefabs, &listContainersPrefabs, &listDraggablesPrefabs, &listButtonsPrefabs,
          &listTouchablesPrefabs, &listPositionsPrefabs, &listObjectivesPrefabs})
        out.insert(out.end(), l->begin(), l->end());
    return out;
}
