#pragma once
#include "engine/Math.h"

#include <string>
#include <vector>

// The memory games' rules: how many cards a page deals and where, which taps turn a card, the
// pair rule, the objective pick rule and the stars.
namespace memory {

constexpr float kTimeToReverse = 2.0f; // seconds the faces are shown to memorise
constexpr float kFlipStep = 0.06f;     // seconds between two cards turning down
constexpr float kFaceStep = 0.12f;     // seconds between two cards turning up

// Pairs a page can deal: numCouples clamped to the page's pictures (0 when it asks for none).
int couplesFor(int numCouples, int touchables);
// Cards per row: at least 1.
int columnsFor(int numColumnas);
// Places of `count` cards in rows of `columns` from `origin`, rows going down.
std::vector<eng::Vec3> dealPositions(int count, int columns, eng::Vec3 origin, float stepX, float stepY);
// S successes and F fails over the card; maxSuccess is the sum of the pages' goals.
int stars(int successes, int fails, int maxSuccess);

enum class Phase {
    Dealing,     // cards fly in; no card answers
    InfoBox,     // the instruction box waits for its first close
    Closing,     // the box accepted its close; the faces come in a moment
    Memorise,    // the faces are shown
    TurningBack, // the cards turn face down
    Play,
    Over,
};

// The cards of one dealt page, by dealing index, and the ones turned up.
class MemoryBoard {
public:
    enum class Tap { Refused, FirstUp, Pair, NoPair };

    MemoryBoard() = default;
    explicit MemoryBoard(std::vector<std::string> faces) : faces_(std::move(faces)), found_(faces_.size()) {}

    int size() const { return int(faces_.size()); }
    Phase phase() const { return phase_; }
    void setPhase(Phase p) { phase_ = p; }
    bool acceptsTaps() const { return phase_ == Phase::Play; }

    // A tap turns a card up unless taps are refused, two cards are up, or the card is up or found.
    // The second card up is judged against the first by its face.
    Tap tap(int card);
    const std::vector<int>& up() const { return up_; }
    bool isUp(int card) const;
    bool found(int card) const { return found_[size_t(card)]; }
    // The wait after a judged pair is over: a pair stays found, two different cards go back down.
    void resolve();
    int pairsFound() const { return pairs_; }

private:
    std::vector<std::string> faces_;
    std::vector<bool> found_;
    std::vector<int> up_;
    Phase phase_ = Phase::Dealing;
    int pairs_ = 0;
};

// The memory with an objective: the cards to find and the picks.
class ObjectiveBoard {
public:
    enum class Pick { Refused, Right, Wrong };

    ObjectiveBoard() = default;
    explicit ObjectiveBoard(std::vector<bool> correct) : correct_(std::move(correct)), up_(correct_.size()) {}

    // Distinct right cards: the page's goal (0: the page has nothing to find).
    int goal() const;
    // A right card turns up and stays up until a reset; a wrong one counts a fail.
    Pick pick(int card);
    // A wrong pick's end: every card goes down and the found count starts again.
    void reset();
    int foundCount() const;
    bool isUp(int card) const { return up_[size_t(card)]; }

private:
    std::vector<bool> correct_;
    std::vector<bool> up_;
};

// What the time counter's count-down sound does at a counter value: plays below 10 s, but not at 0.
bool countDownSoundPlays(float counterValue);

} // namespace memory
