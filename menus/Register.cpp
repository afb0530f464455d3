/*
 * Ties the component classes of the menus to the strings that stand for them, so that the engine
 * can find the class when it is given only a name. It is one function that fills the engine passed
 * to it and keeps no state of its own.
 */
#include "menus/Register.h"

#include "menus/CardTiles.h"
#include "menus/FlipBookAndPrize.h"
#include "menus/MenuScripts.h"
#include "menus/PictureViewers.h"
#include "menus/SelectorCuadernosControllerScript.h"
#include "menus/VisorCuentosControllerScript.h"
#include "menus/VisorFichasScript.h"
#include "menus/WorksheetOverlays.h"

#include "engine/Engine.h"

// Has to run before a screen that uses these components is read. Each string repeats its class
// name to the letter, odd spellings such as PlaceHolderScripd and the small first letter of
// letraPrefab included. Renaming a class does not touch its string, and changing a string cuts off
// the data that uses the old one. A new component needs a line here and its header among the
// includes.
void registerMenusComponents(eng::Engine& e) {
    e.registerComponent<CardItemController>("CardItemController");
    e.registerComponent<NotebookItemController>("NotebookItemController");
    e.registerComponent<CardsController>("CardsController");
    e.registerComponent<ZqCardsController>("ZqCardsController");
    e.registerComponent<AgeSelectorScript>("AgeSelectorScript");
    e.registerComponent<SelectorControllerScript>("SelectorControllerScript");
    e.registerComponent<SelectorJuegosScript>("SelectorJuegosScript");
    e.registerComponent<SelectorCuadernosControllerScript>("SelectorCuadernosControllerScript");
    e.registerComponent<SelectorTrimestreScript>("SelectorTrimestreScript");
    e.registerComponent<AtrasSelectorScript>("AtrasSelectorScript");
    e.registerComponent<UpperBarScript>("UpperBarScript");
    e.registerComponent<LaberintoCardScript>("LaberintoCardScript");
    e.registerComponent<VisorFichasScript>("VisorFichasScript");
    e.registerComponent<ResourcesGoScript>("ResourcesGoScript");
    e.registerComponent<InfoScreenScript>("InfoScreenScript");
    e.registerComponent<PlaceHolderScripd>("PlaceHolderScripd");
    e.registerComponent<FichasSelectorScript>("FichasSelectorScript");
    e.registerComponent<VisorCuentosControllerScript>("VisorCuentosControllerScript");
    e.registerComponent<PictogramasScript>("PictogramasScript");
    e.registerComponent<PictoImageScript>("PictoImageScript");
    e.registerComponent<DiccionarioVisualScript>("DiccionarioVisualScript");
    e.registerComponent<letraPrefab>("letraPrefab");
    e.registerComponent<ImageLetraScript>("ImageLetraScript");
    e.registerComponent<LibroMovilScript>("LibroMovilScript");
    e.registerComponent<NewPrizeSplashScript>("NewPrizeSplashScript");
    e.registerComponent<PrizeItemScript>("PrizeItemScript");
}
