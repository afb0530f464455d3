/*
 * Declares the controller of a screen on which cards are picked one by one and judged by a
 * memory::ObjectiveBoard, so no pick waits for a second card. The controller holds the engine
 * objects, sounds and timers, and the board holds the set of right cards and the ones turned up.
 * Functions that return eng::Step are coroutines and can spread their work over several frames.
 */
#pragma once
#include "activities/words/MemoryRules.h"

#include "viewer/CardRules.h"
#include "viewer/ViewerController.h"

#include <memory>

namespace eng {
// Declared without its header, since a shared_ptr member can hold an incomplete type.
class AudioClip;
class Sprite;
} // namespace eng

// The memory with an objective: every picture of the page is dealt face down and the child finds,
// from memory, the cards that the page's first objective lists.
class MemoryObjectiveScript : public ViewerController, public CardRules {
    ENG_COMPONENT(MemoryObjectiveScript)
public:
    // Taken from the shared rules, so changing memory::kTimeToReverse also changes the pairs
    // screen.
    static constexpr float kTimeToReverse = memory::kTimeToReverse;
    static constexpr int kNumMoves3Stars = 30;
    static constexpr int kPagesToShow = 0;

    eng::Ref<eng::GameObject> sprBackground;
    eng::Ref<eng::AudioSource> audioSourceFlipCards;
    eng::Ref<eng::AudioSource> audioSourceCountDown;
    std::shared_ptr<eng::AudioClip> audioClipShowCards;
    std::shared_ptr<eng::AudioClip> audioClioReverseCards;
    float counter = 0;
    float endTime = 0;
    float lastTime = 0;
    bool counterToReverseStarted = false;
    ObjectList randomList;
    int couples = 0;
    int maxSuccessFor3Stars = 0;
    std::shared_ptr<ElementObjective> objetivo;

    const memory::ObjectiveBoard& board() const { return board_; }
    bool firstPhaseOver() const { return firstPhaseOver_; }

    void start() override;
    void update() override;
    void showElements() override;
    void createCellPrefabsMemory() override;
    void loadCardMemory() override;

    eng::Step onReleaseMemoryObjectives(TouchableScript& t) override;

    void clickInfoBox(eng::GameObject* item);
    void goBack();
    void initPages();
    void showBackground();
    void calculateMaxSuccess();
    void showObjective();
    void showReverseCards();
    void showRealImageCards();
    eng::Step ReverseCards();
    eng::Step unPauseGame(float delay);
    eng::Step showInfoBoxWithDelay(float time);
    eng::Step playSoundShowCards(float delay);
    eng::Step playSoundReverseCards(float delay);
    void playAudioCountDown();
    void stopAudioCountDown();
    void DeleteRandomCards(Page& page);
    int calculateStars();

    void load(const eng::Json& data, eng::LoadContext& ctx) override;
    const eng::HandlerTable& handlers() const override;

private:
    int indexOf(const eng::GameObject* card) const;
    // A default board is empty: goal() is 0 and pick() refuses every index until a page's own
    // board is assigned.
    memory::ObjectiveBoard board_;
    bool firstPhaseOver_ = false;
    bool pageEndPending_ = false;
};
