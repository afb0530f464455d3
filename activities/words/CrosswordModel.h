#pragma once
#include "engine/Math.h"
#include "engine/Random.h"

#include <string>
#include <vector>

// The letter boxes of one crossword clue and the typing cursor over them.
class CrosswordClue {
public:
    enum class Key {
        Ignored,  // nothing changed
        Typed,    // a letter went in and the cursor moved on
        Deleted,  // the cursor moved back and cleared its box
        Complete, // the last box was filled: the word waits for its verdict
    };

    // `solution` is upper case; one box per character. `isHint` is the box template's flag.
    CrosswordClue(const std::string& solution, bool isHint = false);

    int size() const { return int(goals_.size()); }
    bool empty() const { return goals_.empty(); }
    const std::string& letterGoal(int i) const { return goals_[size_t(i)]; }
    const std::string& text(int i) const { return texts_[size_t(i)]; }
    int cursor() const { return cursor_; }
    int hintIndex() const { return hint_; }
    bool isHint() const { return isHint_; }

    // One box, drawn from 0 to size - 1, shows its letter from the start; a clue without boxes has none.
    int drawHint(eng::Random& random);
    // A tap on the clue: the cursor goes back to the first box.
    void select() { cursor_ = 0; }
    // A key: its text, "" for the delete key.
    Key press(const std::string& letter);
    // Every box shows its right letter, exactly (case and accents included).
    bool isCorrect() const;
    int firstWrong() const;
    // After a wrong word: hint-flagged boxes show their letter again, the others are cleared; cursor 0.
    void reset();

private:
    std::vector<std::string> goals_;
    std::vector<std::string> texts_;
    int cursor_ = 0;
    int hint_ = -1;
    bool isHint_ = false;
};

namespace crossword {

// Box i of the clue in row `row`: rows stand (h + 1) apart downwards from the default cell's place and
// a clue's valueTag is the column of its first box; the boxes follow one another without gaps.
eng::Vec3 boxPosition(eng::Vec3 defaultCell, float w, float h, int row, int valueTag, int i);

// How far the clue container moves so a clue at world y `clueY` stays above the keyboard.
float scrollFor(float clueY, float containerY, float containerStartY);

// The star rule of the crossword and the word search.
int stars(int successCounter, int successGoals);

} // namespace crossword
