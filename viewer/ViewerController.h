#pragma once
#include "viewer/CardPagesReader.h"
#include "viewer/Page.h"

#include "engine/Behaviour.h"
#include "engine/Plist.h"

#include <memory>
#include <string>
#include <vector>

class Card;
namespace eng {
class AudioSource;
class SpriteAtlas;
class TextMesh;
} // namespace eng

// The base controller of every card screen: the card, its pages and element objects, the page flow and
// the card's end.
//
// Per-type set-up: loadCard calls the loader hooks below (createCellPrefabsMemory, loadCardWordsearch,
// ...) by the exact card type. They are virtual and empty here; the activity controller of the card's
// screen overrides the ones of its type, so the activities add their loaders without touching this
// class. Taps and drops reach the card rules through CardRules (viewer/CardRules.h).
class ViewerController : public eng::Behaviour {
    ENG_COMPONENT(ViewerController)
public:
    static constexpr int kPagesToShow = 0;
    static constexpr float kCounterInitTime = 60;
    static constexpr float kCounterTimeToAddWhenSuccess = 5;
    static constexpr const char* kPagesContainerName = "ContainerPages";

    // Screen objects set in the scene data (any may be absent).
    eng::Ref<eng::GameObject> counterPrefab;
    eng::Ref<eng::GameObject> infoBoxPrefab;
    eng::Ref<eng::GameObject> pagesIndicator;
    eng::Ref<eng::GameObject> controller;
    eng::Ref<eng::AudioSource> audioSourceSuccess;
    eng::Ref<eng::AudioSource> audioSourceFail;
    eng::Ref<eng::AudioSource> audioSourceBounce;
    eng::Ref<eng::AudioSource> audioSourceMulti;

    std::shared_ptr<Card> card;
    std::shared_ptr<eng::SpriteAtlas> spriteCollectionData;
    eng::Ref<eng::GameObject> pauseBoxPrefab;
    bool infoShow = false;
    eng::Ref<eng::GameObject> score;
    bool narrationOnObjetivo = false;
    bool HasObjetivoUnico = false;
    bool HasScroll = false;
    bool hasOrder = false;
    bool hasPages = false;
    eng::Ref<eng::GameObject> exitoSplashPrefab;
    ObjectList listTouchedTouchablesPrefabs;
    std::vector<std::string> listWordsSopa;
    std::vector<std::shared_ptr<Page>> listPages;
    std::shared_ptr<Page> currentPage;
    int currentPageIndex = 1;
    eng::Ref<eng::GameObject> buttonNextPage;
    bool buttonNextPageTapped = true;
    int stars = 1;
    int wordsToShowAhorcado = 0;
    bool successSplashShowing = false;
    bool blockBackButton = false;
    eng::Ref<eng::GameObject> pageGO;
    std::shared_ptr<const eng::plist::Dict> plist; // root of the card's property list
    const eng::plist::Dict* pages = nullptr;       // its "Pages", inside plist
    bool nextPageFinished = true;
    eng::Ref<eng::TextMesh> toolbarText;
    eng::Ref<eng::GameObject> toolbar;

    // The five overridable operations, in this order (the first is the engine's per-frame hook).
    void update() override;
    virtual void showExitoSplashDelayed();
    virtual void showExitoSplash() {}
    virtual eng::Step showExitoSplashWithStarsAndDelay(int stars, float delay);
    virtual void showElements() {}

    // Per-type loaders, run by loadCard after the pages are built (currentPage and pageGO are the last
    // page's). Empty here.
    virtual void createCellPrefabsMemory() {}
    virtual void loadCardMemory() {}
    virtual void loadCardWordsearch() {}
    virtual void loadCardCrucigrama() {}
    virtual void createCellPrefabsWordsearch() {}
    virtual void loadCardAhorcado() {}
    virtual void createCellPrefabHangman() {}
    virtual void loadCardContar() {}

    void start() override;
    void load(const eng::Json& data, eng::LoadContext& ctx) override;
    const eng::HandlerTable& handlers() const override;

    // Card start. False when the card could not be loaded (logged; nothing of it was built and the
    // back button still works): the activity's opening step should stop there.
    bool initCard();
    void loadCard();
    std::shared_ptr<const eng::plist::Dict> readPlist();
    // The card's property list, for messages.
    std::string cardFileName() const;
    const eng::plist::Dict& readPages(const eng::plist::Dict& plist);
    void createAtlas();
    void addPagesWithElements(const CardPages& content);
    void initPages();
    void selectRandomPages(int numPagesToSelect);

    // Object builders of the element readers: one object per record under pageGO, in currentPage.
    ObjectList& getContainers(const std::vector<ElementContainer>& records);
    ObjectList& getDraggables(const std::vector<ElementDraggable>& records);
    ObjectList& getStatics(const std::vector<ElementStatic>& records);
    ObjectList& getTouchables(const std::vector<ElementTouchable>& records);
    ObjectList& getPositions(const std::vector<ElementPosition>& records);
    ObjectList& getButtons(const std::vector<ElementButton>& records);
    ObjectList& getObjectives(const std::vector<ElementObjective>& records);
    void getCellElement(const std::optional<ElementCelda>& cell);
    void addInfoToGeneralPage(const PageContent& general);
    std::shared_ptr<MatrixScript> getNewMatrix(const eng::plist::Dict& pageDic);

    // Instruction box.
    void showInfoBox();
    void hideInfoBox();
    void clickPauseButton();
    void clickInfoBox();
    std::string getCardTitle() const;
    std::string getCardDescription() const;
    std::string getCardTitleNarration() const;

    // Time counter on counterPrefab.
    void initCounter(float counter, bool isTimer, bool startNow);
    void pauseCounter();
    void resumeCounter();
    void startCounter();
    float getCounterInitTime() const { return kCounterInitTime; }
    float getCounterTimeToAddWhenSuccess() const { return kCounterTimeToAddWhenSuccess; }
    eng::GameObject* getCounterPrefab() const { return counterPrefab.get(); }

    // Loads the sound that `dict` names for the active language from the card's folder and plays it
    // on audioSourceMulti.
    eng::Step loadSoundType(Element element, LanguageTextDict dict);

    // Accessors.
    std::vector<std::string>& getListWordsSopa() { return listWordsSopa; }
    std::vector<std::shared_ptr<Page>>& getListAvalaiblePages() { return listPages; }
    ObjectList& getListTouchedTouchablesPrefabs() { return listTouchedTouchablesPrefabs; }
    const std::shared_ptr<eng::SpriteAtlas>& getSpriteCollectionData() const { return spriteCollectionData; }
    Page* getCurrentPage() const { return currentPage.get(); }
    bool IsSeleccionArrastreOrdenado() const { return hasOrder; }

    // Showing pages.
    void showNextPage();
    void hideAllChecks();

    // Page flow and the card's end.
    eng::Step showNextPageDelayed();
    bool checkCompletedPage(const Page* page) const;
    bool checkCompletedCard() const;
    eng::Step stopAllStaticsAudios();
    void clickExitoSplash();
    eng::Step goToMainView();
    void clickBackButton(eng::GameObject* item);
    eng::Step goBackWithLoadingScene();
    void close();
    void deactivateElementsInList(const ObjectList& list);
    void deactivateAllElementsInPage(const Page& page);
    void deactivateAllElements();

private:
    // One pristine copy of each element template per load; the elements are clones of it.
    eng::GameObject* templateCopy(const char* resourcePath);
    void dropTemplateCopies();
    std::vector<std::pair<std::string, eng::Ref<eng::GameObject>>> templateCopies_;
};

// Address of a sound of the current card in the content folder ("Resources/<notebook>/<card>/<file>"),
// blanks as "%20", a final ".ogg" as ".mp3", ".mp3" appended when the name has another ending.
std::string cardResourceSoundAddress(const std::string& file);
