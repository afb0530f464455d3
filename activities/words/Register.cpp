/*
 * Binds a text name to each component class of these activities in a single call, so the engine
 * can be asked for them by name.
 */
#include "activities/words/Register.h"

#include "activities/words/AhorcadoScript.h"
#include "activities/words/CeldaCrucigrama.h"
#include "activities/words/CeldaMemoryScript.h"
#include "activities/words/CeldaScript.h"
#include "activities/words/CrucigramaScript.h"
#include "activities/words/KeyboardScript.h"
#include "activities/words/MemoryObjectiveScript.h"
#include "activities/words/MemoryScript.h"
#include "activities/words/SopaScript.h"
#include "activities/words/VocabularyScript.h"

#include "engine/Engine.h"

// Each string is separate from its template argument, so renaming a class leaves the registered
// name as it was, and data using that name keeps working. A new component needs its header above
// and a line here.
void registerWordsComponents(eng::Engine& e) {
    e.registerComponent<SopaScript>("SopaScript");
    e.registerComponent<CeldaScript>("CeldaScript");
    e.registerComponent<CrucigramaScript>("CrucigramaScript");
    e.registerComponent<CeldaCrucigrama>("CeldaCrucigrama");
    e.registerComponent<KeyboardScript>("KeyboardScript");
    e.registerComponent<Keyboard_Key_Script>("Keyboard_Key_Script");
    e.registerComponent<MemoryScript>("MemoryScript");
    e.registerComponent<MemoryObjectiveScript>("MemoryObjectiveScript");
    e.registerComponent<CeldaMemoryScript>("CeldaMemoryScript");
    e.registerComponent<AhorcadoScript>("AhorcadoScript");
    e.registerComponent<VocabularyScript>("VocabularyScript");
    e.registerComponent<VocabularyPrefabScript>("VocabularyPrefabScript");
}
