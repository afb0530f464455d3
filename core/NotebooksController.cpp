/*
 * Reads notebooks and their cards from property lists into objects. readNotebooks() fills the
 * shared notebookList, which getNotebookByID() searches, so it has to run first. Both card readers
 * end in readCardHeader(), which walks tables of KeyRow entries; readRow() converts each value by
 * its Kind and writes it through a member pointer. Errors travel as exceptions up to
 * readOrLeaveOut(), which logs them and drops that one file.
 */
#include "NotebooksController.h"

#include "ContentError.h"
#include "UtilitiesViewers.h"

#include <engine/Files.h>
#include <engine/Log.h>
#include <engine/Url.h>

#include <charconv>
#include <cmath>
#include <optional>
#include <span>
#include <variant>

NotebookList NotebooksController::notebookList;
bool NotebooksController::notebookListRead = false;

namespace {

// ---- Number texts ----

int parseWhole(const std::string& text, const std::string& file, const char* key) {
    // The whole text must be a number: "12" and "-3" pass, while "", "+3", " 12", "12a" and a
    // value too large for int throw.
    int n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        throw ContentError(file, key, "\"" + text + "\" is not a whole number");
    return n;
}

// The decimal separator is a dot whatever the locale, and exponents are accepted: "1.5" and "1e3"
// pass, "1,5" does not. A caller that allows a comma has to replace it first.
double parseDecimal(const std::string& text, const std::string& file, const char* key) {
    double d = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        throw ContentError(file, key, "\"" + text + "\" is not a decimal number");
    // Read into floats: a value past this is no setting an author writes.
    if (!std::isfinite(d) || std::abs(d) > 1e6)
        throw ContentError(file, key, "\"" + text + "\" is out of range");
    return d;
}

// ---- The card header key tables ----

constexpr int kMaxPageLength = 100000;

// Says how a value is checked and converted. The Kind must agree with the member type in the row's
// Target: Flag with bool, Text with string, the whole-number kinds with int, Decimal with float
// and Dict with LanguageTextDict. writeAs() skips a mismatch without an error, so a wrong pair
// shows up only as a field that never changes.
enum class Kind {
    Flag,         // property-list boolean
    Text,         // property-list string
    WholeText,    // string holding a whole number
    OptWholeText, // as WholeText, parsed only when not empty
    Whole,        // any value whose text form is a whole number
    Decimal,      // string holding a decimal number
    Dict,         // dictionary (LanguageTextDict)
};

using Target =
    std::variant<bool Card::*, int Card::*, float Card::*, std::string Card::*, LanguageTextDict Card::*>;

struct ReadContext {
    std::string file;           // for error messages
    std::string locationPrefix; // where "Fondo" lies: "file://" + card folder, or the URL base
};

// A header text that also sets a second field; an empty text leaves both unchanged.
using Apply = void (*)(Card&, const std::string&, const ReadContext&);

// One key of a property list and the card field it fills. When apply is set it does all the
// writing for a key that is present, and field is then not used for it.
struct KeyRow {
    const char* key;
    Kind kind;
    Target field;
    std::optional<double> ifAbsent = std::nullopt; // written when the key is missing; none: unchanged
    Apply apply = nullptr;
    const char* absentLog = nullptr;
};

void applyMiniatura(Card& c, const std::string& name, const ReadContext&) {
    if (name.empty()) return;
    c.image = name;
    c.imageLocation = name;
}

// The plain name is kept even when contentFilePath gives no path; imageBackgroundLocation then
// stays as it was.
void applyFondo(Card& c, const std::string& name, const ReadContext& ctx) {
    if (name.empty()) return;
    c.imageBackground = name;
    if (auto path = UtilitiesViewers::contentFilePath(ctx.locationPrefix, name))
        c.imageBackgroundLocation = *path;
}

void applyBackgroundSound(Card& c, const std::string& name, const ReadContext&) {
    if (!name.empty()) c.backgroundSound = name;
}

// These rows have no ifAbsent, so a missing key leaves the card's initial value in place. "Tipo"
// is the exception for the file-system reader, which checks for it separately in readCardHeader().
const KeyRow kHeaderKeys[] = {
    {"Miniatura", Kind::Text, &Card::image, std::nullopt, applyMiniatura},
    {"Fondo", Kind::Text, &Card::imageBackground, std::nullopt, applyFondo},
    {"Tipo", Kind::Text, &Card::type},
    {"NumPages", Kind::WholeText, &Card::numPages},
    {"Titulo", Kind::Dict, &Card::title},
    {"Enunciado", Kind::Dict, &Card::description},
    {"narration", Kind::Dict, &Card::narration},
    {"backgroundSound", Kind::Text, &Card::backgroundSound, std::nullopt, applyBackgroundSound},
};

// Required when "Etiquetas" is present.
const KeyRow kLabelKeys[] = {
    {"labelAlignGeneral", Kind::Text, &Card::labelAlign},
    {"labelFontNameGeneral", Kind::Text, &Card::labelFontName},
    {"labelFontSizeGeneral", Kind::OptWholeText, &Card::labelFontSize},
    {"labelPositionGeneral", Kind::Text, &Card::labelPosition},
};

// A table of its own because both readers need it, before their key sets part ways.
const KeyRow kHasOrderKey[] = {
    {"hasOrderSolution", Kind::Flag, &Card::hasOrder, 0, nullptr, "Sin orden!!!"},
};

// Read by the file-system reader for every card type, before the table that belongs to the type.
const KeyRow kRootKeys[] = {
    {"solutionBySound", Kind::Flag, &Card::solutionBySound, 0},
    {"crossword", Kind::Flag, &Card::crosswords, 0},
    {"cellSize", Kind::Whole, &Card::cellSize, 0},
    {"areImages", Kind::Flag, &Card::allObjetivosVisibles, 0},
    {"paddingX", Kind::Whole, &Card::paddingX, 0},
    {"paddingY", Kind::Whole, &Card::paddingY, 0},
    {"rowSize", Kind::Whole, &Card::rowSize, 0},
};

// An ifAbsent of 1 means the flag is on unless the file turns it off: with no "hideLabel" key the
// field becomes true.
const KeyRow kSelectionKeys[] = {
    {"alPulsarSobreObjetivoGoNext", Kind::Flag, &Card::alPulsarSobreObjetivoGoNext, 1},
    {"allObjetivosVisibles", Kind::Flag, &Card::allObjetivosVisibles, 0},
    {"markAllSolutions", Kind::Flag, &Card::markAllObjectives, 0},
    {"touchablesRandom", Kind::Flag, &Card::touchablesRandom, 0},
    {"keepCheck", Kind::Flag, &Card::keepCheck, 0},
    {"txtPlaceholder", Kind::Decimal, &Card::createPlaceholderDraggableElements, 0},
    {"disapearDraggableElement", Kind::Flag, &Card::disapearDraggableElement, 0},
    {"touchablesRandom", Kind::Flag, &Card::touchablesRandom, 0},
    {"draggablesConsumibles", Kind::Flag, &Card::draggablesConsumibles, 1},
    {"draggablesCarousel", Kind::Flag, &Card::draggablesCarousel, 0},
    {"errorEnabled", Kind::Flag, &Card::errorEnabled, 0},
    {"hideLabel", Kind::Flag, &Card::hideLabel, 1},
    {"returnDraggable", Kind::Flag, &Card::returnDraggable, 1},
    {"draggableRandom", Kind::Flag, &Card::draggableRandom, 0},
    {"seleccionObjetivos", Kind::Flag, &Card::seleccionObjetivos, 0},
    {"fichaLibre", Kind::Flag, &Card::free, 0},
};

const KeyRow kDragKeys[] = {
    {"txtPlaceholder", Kind::Decimal, &Card::createPlaceholderDraggableElements, 0},
    {"draggablesCarousel", Kind::Flag, &Card::draggablesCarousel, 0},
    {"disapearDraggableElement", Kind::Flag, &Card::disapearDraggableElement, 0},
    {"draggablesConsumibles", Kind::Flag, &Card::draggablesConsumibles, 1},
    {"containersConsumibles", Kind::Flag, &Card::containerConsumibles, 0},
    {"errorEnabled", Kind::Flag, &Card::errorEnabled, 0},
    {"hideLabel", Kind::Flag, &Card::hideLabel, 1},
    {"returnDraggable", Kind::Flag, &Card::returnDraggable, 1},
    {"draggableRandom", Kind::Flag, &Card::draggableRandom, 0},
    {"fichaLibre", Kind::Flag, &Card::free, 0},
};

// The URL reader's root keys, read for every card type, in three runs with log lines between.
const KeyRow kUrlRootKeys1[] = {
    {"alPulsarSobreObjetivoGoNext", Kind::Flag, &Card::alPulsarSobreObjetivoGoNext, 1},
    {"allObjetivosVisibles", Kind::Flag, &Card::allObjetivosVisibles, 0},
};
const KeyRow kUrlRootKeys2[] = {
    {"txtPlaceholder", Kind::Decimal, &Card::createPlaceholderDraggableElements, 0},
    {"disapearDraggableElement", Kind::Flag, &Card::disapearDraggableElement, 0},
    {"draggablesConsumibles", Kind::Flag, &Card::draggablesConsumibles, 1},
    {"errorEnabled", Kind::Flag, &Card::errorEnabled, 0},
    {"hideLabel", Kind::Flag, &Card::hideLabel, 1},
    {"returnDraggable", Kind::Flag, &Card::returnDraggable, 1},
    {"markAllSolutions", Kind::Flag, &Card::markAllObjectives, 0},
    {"touchablesRandom", Kind::Flag, &Card::touchablesRandom, 0},
};
const KeyRow kUrlRootKeys3[] = {
    {"draggableRandom", Kind::Flag, &Card::draggableRandom, 0},
    {"seleccionObjetivos", Kind::Flag, &Card::seleccionObjetivos, 0},
    {"fichaLibre", Kind::Flag, &Card::free, 0},
};

// Writes a default held as a double into a bool, int or float field; for a bool, 1 gives true and
// 0 gives false. String and dictionary members match no branch, so ifAbsent has no effect on such
// rows.
void writeNumber(Card& card, const Target& field, double v) {
    std::visit(
        [&](auto member) {
            using M = std::remove_reference_t<decltype(card.*member)>;
            if constexpr (std::is_same_v<M, bool>)
                card.*member = v != 0;
            else if constexpr (std::is_same_v<M, int>)
                card.*member = int(v);
            else if constexpr (std::is_same_v<M, float>)
                card.*member = float(v);
        },
        field);
}

template <class T> void writeAs(Card& card, const Target& field, T value) {
    // Writes only when the row's member has exactly type T; nothing is converted here, which is
    // why callers cast to int or float first.
    if (auto* m = std::get_if<T Card::*>(&field)) card.*(*m) = std::move(value);
}

void readRow(Card& card, const eng::plist::Dict& dict, const KeyRow& row, const ReadContext& ctx) {
    const eng::plist::Value* v = dict.find(row.key);
    // A missing key is not an error at this level. Keys that must exist are checked by the caller
    // before or after the row is read.
    if (!v) {
        if (row.absentLog) eng::Log::info(row.absentLog);
        if (row.ifAbsent) writeNumber(card, row.field, *row.ifAbsent);
        return;
    }
    switch (row.kind) {
    case Kind::Flag:
        writeAs<bool>(card, row.field, v->asBool());
        break;
    case Kind::Text:
        if (row.apply)
            row.apply(card, v->asString(), ctx);
        else
            writeAs<std::string>(card, row.field, v->asString());
        break;
    case Kind::WholeText:
        writeAs<int>(card, row.field, parseWhole(v->asString(), ctx.file, row.key));
        break;
    case Kind::OptWholeText:
        // An empty text leaves the field unchanged, where WholeText would throw on it.
        if (!v->asString().empty())
            writeAs<int>(card, row.field, parseWhole(v->asString(), ctx.file, row.key));
        break;
    case Kind::Whole: {
        // Sizes and spacings on the page: far past any page, and summed by the layouts.
        int n = parseWhole(v->text(), ctx.file, row.key);
        if (n > kMaxPageLength || n < -kMaxPageLength)
            throw ContentError(ctx.file, row.key, "\"" + v->text() + "\" is out of range");
        writeAs<int>(card, row.field, n);
        break;
    }
    case Kind::Decimal:
        writeAs<float>(card, row.field, float(parseDecimal(v->asString(), ctx.file, row.key)));
        break;
    case Kind::Dict:
        writeAs<LanguageTextDict>(card, row.field, makeLanguageTextDict(*v));
        break;
    }
}

void readRows(Card& card, const eng::plist::Dict& dict, std::span<const KeyRow> rows,
              const ReadContext& ctx) {
    // Rows run in table order. When two rows write the same field the later one wins, even if its
    // key is missing and it only writes its ifAbsent value.
    for (const auto& row : rows)
        readRow(card, dict, row, ctx);
}

} // namespace

void NotebooksController::readCardHeader(Card& card, const eng::plist::Dict& root, const std::string& cardDir,
                                         bool urlReader) {
    ReadContext ctx{root.source(), urlReader ? cardDir : "file://" + cardDir};
    const auto& header = root.at("Cabecera").asDict();
    readRows(card, header, kHeaderKeys, ctx);
    if (const auto* labels = root.find("Etiquetas")) {
        const auto& dict = labels->asDict();
        for (const auto& row : kLabelKeys) {
            // readRow() would quietly skip a missing key, so this lookup comes first and throws
            // instead. The labels as a whole stay optional.
            dict.at(row.key); // required
            readRow(card, dict, row, ctx);
        }
    }
    readRows(card, root, kHasOrderKey, ctx);
    if (urlReader) {
        readRows(card, root, kUrlRootKeys1, ctx);
        eng::Log::info("createPlaceholderDraggableElements Android");
        readRows(card, root, kUrlRootKeys2, ctx);
        // Has to follow the second run, which is the one that reads touchablesRandom.
        eng::Log::info("3 Ponemos el card " + card.folderName + " a " +
                       (card.touchablesRandom ? "True" : "False"));
        readRows(card, root, kUrlRootKeys3, ctx);
        // The URL reader stops here: it does not demand "Tipo", and it leaves fields found only in
        // the tables below, such as cellSize and rowSize, at their initial values.
        return;
    }
    readRows(card, root, kRootKeys, ctx);
    // Tests the key itself, since a missing "Tipo" leaves card.type at its initial value. A type
    // that matches neither comparison below is accepted and just gets no further keys.
    if (!header.contains("Tipo")) throw ContentError(ctx.file, "Tipo", "missing card type");
    if (card.type == UtilitiesViewers::kCardTypeSeleccionObjetivos)
        readRows(card, root, kSelectionKeys, ctx);
    else if (card.type == UtilitiesViewers::kCardTypeArrastre)
        readRows(card, root, kDragKeys, ctx);
}

namespace {

// One unreadable file is left out of its list with a log line; the others are still listed.
template <class Fn> bool readOrLeaveOut(const char* what, const std::string& file, Fn&& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& ex) {
        std::string reason = ex.what();
        // Reader errors start with the file already.
        if (reason.rfind(file, 0) == 0)
            reason = eng::Files::shown(file) + reason.substr(file.size());
        else
            reason = eng::Files::shown(file) + ": " + reason;
        eng::Log::error(std::string(what) + " left out: " + reason);
    }
    return false;
}

bool folderPresent(const Notebook& workbook) {
    if (eng::Files::isDirectory(workbook.folderLocation)) return true;
    eng::Log::error("Notebook folder not found: " + workbook.folderLocation);
    return false;
}

} // namespace

std::shared_ptr<Card> NotebooksController::readCard(const Notebook& workbook, const std::string& folder) {
    std::string d = workbook.folderLocation + "/" + folder;
    // The file carries the name of its folder: folder "C1" holds "C1/C1.plist".
    std::string file = d + "/" + folder + ".plist";
    // Checked apart from the parse, so that a folder without a card file gives a warning and not a
    // read error.
    if (!eng::Files::exists(file)) {
        eng::Log::warning("Card left out: " + eng::Files::shown(file) + " not found");
        return nullptr;
    }
    auto card = std::make_shared<Card>();
    card->folderName = folder;
    card->folderLocation = d;
    if (!readOrLeaveOut("Card", file, [&] { readCardHeader(*card, eng::plist::parseFile(file), d, false); }))
        return nullptr;
    return card;
}

std::vector<std::string> NotebooksController::readableCardFolders(const Notebook& workbook) {
    std::vector<std::string> folders;
    if (!folderPresent(workbook)) return folders;
    for (const auto& f : eng::Files::listDirs(workbook.folderLocation, "C*"))
        if (readCard(workbook, f)) folders.push_back(f);
    return folders;
}

CardList NotebooksController::notebooksInWorkbooks(const Notebook& workbook) {
    CardList cards;
    if (!folderPresent(workbook)) return cards;
    for (const auto& f : eng::Files::listDirs(workbook.folderLocation, "C*"))
        if (auto card = readCard(workbook, f)) cards.push_back(std::move(card));
    return cards;
}

CardList NotebooksController::notebooksInWorkbooksAndroid(const Notebook& workbook) {
    const std::string& n = workbook.folderLocation;
    CardList cards;
    // The id is built with a literal "F0" and one digit, so the scheme holds up to 9; 10 would
    // give "F010". With notebook "C1" the first id is "C1F01".
    for (int i = 1; i <= 8; ++i) {
        std::string f = workbook.notebookID + "F0" + std::to_string(i);
        std::string u = n + "/" + f + "/" + f + ".plist";
        eng::Log::info("Generando ficha: " + u);
        auto card = std::make_shared<Card>();
        card->folderName = f;
        card->folderLocation = n + "/" + f;
        if (readOrLeaveOut("Card", u, [&] {
                auto request = eng::load(u);
                // A failed load reports through its error text, not an exception. Throwing here
                // sends it down the same path as a parse error, so one missing card does not end
                // the loop.
                if (!request->error.empty()) throw ContentError(u, "", request->error);
                readCardHeader(*card, eng::plist::parse(request->text(), u), n + "/" + f, true);
            }))
            cards.push_back(std::move(card));
    }
    return cards;
}

const NotebookList& NotebooksController::readNotebooks() {
    // Emptied before the scan, so a repeated call does not add duplicates. Notebooks still held
    // elsewhere through a shared_ptr stay alive, but they are no longer the objects in the list.
    notebookList = {};
    // Set even if the scan finds nothing; an empty list then counts as read.
    notebookListRead = true;
    std::string r = UtilitiesViewers::getPathToCuadernos();
    for (const auto& f : eng::Files::listDirs(r, "C*")) {
        std::string d = r + "/" + f;
        auto files = eng::Files::listFiles(d, "*.plist");
        if (files.empty()) eng::Log::warning("Notebook left out: no .plist file in " + eng::Files::shown(d));
        // Each property list in the folder becomes a notebook with the folder name as its id. Two
        // files therefore give two entries with the same id, and getNotebookByID() returns the one
        // listed first.
        for (const auto& name : files) {
            auto nb = std::make_shared<Notebook>();
            nb->notebookID = f;
            nb->folderLocation = d;
            std::string file = d + "/" + name;
            bool read = readOrLeaveOut("Notebook", file, [&] {
                auto root = eng::plist::parseFile(file);
                // The only required key here; the title, background and version may be missing.
                nb->imageLocation = root.at("Miniatura").asString();
                if (const auto* t = root.find("Titulo")) nb->title = makeLanguageTextDict(*t);
                if (const auto* bg = root.find("thumbnailBGFilename"))
                    nb->imageBackgroundLocation = bg->asString();
                if (const auto* v = root.find("version")) {
                    // The version is parsed as a check, with a comma allowed as separator: "1,5"
                    // becomes "1.5" and passes. "1.2.3" fails at the second dot, and the notebook
                    // is left out.
                    std::string text = v->text();
                    for (char& c : text)
                        if (c == ',') c = '.';
                    parseDecimal(text, file, "version");
                }
            });
            if (read) notebookList.push_back(std::move(nb));
        }
    }
    return notebookList;
}

std::shared_ptr<Notebook> NotebooksController::getNotebookByID(const std::string& id) {
    // Compares the id exactly, including case, and scans from the front of the list.
    for (const auto& nb : notebookList)
        if (nb->notebookID == id) return nb;
    eng::Log::info("No se ha encontrado el notebook " + id);
    return nullptr;
}
