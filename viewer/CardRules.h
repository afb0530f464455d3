#pragma once
#include "engine/Object.h"
#include "engine/Step.h"

#include <vector>

class TouchableScript;
class StaticScript;
class ButtonScript;

// The card-type rules that element behaviours hand their taps and drops to.
//
// Seam: an activity controller implements the hooks of its card type by deriving from CardRules
// next to its ViewerController base (class SeleccionObjetivosScript : public ViewerController,
// public CardRules). Elements look the rules up as a component of an object: touchables, statics and
// buttons on their `mainController`, draggables on the screen object "SeleccionArrastreController".
// The element code does the dispatch by the exact card-type string and the input gates; every hook
// does nothing by default, so a card type without rules does nothing.
class CardRules {
public:
    virtual ~CardRules() = default;

    // Touchable taps. Returned steps are started on the touchable.
    virtual eng::Step selectedIsCorrect(eng::GameObject* touchable) { return {}; } // "Translation"
    virtual eng::Step onReleaseMemory(TouchableScript&) { return {}; }             // "Memory"
    virtual eng::Step onReleaseMemoryObjectives(TouchableScript&) { return {}; }   // "MemoryObjective"
    virtual void onReleaseTouchableCrucigrama(eng::GameObject* element) {
    }                                                             // "Crucigrama" (touchables and statics)
    virtual void onReleaseDifference(TouchableScript&) {}         // "Difference"
    virtual void onReleaseSeleccionObjetivos(TouchableScript&) {} // "Seleccion"
    virtual void onReleaseSelectPaint(TouchableScript&) {}        // "SelectPaint"
    virtual void onReleaseSelectLibre(TouchableScript&) {}        // "Libre"
    virtual bool checkPixelHasAlpha(const TouchableScript&) { return false; }

    // Static taps ("Memory"); started on the static.
    virtual eng::Step onReleaseMemory(StaticScript&) { return {}; }

    // Button releases.
    virtual void onReleaseSelectPaint(ButtonScript&) {}        // "SelectPaint"
    virtual void onReleaseArrastre(ButtonScript&) {}           // "Arrastre"
    virtual void onReleaseSeleccionObjetivos(ButtonScript&) {} // "Seleccion"

    // Drops: the drag rule host. Containers that took a right drop on `errorEnabled` cards; a used
    // container takes no more drops. nullptr: the host keeps none.
    virtual std::vector<eng::Ref<eng::GameObject>>* listContainersUsed() { return nullptr; }
    // Judges one released draggable; started on the draggable.
    virtual eng::Step selectedIsCorrect(bool correct, eng::GameObject* draggable, bool movedToContainer) {
        return {};
    }
};

// The rules on an object, or nullptr.
inline CardRules* rulesOn(eng::GameObject* o) {
    return o ? o->getComponent<CardRules>() : nullptr;
}

// A crossword letter cell as the clue steps drive it; the crossword's cell behaviour implements it.
class CrucigramaCell {
public:
    virtual ~CrucigramaCell() = default;
    virtual void selectCelda() = 0;
    virtual void unselectCelda() = 0;
    virtual void showMarcador() = 0;
    virtual void hideMarcador() = 0;
};
