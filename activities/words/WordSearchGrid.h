#pragma once
#include "engine/Random.h"

#include <string>
#include <vector>

// The letter grid of a word-search page: random letters with the page's words hidden in them,
// left to right or top to bottom, crossing only on equal letters.
class WordSearchGrid {
public:
    struct Cell {
        std::string letter;
        bool hasSolutionLetter = false;
    };
    struct Placement {
        bool placed = false;
        bool vertical = false;
        int row = 0, column = 0;
    };
    static constexpr int kTries = 300;

    // A grid with no rows or no columns holds no cells and places no word.
    WordSearchGrid(int rows, int columns);

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    bool empty() const { return cells_.empty(); }
    const Cell& at(int row, int column) const { return cells_[size_t(row * columns_ + column)]; }
    // Row by row from the top left, the order of the page's cell objects.
    const std::vector<Cell>& cells() const { return cells_; }

    // One of "A" to "Z" (no "Ñ": an "Ñ" in the grid always belongs to a word).
    static std::string randomLetter(eng::Random& random);
    void fillRandom(eng::Random& random);

    // `word` is upper case; it is measured in characters.
    bool fitsHorizontally(const std::string& word, int column, int row) const;
    bool fitsVertically(const std::string& word, int column, int row) const;
    void putHorizontally(const std::string& word, int column, int row);
    void putVertically(const std::string& word, int column, int row);

    // Up to 300 random tries; the orientation drawn first is kept for tries 1-100, then flips after
    // every 50. A word that no try places stays out of the grid.
    Placement putWordInGame(const std::string& word, eng::Random& random);

    // The letters of `length` cells from (row, column) going right or down.
    std::string read(int row, int column, int length, bool vertical) const;

private:
    Cell* cell(int row, int column) { return &cells_[size_t(row * columns_ + column)]; }
    bool fits(const std::vector<std::string>& letters, int column, int row, bool vertical) const;
    void put(const std::vector<std::string>& letters, int column, int row, bool vertical);

    int rows_ = 0, columns_ = 0;
    std::vector<Cell> cells_;
};

// The words of one page: which pictures are chosen, in what order they are hidden, and which
// selections find them.
namespace wordsearch {

// The shuffle of the pictures: with m indexes left, takes position Random(0, m - 1), so the last
// picture always comes out last.
std::vector<int> shuffledIndexes(int count, eng::Random& random);

// The chosen pictures: the shuffled list keeps its first numWords - 1 entries and its last one.
// numWords below 1 or above count uses every picture.
std::vector<int> chooseWords(int count, int numWords, eng::Random& random);

// Indexes into `words`, longest first; words of equal length keep their order.
std::vector<int> hidingOrder(const std::vector<std::string>& words);

// 3 when every word is found, 2 from half of them (whole-number half), 1 above one, else 0.
int stars(int successCounter, int successGoals);

} // namespace wordsearch

// The words hidden on the shown page and those found so far.
class WordSearchRound {
public:
    // `words` are the localized solutions of the chosen pictures that were placed in the grid.
    explicit WordSearchRound(std::vector<std::string> words = {});

    // The index of the word that the selection spells, upper-cased, when it was not found before;
    // -1 otherwise. A match is recorded as found.
    int judge(const std::string& selection);
    int goal() const { return int(words_.size()); }
    int foundCount() const { return int(found_.size()); }
    const std::vector<std::string>& words() const { return words_; }
    const std::vector<std::string>& found() const { return found_; }

private:
    std::vector<std::string> words_;
    std::vector<std::string> found_;
};
