/*
 * Turns the property list of a card into typed page records. readCardPages walks the pages,
 * readPageContent reads the element arrays of each, and one reader per kind of element fills a
 * record from a table of rows, each pairing a key with the way to store its value. Numbers arrive
 * as text and are checked strictly; a bad one raises ContentError with the source and key it came
 * from. Absent keys leave the default of the record, except for the image name, which most kinds
 * require. Depths are stored negated, apart from those of cells.
 */
#include "viewer/CardPagesReader.h"

#include "core/ContentError.h"
#include "core/TavrinDebug.h"

#include "engine/Log.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>

using eng::plist::Array;
using eng::plist::Dict;
using eng::plist::Value;

namespace {

// Marked noreturn so that callers can use it as the last word on a bad value. The source and key
// of the value go into the error, which lets the content's author find the entry.
[[noreturn]] void formatError(const Value& v, const std::string& problem) {
    throw ContentError(v.source(), v.key(), problem);
}

// Strips blanks, tabs and line ends from both ends and then one leading plus sign, because
// std::from_chars does not accept a plus. " +5 " becomes "5".
std::string trimmed(std::string s) {
    auto sp = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && sp(s.back()))
        s.pop_back();
    size_t i = 0;
    while (i < s.size() && sp(s[i]))
        ++i;
    s.erase(0, i);
    if (!s.empty() && s[0] == '+') s.erase(0, 1);
    return s;
}

// The whole text has to be used up, so "12px" and "3.5" are refused and not cut to 12 and 3. A
// number too large for an int is refused as well, since from_chars reports it in ec.
int wholeFromText(const Value& v, std::string text) {
    text = trimmed(std::move(text));
    int out = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        formatError(v, "\"" + text + "\" is not a whole number");
    return out;
}

// One row per key: the key and how it fills the record.
template <class R> struct Row {
    const char* key;
    // Called only when the key is present, with the record under construction and the value found.
    std::function<void(R&, const Value&)> fill;
};

// For fields declared in the common Element base. The versions ending in Own take fields declared
// elsewhere, usually in the record itself.
template <class R> Row<R> text(const char* key, std::string Element::*f) {
    return {key, [f](R& r, const Value& v) { r.*f = v.asString(); }};
}
// M is deduced apart from R because a member pointer carries the class that declares the field,
// which may be a base of the record.
template <class R, class M> Row<R> textOwn(const char* key, std::string M::*f) {
    return {key, [f](R& r, const Value& v) { r.*f = v.asString(); }};
}
template <class R> Row<R> dict(const char* key, LanguageTextDict Element::*f) {
    return {key, [f](R& r, const Value& v) { r.*f = makeLanguageTextDict(v); }};
}
template <class R, class M> Row<R> dictOwn(const char* key, LanguageTextDict M::*f) {
    return {key, [f](R& r, const Value& v) { r.*f = makeLanguageTextDict(v); }};
}
// Coordinates go through readPlace, so they accept a decimal comma and are limited in size.
template <class R> Row<R> place(const char* key, float Element::*f) {
    return {key, [f](R& r, const Value& v) { r.*f = readPlace(v); }};
}
// Stores the depth with its sign turned: a written 3 is kept as -3. Code that sorts by it has to
// turn the sign back, as ButtonScript::showButton does.
template <class R> Row<R> depth(const char* key, int Element::*f) {
    return {key, [f](R& r, const Value& v) { r.*f = -readDepth(v); }};
}
template <class R, class M> Row<R> whole(const char* key, int M::*f) {
    return {key, [f](R& r, const Value& v) { r.*f = readWhole(v); }};
}
// Appends each entry in the order of the array; the record is new, so the list starts empty.
template <class R, class M> Row<R> textList(const char* key, std::vector<std::string> M::*f) {
    return {key, [f](R& r, const Value& v) {
                for (const Value& e : v.asArray())
                    (r.*f).push_back(e.asString());
            }};
}

// Rows run in the order of the table, not of the keys in the content. When two rows write the same
// field, the later row wins. Keys that no row names are ignored.
template <class R> R readWith(const Dict& d, const std::vector<Row<R>>& table, bool needsImage) {
    R r;
    for (const Row<R>& row : table)
        if (const Value* v = d.find(row.key)) row.fill(r, *v);
    // Checks that the key is there, not what it holds. It comes after the rows, so a malformed
    // value is reported before a missing image.
    if (needsImage && !d.contains("imageName")) throw ContentError(d.source(), "imageName", "missing");
    return r;
}

template <class R>
void readArray(const Dict& page, const char* key, std::vector<R>& out, R (*reader)(const Dict&),
               bool required) {
    // A required key goes through at() and gives no null to test; an optional one that is absent
    // leaves the list empty and is no error.
    const Value* v = required ? &page.at(key) : page.find(key);
    if (!v) return;
    const Array& items = v->asArray();
    // Too many elements is a warning, not a failure: the page still opens with the first
    // kMaxElementsOfAKind of them, and the loop below stops at the same limit.
    if (items.size() > kMaxElementsOfAKind)
        eng::Log::warning(v->source() + ": " + key + ": " + std::to_string(items.size()) +
                          " elements; only the first " + std::to_string(kMaxElementsOfAKind) + " are read");
    for (std::size_t i = 0; i < items.size() && i < kMaxElementsOfAKind; ++i)
        out.push_back(reader(items[i].asDict()));
}

} // namespace

// Accepts a comma or a point for the decimals, so "12,5" gives 12.5. A comma is never a thousands
// mark: "1,234" reads as 1.234, and "1,234.5" is refused because a second point is left over.
float readPlace(const Value& v) {
    std::string t = v.text();
    std::replace(t.begin(), t.end(), ',', '.');
    t = trimmed(std::move(t));
    double out = 0;
    // from_chars ignores the locale, so the point counts as the decimal mark on any machine.
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    if (t.empty() || ec != std::errc() || end != t.data() + t.size())
        formatError(v, "\"" + t + "\" is not a number");
    // from_chars also understands "inf" and "nan". The finite test is needed for nan in
    // particular, because comparing it with kMaxPlace would be false and let it through.
    if (!std::isfinite(out) || std::abs(out) > kMaxPlace)
        formatError(v, "\"" + t + "\" is not a place on the page");
    return float(out);
}

// Takes the text form of the value, so a number written as a string is read by the same rules.
int readWhole(const Value& v) {
    return wholeFromText(v, v.text());
}

// Both limits are themselves allowed. Being symmetrical, the range still holds after depth() turns
// the sign.
int readDepth(const Value& v) {
    int z = readWhole(v);
    if (z < -kMaxDepth || z > kMaxDepth)
        formatError(v, std::to_string(z) + " is outside the depths " + std::to_string(-kMaxDepth) + " to " +
                           std::to_string(kMaxDepth));
    return z;
}

ElementStatic readStatic(const Dict& d) {
    using R = ElementStatic;
    // Static, so the table is built on the first call and reused for each later element. The rows
    // hold only member pointers and never a record, which is why they can be shared. The other
    // readers do the same.
    static const std::vector<Row<R>> table = {
        text<R>("imageName", &Element::imageName),   place<R>("initialX", &Element::posInitialX),
        place<R>("initialY", &Element::posInitialY), depth<R>("initialZ", &Element::posInitialZ),
        dict<R>("touchSound", &Element::dictSound),  dict<R>("labelText", &Element::dictLabel),
        text<R>("labelAlign", &Element::labelAlign), text<R>("labelPosition", &Element::labelPosition),
    };
    R r = readWith(d, table, true);
    if (d.contains("labelText")) TavrinDebug::Log("GUARDADO EL LABEL");
    return r;
}

ElementTouchable readTouchable(const Dict& d) {
    using R = ElementTouchable;
    // Keys are matched exactly as spelled, "succesImageName" included; the spelling belongs to the
    // content and cannot be changed here alone.
    static const std::vector<Row<R>> table = {
        text<R>("imageName", &Element::imageName),
        place<R>("initialX", &Element::posInitialX),
        place<R>("initialY", &Element::posInitialY),
        depth<R>("initialZ", &Element::posInitialZ),
        textOwn<R>("touchableId", &R::id),
        textOwn<R>("succesImageName", &R::successImageName),
        text<R>("labelAlign", &Element::labelAlign),
        text<R>("labelPosition", &Element::labelPosition),
        dict<R>("touchSound", &Element::dictSound),
        {"successSound",
         [](R& r, const Value& v) {
             // This row stands below touchSound, so when an element has both keys, dictSound ends
             // up with the success sound. Moving it above would let the touch sound win.
             r.successSound = makeLanguageTextDict(v);
             r.dictSound = r.successSound; // the success sound is also the touch sound
         }},
        dictOwn<R>("solution", &R::dictSolution),
        whole<R>("orderSolution", &R::orderSolution),
        dict<R>("labelText", &Element::dictLabel),
        whole<R>("valueTag", &R::valueTag),
    };
    R r = readWith(d, table, true);
    if (d.contains("touchSound")) eng::Log::info("tenemos audio");
    return r;
}

ElementDraggable readDraggable(const Dict& d) {
    using R = ElementDraggable;
    // A draggable has a starting place and a final one, each with its own depth, and both depths
    // are negated in the same way.
    static const std::vector<Row<R>> table = {
        textList<R>("containerIds", &R::listContainersIds),
        textOwn<R>("failImageName", &R::failImageName),
        textOwn<R>("succesImageName", &R::successImageName),
        place<R>("finalX", &Element::posFinalX),
        place<R>("finalY", &Element::posFinalY),
        depth<R>("finalZ", &Element::posFinalZ),
        place<R>("initialX", &Element::posInitialX),
        place<R>("initialY", &Element::posInitialY),
        depth<R>("initialZ", &Element::posInitialZ),
        text<R>("imageName", &Element::imageName),
        dict<R>("labelText", &Element::dictLabel),
        dict<R>("touchSound", &Element::dictSound),
        text<R>("labelAlign", &Element::labelAlign),
        text<R>("labelPosition", &Element::labelPosition),
    };
    return readWith(d, table, true);
}

ElementContainer readContainer(const Dict& d) {
    using R = ElementContainer;
    // The substitute image has the key imagenSustitucion here and in cells but replacementImage in
    // buttons; they all fill imageSustitucionName.
    static const std::vector<Row<R>> table = {
        textOwn<R>("containerId", &R::id),
        text<R>("imageName", &Element::imageName),
        text<R>("imagenSustitucion", &Element::imageSustitucionName),
        place<R>("initialX", &Element::posInitialX),
        place<R>("initialY", &Element::posInitialY),
        depth<R>("initialZ", &Element::posInitialZ),
        whole<R>("result", &R::result),
    };
    return readWith(d, table, true);
}

ElementPosition readPosition(const Dict& d) {
    using R = ElementPosition;
    // Position and depth with an image and nothing else: no sound, label or id is read for this
    // kind.
    static const std::vector<Row<R>> table = {
        text<R>("imageName", &Element::imageName),
        place<R>("initialX", &Element::posInitialX),
        place<R>("initialY", &Element::posInitialY),
        depth<R>("initialZ", &Element::posInitialZ),
    };
    return readWith(d, table, true);
}

ElementButton readButton(const Dict& d) {
    using R = ElementButton;
    static const std::vector<Row<R>> table = {
        text<R>("imageName", &Element::imageName),
        text<R>("replacementImage", &Element::imageSustitucionName),
        place<R>("initialX", &Element::posInitialX),
        place<R>("initialY", &Element::posInitialY),
        depth<R>("initialZ", &Element::posInitialZ),
        dict<R>("touchSound", &Element::dictSound),
        dict<R>("autoSound", &Element::autoSound),
        {"actionsButton",
         [](R& r, const Value& v) {
             // The content gives a list of actions, but only the first is kept. An empty list
             // gives an empty action and no error, whereas front() on it would be undefined.
             const Array& a = v.asArray();
             r.action = a.empty() ? std::string() : a.front().asString();
         }},
        {"txtActionValue", [](R& r, const Value& v) { r.actionValue = v.text(); }},
    };
    return readWith(d, table, true);
}

ElementObjective readObjective(const Dict& d) {
    using R = ElementObjective;
    // touchableIds becomes the list of touchables tied to the objective. An objective can have
    // both a touch sound and an automatic one, kept in separate fields.
    static const std::vector<Row<R>> table = {
        textList<R>("touchableIds", &R::listTouchablesIds), text<R>("imageName", &Element::imageName),
        place<R>("initialX", &Element::posInitialX),        place<R>("initialY", &Element::posInitialY),
        depth<R>("initialZ", &Element::posInitialZ),        dict<R>("labelText", &Element::dictLabel),
        dict<R>("touchSound", &Element::dictSound),         text<R>("labelAlign", &Element::labelAlign),
        text<R>("labelPosition", &Element::labelPosition),  dict<R>("autoSound", &Element::autoSound),
        dictOwn<R>("solution", &R::dictSolution),           whole<R>("valueTag", &R::valueTag),
    };
    return readWith(d, table, true);
}

ElementCelda readCelda(const Dict& d) {
    using R = ElementCelda;
    static const std::vector<Row<R>> table = {
        textOwn<R>("containerId", &R::containerId),
        text<R>("imageName", &Element::imageName),
        text<R>("imagenSustitucion", &Element::imageSustitucionName),
        place<R>("initialX", &Element::posInitialX),
        place<R>("initialY", &Element::posInitialY),
        // a cell keeps its depth as written
        {"initialZ", [](R& r, const Value& v) { r.posInitialZ = readDepth(v); }},
    };
    // The one kind read without demanding an image, so a cell may leave out imageName.
    return readWith(d, table, false);
}

ElementStatic readCountStatic(const Dict& d) {
    using R = ElementStatic;
    // A second way to read an ElementStatic: it adds result and resultPosition and leaves out the
    // touch sound and the label's alignment and position, which keep their defaults.
    static const std::vector<Row<R>> table = {
        text<R>("imageName", &Element::imageName),        place<R>("initialX", &Element::posInitialX),
        place<R>("initialY", &Element::posInitialY),      depth<R>("initialZ", &Element::posInitialZ),
        dict<R>("labelText", &Element::dictLabel),        whole<R>("result", &R::result),
        textOwn<R>("resultPosition", &R::resultPosition),
    };
    return readWith(d, table, true);
}

// Only ContainerElements must be present; the other arrays may be missing and then give empty
// lists.
PageContent readPageContent(const Dict& page, bool withMatrix) {
    PageContent c;
    if (withMatrix)
        if (const Value* m = page.find("matrix")) c.matrix = std::make_shared<MatrixScript>(m->asDict());
    readArray(page, "ContainerElements", c.containers, readContainer, true);
    readArray(page, "DraggableElements", c.draggables, readDraggable, false);
    readArray(page, "StaticElements", c.statics, readStatic, false);
    readArray(page, "TouchableElements", c.touchables, readTouchable, false);
    // Kept apart from the list because a missing key and an empty array both leave touchables
    // empty, and this flag tells them apart.
    c.touchablesKey = page.contains("TouchableElements");
    readArray(page, "PositionElements", c.positions, readPosition, false);
    readArray(page, "ButtonElements", c.buttons, readButton, false);
    readArray(page, "ObjectiveElements", c.objectives, readObjective, false);
    // Only the first cell is read, and further ones are ignored without a warning. With no key or
    // an empty array, c.cell stays as PageContent made it.
    if (const Value* cells = page.find("CellElements"); cells && !cells->asArray().empty())
        c.cell = readCelda(cells->asArray().front().asDict());
    return c;
}

CardPages readCardPages(const Dict& pages) {
    CardPages out;
    for (const auto& [key, value] : pages) {
        // Runs before the entry is filtered, so even one that is skipped below has to be a
        // dictionary.
        const Dict& page = value.asDict();
        const Value* num = page.find("numPage");
        // Entries without numPage and the one marked "General" are not pages to show. The latter
        // is read separately below.
        if (!num || num->asString() == "General") continue;
        out.pages.push_back(readPageContent(page, true));
    }
    // The General entry is demanded only when at least one page was found, so content without
    // pages returns an empty result.
    if (!out.pages.empty()) {
        const Dict& general = pages.at("General").asDict();
        // The value is not used; the call is there to insist that the key exists.
        general.at("numPage");
        // Passing false means that a matrix in the General entry is ignored.
        out.general = readPageContent(general, false);
    }
    return out;
}
