/*
 * Ties the hangman rules held in game_ to the objects on screen: keys, cells, picture and gallows.
 * The viewer's overrides set up the page, and the handlers for the info box and the keys move the
 * game on. Code outside reads progress through game() or the public counters, which are copies
 * refreshed from it.
 */
#pragma once
#include "activities/words/HangmanGame.h"

#include "viewer/ViewerController.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {
class AudioClip;
}

// The hangman screen: a word as a row of empty cells under its picture, letter keys that fill them,
// and a gallows whose parts change with every miss.
class AhorcadoScript : public ViewerController {
    ENG_COMPONENT(AhorcadoScript)
public:
    static constexpr const char* kModeClassic = "kModeClassic";
    static constexpr const char* kModeReverse = "kModeReverse";
    static constexpr int kMaxFails = HangmanGame::kMaxFails;
    static constexpr int kGallowsParts = 8;
    static constexpr int kPagesToShow = 0;

    eng::Ref<eng::AudioSource> audioSourceFlipCards;
    eng::Ref<eng::AudioSource> audioSourceCountDown;
    eng::Ref<eng::AudioSource> aciertoAudio;
    eng::Ref<eng::AudioSource> falloAudio;
    std::shared_ptr<eng::AudioClip> audioClipShowCards;
    std::shared_ptr<eng::AudioClip> audioClioReverseCards;
    float counter = 0, endTime = 0, lastTime = 0;
    ObjectList randomList;           // words still to play
    ObjectList contenedoresPalabras; // cells of the word in play
    ObjectList teclado;              // the letter keys
    // Reverse mode's starting places of the gallows parts, part k at k - 1. Empty until the first
    // reset, which is how that reset knows it must record and not restore.
    std::vector<eng::Vec3> positions;
    int fallos = 0;
    int aciertos = 0;
    std::string solution;
    int index = 0;
    eng::Ref<eng::GameObject> objetivo;
    // The page's default cell, which supplies image, height and depth for each new cell. No word
    // is shown while it is null.
    std::shared_ptr<ElementCelda> celda;
    std::string modeApp = kModeClassic;
    int maxSuccessFor3Stars = 0;

    const HangmanGame& game() const { return game_; }
    // Any value other than kModeClassic counts as reverse, not just kModeReverse.
    bool reverseMode() const { return modeApp != kModeClassic; }

    void start() override;
    void update() override;
    void showExitoSplash() override;
    void showElements() override;
    void loadCardAhorcado() override;
    void createCellPrefabHangman() override;

    void clickInfoBox(eng::GameObject* item);
    void letterPressed(eng::GameObject* item);
    // A coroutine: it has to be handed to startStep.
    eng::Step getNewPalabra();
    void resetAhoracado();
    void failAction();
    static std::string RemoveDiacritics(const std::string& text);
    int calculateStars();
    void playAudioCountDown();
    void stopAudioCountDown();
    void goBack();
    eng::Step unPauseGame(float delay);
    eng::Step playSoundShowCards(float delay);
    eng::Step playSoundReverseCards(float delay);

    void load(const eng::Json& data, eng::LoadContext& ctx) override;
    const eng::HandlerTable& handlers() const override;

private:
    eng::GameObject* gallowsPart(int k) const;
    void syncCounters();
    HangmanGame game_;
    // Set by the first showExitoSplash and not cleared by this class, so one instance ends once.
    bool ended_ = false;
};
