#pragma once
#include "activities/words/VocabularyWords.h"

#include "viewer/GeneralControllerScript.h"

#include <memory>
#include <string>
#include <vector>

class Card;
namespace eng {
class TextMesh;
class Sprite;
class AudioSource;
} // namespace eng

// The vocabulary screen: the notebook's vocabulary card ("<code>F07") with its static pictures as
// word tiles that show the phonetic transcription and the translation and speak when tapped.
class VocabularyScript : public GeneralControllerScript {
    ENG_COMPONENT(VocabularyScript)
public:
    static constexpr int kPagesToShow = 0;
    static constexpr const char* kVocabularioPrefab = "Prefabs/Viewer/VocabularioPrefab";

    eng::Ref<eng::TextMesh> txtTitulo;
    eng::Ref<eng::Sprite> sprFranjaSuperior;
    std::string vocabularioCardId;
    std::vector<std::string> listFonetics;
    std::vector<std::string> listTranslations;
    ObjectList listVocabularioPrefabs;
    ObjectList listPlaceHoldersSprites;

    void start() override;
    void update() override {}
    // False when the notebook has no vocabulary card (logged); the current card is left as it was.
    bool setCardID();
    void setTitle();
    // False (logged) when the vocabulary file cannot be read.
    bool createFoneticsAndTranslations();
    void initPages();
    void showElements() override;
    void showDraggablesAtRandomPositionsAtPage(Page& page);

    void load(const eng::Json& data, eng::LoadContext& ctx) override;

private:
    bool pagesReady_ = false; // the page step of initCard comes before the pages are set up
};

// One word tile: its picture, phonetic text and translation; a tap bounces it and plays the word.
class VocabularyPrefabScript : public eng::Behaviour {
    ENG_COMPONENT(VocabularyPrefabScript)
public:
    std::shared_ptr<Card> card;
    eng::Ref<eng::GameObject> prefab;
    std::shared_ptr<ElementStatic> eStatic;
    eng::Ref<eng::GameObject> mainController;
    bool enabled = true;
    bool down = false;
    eng::Ref<eng::AudioSource> audioSourceStatic;
    eng::Ref<eng::Sprite> sprImagen;
    eng::Ref<eng::TextMesh> txtFonetica;
    eng::Ref<eng::TextMesh> txtTraduccion;
    eng::Ref<eng::Sprite> sprCaja;

    void onDown();
    void onRelease();
    void playSound();
    eng::Step loadSoundAndPlay();
    eng::Step loadSound();
    eng::Step playSoundWithDelay(float delay);
    void stopSound();
    void showStatics();
    void showStaticAtPosition(eng::Vec3 position);

    void load(const eng::Json& data, eng::LoadContext& ctx) override;
    const eng::HandlerTable& handlers() const override;

private:
    std::string soundAddress() const;
};
