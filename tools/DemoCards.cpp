/*
 * Assembles the demo cards in memory, writes them out as notebooks, and creates an empty database
 * for the app. Each card function fills a Card with root keys, pages and element entries, and
 * allCards() collects the results. writeDemo() writes the notebooks first, then for each card its
 * pictures, atlas, property list and speech, and checks the files once they are on disk. The
 * vocabulary list is matched to its card by position, so the two have to be edited together.
 * writeDatabase() stands apart and shares no state with the rest.
 */
#include "DemoCards.h"
#include "DemoCardKit.h"
#include "DemoFamilies.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <cmath>
#include <functional>
#include <set>

namespace demo {
namespace {

// ---- the cards of the demo ---------------------------------------------------------------------------

Card crosswordCard(Painter& p) {
    Card c("C00001", "C00001F03", "Crucigrama", "Crucigrama", "Toca un dibujo y escribe su nombre.", "✏️",
           4);
    c.rootKeys.add("muestraTexto", true);
    c.newPage();
    c.page().add("ContainerElements", Array{});
    // Boxes are 90 units; clue row r stands at y = 560 - 91 r, its first box at x = 400 + 90 * valueTag.
    struct Clue {
        const char* key;
        int column;
    };
    const Clue clues[] = {{"sol", 0}, {"luna", 0}, {"pato", 1}};
    // The rows come out at y = 560, 469 and 378. Pictures of 88 units fit the step of 91 without
    // touching each other.
    for (int r = 0; r < 3; ++r) {
        Dict t =
            touchable(c, p, clues[r].key, std::string("c_") + clues[r].key, 250, 560 - 91 * r, 88, false);
        // The column goes in as text and shifts the start of the word: pato, with column 1, has
        // its first box at x = 490.
        t.add("valueTag", std::to_string(clues[r].column));
        c.add("TouchableElements", std::move(t));
    }
    c.add("StaticElements", staticElement(c, p, "lapiz", 900, 600, 100, false));
    // A single cell entry is written. It stands at the first box of row 0 and column 0, from which
    // the other boxes are counted.
    c.add("CellElements", cell(c, 90, 400, 560));
    return c;
}

Card wordSearchCard(Painter& p) {
    Card c("C00001", "C00001F04", "Wordsearch", "Sopa de letras", "Busca las palabras en la sopa de letras.",
           "🔍", 5);
    c.rootKeys.add("muestraTexto", true);
    // Six columns and rows hold the longest word, PATO, with room to spare. With the step of 76
    // the grid reaches from x = 420 to 800 and from y = 600 down to 220.
    c.rootKeys.add("numColumnas", 6);
    c.rootKeys.add("numFilas", 6);
    c.rootKeys.add("increment", 4);
    // Has to agree with the word list and the loop bound below.
    c.rootKeys.add("txtWordsToResolve", 3);
    c.newPage();
    c.page().add("ContainerElements", Array{});
    const char* words[] = {"sol", "pato", "nu"};
    // Each word gets a touchable and a position at the same point, at y = 560, 400 and 240, so
    // both calls must use the same formula.
    for (int i = 0; i < 3; ++i) {
        c.add("TouchableElements",
              touchable(c, p, words[i], std::string("w_") + words[i], 170, 560 - 160 * i, 120));
        c.add("PositionElements", position(c, 170, 560 - 160 * i));
    }
    c.add("StaticElements", staticElement(c, p, "lupa", 940, 600, 90, false)); // clear of the counter
    // Cells are 72 units with a gap of 4: columns at x = 420 + 76 c, rows at y = 600 - 76 r.
    c.add("CellElements", cell(c, 72, 420, 600));
    return c;
}

Card hangmanCard(Painter& p) {
    Card c("C00001", "C00001F05", "Ahorcado", "El ahorcado", "Adivina la palabra letra a letra.", "🌙", 1);
    c.rootKeys.add("txtWordsToResolve", 2);
    c.newPage();
    c.page().add("ContainerElements", Array{});
    // With three objectives and two words to play, the words come in page order: SOL, then ÑU.
    for (const char* key : {"sol", "nu", "luna"}) {
        // Built by hand, not with objective(), which would also write a label text and a
        // narration, both naming the word to be guessed. The three entries share one place on the
        // screen.
        const Word& w = word(key);
        Dict d;
        d.add("touchableIds", Array{});
        d.add("imageName", c.picture(key, [&] { return tile(p, w, 200); }));
        place(d, 512, 520, 3);
        d.add("solution", es(w.label));
        c.add("ObjectiveElements", std::move(d));
    }
    // No selected picture is asked for, so the entry has no imagenSustitucion key.
    c.add("CellElements", cell(c, 90, 512, 330, false));
    return c;
}

Card memoryCard(Painter& p) {
    Card c("C00001", "C00001F06", "Memory", "Parejas", "Encuentra las parejas.", "🐱", 6);
    // The numbers depend on each other: 4 columns by 2 rows make 8 places, which is 4 couples of
    // two.
    c.rootKeys.add("txtMemColumns", 4);
    c.rootKeys.add("txtMemRows", 2);
    c.rootKeys.add("txtMemCouples", 4);
    c.rootKeys.add("increment", 12);
    c.newPage();
    c.page().add("ContainerElements", Array{});
    // Cards of 150 with a gap of 12: four columns from x = 269, rows at y = 470 and 308.
    const char* faces[] = {"gato", "perro", "pato", "pez"};
    // One entry is written per couple, not per card. The columns fall at x = 269, 431, 593 and
    // 755, which centres the row on 512, the middle of the 1024 unit screen.
    for (int i = 0; i < 4; ++i)
        c.add("TouchableElements",
              touchable(c, p, faces[i], std::string("m_") + faces[i], 269 + 162 * i, 470, 150, false));
    // The back has the same 150 units as the faces and stands at the first column of the top row.
    Dict back;
    back.add("containerId", "");
    back.add("imageName", c.picture("reverso", [&] { return cardBack(p, 150); }));
    place(back, 269, 470, 1);
    c.add("CellElements", std::move(back));
    return c;
}

Card vocabularyCard(Painter& p) {
    Card c("C00001", "C00001F07", "Vocabulary", "Mis palabras", "Toca un dibujo y escucha su nombre.", "📖",
           3);
    c.newPage();
    c.page().add("ContainerElements", Array{});
    // The order is bound to the word list in writeVocabulary(): the i-th key here needs its
    // phonetics and translation at index i there.
    const char* keys[] = {"sol", "luna", "gato", "pato", "oso", "nu"};
    for (int i = 0; i < 6; ++i) {
        const Word& w = word(keys[i]);
        Dict d;
        d.add("imageName", c.picture(keys[i], [&] { return tile(p, w, 170); }));
        // Three columns by two rows: i = 4 gives column 1 and row 1, so x = 512 and y = 260.
        place(d, 212 + 300 * (i % 3), 520 - 260 * (i / 3), 1);
        d.add("touchSound", es(c.dataSound(w)));
        c.add("StaticElements", std::move(d));
    }
    return c;
}

Card memoryObjectiveCard(Painter& p) {
    Card c("C00001", "C00001F08", "MemoryObjective", "Busca los gatos",
           "Recuerda dónde están los gatos y tócalos.", "🐱", 7);
    c.rootKeys.add("txtMemColumns", 4);
    c.rootKeys.add("txtMemRows", 2);
    c.rootKeys.add("txtMemCouples", 4);
    c.rootKeys.add("increment", 12);
    c.rootKeys.add("solutionBySound", false);
    c.newPage();
    c.page().add("ContainerElements", Array{});
    // Eight faces fill the 4 by 2 grid in reading order. Gato stands at indexes 0 and 3, and the
    // objective below names those two places.
    const char* faces[] = {"gato", "perro", "pato", "gato", "pez", "oso", "vaca", "cerdo"};
    for (int i = 0; i < 8; ++i) {
        // Touchable ids must differ, so the repeated gato gets its index appended: o_gato0 and
        // o_gato3, while the others stay plain, as in o_perro. Moving a gato in the list changes
        // its id and calls for the same change in the objective.
        std::string id =
            std::string("o_") + faces[i] + (std::string(faces[i]) == "gato" ? std::to_string(i) : "");
        // The remainder gives the column and the quotient the row: i = 5 lands at x = 431, y =
        // 308.
        c.add("TouchableElements",
              touchable(c, p, faces[i], id, 269 + 162 * (i % 4), 470 - 162 * (i / 4), 150, false));
    }
    // The objective's picture has its own atlas name, so the 120 unit tile does not clash with the
    // 150 unit gato faces.
    c.add("ObjectiveElements", objective(c, p, "gato", {"o_gato0", "o_gato3"}, 512, 660, 120));
    Dict back;
    back.add("containerId", "");
    back.add("imageName", c.picture("reverso", [&] { return cardBack(p, 150); }));
    place(back, 269, 470, 1);
    c.add("CellElements", std::move(back));
    return c;
}

// Builds every card before any card file is written. The order of this vector is the order in
// which writeDemo() handles them.
std::vector<Card> allCards(Painter& p) {
    std::vector<Card> cards = activityCards(p);
    cards.push_back(crosswordCard(p));
    cards.push_back(wordSearchCard(p));
    cards.push_back(hangmanCard(p));
    cards.push_back(memoryCard(p));
    cards.push_back(vocabularyCard(p));
    cards.push_back(memoryObjectiveCard(p));
    cards.push_back(simpleCard(p, "C00002", "C00002F08", "Laberinto", "Laberinto",
                               "Ayuda al ratón a llegar al queso.", "🐭", 1, "raton"));
    return cards;
}

Dict cardPlist(const Card& c) {
    Dict header;
    // These fixed names must match the files that writeDemo() saves for each card: miniatura.png,
    // fondo.png and narracion.mp3.
    header.add("Miniatura", "miniatura.png");
    header.add("Fondo", "fondo.png");
    header.add("Tipo", c.type);
    // Counts the numbered pages; the General page added further down is not included.
    header.add("NumPages", std::to_string(c.pages.size()));
    header.add("Titulo", es(c.title));
    header.add("Enunciado", es(c.task));
    header.add("narration", es("narracion.mp3"));
    Dict labels;
    labels.add("labelAlignGeneral", "CENTRO");
    labels.add("labelFontNameGeneral", "DejaVu Sans");
    labels.add("labelFontSizeGeneral", "36");
    labels.add("labelPositionGeneral", "PIE");
    Dict root;
    root.add("Cabecera", std::move(header));
    root.add("Etiquetas", std::move(labels));
    root.add("hasOrderSolution", c.type == "Translation");
    for (const auto& [key, value] : c.rootKeys)
        root.add(key, value);
    Dict pages;
    // Page keys start at 1, in step with the numPage value that newPage() gives: index 0 becomes
    // Pagina1.
    for (std::size_t i = 0; i < c.pages.size(); ++i)
        pages.add("Pagina" + std::to_string(i + 1), c.pages[i]);
    pages.add("General", c.general);
    root.add("Pages", std::move(pages));
    return root;
}

// Every picture a card names must be in its atlas, every sound beside it.
void checkCard(const Card& c, const fs::path& cardData, const fs::path& cardContent) {
    // Runs after everything for the card is written, since it looks at the real files. The first
    // problem found ends in fail() with the card's id in the message.
    for (const auto& name : c.pictureNames)
        if (!c.atlas.has(name)) fail(c.id + ": picture " + name + " is not in the atlas");
    for (const Sound& s : c.dataSounds)
        if (!fs::exists(cardData / s.file)) fail(c.id + ": missing sound " + (cardData / s.file).string());
    for (const char* f : {"atlas.png", "atlas.bytes", "narracion.mp3"})
        if (!fs::exists(cardContent / f)) fail(c.id + ": missing " + (cardContent / f).string());
}

struct NotebookDef {
    const char* code;
    const char* title;
    const char* emoji;
    int colour;
};

// The code serves as folder name and property list stem. Cards refer to it by the same string, so
// a card with a code not listed here would get a folder but no notebook property list.
const NotebookDef kNotebooks[] = {
    {"C00001", "Palabras y juegos", "🐱", 1},
    {"C00002", "Juega y aprende", "🎨", 4},
    {"C00003", "Trazos", "✏️", 2},
};

// Returns the number of words written for the notebook.
std::size_t writeVocabulary(const fs::path& data) {
    struct Entry {
        const char *fonetica, *traduccion;
    };
    // Same order as the keys in vocabularyCard(): sol, luna, gato, pato, oso, nu.
    const Entry words[] = {{"/sol/", "sun"},    {"/lu-na/", "moon"}, {"/ga-to/", "cat"},
                           {"/pa-to/", "duck"}, {"/o-so/", "bear"},  {"/ñu/", "gnu"}};
    Array fon, tra;
    // Two parallel arrays are filled in one pass, so index i means the same word in both.
    for (const Entry& e : words) {
        fon.emplace_back(es(e.fonetica));
        tra.emplace_back(es(e.traduccion));
    }
    Dict nb;
    // The id is the code of the notebook that holds the vocabulary card.
    nb.add("ID", "C00001");
    nb.add("Fonetica", std::move(fon));
    nb.add("Traduccion", std::move(tra));
    Array list;
    list.emplace_back(std::move(nb));
    Dict root;
    root.add("Cuadernos", std::move(list));
    writePlist(data / "vocabulary.plist", root);
    return std::size(words);
}

// The vocabulary screen gives the i-th word to the i-th static of the card's first page.
void checkVocabulary(const std::vector<Card>& cards, std::size_t words) {
    for (const Card& c : cards) {
        // Just the one vocabulary card matters. Its first page is read with front(), so the card
        // must have at least one page.
        if (c.id != "C00001F07") continue;
        // Stays 0 when the page has no StaticElements array, and the check then passes.
        std::size_t statics = 0;
        for (const auto& [key, value] : c.pages.front())
            if (key == "StaticElements") statics = value.asArray().size();
        // Compares counts and not contents: spare words are accepted, and a wrong order goes
        // unnoticed.
        if (statics > words) fail("vocabulary.plist has fewer words than the statics of " + c.id);
        return;
    }
    // Reached when no card carries the id, for instance after it was renamed in vocabularyCard()
    // but not here.
    fail("no vocabulary card C00001F07");
}

} // namespace

void writeDemo(const Output& out) {
    Painter painter;
    Voice voice(out.work / "voz");
    int cardCount = 0;

    for (const NotebookDef& nb : kNotebooks) {
        fs::path folder = out.data / nb.code;
        Dict plist;
        plist.add("Miniatura", "miniatura.png");
        plist.add("Titulo", es(nb.title));
        plist.add("thumbnailBGFilename", "fondo_miniatura.png");
        plist.add("version", "1.0");
        writePlist(folder / (std::string(nb.code) + ".plist"), plist);
        Image thumb = thumbnail(painter, nb.emoji, nb.title, nb.colour);
        // The thumbnail is saved before it is moved into the atlas below; after the move the local
        // image can no longer be relied on.
        if (!thumb.savePNG((folder / "miniatura.png").string())) fail("cannot write notebook thumbnail");
        // Matches the fixed 240 by 180 size that thumbnail() draws.
        Image thumbBg(240, 180, lighter(palette(nb.colour), 0.6f));
        if (!thumbBg.savePNG((folder / "fondo_miniatura.png").string()))
            fail("cannot write notebook thumbnail");
        AtlasBuilder atlas;
        atlas.add("miniatura", std::move(thumb));
        atlas.add("fondo_miniatura", std::move(thumbBg));
        atlas.write(out.content / "Resources" / nb.code);
    }

    auto cards = allCards(painter);
    // Taken by non-const reference, because the background and thumbnail are still to be added to
    // the card's own atlas.
    for (Card& c : cards) {
        fs::path cardData = out.data / c.notebook / c.id;
        fs::path cardContent = out.content / "Resources" / c.notebook / c.id;
        Image fondo = background(c.colour);
        Image mini = thumbnail(painter, c.thumbEmoji, c.title, c.colour);
        // The folder has to exist before the two pictures are saved into it.
        fs::create_directories(cardData);
        if (!fondo.savePNG((cardData / "fondo.png").string()) ||
            !mini.savePNG((cardData / "miniatura.png").string()))
            fail(c.id + ": cannot write background or thumbnail");
        // Joins the element pictures under reserved names, so no element may call its picture
        // fondo or miniatura. Both must be in before the atlas is written, and both names are
        // listed so that checkCard() covers them.
        c.atlas.add("fondo", std::move(fondo));
        c.atlas.add("miniatura", std::move(mini));
        c.pictureNames.insert("fondo");
        c.pictureNames.insert("miniatura");
        c.atlas.write(cardContent);
        writePlist(cardData / (c.id + ".plist"), cardPlist(c));
        voice.say(c.task, cardContent / "narracion.mp3");
        // Element sounds go beside the property list and narrations into the content folder, as
        // the two lists of the card separate them.
        for (const Sound& s : c.dataSounds)
            voice.say(s.phrase, cardData / s.file);
        for (const Sound& s : c.contentSounds)
            voice.say(s.phrase, cardContent / s.file);
        // Has to come last, when atlas and speech are on disk.
        checkCard(c, cardData, cardContent);
        ++cardCount;
    }
    // The argument is evaluated first, so the vocabulary file is already written when its word
    // count is compared with the card.
    checkVocabulary(cards, writeVocabulary(out.data));
    writeUnitContent(out);
    writeTracingContent(out);
    writeGameContent(out);

    info(std::to_string(cardCount) + " cards in " + std::to_string(std::size(kNotebooks)) + " notebooks; " +
         std::to_string(voice.spoken()) + " phrases spoken, " + std::to_string(voice.standIns()) +
         " silent stand-ins");
    // Also reports when colour emoji are unavailable but no fallback was counted, in which case
    // the number shown is 0.
    if (!painter.colourEmoji() || painter.fallbacks() > 0)
        info(std::to_string(painter.fallbacks()) +
             " pictures drawn as coloured badges with a letter (no colour emoji)");
}

void writeDatabase(const fs::path& file) {
    fs::create_directories(file.parent_path());
    // The database is built under a temporary name in the same folder and renamed at the end, so a
    // failure part way leaves an existing database untouched.
    fs::path tmp = file;
    tmp += ".tmp";
    // Clears what an interrupted run may have left; with IF NOT EXISTS, old tables in it would
    // otherwise be kept with their rows. A missing file is no error here.
    fs::remove(tmp);
    try {
        // Lives inside the try block, so the connection is closed before the file is renamed.
        SQLite::Database db(tmp.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // The column types are the ones the app's own statements declare.
        db.exec("CREATE TABLE IF NOT EXISTS ActiveUser (name TEXT, photo TEXT, identifier INTEGRER, age "
                "INTEGRER);");
        db.exec("CREATE TABLE IF NOT EXISTS FavoritesLessons (age INTEGER, trimestre INTEGER, unidad "
                "INTEGER, lesson "
                "INTEGER);");
        db.exec(
            "CREATE TABLE IF NOT EXISTS Marcadores (usuario INTEGER, cuaderno TEXT, ficha TEXT, puntuacion "
            "INTEGER, level INTEGER);");
    } catch (const std::exception& e) {
        // Turns the library's exception into the tool's own failure and names the final file, not
        // the temporary one.
        fail("cannot write " + file.string() + ": " + e.what());
    }
    // Replaces a database from an earlier run, including whatever rows it held.
    fs::rename(tmp, file);
}

} // namespace demo
