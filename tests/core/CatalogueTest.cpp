/*
 * Reads notebooks and cards from a fixture tree and from small trees written on the spot, and
 * checks the resulting fields, the defaults and the log lines. Two card readers are compared: one
 * goes through the notebook's folder, the other asks for eight fixed ids, and they differ in the
 * keys they read and in how strict they are. Both leave out a card they cannot read, log its path
 * and go on with the next. The notebook list is static and outlasts an engine, so a test that
 * depends on its state must reset it.
 */
#include "CoreTestSupport.h"

#include <core/ContentError.h>
#include <core/NotebooksController.h>
#include <core/UtilitiesViewers.h>

#include <gtest/gtest.h>

#include <map>

using namespace coretest;

namespace {
const std::string kTree = kFixtures + "/NotebookTree";

// A later card with the same folder name would replace the earlier one, so the number of cards is
// checked on the list and not on this map.
std::map<std::string, std::shared_ptr<Card>> byFolder(const CardList& cards) {
    std::map<std::string, std::shared_ptr<Card>> m;
    for (auto& c : cards)
        m[c->folderName] = c;
    return m;
}
} // namespace

TEST(Notebooks, ReadsTheTreeAndLooksUpByExactCode) {
    auto e = makeEngine(kTree);
    // Both are static and may hold what an earlier test read. Without the reset, the lookup before
    // any read could succeed.
    NotebooksController::notebookList.clear();
    NotebooksController::notebookListRead = false;
    eng::LogCapture log;
    // C00001 is in the tree, so the null result shows that a lookup does not read the tree by
    // itself.
    EXPECT_EQ(nullptr, NotebooksController::getNotebookByID("C00001")); // before any read
    EXPECT_TRUE(log.contains("No se ha encontrado el notebook C00001"));

    const auto& list = NotebooksController::readNotebooks();
    ASSERT_EQ(2u, list.size()); // "Extra" is no notebook
    EXPECT_EQ("C00001", list[0]->notebookID);
    EXPECT_EQ(kTree + "/C00001", list[0]->folderLocation);
    EXPECT_EQ("miniatura.png", list[0]->imageLocation);
    EXPECT_EQ("fondo_mini.png", list[0]->imageBackgroundLocation);
    EXPECT_EQ("Cuaderno uno", list[0]->getTitleForLanguage("es"));
    // A language without a title gives an empty text and not a failure.
    EXPECT_EQ("", list[0]->getTitleForLanguage("EN"));
    EXPECT_EQ("", list[1]->getTitleForLanguage("ES")); // no "Titulo"

    // Compares pointers: the lookup must return the very object in the list, not a copy.
    EXPECT_EQ(list[1], NotebooksController::getNotebookByID("C00002"));
    log.clear();
    // Codes are compared exactly, so a lower-case c finds nothing.
    EXPECT_EQ(nullptr, NotebooksController::getNotebookByID("c00001"));
    EXPECT_TRUE(log.contains("No se ha encontrado el notebook c00001"));
}

TEST(Notebooks, BadNotebookPlistIsLeftOutWithALogLine) {
    struct Case {
        const char* what;
        std::string body;
    };
    // Each body has one fault only, so a refusal has a single cause. Titulo must be a dictionary
    // of languages, and version must be a number written as text.
    const Case cases[] = {
        {"no Miniatura", s("Titulo", "x")},
        {"Titulo not a dictionary", s("Miniatura", "b.png") + s("Titulo", "x")},
        {"Miniatura not text", i("Miniatura", 2)},
        {"version not a number", s("Miniatura", "b.png") + s("version", "abc")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir data;
        // Good notebooks stand on both sides of the bad one to show that reading goes on after it.
        // Only the first has a version, so leaving it out is allowed.
        writeFile(data / "C00001/C00001.plist", plistText(s("Miniatura", "a.png") + s("version", "2")));
        writeFile(data / "C00002/C00002.plist", plistText(c.body));
        writeFile(data / "C00003/C00003.plist", plistText(s("Miniatura", "c.png")));
        auto e = makeEngine(data.path());
        eng::LogCapture log;
        const auto& list = NotebooksController::readNotebooks();
        ASSERT_EQ(2u, list.size());
        EXPECT_EQ("C00001", list[0]->notebookID);
        EXPECT_EQ("C00003", list[1]->notebookID);
        EXPECT_TRUE(log.contains("Notebook left out: C00002/C00002.plist"));
    }
}

TEST(CardReader, KeyAndDefaultTables) {
    auto e = makeEngine(kTree);
    Notebook nb;
    nb.notebookID = "C00001";
    nb.folderLocation = kTree + "/C00001";
    eng::LogCapture log;
    auto list = NotebooksController::notebooksInWorkbooks(nb);
    // The lookups below use operator[], which adds a null pointer for an unknown code, so they may
    // only name cards that are in the tree.
    auto cards = byFolder(list);
    ASSERT_EQ(6u, list.size()); // F03 has no property list
    EXPECT_EQ("C00001F01", list.front()->folderName);
    // count leaves the map as it is, where operator[] would add the missing card.
    EXPECT_EQ(0u, cards.count("C00001F03"));

    const Card& sel = *cards["C00001F01"];
    EXPECT_EQ(kTree + "/C00001/C00001F01", sel.folderLocation);
    EXPECT_EQ("Seleccion", sel.type);
    EXPECT_EQ("mini01.png", sel.image);
    EXPECT_EQ("mini01.png", sel.imageLocation);
    EXPECT_EQ("fondo.png", sel.imageBackground);
    EXPECT_EQ("file://" + kTree + "/C00001/C00001F01/fondo.png", sel.imageBackgroundLocation);
    EXPECT_EQ(3, sel.numPages);
    EXPECT_EQ("Busca el sol", languageText(sel.title, "ES"));
    EXPECT_EQ("Toca el sol", languageText(sel.description, "ES"));
    EXPECT_EQ("sol.mp3", languageText(sel.narration, "es"));
    EXPECT_EQ("musica.mp3", sel.backgroundSound);
    // Cards come from this reader as not available; getCardsForWorkBook, tested at the end,
    // returns them as available.
    EXPECT_FALSE(sel.available);

    // Flags by card type: the bracketed defaults of the selection and drag tables.
    struct Flags {
        // The rows below are filled in by position, so the order of these fields must match them.
        const char* id;
        bool goNext, consumibles, hideLabel, returnDraggable, allVisible, free, hasOrder;
    };
    // Some rows differ in a single flag, which separates the rules: F01 and F02 only in goNext,
    // F05 and F07 only in free.
    for (auto f : {Flags{"C00001F01", true, true, true, true, false, false, false},
                   Flags{"C00001F02", false, true, true, true, false, false, false},
                   Flags{"C00001F04", false, false, false, false, false, false, true},
                   Flags{"C00001F05", false, false, false, false, true, false, false},
                   Flags{"C00001F06", false, false, false, false, false, false, false},
                   Flags{"C00001F07", false, false, false, false, true, true, false}}) {
        SCOPED_TRACE(f.id);
        const Card& c = *cards[f.id];
        EXPECT_EQ(f.goNext, c.alPulsarSobreObjetivoGoNext);
        EXPECT_EQ(f.consumibles, c.draggablesConsumibles);
        EXPECT_EQ(f.hideLabel, c.hideLabel);
        EXPECT_EQ(f.returnDraggable, c.returnDraggable);
        EXPECT_EQ(f.allVisible, c.allObjetivosVisibles);
        EXPECT_EQ(f.free, c.free);
        EXPECT_EQ(f.hasOrder, c.hasOrder);
    }
    // The line is logged once for each card without an order. Of the six cards only F04 has one,
    // which leaves 5.
    EXPECT_EQ(5, log.count("Sin orden!!!")); // all but the puzzle card

    const Card& drag = *cards["C00001F02"];
    EXPECT_TRUE(drag.containerConsumibles);
    // Holds a number, although its name reads like a flag.
    EXPECT_FLOAT_EQ(2.5f, drag.createPlaceholderDraggableElements);

    const Card& puzzle = *cards["C00001F04"];
    EXPECT_EQ(12, puzzle.cellSize);
    EXPECT_EQ("", puzzle.image); // an empty "Miniatura" leaves both names empty
    EXPECT_EQ("", puzzle.imageLocation);

    const Card& memory = *cards["C00001F05"];
    EXPECT_EQ(7, memory.cellSize);
    EXPECT_EQ(4, memory.paddingX);
    EXPECT_EQ(3, memory.rowSize);
    EXPECT_TRUE(memory.solutionBySound);
    EXPECT_TRUE(memory.crosswords);
    EXPECT_EQ("center", memory.labelAlign);
    EXPECT_EQ("Sans", memory.labelFontName);
    EXPECT_EQ(24, memory.labelFontSize);
    EXPECT_EQ("bottom", memory.labelPosition);
    EXPECT_FALSE(memory.sonImagenes);

    const Card& other = *cards["C00001F07"];
    // All eight flags share one check, so a failure does not tell which of them was not read.
    EXPECT_TRUE(other.markAllObjectives && other.touchablesRandom && other.keepCheck &&
                other.disapearDraggableElement && other.draggablesCarousel && other.errorEnabled &&
                other.draggableRandom && other.seleccionObjetivos);
    EXPECT_FALSE(other.containerConsumibles); // a drag key, not read for selection cards
}

TEST(CardReader, BadCardsAreLeftOutWithALogLineAndTheOthersListed) {
    // The smallest header that works: a card with nothing but Tipo is listed, as the good files
    // below show.
    const std::string header = s("Tipo", "Seleccion");
    struct Case {
        const char* what;
        std::string body;
    };
    // Numbers are refused, not rounded or wrapped. 4294967302 is 2^32 + 6 and would pass as a cell
    // size of 6 if cut to 32 bits. 2147483647 and -2147483648 do fit an int, so a range check
    // beyond the type must stop them. 1e300 fits a double but not a float. Flags have to be true
    // or false elements; the text "true" does not count.
    const Case cases[] = {
        {"no Cabecera", b("hasOrderSolution", true)},
        {"Cabecera not a dictionary", s("Cabecera", "x")},
        {"no Tipo", d("Cabecera", s("Miniatura", "m.png"))},
        {"NumPages as integer element", d("Cabecera", header + i("NumPages", 3))},
        {"NumPages not a number", d("Cabecera", header + s("NumPages", "tres"))},
        {"Titulo not a dictionary", d("Cabecera", header + s("Titulo", "x"))},
        {"Tipo a number", d("Cabecera", i("Tipo", 1))},
        {"flag holding text", d("Cabecera", header) + s("keepCheck", "true")},
        {"txtPlaceholder not a number", d("Cabecera", header) + s("txtPlaceholder", "dos")},
        {"cellSize not whole", d("Cabecera", header) + s("cellSize", "7.5")},
        {"Etiquetas missing a key", d("Cabecera", header) + d("Etiquetas", s("labelAlignGeneral", "left"))},
        {"labelFontSizeGeneral not a number",
         d("Cabecera", header) +
             d("Etiquetas", s("labelAlignGeneral", "l") + s("labelFontNameGeneral", "f") +
                                s("labelFontSizeGeneral", "big") + s("labelPositionGeneral", "p"))},
        {"cellSize beyond 32 bits", d("Cabecera", header) + s("cellSize", "4294967302")},
        {"rowSize far past any page", d("Cabecera", header) + s("rowSize", "2147483647")},
        {"paddingX far past any page", d("Cabecera", header) + s("paddingX", "-2147483648")},
        {"txtPlaceholder not finite", d("Cabecera", header) + s("txtPlaceholder", "inf")},
        {"txtPlaceholder beyond a float", d("Cabecera", header) + s("txtPlaceholder", "1e300")},
        {"element outside the dialect", d("Cabecera", header) + "<key>x</key><date>1</date>\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir data;
        const std::string good = plistText(d("Cabecera", header));
        writeFile(data / "C00009/C00009F01/C00009F01.plist", good);
        writeFile(data / "C00009/C00009F02/C00009F02.plist", plistText(c.body));
        // Half of a good file leaves its elements unclosed, so the whole text fails to parse and
        // not just one key.
        writeFile(data / "C00009/C00009F03/C00009F03.plist", good.substr(0, good.size() / 2)); // truncated
        // A good card after two bad ones shows that the reader goes on past them.
        writeFile(data / "C00009/C00009F04/C00009F04.plist", good);
        auto e = makeEngine(data.path());
        Notebook nb;
        // No notebookID is set: the folder reader needs only the location.
        nb.folderLocation = data / "C00009";
        eng::LogCapture log;
        auto cards = NotebooksController::notebooksInWorkbooks(nb);
        ASSERT_EQ(2u, cards.size());
        EXPECT_EQ("C00009F01", cards[0]->folderName);
        EXPECT_EQ("C00009F04", cards[1]->folderName);
        // The log gives the path from the data folder, not the full path of the temporary
        // directory.
        EXPECT_TRUE(log.contains("Card left out: C00009/C00009F02/C00009F02.plist"));
        EXPECT_TRUE(log.contains("Card left out: C00009/C00009F03/C00009F03.plist"));
    }
    eng::LogCapture log;
    // A notebook whose folder is missing gives an empty list and a log line, not an exception. The
    // engines of the loop are already gone here.
    Notebook gone;
    gone.folderLocation = "/nonexistent/C00010";
    EXPECT_TRUE(NotebooksController::notebooksInWorkbooks(gone).empty());
    EXPECT_TRUE(log.contains("Notebook folder not found: /nonexistent/C00010"));
}

TEST(CardReader, ContentNamesThatLeaveTheFolderCountAsMissing) {
    // A background must be a plain file name in the card's own folder. Parent steps, separators
    // and colons are turned away, and so are their percent-encoded forms: %2e is a dot, %2f a
    // slash and %3a a colon. Checking only the plain characters would let "%2e%2e" turn into ".."
    // once decoded.
    for (const char* name : {"../secret.png", "a/b.png", "file:fondo.png", "..", "c:\\x.png",
                             "%2e%2e%2f%2e%2e%2fsecret.png", "%2E%2E", "a%2fb.png", "file%3afondo.png"}) {
        SCOPED_TRACE(name);
        TempDir data;
        writeFile(data / "C00009/C00009F01/C00009F01.plist",
                  plistText(d("Cabecera", s("Tipo", "Memory") + s("Fondo", name))));
        auto e = makeEngine(data.path());
        Notebook nb;
        nb.folderLocation = data / "C00009";
        eng::LogCapture log;
        auto cards = NotebooksController::notebooksInWorkbooks(nb);
        // Only the background is dropped; the card itself stays in the list.
        ASSERT_EQ(1u, cards.size());
        EXPECT_EQ("", cards[0]->imageBackgroundLocation);
        // The log must show the name as the file wrote it, still encoded.
        EXPECT_TRUE(log.contains(name));
    }
}

TEST(CardReader, UrlReaderFetchesTheEightFixedIds) {
    TempDir data;
    for (int n = 1; n <= 8; ++n) {
        std::string id = "C00003F0" + std::to_string(n);
        // Only the second card gets a Tipo and flags, so the others show what happens when those
        // keys are absent.
        std::string body = d("Cabecera", s("Fondo", "fondo.png") + (n == 2 ? s("Tipo", "Libre") : ""));
        if (n == 2) body += b("fichaLibre", true) + b("touchablesRandom", true) + b("keepCheck", true);
        writeFile(data / ("C00003/" + id + "/" + id + ".plist"), plistText(body));
    }
    // A ninth card that must not turn up, since this reader asks for its fixed ids and does not
    // list the folder.
    writeFile(data / "C00003/C00003F09/C00003F09.plist", plistText(d("Cabecera", s("Tipo", "x"))));
    auto e = makeEngine(data.path());
    Notebook nb;
    nb.notebookID = "C00003";
    nb.folderLocation = data / "C00003";
    eng::LogCapture log;
    auto cards = NotebooksController::notebooksInWorkbooksAndroid(nb);
    ASSERT_EQ(8u, cards.size());
    EXPECT_EQ("C00003F01", cards.front()->folderName);
    EXPECT_EQ("C00003F08", cards.back()->folderName);
    EXPECT_EQ(data / "C00003/C00003F01/fondo.png", cards[0]->imageBackgroundLocation); // no "file://"
    // The folder reader is stricter and leaves out a card without Tipo.
    EXPECT_EQ("", cards[0]->type); // no "Tipo": no failure
    const Card& libre = *cards[1];
    EXPECT_TRUE(libre.free);       // read for every type here
    EXPECT_FALSE(libre.keepCheck); // not read by this reader
    // None of these four keys is in the card's file, so the values are the reader's own defaults.
    EXPECT_TRUE(libre.alPulsarSobreObjetivoGoNext && libre.draggablesConsumibles && libre.hideLabel &&
                libre.returnDraggable);
    EXPECT_TRUE(log.contains("Generando ficha: " + data / "C00003/C00003F01/C00003F01.plist"));
    EXPECT_TRUE(log.contains("3 Ponemos el card C00003F02 a True"));
    EXPECT_TRUE(log.contains("3 Ponemos el card C00003F01 a False"));
    EXPECT_EQ(8, log.count("createPlaceholderDraggableElements Android"));

    // The gap is in the middle: the reader must go on to F06 and the cards after it, which leaves
    // 7 of 8.
    std::filesystem::remove(data / "C00003/C00003F05/C00003F05.plist");
    log.clear();
    EXPECT_EQ(7u, NotebooksController::notebooksInWorkbooksAndroid(nb).size());
    EXPECT_TRUE(log.contains("Card left out: C00003/C00003F05/C00003F05.plist"));

    // The folder reader and the notebook list say the same of a missing file, as a warning.
    log.clear();
    // The returned list is not used; the call is made for its log line.
    NotebooksController::notebooksInWorkbooks(nb);
    EXPECT_TRUE(log.contains("Card left out: C00003/C00003F05/C00003F05.plist not found"));
    // Does no harm when the file does not exist: std::filesystem::remove then returns false and
    // does not throw.
    std::filesystem::remove(data / "C00003/C00003.plist");
    // An empty folder with a notebook's name is reported in the log and does not stop the reading.
    std::filesystem::create_directories(data / "C00004");
    NotebooksController::readNotebooks();
    EXPECT_TRUE(log.contains("Notebook left out: no .plist file in C00004"));
}

TEST(CardReader, CardsForWorkBookAreAllAvailable) {
    auto e = makeEngine(kTree);
    Notebook nb;
    nb.notebookID = "C00001";
    nb.folderLocation = kTree + "/C00001";
    eng::LogCapture log;
    auto cards = UtilitiesViewers::getCardsForWorkBook(nb);
    // The same six cards as the folder reader gives for this tree, with F03 left out again.
    EXPECT_EQ(6u, cards.size());
    for (auto& c : cards)
        EXPECT_TRUE(c->available);
    EXPECT_TRUE(log.contains("Creando lista de fichas para el cuaderno: C00001"));
    // Logged once for the notebook and not once for each card.
    EXPECT_EQ(1, log.count("RutaLocal: "));
}
