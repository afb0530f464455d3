#pragma once
#include <memory>
#include <string>

class ViewerController;
struct ElementCelda;
namespace eng {
class GameObject;
class SpriteAtlas;
} // namespace eng

// The card loaders of the word, letter-grid and memory cards. The activity controllers run them from
// the loader hooks of ViewerController; each works on the controller's card, property list, pages and
// atlas, as loadCard has left them.
namespace gridloaders {

constexpr const char* kCeldaSopaPrefab = "Prefabs/Viewer/CeldaSopaPrefab";
constexpr const char* kCeldaMemoryPrefab = "Prefabs/Viewer/CeldaMemoryPrefab";
constexpr const char* kCeldaAhorcadoPrefab = "Prefabs/Viewer/CeldaAhorcadoPrefab";

// Grid rows and columns, and word and couple counts, are read within these (no author comes near).
constexpr int kMaxGridSide = 50;
constexpr int kMaxWords = 500;
constexpr int kMaxSpacing = 1000; // "increment", in pixels

// "muestraTexto", "numColumnas", "numFilas", "increment", "txtWordsToResolve"; then numCells.
void loadCardWordsearch(ViewerController& vc);
// "muestraTexto" only.
void loadCardCrucigrama(ViewerController& vc);
// card.numCells fresh letter cells for every page, under the page's container.
void createCellPrefabsWordsearch(ViewerController& vc);
// One inactive card-back cell per page.
void createCellPrefabsMemory(ViewerController& vc);
// Hands each page's back record to its touchables (and hides them); reads the memory keys.
void loadCardMemory(ViewerController& vc);
// "txtWordsToResolve" into wordsToShowAhorcado.
void loadCardAhorcado(ViewerController& vc);
// One hidden cell on the last page built; nothing uses it afterwards.
void createCellPrefabHangman(ViewerController& vc);

// Sets the child sprite `child` of `cell` to the atlas picture named by `imageName` without its
// extension, sorting order 2. False (nothing changed) when the name is empty.
bool setCellLook(eng::GameObject* cell, const char* child, const std::shared_ptr<eng::SpriteAtlas>& atlas,
                 const std::string& imageName);
// Sizes the cell's box collider to the bounds of its "sprBackgroundUnSelected" sprite.
void fitColliderToSprite(eng::GameObject* cell);
// A copy of the default cell as the cell builders make it: no solution letter, row and column 0.
std::shared_ptr<ElementCelda> copyCell(const ElementCelda& d, bool withSubstitution);

} // namespace gridloaders
