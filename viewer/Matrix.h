/*
 * Declares the tracing matrix read from a content file and the behaviours for drawn cells.
 * MatrixScript owns groups, groups own strokes, and strokes hold lists of shared cells, with
 * OrderedMap keeping file order at the levels looked up by key. Progress is kept as an index plus
 * a pointer to the current group or stroke; the pointer is null until a set or next call succeeds,
 * so select before dereferencing it.
 */
#pragma once
#include "engine/Behaviour.h"
#include "engine/Plist.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class Card;

// A map that keeps its keys in the order they were added (content-file order).
template <class T> class OrderedMap {
public:
    using Entry = std::pair<std::string, T>;
    // Linear search that returns the first match, or null. The pointer refers into the vector, so
    // a later add() may invalidate it.
    const T* find(const std::string& key) const {
        for (auto& e : entries_)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    T* find(const std::string& key) {
        for (auto& e : entries_)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    bool contains(const std::string& key) const { return find(key) != nullptr; }
    // Throws eng::plist::Error naming the key when it is absent.
    const T& at(const std::string& key) const;
    T& at(const std::string& key);
    // Does not look for an existing key. Adding "1" twice keeps both entries: iteration and size()
    // see two, while find() and at() reach only the first.
    void add(std::string key, T value) { entries_.emplace_back(std::move(key), std::move(value)); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    // Mutable iteration also exposes the keys; changing one changes what find() matches.
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

// Being noreturn lets both at() overloads end with this call and no return value.
[[noreturn]] void throwMissingMatrixKey(const std::string& key);

template <class T> const T& OrderedMap<T>::at(const std::string& key) const {
    if (auto* v = find(key)) return *v;
    throwMissingMatrixKey(key);
}
template <class T> T& OrderedMap<T>::at(const std::string& key) {
    if (auto* v = find(key)) return *v;
    throwMissingMatrixKey(key);
}

// One cell of a tracing stroke.
struct ElementMatrixCell {
    float posX = 0, posY = 0; // lower-left corner of the cell's square
    // Progress state rather than file data; because cells are shared, setting it is seen through
    // every list holding the cell.
    bool tapped = false;
    // Read from the "index" key of the cell dictionary.
    int numCell = 0;
    std::string type; // "start", "touch", "forced", "end"

    ElementMatrixCell() = default;
    // From a cell dictionary; all four keys required, positions whole numbers.
    explicit ElementMatrixCell(const eng::plist::Dict& d);
};

using CellList = std::vector<std::shared_ptr<ElementMatrixCell>>;

// The cells of one stroke, split by role. Forced cells come in numbered lists: forcedOrder says
// which number is due, and currentForcedElements holds the list in play.
class MatrixStrokeScript {
public:
    explicit MatrixStrokeScript(const eng::plist::Dict& d);

    CellList allElements;
    CellList clearElements, endElements, startElements, touchElements;
    // Set by the caller through setCurrentForcedElements(); raising forcedOrder does not refresh
    // it.
    CellList currentForcedElements;
    OrderedMap<CellList> forcedElements;
    // Turned into text to form the key into forcedElements, so counting starts at key "0".
    int forcedOrder = 0;

    // The list under the decimal text of forcedOrder; a new empty list when there are no forced lists.
    CellList CurrentForcedElements() const;
    void setCurrentForcedElements(CellList l) { currentForcedElements = std::move(l); }
    CellList AllElements() const;
    // Moves only the number; fetch the new list with CurrentForcedElements() afterwards.
    void increaseForcerOrder() { ++forcedOrder; }
    CellList getAllElementsActive() const;

    static CellList convertToElementsFromDic(const eng::plist::Array& a);
    static OrderedMap<CellList> convertToForcedElementsFromDic(const eng::plist::Dict& d);
};

class MatrixGroupScript {
public:
    explicit MatrixGroupScript(const eng::plist::Dict& d);

    OrderedMap<std::shared_ptr<MatrixStrokeScript>> strokes;
    CellList allElements;
    // Null until a stroke is selected; then it shares ownership with the entry in strokes.
    std::shared_ptr<MatrixStrokeScript> currentStroke;
    // 0 means no stroke has been started, as stroke keys count from "1"; MatrixScript::nextGroup()
    // relies on this value.
    int currentStrokeIndex = 0;

    CellList AllElements() const;
    void setCurrentStrokeWithIndex(int index);
    void nextStroke();
    // Despite its form as a question, it moves to the next stroke when there is one.
    bool hasNextStroke();
    int getCurrentStrokeIndex() const { return currentStrokeIndex; }
    std::shared_ptr<MatrixStrokeScript> getFirstStroke() const;
};

// A page's tracing matrix: groups of strokes of cells.
class MatrixScript {
public:
    explicit MatrixScript(const eng::plist::Dict& d);

    OrderedMap<std::shared_ptr<MatrixGroupScript>> groups;
    CellList allElements;
    std::shared_ptr<MatrixGroupScript> currentGroup;
    // 0 stands before group "1", so the first hasNextGroup() enters that group.
    int currentGroupIndex = 0;

    CellList AllElements() const;
    void setCurrentGroupWithIndex(int index);
    void nextGroup();
    // Also moves to the next group, starting its first stroke if none was started.
    bool hasNextGroup();
    int getCurrentGroupIndex() const { return currentGroupIndex; }
};

// A drawn matrix cell; nothing places one.
class MatrixCellScript : public eng::Behaviour {
    ENG_COMPONENT(MatrixCellScript)
public:
    std::shared_ptr<Card> card;
    // Receives the tween callbacks and supplies the sprite whose sorting order is restored.
    eng::Ref<eng::GameObject> prefab;
    eng::Ref<eng::GameObject> mainController;
    std::shared_ptr<ElementMatrixCell> eMatrixCell;

    void onDown() {}
    void onRelease() {}
    void showMatrixCell() {}
    void effectScaleDownUp(float scaleDown, float time);
    void effectScaleUpDown(float scaleUp, float time);
    void onCompleteEffectScaleDownUp();
    void onCompleteEffectScaleUpDown();
    void onCompleteRestoreSortingOrder();
    const eng::HandlerTable& handlers() const override;
};

class MatrixCellView : public eng::Behaviour {
    ENG_COMPONENT(MatrixCellView)
public:
    void start() override;
};
