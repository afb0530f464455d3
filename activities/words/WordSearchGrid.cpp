/*
 * Fills a letter grid, hides words in it and judges the selections made on it. fillRandom has to
 * run before words go in, because it clears the marks that protect their letters. Each word is
 * tested by fits and then written by put, both working on characters rather than bytes. The
 * wordsearch functions choose and order the words, and WordSearchRound keeps which of them were
 * found.
 */
#include "activities/words/WordSearchGrid.h"

#include "activities/words/WordsText.h"

#include <algorithm>
#include <numeric>

WordSearchGrid::WordSearchGrid(int rows, int columns) {
    // A refused size leaves both counts at 0, so every later bounds check fails.
    if (rows <= 0 || columns <= 0) return;
    rows_ = rows;
    columns_ = columns;
    cells_.resize(size_t(rows) * size_t(columns));
}

std::string WordSearchGrid::randomLetter(eng::Random& random) {
    int r = random.range(1, 27);
    return std::string(1, char('A' + r - 1));
}

void WordSearchGrid::fillRandom(eng::Random& random) {
    for (auto& c : cells_) {
        c.letter = randomLetter(random);
        c.hasSolutionLetter = false;
    }
}

bool WordSearchGrid::fits(const std::vector<std::string>& letters, int column, int row, bool vertical) const {
    int n = int(letters.size());
    if (row < 0 || column < 0 || row >= rows_ || column >= columns_) return false;
    // The start is known to be inside here, so only the end needs a test: with 10 columns, 4
    // letters fit from column 6 (6 + 4 = 10) but not from 7.
    if (vertical ? row + n > rows_ : column + n > columns_) return false;
    for (int i = 0; i < n; ++i) {
        const Cell& c = vertical ? at(row + i, column) : at(row, column + i);
        if (c.hasSolutionLetter && c.letter != letters[size_t(i)]) return false;
    }
    return true;
}

// Writes without checks, so callers run fits first. Column comes before row here, while at and
// cell take the row first.
void WordSearchGrid::put(const std::vector<std::string>& letters, int column, int row, bool vertical) {
    for (int i = 0; i < int(letters.size()); ++i) {
        Cell* c = vertical ? cell(row + i, column) : cell(row, column + i);
        c->letter = letters[size_t(i)];
        c->hasSolutionLetter = true;
    }
}

bool WordSearchGrid::fitsHorizontally(const std::string& word, int column, int row) const {
    return fits(words::chars(word), column, row, false);
}
bool WordSearchGrid::fitsVertically(const std::string& word, int column, int row) const {
    return fits(words::chars(word), column, row, true);
}
void WordSearchGrid::putHorizontally(const std::string& word, int column, int row) {
    if (fitsHorizontally(word, column, row)) put(words::chars(word), column, row, false);
}
void WordSearchGrid::putVertically(const std::string& word, int column, int row) {
    if (fitsVertically(word, column, row)) put(words::chars(word), column, row, true);
}

WordSearchGrid::Placement WordSearchGrid::putWordInGame(const std::string& word, eng::Random& random) {
    Placement p;
    auto letters = words::chars(word);
    // Drawn before the early return, so even a call that places nothing uses up one random number.
    bool vertical = random.range(0, 100) < 50;
    if (empty() || letters.empty()) return p;
    for (int t = 1; t <= kTries; ++t) {
        int c = random.range(0, columns_);
        int r = random.range(0, rows_);
        if (fits(letters, c, r, vertical)) {
            put(letters, c, r, vertical);
            return {true, vertical, r, c};
        }
        // Flips after tries 100, 150, 200 and 250, so a word too long for one direction still gets
        // its chance in the other.
        if (t >= 100 && (t - 100) % 50 == 0) vertical = !vertical;
    }
    return p;
}

std::string WordSearchGrid::read(int row, int column, int length, bool vertical) const {
    std::string out;
    for (int i = 0; i < length; ++i) {
        int r = vertical ? row + i : row, c = vertical ? column : column + i;
        if (r < 0 || c < 0 || r >= rows_ || c >= columns_) break;
        out += at(r, c).letter;
    }
    return out;
}

namespace wordsearch {

std::vector<int> shuffledIndexes(int count, eng::Random& random) {
    std::vector<int> left(size_t(std::max(count, 0)));
    std::iota(left.begin(), left.end(), 0);
    std::vector<int> out;
    while (!left.empty()) {
        // The upper bound is exclusive, so the last remaining index is taken only when it is
        // alone: with 3 left, position 0 or 1 comes out, never 2.
        int p = random.range(0, int(left.size()) - 1);
        out.push_back(left[size_t(p)]);
        left.erase(left.begin() + p);
    }
    return out;
}

std::vector<int> chooseWords(int count, int numWords, eng::Random& random) {
    auto list = shuffledIndexes(count, random);
    // With count 5 and numWords 3 this erases positions 2 and 3 and keeps 0, 1 and 4.
    if (numWords >= 1 && numWords < count) list.erase(list.begin() + (numWords - 1), list.end() - 1);
    return list;
}

std::vector<int> hidingOrder(const std::vector<std::string>& wordsToHide) {
    std::vector<int> order(wordsToHide.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return words::length(wordsToHide[size_t(a)]) > words::length(wordsToHide[size_t(b)]);
    });
    return order;
}

int stars(int successCounter, int successGoals) {
    // The order of the tests matters. With 7 goals, half is 3: 7 found give 3 stars, 3 to 6 give
    // 2, 2 give 1, and 1 or 0 give none.
    if (successCounter == successGoals) return 3;
    if (successCounter >= successGoals / 2) return 2;
    if (successCounter > 1) return 1;
    return 0;
}

} // namespace wordsearch

WordSearchRound::WordSearchRound(std::vector<std::string> w) : words_(std::move(w)) {
    for (auto& s : words_)
        s = words::upper(s);
}

int WordSearchRound::judge(const std::string& selection) {
    std::string sel = words::upper(selection);
    auto it = std::find(words_.begin(), words_.end(), sel);
    if (it == words_.end()) return -1;
    // A repeated find returns -1 just like a miss, so foundCount grows once per word.
    if (std::find(found_.begin(), found_.end(), sel) != found_.end()) return -1;
    found_.push_back(sel);
    return int(it - words_.begin());
}
