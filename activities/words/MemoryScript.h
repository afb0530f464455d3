/*
 * Declares the controller of the pairs game, which joins a MemoryBoard, where the rules and the
 * phase live, to the card objects on the screen. The functions returning eng::Step are coroutines
 * that wait between stages, so state can change while one is suspended.
 */
#pragma once
#include "activities/words/MemoryRules.h"

#include "viewer/CardRules.h"
#include "viewer/GeneralControllerScript.h"

#include <memory>

namespace eng {
// The clips are held by shared_ptr, for which an incomplete type is enough.
class AudioClip;
}

// The memory (pairs) screen: deals each page's pairs face down, shows the faces once to memorise,
// then judges two cards at a time.
class MemoryScript : public GeneralControllerScript, public CardRules {
    ENG_COMPONENT(MemoryScript)
public:
    static constexpr float kTimeToReverse = memory::kTimeToReverse;
    static constexpr int kNumMoves3Stars = 30;
    static constexpr int kPagesToShow = 0;

    eng::Ref<eng::AudioSource> audioSourceFlipCards;
    eng::Ref<eng::AudioSource> audioSourceCountDown;
    eng::Ref<eng::AudioSource> audioSourceShowCards;
    std::shared_ptr<eng::AudioClip> audioClipShowCards;
    std::shared_ptr<eng::AudioClip> audioClioReverseCards;
    // Seconds of memorising left; it and lastTime mean something only while
    // counterToReverseStarted is true.
    float counter = 0;
    float endTime = 0;
    float lastTime = 0;
    bool counterToReverseStarted = false;
    // The dealt cards; a card's position here is its index in board_.
    ObjectList randomList;
    // The number the card data asks for, not clamped to the pictures of a page.
    int couples = 0;
    int maxSuccessFor3Stars = 0;

    const memory::MemoryBoard& board() const { return board_; }
    memory::Phase phase() const { return board_.phase(); }

    void start() override;
    void update() override;
    void showExitoSplash() override;
    void showElements() override;
    void createCellPrefabsMemory() override;
    void loadCardMemory() override;

    eng::Step onReleaseMemory(TouchableScript& t) override;

    void clickInfoBox(eng::GameObject* item);
    void goBack();
    void initPages();
    void showReverseCards();
    void showRealImageCards();
    eng::Step ReverseCards();
    eng::Step unPauseGame(float delay);
    eng::Step showInfoBoxWithDelay(float time);
    eng::Step playSoundShowCards(float delay);
    eng::Step playSoundReverseCards(float delay);
    void calculateMaxSuccess();
    int calculateStars();
    void unlockCards();
    void lockCards();
    void stopAudioCountDown();

    void load(const eng::Json& data, eng::LoadContext& ctx) override;
    const eng::HandlerTable& handlers() const override;

private:
    int indexOf(const eng::GameObject* card) const;
    eng::Step memoriseAfterDeal(int count);
    // Replaced with every dealt page, which also sets the phase back to Dealing.
    memory::MemoryBoard board_;
    // False only until the first deal, which waits for the instruction box instead of starting
    // memoriseAfterDeal.
    bool firstDealDone_ = false;
};
