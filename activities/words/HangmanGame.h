#pragma once
#include "engine/Random.h"

#include <string>
#include <vector>

// The hangman's rules: the words drawn from a page's objectives, the letter cells of the word in
// play, the keys that reveal them (accents and tildes of the word ignored) and the misses.
class HangmanGame {
public:
    static constexpr int kMaxFails = 7;
    enum class State {
        Idle,    // no word yet (before the first close of the instruction box)
        Pending, // the next word comes in a moment
        InPlay,
        Ended,
    };
    enum class Outcome {
        None,     // the word goes on
        Refused,  // no word in play: the key did nothing
        NextWord, // the word is solved and another follows
        Lost,     // seven misses: the card ends
        Won,      // the last word is solved: the card ends
    };
    struct Press {
        Outcome outcome = Outcome::Refused;
        std::vector<int> revealed; // cells the key filled, in order
        bool miss = false;
    };

    // The first of the words to play: a start from 0 up to, not including, count - words - 1
    // (0 when that range is empty). The last two possible starts are never drawn.
    static int drawStart(int objectives, int words, eng::Random& random);
    // The next word among those left: the last one is never drawn while another remains.
    static int drawNext(int left, eng::Random& random);

    // `wordsToShow` is clamped to the objectives there are; below 1 no word is ever played.
    void setWords(int wordsToShow) { wordsToShow_ = wordsToShow; }
    int wordsToShow() const { return wordsToShow_; }

    State state() const { return state_; }
    // The instruction box's first close, or a solved word: the next word is pending.
    void wordPending() { state_ = State::Pending; }
    // A word is built: one cell per character. Blanks and hyphens are shown from the start and count
    // as found. A word with nothing to find is solved at once (the outcome says what follows).
    Outcome startWord(const std::string& solution);
    Press press(const std::string& keyLetter);

    const std::string& solution() const { return solution_; }
    int cellCount() const { return int(cells_.size()); }
    const std::string& letter(int cell) const { return cells_[size_t(cell)]; }
    bool shown(int cell) const { return shown_[size_t(cell)]; }
    int fallos() const { return fallos_; }
    int aciertos() const { return aciertos_; }
    int index() const { return index_; }
    // 0 after seven misses, else 3 with up to four misses on the word in play, 2 above.
    int stars() const;

    static bool shownFromStart(const std::string& letter) { return letter == " " || letter == "-"; }
    // Whether a key reveals a cell: the cell's letter, upper-cased and without marks, equals the key
    // upper-cased. So N reveals Ñ, A reveals Á, and an accented key reveals nothing.
    static bool matches(const std::string& cellLetter, const std::string& keyLetter);

private:
    Outcome endChecks();

    State state_ = State::Idle;
    int wordsToShow_ = 0;
    std::string solution_;
    std::vector<std::string> cells_;
    std::vector<bool> shown_;
    int fallos_ = 0, aciertos_ = 0, index_ = 0;
};
