/*
 * Keeps the typing state of one clue apart from the screen: goals_ holds the right letters, texts_
 * what the boxes show, cursor_ the next box to fill. The constructor gives both lists the same
 * length, so one index serves both.
 */
#include "activities/words/CrosswordModel.h"

#include "activities/words/WordSearchGrid.h"
#include "activities/words/WordsText.h"

CrosswordClue::CrosswordClue(const std::string& solution, bool isHint)
    : goals_(words::chars(solution)), texts_(goals_.size()), isHint_(isHint) {}

int CrosswordClue::drawHint(eng::Random& random) {
    if (goals_.empty()) return hint_ = -1;
    hint_ = random.range(0, size());
    texts_[size_t(hint_)] = goals_[size_t(hint_)];
    return hint_;
}

CrosswordClue::Key CrosswordClue::press(const std::string& letter) {
    int n = size();
    if (!letter.empty()) {
        // After the last letter the cursor stands at size(), one past the boxes, so further keys
        // and deletes are ignored until select() or reset() brings it back to 0.
        if (cursor_ >= n) return Key::Ignored;
        texts_[size_t(cursor_)] = letter;
        ++cursor_;
        return cursor_ < n ? Key::Typed : Key::Complete;
    }
    if (cursor_ <= 0 || cursor_ >= n) return Key::Ignored;
    --cursor_;
    texts_[size_t(cursor_)].clear();
    return Key::Deleted;
}

int CrosswordClue::firstWrong() const {
    for (int i = 0; i < size(); ++i)
        if (texts_[size_t(i)] != goals_[size_t(i)]) return i;
    return -1;
}

bool CrosswordClue::isCorrect() const {
    return !empty() && firstWrong() < 0;
}

void CrosswordClue::reset() {
    for (int i = 0; i < size(); ++i)
        texts_[size_t(i)] = isHint_ ? goals_[size_t(i)] : std::string();
    cursor_ = 0;
}

namespace crossword {

eng::Vec3 boxPosition(eng::Vec3 d, float w, float h, int row, int valueTag, int i) {
    float y = d.y - (h + 1) * float(row);
    float x = d.x + w * float(valueTag) + w * float(i);
    return {x, y, d.z};
}

float scrollFor(float clueY, float containerY, float containerStartY) {
    // A clue at 200 gives 184, which lifts it to 384; from 300 up the container goes back to its
    // start.
    if (clueY < 300) return 384 - clueY;
    return containerStartY - containerY;
}

int stars(int successCounter, int successGoals) {
    return wordsearch::stars(successCounter, successGoals);
}

} // namespace crossword
