#pragma once
#include "activities/words/WordSearchGrid.h"

#include "viewer/ViewerController.h"

#include <string>
#include <vector>

// The word-search screen: lays out each page's letter grid, hides the chosen words in it, collects a
// drag selection over the cells and judges it.
class SopaScript : public ViewerController {
    ENG_COMPONENT(SopaScript)
public:
    static constexpr int kStaticsToRemove = 20;
    static constexpr int kStaticsInRow = 2;
    static constexpr int kDirectionNone = 0;
    static constexpr int kDirectionUp = 1;
    static constexpr int kDirectionDown = 2;
    static constexpr int kDirectionLeft = 3;
    static constexpr int kDirectionRight = 4;
    static constexpr int kPagesToShow = 0;

    eng::Ref<eng::AudioSource> audioSourceCountDown;
    std::vector<int> listIndexStaticsToRemove;
    std::vector<std::vector<eng::Ref<eng::GameObject>>> arrayCells; // [row][column] of the shown page
    ObjectList listCeldaSelected;
    ObjectList listCeldasAvailables;
    bool selecting = false;
    int numRows = 0;
    int numColumns = 0;
    int selectionDirection = kDirectionNone;
    std::string wordSelected;
    // The words found on the shown page, upper-cased; a new page starts with none.
    std::vector<std::string> listWordsFound;
    std::vector<eng::Vec3> listPositionsWord;

    bool isSelecting() const { return selecting; }
    // The shown page's words (those placed in the grid) and the pictures they belong to.
    const WordSearchRound& round() const { return round_; }
    const ObjectList& wordPictures() const { return wordPictures_; }
    // The cell at a grid place, or nullptr.
    eng::GameObject* cellAt(int row, int column) const;

    void start() override;
    void update() override;
    void showExitoSplash() override;
    void showElements() override;
    void loadCardWordsearch() override;
    void createCellPrefabsWordsearch() override;

    bool addSelectedCelda(eng::GameObject* cell);
    void onCeldaRelease();
    bool isWordBuildedCorrect();
    std::string getWordSelected();
    void clearListCeldasAvailables() { listCeldasAvailables.clear(); }
    void clearListCeldasSelected() { listCeldaSelected.clear(); }
    void clearSelectionDirection() { selectionDirection = kDirectionNone; }
    // A selection whose release never came (page turned, pointer lost): its cells go back to free.
    void cancelSelection();
    void playAudioSuccess();
    void playAudioFail();
    void clickInfoBox(eng::GameObject* item);
    int calculateStars();

    // Direction-bound selection; nothing in the screen calls them.
    void setDirectionSelection(int rowInit, int colInit, int rowSelected, int colSelected);
    void nextCeldasAvailables(eng::GameObject* cell);
    bool isCeldaAvailable(eng::GameObject* cell) const;
    ObjectList& getListCeldasAvailables() { return listCeldasAvailables; }
    ObjectList& getListCeldasSelected() { return listCeldaSelected; }

    void load(const eng::Json& data, eng::LoadContext& ctx) override;
    const eng::HandlerTable& handlers() const override;

private:
    void layOutGrid();
    WordSearchRound round_;
    ObjectList wordPictures_;
};
