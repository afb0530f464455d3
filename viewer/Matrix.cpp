/*
 * Turns a plist dictionary into a tracing matrix of groups, strokes and cells, and steps through
 * it. MatrixScript builds its groups, a group its strokes and a stroke its cell lists, so an error
 * in one cell leaves through the outermost constructor. Groups and strokes are looked up by the
 * decimal text of an index, and an index of 0 stands before entry "1". Cells are held by
 * shared_ptr, so gathered lists point at the same cells and a change to tapped shows in each of
 * them. The drawn cells run scale tweens that call back by handler name.
 */
#include "viewer/Matrix.h"

#include "viewer/CardPagesReader.h"
#include "viewer/ViewerController.h"

#include "core/Card.h"
#include "core/ContentError.h"

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Tween.h"

#include <algorithm>
#include <charconv>

using eng::plist::Dict;
using eng::plist::Value;

void throwMissingMatrixKey(const std::string& key) {
    throw eng::plist::Error("matrix: key not found: \"" + key + "\"");
}

namespace {

// Accepts text that is a whole number from end to end. "12" and "-3" pass; "12,5" becomes "12.5",
// parsing stops at the dot, and the error quotes the text with the dot.
float cellPosition(const Value& v) {
    std::string t = v.text();
    std::replace(t.begin(), t.end(), ',', '.');
    int out = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    // from_chars does not throw: overflow shows in ec and leftover text in end, so both are
    // tested.
    if (t.empty() || ec != std::errc() || end != t.data() + t.size())
        throw ContentError(v.source(), v.key(), "\"" + t + "\" is not a whole number");
    // The limits themselves are valid places; only values beyond them are refused.
    if (out > kMaxPlace || out < -kMaxPlace)
        throw ContentError(v.source(), v.key(), "\"" + t + "\" is not a place on the page");
    return float(out);
}

void append(CellList& out, const CellList& in) {
    out.insert(out.end(), in.begin(), in.end());
}

} // namespace

// tapped has no key in the file, so a new cell starts untapped.
ElementMatrixCell::ElementMatrixCell(const Dict& d) {
    posX = cellPosition(d.at("posX"));
    posY = cellPosition(d.at("posY"));
    type = d.at("matrixElementType").text();
    numCell = readWhole(d.at("index"));
}

CellList MatrixStrokeScript::convertToElementsFromDic(const eng::plist::Array& a) {
    CellList out;
    for (const Value& v : a)
        out.push_back(std::make_shared<ElementMatrixCell>(v.asDict()));
    return out;
}

// Keys stay text here; CurrentForcedElements() later finds a list by turning forcedOrder into the
// same kind of key.
OrderedMap<CellList> MatrixStrokeScript::convertToForcedElementsFromDic(const Dict& d) {
    OrderedMap<CellList> out;
    for (const auto& [key, v] : d)
        out.add(key, convertToElementsFromDic(v.asArray()));
    return out;
}

MatrixStrokeScript::MatrixStrokeScript(const Dict& d) {
    clearElements = convertToElementsFromDic(d.at("clearElements").asArray());
    endElements = convertToElementsFromDic(d.at("endElements").asArray());
    startElements = convertToElementsFromDic(d.at("startElements").asArray());
    touchElements = convertToElementsFromDic(d.at("touchElements").asArray());
    forcedElements = convertToForcedElementsFromDic(d.at("forcedElementsDic").asDict());
}

// Looks up key "0" before the first increaseForcerOrder() and "1" after it. When forced lists
// exist but none has that key, at() throws. currentForcedElements is not updated; the caller
// passes the result to setCurrentForcedElements().
CellList MatrixStrokeScript::CurrentForcedElements() const {
    if (forcedElements.empty()) return {};
    return forcedElements.at(std::to_string(forcedOrder));
}

// Takes in the forced lists of every order, not just the current one.
CellList MatrixStrokeScript::AllElements() const {
    CellList out;
    for (const CellList* l : {&startElements, &touchElements, &endElements, &clearElements})
        append(out, *l);
    for (const auto& [key, l] : forcedElements)
        append(out, l);
    return out;
}

// Differs from AllElements() in taking only the forced list last stored by
// setCurrentForcedElements(), which is empty until then.
CellList MatrixStrokeScript::getAllElementsActive() const {
    CellList out;
    for (const CellList* l :
         {&startElements, &touchElements, &endElements, &clearElements, &currentForcedElements})
        append(out, *l);
    return out;
}

MatrixGroupScript::MatrixGroupScript(const Dict& d) {
    for (const auto& [key, v] : d)
        strokes.add(key, std::make_shared<MatrixStrokeScript>(v.asDict()));
}

CellList MatrixGroupScript::AllElements() const {
    CellList out;
    for (const auto& [key, s] : strokes)
        append(out, s->AllElements());
    return out;
}

// The index must exist as a key, since at() throws otherwise.
void MatrixGroupScript::setCurrentStrokeWithIndex(int index) {
    currentStrokeIndex = index;
    currentStroke = strokes.at(std::to_string(index));
}

// Requires a following stroke, since at() throws past the last one; hasNextStroke() is the checked
// way to advance.
void MatrixGroupScript::nextStroke() {
    ++currentStrokeIndex;
    currentStroke = strokes.at(std::to_string(currentStrokeIndex));
}

// Advances as well as tests, so calling nextStroke() after a true result would skip a stroke. With
// strokes "1" and "2" and index 1, the first call returns true and leaves index 2; the second
// returns false and changes nothing.
bool MatrixGroupScript::hasNextStroke() {
    if (!strokes.contains(std::to_string(currentStrokeIndex + 1))) return false;
    nextStroke();
    return true;
}

// Reads stroke "1" without moving the cursor.
std::shared_ptr<MatrixStrokeScript> MatrixGroupScript::getFirstStroke() const {
    return strokes.at("1");
}

MatrixScript::MatrixScript(const Dict& d) {
    for (const auto& [key, v] : d)
        groups.add(key, std::make_shared<MatrixGroupScript>(v.asDict()));
}

CellList MatrixScript::AllElements() const {
    CellList out;
    for (size_t i = 0; i < groups.size(); ++i)
        eng::Log::info("value -> MatrixGroupScript");
    for (const auto& [key, g] : groups)
        append(out, g->AllElements());
    return out;
}

// Selects the group only; unlike nextGroup(), it does not start the group's first stroke.
void MatrixScript::setCurrentGroupWithIndex(int index) {
    currentGroupIndex = index;
    currentGroup = groups.at(std::to_string(index));
}

void MatrixScript::nextGroup() {
    ++currentGroupIndex;
    currentGroup = groups.at(std::to_string(currentGroupIndex));
    // A group not yet entered has stroke index 0 and is moved to stroke "1" here; a group already
    // under way keeps its stroke.
    if (currentGroup->currentStrokeIndex == 0) currentGroup->nextStroke();
}

// Advances on success, just as MatrixGroupScript::hasNextStroke() does.
bool MatrixScript::hasNextGroup() {
    if (!groups.contains(std::to_string(currentGroupIndex + 1))) return false;
    nextGroup();
    return true;
}

// Drawn cells.

void MatrixCellScript::effectScaleDownUp(float scaleDown, float time) {
    eng::TweenDef def;
    def.time = time;
    def.ease = eng::Ease::OutElastic;
    // The tween finds its follow-up by this name, so the text must match the entry in handlers().
    def.onComplete = "onCompleteEffectScaleDownUp";
    def.onCompleteTarget = prefab;
    auto* o = gameObject();
    eng::scaleTo(o, {scaleDown, scaleDown, o->localScale().z}, def);
}

void MatrixCellScript::effectScaleUpDown(float scaleUp, float time) {
    eng::TweenDef def;
    def.time = time;
    def.ease = eng::Ease::OutElastic;
    def.onComplete = "onCompleteEffectScaleUpDown";
    def.onCompleteTarget = prefab;
    auto* o = gameObject();
    eng::scaleTo(o, {scaleUp, scaleUp, o->localScale().z}, def);
}

// Second half of effectScaleDownUp(): after a 0.2 s pause, returns x and y to 1 in 0.2 s and keeps
// z.
void MatrixCellScript::onCompleteEffectScaleDownUp() {
    eng::TweenDef def;
    def.time = 0.2f;
    def.delay = 0.2f;
    auto* o = gameObject();
    eng::scaleTo(o, {1, 1, o->localScale().z}, def);
}

void MatrixCellScript::onCompleteEffectScaleUpDown() {
    eng::TweenDef def;
    def.time = 0.2f;
    def.delay = 0.2f;
    // Only the up-down effect has this third step, which runs once the cell is back at normal
    // size.
    def.onComplete = "onCompleteRestoreSortingOrder";
    def.onCompleteTarget = prefab;
    auto* o = gameObject();
    eng::scaleTo(o, {1, 1, o->localScale().z}, def);
}

void MatrixCellScript::onCompleteRestoreSortingOrder() {
    auto* vc = mainController ? mainController->getComponent<ViewerController>() : nullptr;
    // The sorting order changes only on cards of type "Memory"; any missing link in the chain ends
    // the step quietly.
    if (!vc || !vc->card || vc->card->type != "Memory" || !prefab) return;
    if (auto* s = prefab->getComponent<eng::Sprite>()) s->sortingOrder -= 1;
}

const eng::HandlerTable& MatrixCellScript::handlers() const {
    // Built once and shared by all instances; extending the base table keeps the base handlers
    // reachable.
    static const auto t =
        eng::HandlerTable::extend(eng::Behaviour::handlers())
            .on("onDown", &MatrixCellScript::onDown)
            .on("onRelease", &MatrixCellScript::onRelease)
            .on("onCompleteEffectScaleDownUp", &MatrixCellScript::onCompleteEffectScaleDownUp)
            .on("onCompleteEffectScaleUpDown", &MatrixCellScript::onCompleteEffectScaleUpDown)
            .on("onCompleteRestoreSortingOrder", &MatrixCellScript::onCompleteRestoreSortingOrder);
    return t;
}

void MatrixCellView::start() {
    eng::Rect r = eng::Rect::fromCenter({10 + 25, 10 + 15}, {50, 30});
    eng::Log::info("width = " + std::to_string(int(r.size().x)));
    // Moves only the right edge: with x running from 10 to 60, the width logged is 50 and the new
    // right edge is 30.
    r.max.x = r.min.x + 20;
    eng::Log::info("new max x = " + std::to_string(int(r.max.x)));
}
