/*
 * Plays the hangman's turn logic without any drawing. startWord splits a solution into cells and
 * resets the counts, press fills cells or adds a miss, and both finish in endChecks, which sets
 * the state and tells the caller what follows. The word count index_ runs on across words, while
 * misses and finds start again with each one.
 */
#include "activities/words/HangmanGame.h"

#include "activities/words/WordsText.h"

int HangmanGame::drawStart(int objectives, int words, eng::Random& random) {
    // With 10 objectives and 3 words the bound is 6, so the start is drawn from 0 to 5.
    return random.range(0, objectives - words - 1);
}

int HangmanGame::drawNext(int left, eng::Random& random) {
    return random.range(0, left - 1);
}

bool HangmanGame::matches(const std::string& cellLetter, const std::string& keyLetter) {
    return words::removeDiacritics(words::upper(cellLetter)) == words::upper(keyLetter);
}

HangmanGame::Outcome HangmanGame::startWord(const std::string& solution) {
    solution_ = solution;
    cells_ = words::chars(solution);
    shown_.assign(cells_.size(), false);
    fallos_ = 0;
    aciertos_ = 0;
    ++index_;
    for (size_t i = 0; i < cells_.size(); ++i)
        if (shownFromStart(cells_[i])) {
            shown_[i] = true;
            ++aciertos_;
        }
    state_ = State::InPlay;
    // A word of blanks only (or none) has nothing to find.
    return aciertos_ >= cellCount() ? endChecks() : Outcome::None;
}

HangmanGame::Outcome HangmanGame::endChecks() {
    bool solved = aciertos_ >= cellCount();
    if (fallos_ >= kMaxFails) {
        state_ = State::Ended;
        return Outcome::Lost;
    }
    if (solved && index_ >= wordsToShow_) {
        state_ = State::Ended;
        return Outcome::Won;
    }
    if (solved) {
        state_ = State::Pending;
        return Outcome::NextWord;
    }
    return Outcome::None;
}

HangmanGame::Press HangmanGame::press(const std::string& keyLetter) {
    Press p;
    if (state_ != State::InPlay) return p;
    for (size_t i = 0; i < cells_.size(); ++i) {
        // Shown cells are skipped, so a key pressed again after revealing its letter finds nothing
        // and counts as a miss.
        if (shown_[i] || !matches(cells_[i], keyLetter)) continue;
        shown_[i] = true;
        ++aciertos_;
        p.revealed.push_back(int(i));
    }
    if (p.revealed.empty()) {
        p.miss = true;
        ++fallos_;
    }
    p.outcome = endChecks();
    return p;
}

int HangmanGame::stars() const {
    if (fallos_ >= kMaxFails) return 0;
    return fallos_ <= 4 ? 3 : 2;
}
