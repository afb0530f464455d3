#include "DemoCards.h"
#include "DemoFamilies.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <cmath>
#include <functional>
#include <set>

namespace demo {
namespace {

// Every card screen is laid out for this camera size (design units, y up, origin at the lower left).
constexpr int kDesignW = 1024, kDesignH = 768;

struct Word {
    const char* key;    // sprite and sound file stem
    const char* label;  // what the child reads (upper case)
    const char* spoken; // what the narration says
    const char* emoji;
    int colour;
};

const Word kWords[] = {
    {"sol", "SOL", "el sol", "☀️", 2},
    {"luna", "LUNA", "la luna", "🌙", 5},
    {"estrella", "ESTRELLA", "la estrella", "⭐", 2},
    {"gato", "GATO", "el gato", "🐱", 1},
    {"perro", "PERRO", "el perro", "🐶", 1},
    {"pato", "PATO", "el pato", "🦆", 3},
    {"oso", "OSO", "el oso", "🐻", 1},
    {"pez", "PEZ", "el pez", "🐟", 4},
    {"pajaro", "PÁJARO", "el pájaro", "🐦", 4},
    {"abeja", "ABEJA", "la abeja", "🐝", 2},
    {"arbol", "ÁRBOL", "el árbol", "🌳", 3},
    {"flor", "FLOR", "la flor", "🌷", 6},
    {"casa", "CASA", "la casa", "🏠", 0},
    {"mar", "MAR", "el mar", "🌊", 4},
    {"bosque", "BOSQUE", "el bosque", "🌲", 3},
    {"margarita", "MARGARITA", "la margarita", "🌼", 2},
    {"nu", "ÑU", "el ñu", "🦬", 1},
    {"nube", "NUBE", "la nube", "☁️", 4},
    {"arcoiris", "ARCOÍRIS", "el arcoíris", "🌈", 5},
    {"manzana", "MANZANA", "la manzana", "🍎", 0},
    {"tortuga", "TORTUGA", "la tortuga", "🐢", 3},
    {"coche", "COCHE", "el coche", "🚗", 0},
    {"pelota", "PELOTA", "la pelota", "⚽", 7},
    {"lapiz", "LÁPIZ", "el lápiz", "✏️", 2},
    {"lupa", "LUPA", "la lupa", "🔍", 4},
    {"altavoz", "ESCUCHA", "escucha", "🔊", 5},
    {"flecha", "SIGUIENTE", "siguiente", "➡️", 3},
    {"platano", "PLÁTANO", "el plátano", "🍌", 2},
    {"fresa", "FRESA", "la fresa", "🍓", 0},
    {"cerdo", "CERDO", "el cerdo", "🐷", 6},
    {"vaca", "VACA", "la vaca", "🐮", 7},
    {"raton", "RATÓN", "el ratón", "🐭", 5},
    {"pina", "PIÑA", "la piña", "🍍", 2},
    {"pincel", "PINCEL", "el pincel", "🖌️", 5},
    {"corazon", "CORAZÓN", "el corazón", "❤️", 0},
    {"mariposa", "MARIPOSA", "la mariposa", "🦋", 5},
    {"caracol", "CARACOL", "el caracol", "🐌", 1},
    {"queso", "QUESO", "el queso", "🧀", 2},
};

const Word& word(const std::string& key) {
    for (const Word& w : kWords)
        if (key == w.key) return w;
    fail("no demo word " + key);
}

std::string num(double v) {
    if (v == std::floor(v)) return std::to_string(long(v));
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    return s;
}

Dict es(const std::string& text) {
    Dict d;
    d.add("ES", text);
    return d;
}

Array strings(std::initializer_list<std::string> items) {
    Array a;
    for (const auto& s : items)
        a.emplace_back(s);
    return a;
}

// ---- pictures ----------------------------------------------------------------------------------------

Image tile(Painter& p, const Word& w, int size) {
    Image img(size, size);
    Rgba c = palette(w.colour);
    img.fillRoundRect(3, 5, size - 6.f, size - 6.f, size * 0.2f, Rgba{0, 0, 0, 50});
    img.fillRoundRect(3, 3, size - 6.f, size - 8.f, size * 0.2f, lighter(c, 0.78f));
    img.strokeRoundRect(3, 3, size - 6.f, size - 8.f, size * 0.2f, std::max(4.f, size * 0.04f), c);
    p.drawEmoji(img, w.emoji, w.label, size / 2.f, size / 2.f - 2, size * 0.68f);
    return img;
}

Image badge(Painter& p, const Word& w, int size) {
    Image img(size, size);
    Rgba c = palette(w.colour);
    img.fillCircle(size / 2.f, size / 2.f + 3, size / 2.f - 3, Rgba{0, 0, 0, 45});
    img.fillCircle(size / 2.f, size / 2.f, size / 2.f - 3, Rgba{255, 255, 255, 255});
    img.fillCircle(size / 2.f, size / 2.f, size / 2.f - 3 - std::max(4.f, size * 0.05f), lighter(c, 0.85f));
    p.drawEmoji(img, w.emoji, w.label, size / 2.f, size / 2.f, size * 0.66f);
    return img;
}

// A drop zone: a soft rounded panel with the place's picture.
Image zone(Painter& p, const Word& w, int width, int height, bool filled = false) {
    Image img(width, height);
    Rgba c = palette(w.colour);
    img.fillRoundRect(4, 4, width - 8.f, height - 8.f, 36,
                      filled ? lighter(c, 0.55f) : Rgba{255, 255, 255, 190});
    img.strokeRoundRect(4, 4, width - 8.f, height - 8.f, 36, 8, c);
    p.drawEmoji(img, w.emoji, w.label, width / 2.f, height / 2.f, std::min(width, height) * 0.6f);
    if (filled) {
        Word star = word("estrella");
        p.drawEmoji(img, star.emoji, star.label, width - 40.f, 40.f, 56);
    }
    return img;
}

Image textTile(Painter& p, const std::string& text, int width, int height, int colour) {
    Image img(width, height);
    Rgba c = palette(colour);
    img.fillRoundRect(3, 5, width - 6.f, height - 6.f, height * 0.3f, Rgba{0, 0, 0, 50});
    img.fillRoundRect(3, 3, width - 6.f, height - 8.f, height * 0.3f, c);
    p.drawText(img, text, width / 2.f, height / 2.f - 2, int(height * 0.5f), width - 24.f,
               Rgba{255, 255, 255, 255}, 3, Rgba{60, 60, 60, 255});
    return img;
}

Image letterCell(int size, bool selected) {
    Image img(size, size);
    img.fillRoundRect(2, 2, size - 4.f, size - 4.f, size * 0.18f,
                      selected ? Rgba{255, 228, 92, 255} : Rgba{255, 255, 255, 255});
    img.strokeRoundRect(2, 2, size - 4.f, size - 4.f, size * 0.18f, 4,
                        selected ? Rgba{255, 150, 0, 255} : Rgba{80, 160, 230, 255});
    return img;
}

Image cardBack(Painter& p, int size) {
    Image img(size, size);
    img.fillRoundRect(3, 5, size - 6.f, size - 6.f, size * 0.2f, Rgba{0, 0, 0, 50});
    img.fillRoundRect(3, 3, size - 6.f, size - 8.f, size * 0.2f, Rgba{150, 100, 235, 255});
    img.strokeRoundRect(12, 12, size - 24.f, size - 26.f, size * 0.14f, 5, Rgba{255, 214, 10, 255});
    p.drawText(img, "?", size / 2.f, size / 2.f, int(size * 0.55f), size - 20.f, Rgba{255, 255, 255, 255}, 3,
               Rgba{90, 50, 170, 255});
    return img;
}

// A friendly landscape: sky, two clouds and a green hill.
Image background(int variant) {
    static const Rgba skies[][2] = {
        {{120, 200, 255, 255}, {225, 246, 255, 255}},
        {{255, 200, 140, 255}, {255, 242, 220, 255}},
        {{170, 150, 255, 255}, {235, 228, 255, 255}},
        {{110, 220, 210, 255}, {225, 255, 248, 255}},
    };
    const auto& sky = skies[variant % 4];
    Image img(kDesignW, kDesignH);
    img.verticalGradient(sky[0], sky[1]);
    Rgba cloud{255, 255, 255, 230};
    for (auto [x, y] : {std::pair{180.f, 150.f}, std::pair{760.f, 110.f}}) {
        img.fillEllipse(x, y, 70, 34, cloud);
        img.fillEllipse(x + 50, y - 18, 50, 34, cloud);
        img.fillEllipse(x - 45, y + 4, 40, 24, cloud);
    }
    img.fillEllipse(260, 860, 560, 260, Rgba{120, 210, 110, 255});
    img.fillEllipse(820, 900, 560, 280, Rgba{95, 190, 95, 255});
    return img;
}

Image thumbnail(Painter& p, const std::string& emoji, const std::string& title, int colour) {
    const int w = 240, h = 180;
    Image img(w, h);
    Rgba c = palette(colour);
    img.fillRoundRect(2, 2, w - 4.f, h - 4.f, 30, lighter(c, 0.7f));
    img.strokeRoundRect(2, 2, w - 4.f, h - 4.f, 30, 6, c);
    p.drawEmoji(img, emoji, title, w / 2.f, 70, 100);
    p.drawText(img, title, w / 2.f, 150, 26, w - 20.f, Rgba{255, 255, 255, 255}, 2, Rgba{60, 60, 60, 255});
    return img;
}

// ---- cards -------------------------------------------------------------------------------------------

struct Sound {
    std::string file, phrase;
};

// One card as it is written: header texts, root keys, pages, pictures and sounds.
struct Card {
    std::string notebook, id, type, title, task, thumbEmoji;
    int colour = 0;
    Dict rootKeys;           // flags and per-type keys
    std::vector<Dict> pages; // page dictionaries, in order
    Dict general;            // the card-wide page
    AtlasBuilder atlas;
    std::vector<Sound> dataSounds;      // element sounds, beside the card's property list
    std::vector<Sound> contentSounds;   // narrations, under Resources/<notebook>/<card>/
    std::set<std::string> pictureNames; // every picture the property list names

    Card(std::string nb, std::string cardId, std::string cardType, std::string cardTitle,
         std::string cardTask, std::string emoji, int col)
        : notebook(std::move(nb)), id(std::move(cardId)), type(std::move(cardType)),
          title(std::move(cardTitle)), task(std::move(cardTask)), thumbEmoji(std::move(emoji)), colour(col) {
        general.add("numPage", "General");
        general.add("ContainerElements", Array{});
    }

    Dict& page() { return pages.back(); }
    Dict& newPage() {
        Dict d;
        d.add("numPage", std::to_string(pages.size() + 1));
        pages.push_back(std::move(d));
        return pages.back();
    }
    // Adds an element entry to an array of the current page (made on first use).
    void add(const std::string& array, Dict element) { addTo(page(), array, std::move(element)); }
    static void addTo(Dict& page, const std::string& array, Dict element) {
        Dict rebuilt;
        bool found = false;
        for (const auto& [key, value] : page) {
            if (key == array) {
                Array items = value.asArray();
                items.emplace_back(std::move(element));
                rebuilt.add(key, std::move(items));
                found = true;
            } else {
                rebuilt.add(key, value);
            }
        }
        if (!found) rebuilt.add(array, Array{Value(std::move(element))});
        page = std::move(rebuilt);
    }

    std::string picture(const std::string& name, const std::function<Image()>& make) {
        if (!atlas.has(name)) atlas.add(name, make());
        pictureNames.insert(name);
        return name + ".png";
    }
    std::string dataSound(const Word& w) {
        std::string file = std::string(w.key) + ".mp3";
        dataSounds.push_back({file, w.spoken});
        return file;
    }
};

void place(Dict& d, double x, double y, int z) {
    d.add("initialX", num(x));
    d.add("initialY", num(y));
    d.add("initialZ", std::to_string(z));
}

Dict staticElement(Card& c, Painter& p, const std::string& key, double x, double y, int size,
                   bool withLabel = true) {
    const Word& w = word(key);
    Dict d;
    d.add("imageName", c.picture(key, [&] { return badge(p, w, size); }));
    place(d, x, y, 1);
    d.add("touchSound", es(c.dataSound(w)));
    if (withLabel)
        d.add("labelText", es(w.label)), d.add("labelAlign", "CENTRO"), d.add("labelPosition", "PIE");
    return d;
}

Dict touchable(Card& c, Painter& p, const std::string& key, const std::string& id, double x, double y,
               int size, bool withLabel = true) {
    const Word& w = word(key);
    Dict d;
    d.add("imageName", c.picture(key, [&] { return tile(p, w, size); }));
    place(d, x, y, 2);
    d.add("touchableId", id);
    if (withLabel) d.add("labelAlign", "CENTRO"), d.add("labelPosition", "PIE");
    d.add("touchSound", es(c.dataSound(w)));
    d.add("solution", es(w.label));
    if (withLabel) d.add("labelText", es(w.label));
    return d;
}

Dict draggable(Card& c, Painter& p, const std::string& key, const std::string& containerId, double x,
               double y) {
    const Word& w = word(key);
    Dict d;
    d.add("containerIds", strings({containerId}));
    d.add("initialX", num(x));
    d.add("initialY", num(y));
    d.add("initialZ", "4");
    d.add("imageName", c.picture(key, [&] { return badge(p, w, 150); }));
    d.add("labelText", es(w.label));
    d.add("touchSound", es(c.dataSound(w)));
    d.add("labelAlign", "CENTRO");
    d.add("labelPosition", "PIE");
    return d;
}

Dict container(Card& c, Painter& p, const std::string& key, const std::string& id, double x, double y,
               bool substitution) {
    const Word& w = word(key);
    Dict d;
    d.add("containerId", id);
    d.add("imageName", c.picture("zona_" + std::string(key), [&] { return zone(p, w, 240, 200); }));
    if (substitution)
        d.add("imagenSustitucion",
              c.picture("zona_" + std::string(key) + "_bien", [&] { return zone(p, w, 240, 200, true); }));
    place(d, x, y, 1);
    return d;
}

Dict position(Card& c, double x, double y) {
    Dict d;
    // Positions only mark places; their picture is a clear dot.
    d.add("imageName", c.picture("punto", [] { return Image(4, 4); }));
    place(d, x, y, 0);
    return d;
}

Dict button(Card& c, Painter& p, const std::string& key, const std::string& action, const std::string& value,
            double x, double y) {
    const Word& w = word(key);
    Dict d;
    d.add("imageName", c.picture("boton_" + std::string(key), [&] { return badge(p, w, 110); }));
    place(d, x, y, 3);
    d.add("touchSound", es(c.dataSound(w)));
    d.add("actionsButton", strings({action}));
    d.add("txtActionValue", value);
    return d;
}

// An objective speaks from the package's content folder, so its sound goes there.
Dict objective(Card& c, Painter& p, const std::string& key, std::initializer_list<std::string> ids, double x,
               double y, int size) {
    const Word& w = word(key);
    Dict d;
    d.add("touchableIds", strings(ids));
    d.add("imageName", c.picture("objetivo_" + std::string(key), [&] { return tile(p, w, size); }));
    place(d, x, y, 3);
    d.add("labelText", es(w.label));
    std::string file = std::string("busca_") + w.key + ".mp3";
    c.contentSounds.push_back({file, std::string("Busca ") + w.spoken});
    d.add("touchSound", es(file));
    d.add("labelAlign", "CENTRO");
    d.add("labelPosition", "PIE");
    d.add("solution", es(w.label));
    return d;
}

Dict cell(Card& c, int size, double x, double y, bool withSelected = true) {
    Dict d;
    d.add("containerId", "");
    d.add("imageName", c.picture("celda", [&] { return letterCell(size, false); }));
    if (withSelected)
        d.add("imagenSustitucion", c.picture("celda_sel", [&] { return letterCell(size, true); }));
    place(d, x, y, 1);
    return d;
}

// ---- the cards of the demo ---------------------------------------------------------------------------

// A drag-and-drop card: containers, draggables, statics, positions and a button (touchables and objectives
// are on the selection card).
Card dragCard(Painter& p) {
    Card c("C00001", "C00001F01", "Arrastre", "¿Dónde vive?", "Arrastra cada animal a su casa.", "🏠", 0);
    c.rootKeys.add("txtPlaceholder", "0.3");
    c.rootKeys.add("disapearDraggableElement", false);
    c.rootKeys.add("draggablesConsumibles", true);
    c.rootKeys.add("containersConsumibles", false);
    c.rootKeys.add("errorEnabled", false);
    c.rootKeys.add("returnDraggable", true);
    c.rootKeys.add("draggableRandom", false);
    struct PageDef {
        const char *a, *aHome, *b, *bHome, *sky;
    };
    const PageDef defs[] = {{"perro", "casa", "pato", "mar", "sol"},
                            {"pajaro", "arbol", "abeja", "flor", "nube"},
                            {"pez", "mar", "oso", "bosque", "arcoiris"}};
    for (int i = 0; i < 3; ++i) {
        const PageDef& d = defs[i];
        c.newPage();
        c.add("ContainerElements", container(c, p, d.aHome, d.aHome, 300, 250, i == 0));
        c.add("ContainerElements", container(c, p, d.bHome, d.bHome, 724, 250, i == 1));
        c.add("DraggableElements", draggable(c, p, d.a, d.aHome, 724, 520));
        c.add("DraggableElements", draggable(c, p, d.b, d.bHome, 300, 520));
        c.add("StaticElements", staticElement(c, p, d.sky, 512, 560, 110));
        c.add("PositionElements", position(c, 300, 250));
        c.add("PositionElements", position(c, 724, 250));
        c.add("ButtonElements", button(c, p, "altavoz", "Sonido", "audio", 940, 130));
    }
    return c;
}

Card selectionCard(Painter& p) {
    Card c("C00001", "C00001F02", "Seleccion", "¿Dónde está?", "Toca el dibujo que te pido.", "⭐", 2);
    c.rootKeys.add("alPulsarSobreObjetivoGoNext", true);
    c.rootKeys.add("markAllSolutions", false);
    c.rootKeys.add("touchablesRandom", false);
    c.rootKeys.add("keepCheck", false);
    struct PageDef {
        const char* goal;
        const char* options[3];
    };
    const PageDef defs[] = {{"sol", {"sol", "luna", "estrella"}}, {"gato", {"perro", "pato", "gato"}}};
    for (const PageDef& d : defs) {
        c.newPage();
        c.page().add("ContainerElements", Array{});
        const double xs[] = {212, 512, 812};
        for (int i = 0; i < 3; ++i)
            c.add("TouchableElements",
                  touchable(c, p, d.options[i], std::string("t_") + d.options[i], xs[i], 260, 180));
        c.add("ObjectiveElements", objective(c, p, d.goal, {std::string("t_") + d.goal}, 512, 540, 190));
        c.add("StaticElements", staticElement(c, p, "arcoiris", 110, 560, 100, false));
        c.add("ButtonElements", button(c, p, "flecha", "Forward", "pagina", 940, 110));
    }
    return c;
}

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
    for (int r = 0; r < 3; ++r) {
        Dict t =
            touchable(c, p, clues[r].key, std::string("c_") + clues[r].key, 250, 560 - 91 * r, 88, false);
        t.add("valueTag", std::to_string(clues[r].column));
        c.add("TouchableElements", std::move(t));
    }
    c.add("StaticElements", staticElement(c, p, "lapiz", 900, 600, 100, false));
    c.add("CellElements", cell(c, 90, 400, 560));
    return c;
}

Card wordSearchCard(Painter& p) {
    Card c("C00001", "C00001F04", "Wordsearch", "Sopa de letras", "Busca las palabras en la sopa de letras.",
           "🔍", 5);
    c.rootKeys.add("muestraTexto", true);
    c.rootKeys.add("numColumnas", 6);
    c.rootKeys.add("numFilas", 6);
    c.rootKeys.add("increment", 4);
    c.rootKeys.add("txtWordsToResolve", 3);
    c.newPage();
    c.page().add("ContainerElements", Array{});
    const char* words[] = {"sol", "pato", "nu"};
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
        const Word& w = word(key);
        Dict d;
        d.add("touchableIds", Array{});
        d.add("imageName", c.picture(key, [&] { return tile(p, w, 200); }));
        place(d, 512, 520, 3);
        d.add("solution", es(w.label));
        c.add("ObjectiveElements", std::move(d));
    }
    c.add("CellElements", cell(c, 90, 512, 330, false));
    return c;
}

Card memoryCard(Painter& p) {
    Card c("C00001", "C00001F06", "Memory", "Parejas", "Encuentra las parejas.", "🐱", 6);
    c.rootKeys.add("txtMemColumns", 4);
    c.rootKeys.add("txtMemRows", 2);
    c.rootKeys.add("txtMemCouples", 4);
    c.rootKeys.add("increment", 12);
    c.newPage();
    c.page().add("ContainerElements", Array{});
    // Cards of 150 with a gap of 12: four columns from x = 269, rows at y = 470 and 308.
    const char* faces[] = {"gato", "perro", "pato", "pez"};
    for (int i = 0; i < 4; ++i)
        c.add("TouchableElements",
              touchable(c, p, faces[i], std::string("m_") + faces[i], 269 + 162 * i, 470, 150, false));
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
    const char* keys[] = {"sol", "luna", "gato", "pato", "oso", "nu"};
    for (int i = 0; i < 6; ++i) {
        const Word& w = word(keys[i]);
        Dict d;
        d.add("imageName", c.picture(keys[i], [&] { return tile(p, w, 170); }));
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
    const char* faces[] = {"gato", "perro", "pato", "gato", "pez", "oso", "vaca", "cerdo"};
    for (int i = 0; i < 8; ++i) {
        std::string id =
            std::string("o_") + faces[i] + (std::string(faces[i]) == "gato" ? std::to_string(i) : "");
        c.add("TouchableElements",
              touchable(c, p, faces[i], id, 269 + 162 * (i % 4), 470 - 162 * (i / 4), 150, false));
    }
    c.add("ObjectiveElements", objective(c, p, "gato", {"o_gato0", "o_gato3"}, 512, 660, 120));
    Dict back;
    back.add("containerId", "");
    back.add("imageName", c.picture("reverso", [&] { return cardBack(p, 150); }));
    place(back, 269, 470, 1);
    c.add("CellElements", std::move(back));
    return c;
}

// ---- the other card types: one simple page each -------------------------------------------------------

Card simpleCard(Painter& p, const char* nb, const char* id, const char* type, const char* title,
                const char* task, const char* emoji, int colour, const char* pictureKey) {
    Card c(nb, id, type, title, task, emoji, colour);
    c.newPage();
    c.page().add("ContainerElements", Array{});
    c.add("StaticElements", staticElement(c, p, pictureKey, 512, 420, 220));
    return c;
}

Card orderingCard(Painter& p) {
    Card c("C00002", "C00002F01", "Translation", "En orden", "Toca las palabras en orden.", "🔢", 4);
    c.rootKeys.add("rowSize", 3);
    c.rootKeys.add("paddingX", 20);
    c.rootKeys.add("paddingY", 20);
    c.newPage();
    c.page().add("ContainerElements", Array{});
    const char* words[] = {"UNO", "DOS", "TRES"};
    const double xs[] = {812, 212, 512};
    for (int i = 0; i < 3; ++i) {
        Dict d;
        d.add("imageName", c.picture("palabra_" + std::to_string(i + 1),
                                     [&] { return textTile(p, words[i], 220, 100, i + 3); }));
        place(d, xs[i], 420, 2);
        d.add("touchableId", std::string("o_") + words[i]);
        d.add("labelAlign", "CENTRO");
        d.add("labelPosition", "CENTRO");
        d.add("orderSolution", std::to_string(i + 1));
        d.add("labelText", es(words[i]));
        c.add("TouchableElements", std::move(d));
    }
    c.add("PositionElements", position(c, 212, 220));
    return c;
}

Card differencesCard(Painter& p) {
    Card c("C00002", "C00002F02", "Difference", "Diferencias", "Encuentra lo que cambia.", "🔍", 5);
    c.newPage();
    c.page().add("ContainerElements", Array{});
    c.add("StaticElements", staticElement(c, p, "arbol", 280, 400, 300, false));
    c.add("StaticElements", staticElement(c, p, "arbol", 744, 400, 300, false));
    c.add("TouchableElements", touchable(c, p, "manzana", "d_1a", 300, 420, 70, false));
    c.add("TouchableElements", touchable(c, p, "fresa", "d_1b", 764, 420, 70, false));
    Dict pair;
    pair.add("touchableIds", strings({"d_1a", "d_1b"}));
    pair.add("imageName", c.picture("punto", [] { return Image(4, 4); }));
    place(pair, 0, 0, 0);
    c.add("ObjectiveElements", std::move(pair));
    return c;
}

Card puzzleCard(Painter& p) {
    Card c("C00002", "C00002F03", "Puzzle", "Puzle", "Coloca las piezas del puzle.", "🐢", 3);
    c.newPage();
    Image whole = tile(p, word("tortuga"), 320);
    for (int i = 0; i < 4; ++i) {
        int col = i % 2, row = i / 2;
        std::string n = std::to_string(i + 1);
        Dict slot;
        slot.add("containerId", "hueco" + n);
        slot.add("imageName", c.picture("hueco" + n, [&] {
            Image img = whole.crop(col * 160, row * 160, 160, 160);
            img.fade(0.25f);
            return img;
        }));
        place(slot, 372 + 160 * col, 460 - 160 * row, 1);
        c.add("ContainerElements", std::move(slot));
        Dict piece;
        piece.add("containerIds", strings({"hueco" + n}));
        piece.add("initialX", num(130 + 255 * i));
        piece.add("initialY", "110");
        piece.add("initialZ", "4");
        piece.add("imageName",
                  c.picture("pieza" + n, [&] { return whole.crop(col * 160, row * 160, 160, 160); }));
        c.add("DraggableElements", std::move(piece));
    }
    return c;
}

Card countingCard(Painter& p) {
    Card c("C00002", "C00002F04", "Count", "¿Cuántas hay?", "Cuenta las manzanas.", "🍎", 0);
    c.newPage();
    Dict slot;
    slot.add("containerId", "numero");
    slot.add("imageName", c.picture("hueco_numero", [&] { return textTile(p, "?", 140, 140, 4); }));
    place(slot, 800, 400, 1);
    slot.add("result", "3");
    c.add("ContainerElements", std::move(slot));
    for (int i = 0; i < 3; ++i)
        c.add("StaticElements", staticElement(c, p, "manzana", 200 + 160 * i, 400, 130, false));
    Array counted;
    Dict s;
    s.add("imageName", c.picture("manzana", [] { return Image(); }));
    s.add("initialX", "200");
    s.add("initialY", "600");
    s.add("initialZ", "1");
    s.add("labelText", es("3"));
    s.add("result", "3");
    s.add("resultPosition", "DERECHA");
    counted.emplace_back(std::move(s));
    c.rootKeys.add("StaticElements", std::move(counted));
    return c;
}

Card selectPaintCard(Painter& p) {
    Card c("C00002", "C00002F06", "SelectPaint", "Colorea", "Elige un color y toca el corazón.", "🎨", 6);
    c.newPage();
    c.page().add("ContainerElements", Array{});
    Dict heart;
    heart.add("imageName", c.picture("corazon_blanco", [] {
        Image img(260, 240);
        img.fillCircle(75, 80, 70, Rgba{255, 255, 255, 255});
        img.fillCircle(185, 80, 70, Rgba{255, 255, 255, 255});
        img.fillEllipse(130, 140, 100, 95, Rgba{255, 255, 255, 255});
        return img;
    }));
    place(heart, 512, 420, 2);
    heart.add("touchableId", "p_corazon");
    c.add("TouchableElements", std::move(heart));
    const char* colours[] = {"FF6363", "5CC960", "40AAFF"};
    for (int i = 0; i < 3; ++i) {
        Dict b;
        std::string hex = colours[i];
        b.add("imageName", c.picture("color" + std::to_string(i + 1), [&] {
            Image img(100, 100);
            Rgba col{std::uint8_t(std::stoi(hex.substr(0, 2), nullptr, 16)),
                     std::uint8_t(std::stoi(hex.substr(2, 2), nullptr, 16)),
                     std::uint8_t(std::stoi(hex.substr(4, 2), nullptr, 16)), 255};
            img.fillCircle(50, 50, 46, Rgba{255, 255, 255, 255});
            img.fillCircle(50, 50, 40, col);
            return img;
        }));
        place(b, 312 + 200 * i, 130, 3);
        b.add("actionsButton", strings({"Paint"}));
        b.add("txtActionValue", "#" + hex);
        c.add("ButtonElements", std::move(b));
    }
    return c;
}

std::vector<Card> allCards(Painter& p) {
    std::vector<Card> cards;
    cards.push_back(dragCard(p));
    cards.push_back(selectionCard(p));
    cards.push_back(crosswordCard(p));
    cards.push_back(wordSearchCard(p));
    cards.push_back(hangmanCard(p));
    cards.push_back(memoryCard(p));
    cards.push_back(vocabularyCard(p));
    cards.push_back(memoryObjectiveCard(p));
    cards.push_back(orderingCard(p));
    cards.push_back(differencesCard(p));
    cards.push_back(puzzleCard(p));
    cards.push_back(countingCard(p));
    cards.push_back(simpleCard(p, "C00002", "C00002F05", "Pintar", "Pinta", "Pinta el dibujo como quieras.",
                               "🖌️", 5, "mariposa"));
    cards.push_back(selectPaintCard(p));
    cards.push_back(simpleCard(p, "C00002", "C00002F07", "Libre", "Juego libre", "Juega con los dibujos.",
                               "⚽", 7, "pelota"));
    cards.push_back(simpleCard(p, "C00002", "C00002F08", "Laberinto", "Laberinto",
                               "Ayuda al ratón a llegar al queso.", "🐭", 1, "raton"));
    cards.push_back(simpleCard(p, "C00003", "C00003F01", "Trazo", "Trazos", "Sigue el camino con el dedo.",
                               "✏️", 2, "caracol"));
    return cards;
}

Dict cardPlist(const Card& c) {
    Dict header;
    header.add("Miniatura", "miniatura.png");
    header.add("Fondo", "fondo.png");
    header.add("Tipo", c.type);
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
    for (std::size_t i = 0; i < c.pages.size(); ++i)
        pages.add("Pagina" + std::to_string(i + 1), c.pages[i]);
    pages.add("General", c.general);
    root.add("Pages", std::move(pages));
    return root;
}

// Every picture a card names must be in its atlas, every sound beside it.
void checkCard(const Card& c, const fs::path& cardData, const fs::path& cardContent) {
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
    const Entry words[] = {{"/sol/", "sun"},    {"/lu-na/", "moon"}, {"/ga-to/", "cat"},
                           {"/pa-to/", "duck"}, {"/o-so/", "bear"},  {"/ñu/", "gnu"}};
    Array fon, tra;
    for (const Entry& e : words) {
        fon.emplace_back(es(e.fonetica));
        tra.emplace_back(es(e.traduccion));
    }
    Dict nb;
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
        if (c.id != "C00001F07") continue;
        std::size_t statics = 0;
        for (const auto& [key, value] : c.pages.front())
            if (key == "StaticElements") statics = value.asArray().size();
        if (statics > words) fail("vocabulary.plist has fewer words than the statics of " + c.id);
        return;
    }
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
        if (!thumb.savePNG((folder / "miniatura.png").string())) fail("cannot write notebook thumbnail");
        Image thumbBg(240, 180, lighter(palette(nb.colour), 0.6f));
        if (!thumbBg.savePNG((folder / "fondo_miniatura.png").string()))
            fail("cannot write notebook thumbnail");
        AtlasBuilder atlas;
        atlas.add("miniatura", std::move(thumb));
        atlas.add("fondo_miniatura", std::move(thumbBg));
        atlas.write(out.content / "Resources" / nb.code);
    }

    auto cards = allCards(painter);
    for (Card& c : cards) {
        fs::path cardData = out.data / c.notebook / c.id;
        fs::path cardContent = out.content / "Resources" / c.notebook / c.id;
        Image fondo = background(c.colour);
        Image mini = thumbnail(painter, c.thumbEmoji, c.title, c.colour);
        fs::create_directories(cardData);
        if (!fondo.savePNG((cardData / "fondo.png").string()) ||
            !mini.savePNG((cardData / "miniatura.png").string()))
            fail(c.id + ": cannot write background or thumbnail");
        c.atlas.add("fondo", std::move(fondo));
        c.atlas.add("miniatura", std::move(mini));
        c.pictureNames.insert("fondo");
        c.pictureNames.insert("miniatura");
        c.atlas.write(cardContent);
        writePlist(cardData / (c.id + ".plist"), cardPlist(c));
        voice.say(c.task, cardContent / "narracion.mp3");
        for (const Sound& s : c.dataSounds)
            voice.say(s.phrase, cardData / s.file);
        for (const Sound& s : c.contentSounds)
            voice.say(s.phrase, cardContent / s.file);
        checkCard(c, cardData, cardContent);
        ++cardCount;
    }
    checkVocabulary(cards, writeVocabulary(out.data));
    writeUnitContent(out);
    writeTracingContent(out);
    writeGameContent(out);

    info(std::to_string(cardCount) + " cards in " + std::to_string(std::size(kNotebooks)) + " notebooks; " +
         std::to_string(voice.spoken()) + " phrases spoken, " + std::to_string(voice.standIns()) +
         " silent stand-ins");
    if (!painter.colourEmoji() || painter.fallbacks() > 0)
        info(std::to_string(painter.fallbacks()) +
             " pictures drawn as coloured badges with a letter (no colour emoji)");
}

void writeDatabase(const fs::path& file) {
    fs::create_directories(file.parent_path());
    fs::path tmp = file;
    tmp += ".tmp";
    fs::remove(tmp);
    try {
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
        fail("cannot write " + file.string() + ": " + e.what());
    }
    fs::rename(tmp, file);
}

} // namespace demo
