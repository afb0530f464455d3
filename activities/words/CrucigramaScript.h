/*
 * Declares the crossword screen, which ties three things together: the clue objects of a page, the
 * model that knows their letters, and the keyboard whose notices come in through listener_. The
 * KeyboardController_ methods pass those notices on: a key goes to onKeyPressed(), show and hide
 * both ask for a scroll, and the end of the hiding drops the selection.
 */
#pragma once
#include "activities/words/CrosswordModel.h"
#include "activities/words/KeyboardEvents.h"

#include "viewer/CardRules.h"
#include "viewer/ViewerController.h"

#include <string>
#include <vector>

class KeyboardScript;
class CeldaCrucigrama;

// The crossword screen: a column of clues per page, a row of letter boxes beside each, typed on the
// on-screen keyboard and judged word by word.
class CrucigramaScript : public ViewerController, public CardRules {
    ENG_COMPONENT(CrucigramaScript)
public:
    static constexpr int kStaticsToRemove = 0;
    static constexpr const char* kCeldaCrucigramaPrefab = "Prefabs/Viewer/CeldaCrucigramaPrefab";

    eng::Ref<KeyboardScript> keyboardController;
    eng::Ref<eng::AudioSource> audioSourceCountDown;
    eng::Ref<eng::AudioSource> audioSourceResalte;
    eng::Ref<eng::GameObject> containerCrucigrama;
    // The clue being typed; null when none is chosen, and keys are then ignored.
    eng::Ref<eng::GameObject> selectedTouchable;
    std::vector<int> listIndexStaticsToRemove;
    float posYcelda = 0;
    // A copy of the selected model's cursor, so it equals the word's length, past the last box,
    // once the word is full.
    int indexCurrentCelda = 0;
    // Local height of containerCrucigrama at start, the place scrolls return to.
    float posYContainer = 0;
    bool pagePassed = false;
    std::vector<eng::Vec3> listPositionsWord;

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;
    void showExitoSplash() override;
    void showElements() override;
    void loadCardCrucigrama() override;
    void createCellPrefabsWordsearch() override;

    void onReleaseTouchableCrucigrama(eng::GameObject* touchablePrefab) override;
    void onKeyPressed(const std::string& letter);
    void KeyboardController_onKeyPressed(const std::string& letter) { onKeyPressed(letter); }
    void KeyboardController_onShow() { checkForScroll(); }
    void KeyboardController_onHide() { checkForScroll(); }
    void KeyboardController_onCompleteShow() {}
    void KeyboardController_onCompleteHide();

    void createCeldasForTouchableAndRow(eng::GameObject* touchablePrefab, int row, const Page& itemPagina);
    void checkWord();
    eng::Step resetWord(eng::Ref<eng::GameObject> clue);
    eng::Step successWord(eng::Ref<eng::GameObject> clue);
    void checkForScroll();
    void scrollContainer(float value);
    int calculateStars();
    bool checkCompletedCard();

    void goBack();
    void clickInfoBox(eng::GameObject* item);
    void playAudioSuccess();
    void playAudioFail();
    void playAudioResalte();
    void playAudioCountDown();
    void stopAudioCountDown();

    // The boxes of a clue, in word order, and its typing state; nullptr when the object is no clue.
    std::vector<CeldaCrucigrama*> boxesOf(eng::GameObject* clue) const;
    const CrosswordClue* clueModel(eng::GameObject* clue) const;
    // The holder of a page's clues and boxes: "Pagina<n>" under containerCrucigrama.
    eng::GameObject* pageHolder(const Page& page);

    void load(const eng::Json& data, eng::LoadContext& ctx) override;
    const eng::HandlerTable& handlers() const override;

private:
    // Pairs a clue object with its letters; an entry is found by comparing the object, not by its
    // position in the list.
    struct ClueState {
        eng::Ref<eng::GameObject> clue;
        CrosswordClue model;
    };
    ClueState* stateOf(eng::GameObject* clue);
    void showTexts(ClueState& s, bool resetLook);
    KeyboardListener listener_;
    std::vector<ClueState> clues_;
    // Height the last scroll aims at; it means nothing until scrolling_ is true, which the first
    // scroll sets.
    float scrollTarget_ = 0;
    bool scrolling_ = false;
};
